#!/usr/bin/python3
"""Pictures of the findable objects and the decoys of every level template, at the
size its objects.json gives. Most objects are drawn (objects_art); a few come from
Debian's openclipart-svg: their SVG is copied into content/ClipArt/ (kept as the
source, black outlines turned into the palette's ink) and rendered from there.
Decoys are drawn by clutter_art; a decoy picture's name says what it shows
(kind_colour_WxH, see clutter.py), and pictures no level names any more are removed."""
import json
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import svg, render, group, optimise, CONTENT, P
import objects_art as OBJ
import clutter_art as CA
from clutter import parse_picture_name, colour

CLIP_SRC = "/usr/share/openclipart/svg"
CLIP = {  # (template, object id) -> clip-art file under /usr/share/openclipart/svg
    ("Bakery", "teapot"): "food/beverages/teapot_ganson.svg",
    ("Bakery", "croissant"): "food/breads_and_carbs/croissant_gerald_g._01.svg",
    ("Harbour", "seagull"): "animals/birds/gull_marcelo_staudt_01.svg",
    ("Harbour", "suitcase"): "transportation/little_tan_suitcase_jona_.svg",
    ("Library", "teacup"): "food/beverages/teacup_ganson.svg",
    ("Library", "paper_plane"): "recreation/toys/toy_paper_plane_01.svg",
    ("Museum", "top_hat"): "recreation/party/tophat_benji_park_01.svg",
}
OVERLAY = {("Harbour", "suitcase"): OBJ.suitcase_stickers}
# drawn upside down: utensils hang from hooks by the handle, an umbrella leans on its tip
FLIPPED = {("Bakery", "whisk"), ("Bakery", "wooden_spoon"), ("Harbour", "umbrella")}


def copy_clip(rel):
    """Copy a clip-art file into content/ClipArt/ with black strokes turned to ink."""
    dst = os.path.join(CONTENT, "ClipArt", os.path.basename(rel))
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    text = open(os.path.join(CLIP_SRC, rel), encoding="utf-8").read()
    text = re.sub(r'(stroke[:=]\s*"?)#000000', r'\g<1>' + P["ink"], text)
    text = re.sub(r'(stroke[:=]\s*"?)#000\b', r'\g<1>' + P["ink"], text)
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text)
    return dst


def fit_png(src_svg, out_png, w, h):
    """Render an SVG into a w x h picture, keeping its aspect and centring it."""
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        tmp = f.name
    # render large, cut the empty canvas around the drawing, then fit it into the box
    subprocess.run(["rsvg-convert", "-a", "-w", str(4 * w), "-h", str(4 * h), "-o", tmp, src_svg], check=True)
    subprocess.run(["convert", tmp, "-trim", "+repage", "-resize", "%dx%d" % (w - 6, h - 6), "-background", "none", "-gravity", "center",
                    "-extent", "%dx%d" % (w, h), "-strip", "PNG32:" + out_png], check=True)
    os.unlink(tmp)


def drawn(fn, w, h, flip=False):
    items = fn(w, h)
    if flip:
        items = [group(items, transform="translate(0 %d) scale(1 -1)" % h)]
    # a small margin so the outline is never cut at the picture's edge
    return svg(w, h, [group(items, transform="translate(4 4) scale(%.4f %.4f)" % ((w - 8.0) / w, (h - 8.0) / h))])


def decoys(levels):
    """Draws every decoy picture the levels name, once each; removes the ones none names."""
    wanted = set()
    for data in levels:
        for d in data.get("decoys", []):
            wanted.add(d["picture"])
    for rel in sorted(wanted):
        kind, col, w, h = parse_picture_name(os.path.basename(rel))
        render(drawn(lambda ww, hh: CA.KINDS[kind](ww, hh, colour(col)), w, h), os.path.join(CONTENT, rel + ".png"))
    for png in glob.glob(os.path.join(CONTENT, "Hidden/Levels/*/Decoys/*.png")):
        if os.path.relpath(png, CONTENT)[:-4] not in wanted:
            os.unlink(png)


def build(only=None):
    missing = []
    levels = [json.load(open(f, encoding="utf-8")) for f in sorted(glob.glob(os.path.join(CONTENT, "Hidden/Levels/*/objects.json")))]
    decoys(levels)
    for data in levels:
        tpl = data["template"]
        if only and tpl not in only:
            continue
        for o in data["objects"]:
            oid, w, h = o["id"], int(o["width"]), int(o["height"])
            # a variant shows its template's pictures
            if not o["picture"].startswith("Hidden/Levels/%s/" % tpl):
                continue
            out = os.path.join(CONTENT, o["picture"] + ".png")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            if (tpl, oid) in CLIP:
                src = copy_clip(CLIP[(tpl, oid)])
                fit_png(src, out, w, h)
                if (tpl, oid) in OVERLAY:
                    ov = out + ".ov.png"
                    render(drawn(OVERLAY[(tpl, oid)], w, h), ov, quant=False)
                    subprocess.run(["convert", out, ov, "-composite", "PNG32:" + out], check=True)
                    os.unlink(ov)
                optimise(out)
            elif oid in OBJ.DRAWN:
                render(drawn(OBJ.DRAWN[oid], w, h, (tpl, oid) in FLIPPED), out)
            else:
                missing.append("%s/%s" % (tpl, oid))
    if missing:
        print("no picture for:", " ".join(missing))


if __name__ == "__main__":
    build(sys.argv[1:])
