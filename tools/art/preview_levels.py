#!/usr/bin/python3
"""Each level as the game draws it (background, objects and decoys in drawing order,
turned and tinted), full size, to judge by eye whether everything rests on something
and whether the search is fair. Prints per level the number of decoys, the range of
object sizes and each findable object's visible share (the part of its opaque pixels
that no opaque pixel of anything drawn in front covers), and the faults a level must
not have; exits 1 when there is one:

- an object whose visible share is below 35 %, or a level with fewer than 60 decoys;
- an object outside the picture or reaching into the lower 140 pixels (the bar);
- an id used twice or not a plain lower-case name; a picture missing or not at its size.

Usage: preview_levels.py [--labels] [OUT_FOLDER] [TEMPLATE ...]   (default /tmp/levels, all)
--labels outlines every object and writes its id and visible share, for finding one by name."""
import glob
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT
import level_compose as LC

W, H, BAR = LC.W, LC.H, LC.BAR
MIN_SHARE, MIN_DECOYS = 0.35, 60
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
ID = re.compile(r"^[a-z][a-z0-9_]*$")


def faults(data):
    out = []
    seen = set()
    for kind, item in [("object", o) for o in data["objects"]] + [("decoy", d) for d in data.get("decoys", [])]:
        name = "%s %s" % (kind, item["id"])
        if not ID.match(item["id"]):
            out.append("%s: the id is not a plain lower-case name" % name)
        if item["id"] in seen:
            out.append("%s: the id is used twice" % name)
        seen.add(item["id"])
        png = os.path.join(CONTENT, item["picture"] + ".png")
        if not os.path.exists(png):
            out.append("%s: missing picture %s" % (name, item["picture"]))
            continue
        if LC.png_size(png) != (item["width"], item["height"]):
            out.append("%s: picture is %dx%d, listed %dx%d" % ((name,) + LC.png_size(png) + (item["width"], item["height"])))
        if kind == "object":
            x0, y0, x1, y1 = LC.turned_box(item)
            if x0 < -0.5 or y0 < -0.5 or x1 > W + 0.5 or y1 > H + 0.5:
                out.append("%s is outside the picture" % name)
            elif y1 > H - BAR + 0.5:
                out.append("%s reaches into the lower %d px" % (name, BAR))
    if len(data.get("decoys", [])) < MIN_DECOYS:
        out.append("%d decoys, fewer than %d" % (len(data.get("decoys", [])), MIN_DECOYS))
    return out


def labelled(path, data, shares):
    cmd = ["convert", path, "-fill", "none", "-stroke", "#ff00ff", "-strokewidth", "2"]
    for o in data["objects"]:
        x0, y0, x1, y1 = LC.turned_box(o)
        cmd += ["-draw", "rectangle %d,%d %d,%d" % (x0, y0, x1 - 1, y1 - 1)]
    cmd += ["-stroke", "#ffffff", "-strokewidth", "3", "-fill", "#ff00ff", "-font", FONT, "-pointsize", "18"]
    for o in data["objects"]:
        x0, y0, _, _ = LC.turned_box(o)
        label = "%s %d%%" % (o["id"], round(100 * shares.get(o["id"], 0)))
        cmd += ["-draw", "text %d,%d '%s'" % (x0 + 2, max(18, y0 - 4), label)]
    cmd += ["-stroke", "none"]
    for o in data["objects"]:
        x0, y0, _, _ = LC.turned_box(o)
        label = "%s %d%%" % (o["id"], round(100 * shares.get(o["id"], 0)))
        cmd += ["-draw", "text %d,%d '%s'" % (x0 + 2, max(18, y0 - 4), label)]
    out = path[:-4] + "_labels.png"
    subprocess.run(cmd + [out], check=True)
    return out


def preview(path, out_dir, labels):
    data = json.load(open(path, encoding="utf-8"))
    problems = faults(data)
    if any("missing picture" in p or "picture is" in p for p in problems):
        return data, None, {}, problems
    frame, layers = LC.compose(data)
    shares = LC.visible_shares(layers)
    # the offered-objects bar covers the lower pixels
    frame[H - BAR:] *= 0.67
    out = os.path.join(out_dir, "%s.png" % data["template"])
    LC.save_rgb(frame, out)
    if labels:
        labelled(out, data, shares)
    for oid, share in shares.items():
        if share < MIN_SHARE:
            problems.append("object %s shows %.0f %% of itself, less than %.0f %%" % (oid, 100 * share, 100 * MIN_SHARE))
    return data, out, shares, problems


def summary(data, shares):
    areas = [100.0 * o["width"] * o["height"] / (W * H) for o in data["objects"]]
    lines = ["  %d objects (%d turned, %d tinted), %d decoys; sizes %.2f-%.2f %% of the screen" % (
        len(data["objects"]), sum(1 for o in data["objects"] if o.get("rotation")),
        sum(1 for o in data["objects"] if o.get("tint")), len(data.get("decoys", [])), min(areas), max(areas))]
    if shares:
        ranked = sorted(shares.items(), key=lambda p: p[1])
        lines.append("  visible share: min %.0f %% (%s); " % (100 * ranked[0][1], ranked[0][0]) +
                     ", ".join("%s %.0f" % (k, 100 * v) for k, v in ranked))
    return "\n".join(lines)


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
        data, out, shares, problems = preview(f, out_dir, labels)
        bad += len(problems)
        print((out or data["template"]) + "\n" + summary(data, shares) + ("" if not problems else "\n  FAULT " + "\n  FAULT ".join(problems)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
