#!/usr/bin/python3
"""Contact sheets for looking at the art: each level drawn as objects.json says
(objects and clutter), and sheets of every picture folder. Written to /tmp/art/ (or the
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
    import level_compose as LC
    for f in sorted(glob.glob(os.path.join(CONTENT, "Hidden/Levels/*/objects.json"))):
        data = json.load(open(f, encoding="utf-8"))
        frame, _ = LC.compose(data)
        # the offered-objects bar covers the lower 140 pixels
        frame[LC.H - LC.BAR:] *= 0.6
        out = os.path.join(OUT, "level_%s.png" % data["template"])
        LC.save_rgb(frame, out)
        subprocess.run(["convert", out, "-resize", "960x540", out], check=True)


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
