#!/usr/bin/python3
"""Writes the "Hidden-object levels" section of content/PICTURES.md from the levels'
objects.json files: per template its background (with the modes the hidden scenes play
it in), its objects and its decoy pictures. A variant lists only the pictures of its own
folder (the objects it shares with its template are listed there).

Usage: level_manifest.py [--check]   (--check: write nothing, exit 1 when the section differs)"""
import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT
from clutter import parse_picture_name, describe
import level_plans as LS

MODES = ["Classic", "Time attack", "Picture Search", "Silhouettes", "Scrambled Words", "Night Mode", "Picture Parts",
         "Find The Difference", "Mosaic", "Memory Game"]
HEADING = "## Hidden-object levels"
INTRO = ("Six level templates and their variants, each a full-screen background, its findable objects and its clutter "
         "(decoys, never asked for). The placement of every object and decoy (top-left x, y and size in the 1920x1080 "
         "background, turn, tint and drawing order) and the silhouette flag are in "
         "`content/Hidden/Levels/<Template>/objects.json` (fields in `docs/levels.md`); the clutter is laid out by "
         "`tools/art/clutter.py` from `tools/art/level_plans.py`. A variant (`HarbourStorm`, `MuseumBall`, `MuseumPassage`, "
         "`LibraryNight`, `LibraryArchive`, `LighthouseDawn`) has a background of its own and shows its template's object "
         "pictures. Objects are drawn at their listed size, separate from the background, with a clear outline (silhouettes "
         "are made by painting the picture black, so the outline must read). A decoy picture's name says what it shows: "
         "kind, colour and size.")


def played_as():
    """Template name -> the modes its hidden scenes play it in, in order of first use."""
    text = open(os.path.join(CONTENT, "TemplateStory/XML/HiddenScenes.xml"), encoding="utf-8").read()
    out = {}
    for name, mode in re.findall(r'<scene [^>]*?name="([^"]+)"[^>]*?gameType="(\d+)"', text):
        modes = out.setdefault(name, [])
        if MODES[int(mode)] not in modes:
            modes.append(MODES[int(mode)])
    return out


def order():
    """Templates first, in the order of their plans, then their variants."""
    names = list(LS.LEVELS) + list(LS.VARIANTS)
    found = [os.path.basename(os.path.dirname(f)) for f in glob.glob(os.path.join(CONTENT, "Hidden/Levels/*/objects.json"))]
    return [n for n in names if n in found] + sorted(n for n in found if n not in names)


def section():
    modes = played_as()
    rows = []
    for t in order():
        data = json.load(open(os.path.join(CONTENT, "Hidden/Levels/%s/objects.json" % t), encoding="utf-8"))
        bg = data["background"]
        used = modes.get(t)
        title = data["title"] + (" (played as: %s)" % ", ".join(used) if used else " (not played by the story)")
        rows.append("| `%s` | %dx%d | %s. %s |" % (bg["picture"], bg["width"], bg["height"], title, bg["description"]))
        own = "Hidden/Levels/%s/" % t
        for o in data["objects"]:
            if o["picture"].startswith(own):
                rows.append("| `%s` | %dx%d | %s |" % (o["picture"], o["width"], o["height"], o["description"]))
        seen = set()
        for d in data.get("decoys", []):
            if d["picture"].startswith(own) and d["picture"] not in seen:
                seen.add(d["picture"])
                kind, col, w, h = parse_picture_name(os.path.basename(d["picture"]))
                rows.append("| `%s` | %dx%d | clutter: %s |" % (d["picture"], w, h, describe(kind, col)))
    return "\n".join([HEADING, "", INTRO, "", "| Resource path | Size (px) | Description |", "|---|---|---|"] + rows) + "\n"


def main(args):
    path = os.path.join(CONTENT, "PICTURES.md")
    text = open(path, encoding="utf-8").read()
    start = text.index(HEADING)
    nxt = text.find("\n## ", start + len(HEADING))
    end = len(text) if nxt < 0 else nxt + 1
    new = text[:start] + section() + ("\n" + text[end:] if nxt >= 0 else "")
    if "--check" in args:
        if new != text:
            print("content/PICTURES.md: the level section is not what level_manifest.py writes")
            return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
