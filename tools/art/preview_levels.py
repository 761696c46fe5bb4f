#!/usr/bin/python3
"""Each level background with its objects composed at the places objects.json gives,
full size, to judge by eye whether every object rests on something. Also prints the
placement faults a level must not have (overlaps, outside the picture, in the lower
140 pixels under the offered-objects bar).

Usage: preview_levels.py [--labels] [OUT_FOLDER] [TEMPLATE ...]   (default /tmp/levels, all)
--labels outlines every object and writes its id, for finding one by name."""
import glob
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT

W, H, BAR = 1920, 1080, 140
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def faults(data):
    out = []
    objs = data["objects"]
    for o in objs:
        if o["x"] < 0 or o["y"] < 0 or o["x"] + o["width"] > W or o["y"] + o["height"] > H:
            out.append("%s is outside the picture" % o["id"])
        elif o["y"] + o["height"] > H - BAR:
            out.append("%s reaches into the lower %d px" % (o["id"], BAR))
    for i, a in enumerate(objs):
        for b in objs[i + 1:]:
            if a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"]:
                out.append("%s overlaps %s" % (a["id"], b["id"]))
    return out


def preview(path, out_dir, labels):
    data = json.load(open(path, encoding="utf-8"))
    bg = os.path.join(CONTENT, data["background"]["picture"] + ".png")
    cmd = ["convert", bg]
    for o in data["objects"]:
        cmd += [os.path.join(CONTENT, o["picture"] + ".png"), "-geometry", "+%d+%d" % (o["x"], o["y"]), "-composite"]
    if labels:
        cmd += ["-fill", "none", "-stroke", "#ff00ff", "-strokewidth", "2"]
        for o in data["objects"]:
            cmd += ["-draw", "rectangle %d,%d %d,%d" % (o["x"], o["y"], o["x"] + o["width"] - 1, o["y"] + o["height"] - 1)]
        cmd += ["-stroke", "none", "-fill", "#ff00ff", "-font", FONT, "-pointsize", "20"]
        for o in data["objects"]:
            cmd += ["-draw", "text %d,%d '%s'" % (o["x"] + 2, max(18, o["y"] - 4), o["id"])]
    # the offered-objects bar covers the lower pixels
    cmd += ["-fill", "#00000055", "-stroke", "none", "-draw", "rectangle 0,%d %d,%d" % (H - BAR, W, H)]
    out = os.path.join(out_dir, "%s%s.png" % (data["template"], "_labels" if labels else ""))
    subprocess.run(cmd + [out], check=True)
    return data, out


def main(args):
    labels = "--labels" in args
    args = [a for a in args if a != "--labels"]
    out_dir = "/tmp/levels"
    if args and ("/" in args[0] or args[0].startswith(".")):
        out_dir = args.pop(0)
    os.makedirs(out_dir, exist_ok=True)
    bad = 0
    for f in sorted(glob.glob(os.path.join(CONTENT, "Hidden/Levels/*/objects.json"))):
        if args and os.path.basename(os.path.dirname(f)) not in args:
            continue
        data, out = preview(f, out_dir, labels)
        problems = faults(data)
        bad += len(problems)
        print(out + ("" if not problems else "\n  " + "\n  ".join(problems)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
