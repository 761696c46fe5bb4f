#!/usr/bin/python3
"""Pictures of the story screen's effects (TemplateStory/Effects/): the found
photo, the Tide Lens, Agnes's portrait, the beach ball, the archery targets and
their sight, the two hooded watchers; and the chapters' moment pictures
(TemplateStory/Moments/moment_<n>), which the in-story photo flashes show and
the main menu's moments list saves.

    /usr/bin/python3 tools/art/effects.py            # all of them
    /usr/bin/python3 tools/art/effects.py moment     # those whose name contains a word"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import P, smooth, path, circle, ellipse, rect, group, svg, render, mix, shade, light
import scene_lib as L
from scene_lib import Defs
import objects_art as OBJ
import puppets as PP
import scenes as SC
from ui import text

INK = P["ink"]
E = "TemplateStory/Effects/"
M = "TemplateStory/Moments/"
# Old photographs: a warm brown tone over the whole picture.
SEPIA = ('<filter id="sepia"><feColorMatrix type="matrix" values="0.39 0.77 0.19 0 0  0.35 0.69 0.17 0 0  '
         '0.27 0.53 0.13 0 0  0 0 0 1 0"/></filter>')


def picture(rel, w, h, build, seed=1, defs=""):
    D = Defs()
    rng = random.Random(seed)
    items = build(D, rng, w, h)
    render(svg(w, h, items, D.text() + defs + PP.eye_clips()), rel, quant=True)


def scaled(items, w, h, sw=1920.0, sh=1080.0):
    """A 1920x1080 drawing fitted into w x h (cropped evenly when the shapes differ)."""
    s = max(w / sw, h / sh)
    return group(items, transform="translate(%.1f %.1f) scale(%.5f)" % ((w - sw * s) / 2, (h - sh * s) / 2, s))


def puppet(name, emo, x, y, s):
    """A puppet (600x1000 design box) with its head's centre near (x + 300 s, y + 248 s)."""
    return group(PP.compose(name, emo), transform="translate(%.1f %.1f) scale(%.3f)" % (x, y, s))


def photo_border(w, h, inner, caption=None):
    """A print with a cream border and a soft shadow; `inner` fills the window."""
    b = 16
    clip = '<clipPath id="print"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (b, b, w - 2 * b, h - 2 * b - (22 if caption else 0))
    items = [rect(0, 0, w, h, 6, "#f6ecd6", INK, 3),
             '<defs>%s</defs>' % clip,
             group([inner], extra='clip-path="url(#print)"'),
             rect(b, b, w - 2 * b, h - 2 * b - (22 if caption else 0), 0, None, shade("#f6ecd6", .3), 2)]
    if caption:
        items.append(text(w / 2, h - b - 2, caption, 18, shade(INK, .1), "normal", family="DejaVu Serif", extra='font-style="italic"'))
    return items


# ---- found things ------------------------------------------------------------------
def old_harbour_photo(D, rng, w, h):
    harbour = SC.harbour(D, rng, 1920, 1080, "day", boats=True, props=True)
    inner = group([scaled(harbour, w, h)], extra='filter="url(#sepia)"')
    return photo_border(w, h, inner, "Merrow Bay, 1962")


def agnes_portrait(D, rng, w, h):
    items = L.sky(D, 1920, 1080, "#b9c4c8", "#e9e2cf") + L.sea(D, 1920, 760, 1080, "#8aa0a8", "#5f7580", rng, 30)
    items += L.headland(900, 1920, 800, 620, "#6d7d62") + L.lighthouse(1500, 720, 520)
    # Agnes: a tall keeper in a long coat and a bonnet, the lantern held up
    items += [path([("M", 700, 1080), ("Q", 690, 760, 760, 600), ("L", 900, 600), ("Q", 970, 760, 960, 1080), ("Z",)], "#4d5a66", INK, 5),
              path([("M", 745, 640), ("Q", 830, 700, 915, 640)], None, shade("#4d5a66", .3), 5),
              circle(830, 520, 74, "#efd9c4", INK, 5),
              path([("M", 740, 520), ("Q", 740, 410, 830, 405), ("Q", 920, 410, 920, 520), ("Q", 900, 470, 830, 462), ("Q", 760, 470, 740, 520), ("Z",)],
                   "#7a5a44", INK, 5),
              path([("M", 800, 540), ("Q", 812, 552, 824, 540)], None, INK, 4), path([("M", 840, 540), ("Q", 852, 552, 864, 540)], None, INK, 4),
              path([("M", 808, 580), ("Q", 830, 594, 852, 580)], None, INK, 4),
              path([("M", 930, 700), ("Q", 1010, 640, 1030, 520)], None, INK, 30), path([("M", 930, 700), ("Q", 1010, 640, 1030, 520)], None, "#4d5a66", 22)]
    items += OBJ.tide_lantern(1040, 520, 1.1, lit=True, D=D)
    inner = group([scaled(items, w, h)], extra='filter="url(#sepia)"')
    return photo_border(w, h, inner, "Agnes Wren, 1889")


def tide_lens(D, rng, w, h):
    """The wave-shaped lens on its unfolded oilcloth, glowing blue-green."""
    cloth = [(0.06 * w, 0.34 * h), (0.3 * w, 0.16 * h), (0.7 * w, 0.12 * h), (0.96 * w, 0.3 * h), (0.9 * w, 0.82 * h), (0.6 * w, 0.94 * h), (0.12 * w, 0.86 * h)]
    items = [path(smooth(cloth), "#c9a45c", INK, 4), path(smooth([(x * 0.86 + 0.07 * w, y * 0.8 + 0.1 * h) for x, y in cloth]), None, shade("#c9a45c", .2), 3)]
    items += [ellipse(w / 2, h / 2, 0.42 * w, 0.36 * h, D.rad([(0, "#9ee8d8", 0.8), (0.6, "#9ee8d8", 0.3), (1, "#9ee8d8", 0)]))]
    wave = [("M", 0.2 * w, 0.62 * h), ("C", 0.3 * w, 0.28 * h, 0.42 * w, 0.28 * h, 0.5 * w, 0.5 * h), ("C", 0.58 * w, 0.72 * h, 0.7 * w, 0.72 * h, 0.8 * w, 0.38 * h),
            ("L", 0.82 * w, 0.52 * h), ("C", 0.72 * w, 0.86 * h, 0.56 * w, 0.86 * h, 0.48 * w, 0.64 * h), ("C", 0.42 * w, 0.46 * h, 0.32 * w, 0.46 * h, 0.22 * w, 0.76 * h), ("Z",)]
    items += [path(wave, "#6fd0c0", INK, 5), path(wave, None, "#e8fffa", 2, 0.7)]
    items += [path([("M", 0.3 * w, 0.5 * h), ("Q", 0.36 * w, 0.38 * h, 0.44 * w, 0.44 * h)], None, "#ffffff", 4, 0.8),
              path([("M", 0.6 * w, 0.64 * h), ("Q", 0.66 * w, 0.7 * h, 0.72 * w, 0.6 * h)], None, "#ffffff", 3, 0.7)]
    for (x, y) in [(0.34, 0.56), (0.55, 0.58), (0.72, 0.5), (0.46, 0.44)]:
        items.append(circle(x * w, y * h, 3, "#ffffff", op=0.9))
    return items


def beach_ball(D, rng, w, h):
    """Seen from its pole: six coloured wedges and a white cap."""
    import math
    cx, cy, r = w / 2, h / 2, w * 0.44
    cols = [P["rose"], P["white"], P["gold"], P["white"], P["teal"], P["white"]]
    items = [circle(cx + 3, cy + 5, r, shade(P["night"], .2), op=0.25)]
    for k, col in enumerate(cols):
        a0, a1 = math.radians(k * 60 - 90), math.radians(k * 60 - 30)
        # the wedges curve a little, as the seams of a ball do
        mid = math.radians(k * 60 - 60)
        items.append(path([("M", cx, cy), ("L", cx + r * math.cos(a0), cy + r * math.sin(a0)),
                           ("A", r, r, 0, 0, 1, cx + r * math.cos(a1), cy + r * math.sin(a1)),
                           ("Q", cx + r * 0.55 * math.cos(mid + 0.5), cy + r * 0.55 * math.sin(mid + 0.5), cx, cy), ("Z",)], col))
    items += [circle(cx, cy, r, None, INK, 5), circle(cx, cy, r * 0.16, P["white"], INK, 3),
              path([("M", cx - r * 0.62, cy - r * 0.3), ("Q", cx - r * 0.5, cy - r * 0.62, cx - r * 0.2, cy - r * 0.72)], None, "#ffffff", 7, 0.7)]
    return items


def target(D, rng, w, h, animal):
    """A painted plywood target on a post: the boar or the bear, with a bullseye."""
    wood = "#c99a62"
    items = [rect(w * 0.46, h * 0.62, w * 0.08, h * 0.38, 4, shade(wood, .2), INK, 4),
             path([("M", w * 0.3, h * 0.99), ("L", w * 0.5, h * 0.86), ("L", w * 0.7, h * 0.99), ("Z",)], shade(wood, .1), INK, 4)]
    if animal == "boar":
        body = [(0.1, 0.5), (0.2, 0.3), (0.5, 0.22), (0.76, 0.26), (0.9, 0.4), (0.96, 0.5), (0.88, 0.6), (0.7, 0.66), (0.3, 0.68), (0.14, 0.64)]
        items += [path(smooth([(x * w, y * h) for x, y in body]), "#8a5a3a", INK, 5),
                  path(smooth([(x * w, y * h) for x, y in [(0.2, 0.34), (0.5, 0.26), (0.74, 0.3), (0.7, 0.36), (0.46, 0.33), (0.24, 0.4)]]), shade("#8a5a3a", .3)),
                  ellipse(w * 0.95, h * 0.5, w * 0.05, h * 0.07, P["blush"], INK, 4),
                  path([("M", w * 0.86, h * 0.56), ("Q", w * 0.9, h * 0.64, w * 0.96, h * 0.6)], None, P["white"], 6),
                  path([("M", w * 0.74, h * 0.28), ("L", w * 0.78, h * 0.16), ("L", w * 0.84, h * 0.32)], "#8a5a3a", INK, 4),
                  circle(w * 0.84, h * 0.42, 6, INK)]
        items += [rect(w * (0.22 + k * 0.16), h * 0.62, w * 0.07, h * 0.12, 3, shade("#8a5a3a", .2), INK, 4) for k in range(4)]
        ring = (w * 0.46, h * 0.46, h * 0.15)
    else:
        body = [(0.2, 0.96), (0.16, 0.6), (0.22, 0.36), (0.5, 0.3), (0.78, 0.36), (0.84, 0.6), (0.8, 0.96)]
        items += [path(smooth([(x * w, y * h) for x, y in body]), "#6e4a34", INK, 5),
                  circle(w * 0.5, h * 0.26, w * 0.26, "#6e4a34", INK, 5),
                  circle(w * 0.3, h * 0.08, w * 0.09, "#6e4a34", INK, 5), circle(w * 0.7, h * 0.08, w * 0.09, "#6e4a34", INK, 5),
                  circle(w * 0.3, h * 0.08, w * 0.045, P["blush"]), circle(w * 0.7, h * 0.08, w * 0.045, P["blush"]),
                  ellipse(w * 0.5, h * 0.32, w * 0.12, h * 0.06, P["sand"], INK, 4), circle(w * 0.5, h * 0.3, 6, INK),
                  circle(w * 0.4, h * 0.22, 6, INK), circle(w * 0.6, h * 0.22, 6, INK)]
        ring = (w * 0.5, h * 0.64, w * 0.2)
    cx, cy, r = ring
    items += [circle(cx, cy, r, P["white"], INK, 4), circle(cx, cy, r * 0.68, P["rose"], INK, 3), circle(cx, cy, r * 0.36, P["white"], INK, 3),
              circle(cx, cy, r * 0.14, P["rose"])]
    return items


def archery_booth(D, rng, w, h):
    """The fairground stall of the mini game: a striped awning, two posts and a counter with the prize
    jars, open in the middle where the targets stand (the shot's sparks are drawn behind it)."""
    items = []
    post = "#b07a4c"
    for x in (40, w - 100):
        items += [rect(x, 120, 60, h - 200, 8, post, INK, 5), rect(x + 10, 130, 14, h - 220, 6, light(post, .25))]
    # the awning: scalloped stripes
    n = 12
    sw = (w - 40) / n
    items += [rect(20, 40, w - 40, 90, 10, P["white"], INK, 5)]
    for k in range(n):
        x = 20 + k * sw
        col = P["rose"] if k % 2 == 0 else P["white"]
        items.append(path([("M", x, 40), ("L", x + sw, 40), ("L", x + sw, 130), ("Q", x + sw / 2, 175, x, 130), ("Z",)], col, INK, 4))
    items += [rect(0, 20, w, 30, 8, shade(post, .1), INK, 5)]
    # the counter and the prizes
    cy = h - 120
    items += [rect(20, cy, w - 40, 100, 10, "#c99a62", INK, 5), rect(20, cy, w - 40, 22, 8, shade("#c99a62", .2), INK, 4)]
    for k in range(5):
        x = 120 + k * (w - 240) / 4.0
        items += [rect(x - 34, cy - 84, 68, 84, 12, light(P["honey"], .2), INK, 4), rect(x - 38, cy - 100, 76, 22, 6, P["rose"], INK, 4),
                  rect(x - 24, cy - 60, 48, 30, 6, P["paper"], INK, 3)]
    # bunting across
    items += L.bunting(60, w - 60, 200, 40, rng, 26)
    return items


def sight(D, rng, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.4
    items = [circle(cx, cy, r, None, "#ffffff", 12, 0.8), circle(cx, cy, r, None, P["rose"], 6)]
    for (dx, dy) in [(1, 0), (-1, 0), (0, 1), (0, -1)]:
        items += [path([("M", cx + dx * r * 0.45, cy + dy * r * 0.45), ("L", cx + dx * r * 1.2, cy + dy * r * 1.2)], None, "#ffffff", 10, 0.8),
                  path([("M", cx + dx * r * 0.45, cy + dy * r * 0.45), ("L", cx + dx * r * 1.2, cy + dy * r * 1.2)], None, P["rose"], 5)]
    return items + [circle(cx, cy, 6, P["rose"])]


def sentinel(D, rng, w, h, facing):
    """A hooded watcher in an oilskin, standing still in the dark, a faint rim of light on one side."""
    coat = "#1f2636"
    rim = "#7fb8c8"
    body = [(0.5, 0.04), (0.72, 0.1), (0.8, 0.26), (0.76, 0.36), (0.86, 0.6), (0.94, 0.98), (0.06, 0.98), (0.14, 0.6), (0.24, 0.36), (0.2, 0.26), (0.28, 0.1)]
    pts = [(x * w, y * h) for x, y in body]
    if facing == "right":
        pts = [(w - x, y) for x, y in pts]
    items = [path(smooth(pts), coat, shade(coat, .5), 4)]
    hood = [(0.5, 0.1), (0.64, 0.15), (0.66, 0.28), (0.5, 0.33), (0.36, 0.28), (0.38, 0.15)]
    hp = [(x * w, y * h) for x, y in hood]
    if facing == "right":
        hp = [(w - x, y) for x, y in hp]
    items += [path(smooth(hp), "#0c0f17")]
    side = 0.86 if facing == "left" else 0.14
    items += [path([("M", side * w, 0.3 * h), ("Q", (side + (0.06 if facing == "left" else -0.06)) * w, 0.6 * h, (side + (0.08 if facing == "left" else -0.08)) * w, 0.96 * h)],
                   None, rim, 4, 0.5),
              path([("M", 0.5 * w, 0.06 * h), ("Q", (0.7 if facing == "left" else 0.3) * w, 0.1 * h, (0.78 if facing == "left" else 0.22) * w, 0.26 * h)], None, rim, 3, 0.45)]
    # two glints under the hood
    items += [circle((0.45 if facing == "left" else 0.47) * w, 0.23 * h, 3.5, "#cfe8ee", op=0.8), circle((0.53 if facing == "left" else 0.55) * w, 0.23 * h, 3.5, "#cfe8ee", op=0.8)]
    return items


# ---- the chapters' moments -----------------------------------------------------------------
def moment_1(D, rng, w, h):
    """The first clue: Theo holds up the pocket watch in the morning museum, Hazel and Vera beside him."""
    items = SC.museum(D, rng, 1920, 1080, "morning", mess=True)
    items += [puppet("Vera", "Neutral", 120, 240, 1.0), puppet("Hazel", "Joy", 1200, 260, 1.0), puppet("Theo", "Joy", 640, 200, 1.05)]
    items += [group(OBJ.pocket_watch(170, 190), transform="translate(1110 470) rotate(-12)")]
    return [scaled(items, w, h)] + frame_stripe(w, h)


def moment_2(D, rng, w, h):
    """Lantern Night: Theo and Vera under the paper lanterns of the museum ball."""
    items = SC.museum(D, rng, 1920, 1080, "ball", ball=True)
    for j in range(9):
        items += L.paper_lantern(D, 120 + j * 210, 90 + (j % 2) * 50, 1.0, rng.choice([P["rose"], P["gold"], P["teal"]]))
    items += [puppet("Vera", "Joy", 360, 250, 1.0), puppet("Theo", "Joy", 900, 220, 1.05)]
    return [scaled(items, w, h)] + frame_stripe(w, h)


def moment_3(D, rng, w, h):
    """Dawn in the lamp room: the Tide Lantern blazing, Vera, Theo and Hazel around it."""
    items = SC.lamp_room(D, rng, 1920, 1080)
    items += L.glow(D, 960, 560, 620, "#9ee8d8", 0.6)
    items += [puppet("Vera", "Joy", 20, 240, 1.0), puppet("Theo", "Joy", 560, 230, 1.0), puppet("Hazel", "Joy", 1300, 260, 1.0)]
    # the lantern in front, held up between them
    items += L.glow(D, 1150, 820, 300, "#9ee8d8", 0.8) + OBJ.tide_lantern(1150, 1040, 1.7, lit=True, D=D)
    return [scaled(items, w, h)] + frame_stripe(w, h)


def button_moments(D, rng, w, h):
    """The main menu's round button to the moments: a little camera."""
    from ui import round_button
    W = P["white"]
    cam = [rect(36, 50, 68, 46, 10, W, INK, 5), rect(52, 40, 24, 14, 4, W, INK, 4),
           circle(70, 73, 15, P["teal"], INK, 5), circle(70, 73, 6, light(P["teal"], .5)), circle(94, 60, 4, P["rose"])]
    return round_button(cam, P["teal"])


def print_frame(D, rng, w, h):
    """A photo print: cream paper with a soft shadow; the photo goes in the window 3% in from the sides and
    the top, the wider margin below is the print's own."""
    m = w * 0.03
    return [rect(6, 8, w - 8, h - 8, 6, shade(P["night"], .3), op=0.25), rect(2, 2, w - 8, h - 8, 6, "#fbf5e6", INK, 3),
            rect(m, m, w - 2 * m - 4, (w - 2 * m - 4) * 9 / 16, 2, shade("#fbf5e6", .15))]


def item_glow(D, rng, w, h):
    """The soft light behind a found thing."""
    items = [circle(w / 2, h / 2, w / 2, D.rad([(0, "#fff6c8", 0.95), (0.45, "#f2c14e", 0.45), (1, "#f2c14e", 0)]))]
    import math
    for k in range(12):
        a = math.radians(k * 30 + 15)
        items.append(path([("M", w / 2 + math.cos(a) * w * 0.16, h / 2 + math.sin(a) * h * 0.16),
                           ("L", w / 2 + math.cos(a) * w * 0.46, h / 2 + math.sin(a) * h * 0.46)], None, "#fff6c8", 10, 0.35))
    return items


def frame_stripe(w, h):
    return [rect(2, 2, w - 4, h - 4, 10, None, INK, 4)]


PICTURES = [
    (E + "old_harbour_photo", 744, 412, old_harbour_photo, SEPIA),
    (E + "agnes_portrait", 558, 314, agnes_portrait, SEPIA),
    (E + "tide_lens", 320, 160, tide_lens, ""),
    (E + "beach_ball", 160, 160, beach_ball, ""),
    (E + "target_boar", 330, 240, lambda D, r, w, h: target(D, r, w, h, "boar"), ""),
    (E + "target_bear", 250, 300, lambda D, r, w, h: target(D, r, w, h, "bear"), ""),
    (E + "sight", 200, 200, sight, ""),
    (E + "archery_booth", 1300, 620, archery_booth, ""),
    (E + "sentinel_left", 260, 460, lambda D, r, w, h: sentinel(D, r, w, h, "left"), ""),
    (E + "sentinel_right", 260, 460, lambda D, r, w, h: sentinel(D, r, w, h, "right"), ""),
    ("TemplateStory/UI/Button_Moments", 140, 140, button_moments, ""),
    (E + "print_frame", 600, 400, print_frame, ""),
    (E + "item_glow", 512, 512, item_glow, ""),
    (M + "moment_1", 800, 450, moment_1, ""),
    (M + "moment_2", 800, 450, moment_2, ""),
    (M + "moment_3", 800, 450, moment_3, ""),
]


def main(which):
    for i, (rel, w, h, build, defs) in enumerate(PICTURES):
        if which and not any(x in rel for x in which):
            continue
        picture(rel, w, h, build, seed=200 + i, defs=defs)


if __name__ == "__main__":
    main(sys.argv[1:])
