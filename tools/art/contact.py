#!/usr/bin/python3
"""Contact sheets for looking at the art: each level with its objects placed as
objects.json says, and sheets of every picture folder. Written to /tmp/art/ (or the
folder given), never into content/."""
import glob
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT

OUT = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art"


def level_previews():
    for f in sorted(glob.glob(os.path.join(CONTENT, "Hidden/Levels/*/objects.json"))):
        data = json.load(open(f, encoding="utf-8"))
        bg = os.path.join(CONTENT, data["background"]["picture"] + ".png")
        cmd = ["convert", bg]
        for o in data["objects"]:
            cmd += [os.path.join(CONTENT, o["picture"] + ".png"), "-geometry", "+%d+%d" % (o["x"], o["y"]), "-composite"]
        # the offered-objects bar covers the lower 140 pixels
        cmd += ["-fill", "#00000066", "-draw", "rectangle 0,940 1920,1080", "-resize", "960x540", os.path.join(OUT, "level_%s.png" % data["template"])]
        subprocess.run(cmd, check=True)


def sheets():
    groups = {
        "story_backgrounds": "TemplateStory/Backgrounds/*.png",
        "thumbs": "TemplateStory/Thumbs/*/*.png",
        "portraits": "TemplateStory/Texture/*/*.png",
        "panels": "TemplateStory/Panels/*.png",
        "ui": "TemplateStory/UI/*.png",
        "hidden_ui": "Hidden/UI/*.png",
        "maps_transitions_strips": "TemplateStory/[MTS][ar]*/*.png",
    }
    for name, pat in groups.items():
        files = sorted(glob.glob(os.path.join(CONTENT, pat)))
        if files:
            subprocess.run(["montage"] + files + ["-tile", "8x", "-geometry", "240x160+3+3", "-background", "#8a8a8a",
                                                  os.path.join(OUT, "sheet_%s.png" % name)], check=True)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    level_previews()
    sheets()
