#!/usr/bin/python3
"""Puppet parts and flat emotion portraits.

Puppets (TemplateStory/Puppets/<Actor>/): Body, Head (eyes included), and per emotion
Eyes_<E> (lids over the eyes), Brows_<E>, Mouth_<E>; Mouth_Talk (the talk layer) and
Eyes_Blink; the left arm ArmL and the same arm waving, ArmL_Raised (the pose "Raised").
The avatar "Me" also has its bare arms ArmL, ArmR, ArmL_Raised (its outfits bring the
sleeves), its hairstyles (HairBack_n, HairFront_n, HairSide_n, HairFront_0.1; near white
for tinting, and pre-coloured in HairColors/<id>/), eye colour overlays Iris_<id> +
Pupils, accessories ACC_<name>, Necklace_1/2 and SPRITE_Me_Weapon; its skin parts come
again in each further skin tone in SkinTones/<id>/; its outfits are in
TemplateStory/Outfits/Fantasy/<Outfit>/. The other puppets have one Hair layer drawn last.

Every part is drawn in 800x1334 design units and written as a 600x1000 picture, so
all parts of a puppet stack at one position."""
import os
import sys
import math

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (P, SKIN, smooth, path, circle, ellipse, rect, group, svg, render,
                    mix, shade, light, d)
import puppet_shapes as S
import hair as HAIR
import outfits as OUT

INK = P["ink"]
SW = S.SW
W, H = S.W, S.H
OW, OH = 600, 1000
PUP = "TemplateStory/Puppets"
EMOTIONS = S.EMOTIONS

# The avatar options of the story's EditorCharacter file (ids and colours).
HAIR_COLOURS = [("0", (120, 72, 40)), ("1", (34, 30, 36)), ("2", (226, 190, 118)),
                ("3", (184, 84, 42)), ("4", (200, 202, 212)), ("5", (62, 112, 190))]
EYE_COLOURS = [("0", (110, 70, 40)), ("1", (150, 118, 58)), ("2", (72, 140, 84)),
               ("3", (72, 122, 200)), ("4", (128, 138, 150)), ("5", (210, 150, 42))]
ACCESSORIES = ["None", "Ribbon", "Daisy", "StarClip"]
# Tone "0" is the one the avatar is drawn in (its plain pictures); the others go to SkinTones/<id>/.
# Tone "0" is the one the avatar is drawn in (its plain pictures); the others go to SkinTones/<id>/.
# On the deeper tones the lines on the skin are darker and the cheeks a deeper rose, so they still show.
SKIN_TONES = [("0", (227, 176, 138), {}), ("1", (246, 210, 181), {}), ("2", (196, 139, 98), {}),
              ("3", (168, 113, 76), {"blush_col": "#e0857a"}),
              ("4", (141, 90, 59), {"ink": "#38271e", "brow": "#2c1f18", "blush_col": "#cf6f68"}),
              ("5", (107, 65, 41), {"ink": "#271b15", "brow": "#1f1511", "blush_col": "#c0625e"})]
# The avatar's parts that show skin, drawn again for every tone; with darker lines the brows and
# mouths too (a tone's folder holds only what differs from the plain pictures).
SKIN_PARTS = ["Body", "Head", "Eyes_Neutral", "Eyes_Joy", "Eyes_Anger", "Eyes_Surprise", "Eyes_Sad",
              "Eyes_Contempt", "Eyes_Blink", "Mouth_Talk", "Brows_Anger", "ArmL", "ArmR", "ArmL_Raised"]
LINE_PARTS = ["Brows_" + e for e in S.EMOTIONS if e != "Anger"] + ["Mouth_" + e for e in S.EMOTIONS]


def hx(rgb):
    return "#%02x%02x%02x" % rgb


# ---- body --------------------------------------------------------------------
def body_base(c):
    ink = c.get("ink", INK)
    skin = c["skin"]
    pad = c.get("torso_pad", 0)
    items = [
        path([("M", 366, 430), ("L", 366, 566), ("Q", 400, 582, 434, 566), ("L", 434, 430), ("Z",)], skin, ink, SW),
        path([("M", 368, 470), ("Q", 400, 506, 432, 470), ("L", 432, 450), ("L", 368, 450), ("Z",)], mix(skin, ink, .18)),
        path(S.legs(top=1000, pad=pad), skin, ink, SW),
        path([("M", 400, 1120), ("L", 400, 1334)], None, mix(skin, ink, .3), 4),
        path(S.torso(hem=1080, pad=pad, flare=c.get("flare", 0)), skin, ink, SW),
    ]
    if c.get("base_layer", True):
        # a plain vest and shorts, seen when an outfit lacks a part
        items += [path(S.torso(pad=pad + 2, hem=1080, neck="scoop", neck_depth=30), P["sand"], ink, SW),
                  path(S.legs(pad=pad + 2, top=1040, bottom=1160), P["stone"], ink, SW)]
    arms = c.get("bare_arms", "LR")
    if "L" in arms:
        items += arm(c)
    if "R" in arms:
        items += OUT.flip(arm(c))
    return items


def arm(c):
    ink = c.get("ink", INK)
    return [path(S.arm_left(), c["skin"], ink, SW)] + S.hand_left(c["skin"], ink)


def arm_raised(c):
    ink = c.get("ink", INK)
    return [path(S.arm_raised(), c["skin"], ink, SW), S.hand_raised(c["skin"], ink)]


# ---- head --------------------------------------------------------------------
def head(c, with_eyes=True):
    ink = c.get("ink", INK)
    skin = c["skin"]
    wide, long = c.get("wide", 1.0), c.get("long", 1.0)

    def ex(x):
        return 400 + (x - 400) * wide
    items = []
    for sx in (-1, 1):
        items.append(ellipse(ex(400 + sx * 142), 334, 24, 36, skin, ink, SW))
        items.append(path([("M", ex(400 + sx * 146), 320), ("Q", ex(400 + sx * 138), 334, ex(400 + sx * 144), 350)],
                          None, mix(skin, ink, .3), 4))
    items.append(path(S.face_path(wide, long), skin, ink, SW))
    items.append(ellipse(ex(306), 398, 26, 15, c.get("blush_col", P["blush"]), op=c.get("blush", 0.45)))
    items.append(ellipse(ex(494), 398, 26, 15, c.get("blush_col", P["blush"]), op=c.get("blush", 0.45)))
    items.append(path([("M", 398, 366), ("Q", 388, 390, 404, 394)], None, mix(skin, ink, .45), 4))
    if c.get("freckles"):
        for (x, y) in [(312, 380), (326, 372), (320, 392), (336, 386), (488, 380), (474, 372), (480, 392), (464, 386), (392, 382), (410, 384)]:
            items.append(circle(ex(x) if abs(x - 400) > 20 else x, y, 3.2, mix(skin, ink, .38)))
    if c.get("lines"):
        # laugh lines and crow's feet of the older faces
        for sx in (-1, 1):
            items.append(path([("M", 400 + sx * 40, 404), ("Q", 400 + sx * 50, 424, 400 + sx * 44, 444)], None, mix(skin, ink, .3), 3))
            items.append(path([("M", 400 + sx * 88, 330), ("l", sx * 12, -6)], None, mix(skin, ink, .35), 3))
            items.append(path([("M", 400 + sx * 88, 342), ("l", sx * 13, 2)], None, mix(skin, ink, .35), 3))
    if c.get("flour"):
        items.append(ellipse(ex(488), 410, 18, 9, "#ffffff", op=0.8))
        items.append(circle(ex(470), 420, 4, "#ffffff", op=0.8))
    for (x, y) in (S.EYE_L, S.EYE_R):
        items.append(ellipse(x, y, S.EYE_RX, S.EYE_RY, P["white"], ink, 4))
    if with_eyes:
        items += iris(c["eye"]) + pupils()
    return items


def iris(col):
    items = []
    for (x, y) in (S.EYE_L, S.EYE_R):
        items.append(circle(x + 2, y + 6, 23, col, shade(col, .35), 3))
        items.append(circle(x + 2, y + 6, 15, light(col, .25), op=0.5))
    return items


def pupils():
    items = []
    for (x, y) in (S.EYE_L, S.EYE_R):
        items.append(circle(x + 2, y + 8, 11, "#3a2a22"))
        items.append(circle(x - 7, y - 4, 7, "#ffffff"))
        items.append(circle(x + 10, y + 16, 3, "#ffffff"))
    return items


def eye_clips():
    return "".join('<clipPath id="eye%s"><ellipse cx="%d" cy="%d" rx="%d" ry="%d"/></clipPath>'
                   % (s, x, y, S.EYE_RX + 3, S.EYE_RY + 3) for s, (x, y) in (("L", S.EYE_L), ("R", S.EYE_R)))


def eyes_layer(c, emo):
    """Lids of one emotion, in skin colour over the eyes of the head."""
    ink = c.get("ink", INK)
    skin = c["skin"]
    items = []
    for side in ("L", "R"):
        ex, ey = S.EYE_L if side == "L" else S.EYE_R
        if emo == "Joy":
            # closed, smiling eyes
            items.append(ellipse(ex, ey, S.EYE_RX + 4, S.EYE_RY + 4, skin))
            items.append(path([("M", ex - 28, ey + 8), ("Q", ex, ey - 30, ex + 28, ey + 8)], None, ink, 7))
            continue
        up, low = S.lid_points(emo, side)
        if side == "R":
            up = [(800 - x, y) for (x, y) in up]
            low = [(800 - x, y) for (x, y) in low] if low else None
        o, m, i = up
        q = S.q_through(o, m, i)
        lo_x, hi_x = min(o[0], i[0]) - 12, max(o[0], i[0]) + 12
        cover = [("M", lo_x, 280), ("L", lo_x, o[1] if o[0] < i[0] else i[1])] + \
                ([("L",) + o, ("Q", q[0], q[1], i[0], i[1])] if o[0] < i[0] else [("L",) + i, ("Q", q[0], q[1], o[0], o[1])]) + \
                [("L", hi_x, i[1] if o[0] < i[0] else o[1]), ("L", hi_x, 280), ("Z",)]
        items.append(path(cover, skin, extra='clip-path="url(#eye%s)"' % side))
        items.append(path([("M",) + o, ("Q", q[0], q[1], i[0], i[1])], None, ink, 6))
        if c.get("lashes"):
            sx = -1 if side == "L" else 1
            items.append(path([("M",) + o, ("l", sx * 11, -7)], None, ink, 4))
        if low:
            lo, lm, li = low
            lq = S.q_through(lo, lm, li)
            a, b = (lo, li) if lo[0] < li[0] else (li, lo)
            lcover = [("M", a[0] - 12, 392), ("L", a[0] - 12, a[1]), ("L",) + a,
                      ("Q", lq[0], lq[1], b[0], b[1]), ("L", b[0] + 12, b[1]), ("L", b[0] + 12, 392), ("Z",)]
            items.append(path(lcover, skin, extra='clip-path="url(#eye%s)"' % side))
            items.append(path([("M",) + lo, ("Q", lq[0], lq[1], li[0], li[1])], None, ink, 4, 0.8))
    if emo == "Joy":
        items.append(ellipse(306, 398, 28, 16, c.get("blush_col", P["blush"]), op=0.5))
        items.append(ellipse(494, 398, 28, 16, c.get("blush_col", P["blush"]), op=0.5))
    if emo == "Sad":
        items.append(path(smooth([(318, 376), (325, 390), (318, 402), (311, 390)]), P["sky"], ink, 2))
    return items


def brows_layer(c, emo):
    brow = c.get("brow", "#6b4a35")
    crease = mix(c["skin"], c.get("ink", INK), .4)
    items = []
    for side in ("L", "R"):
        b = S.brow_points(emo, side)
        if side == "R":
            b = [(800 - x, y) for (x, y) in b]
        bo, bm, bi = b
        bq = S.q_through(bo, bm, bi)
        items.append(path([("M",) + bo, ("Q", bq[0], bq[1], bi[0], bi[1])], None, brow, c.get("brow_w", 11)))
    if emo == "Anger":
        items.append(path([("M", 388, 292), ("L", 396, 306)], None, crease, 4))
        items.append(path([("M", 412, 292), ("L", 404, 306)], None, crease, 4))
    return items


MOUTH_DARK = "#8e3b3b"


def mouth_layer(c, emo):
    ink = c.get("ink", INK)
    items = []
    if emo == "Neutral":
        items.append(path([("M", 374, 428), ("Q", 400, 444, 426, 428)], None, ink, 6))
    elif emo == "Joy":
        shape = [("M", 360, 420), ("Q", 400, 430, 440, 420), ("Q", 436, 470, 400, 472), ("Q", 364, 470, 360, 420), ("Z",)]
        items.append('<clipPath id="mj"><path d="%s"/></clipPath>' % d(shape))
        items.append(path(shape, MOUTH_DARK))
        items.append(group([rect(350, 410, 100, 22, 0, "#ffffff"), ellipse(400, 466, 24, 12, "#e0787a")],
                           extra='clip-path="url(#mj)"'))
        items.append(path(shape, None, ink, 5))
    elif emo == "Anger":
        items.append(path([("M", 370, 442), ("Q", 400, 424, 430, 442)], None, ink, 7))
    elif emo == "Surprise":
        items.append(ellipse(400, 440, 17, 22, MOUTH_DARK, ink, 5))
        items.append(ellipse(400, 452, 9, 6, "#e0787a"))
    elif emo == "Sad":
        items.append(path([("M", 376, 444), ("Q", 400, 428, 424, 444)], None, ink, 6))
    elif emo == "Contempt":
        items.append(path([("M", 376, 436), ("Q", 404, 440, 428, 420)], None, ink, 6))
        items.append(path([("M", 426, 416), ("l", 6, 8)], None, ink, 4))
    if c.get("moustache"):
        items += moustache(c["moustache"])
    return items


def moustache(col):
    m = [(400, 408), (430, 402), (462, 414), (470, 432), (448, 424), (420, 426), (400, 420),
         (380, 426), (352, 424), (330, 432), (338, 414), (370, 402)]
    return [path(smooth(m), col, INK, 4)]


def talk_layer(c):
    """Open mouth over a skin patch that hides the emotion's mouth while the talk layer is up."""
    ink = c.get("ink", INK)
    skin = c["skin"]
    items = [ellipse(400, 440, 52, 36, skin),
             ellipse(400, 438, 24, 17, MOUTH_DARK, ink, 5),
             ellipse(400, 446, 13, 6, "#e0787a")]
    if c.get("moustache"):
        items += moustache(c["moustache"])
    return items


def blink_layer(c):
    ink = c.get("ink", INK)
    skin = c["skin"]
    items = []
    for (x, y) in (S.EYE_L, S.EYE_R):
        items.append(ellipse(x, y, S.EYE_RX + 3, S.EYE_RY + 3, skin))
        items.append(path([("M", x - 30, y + 2), ("Q", x, y + 18, x + 30, y + 2)], None, ink, 6))
    return items


# ---- the avatar's extras -----------------------------------------------------------
def accessory(name):
    if name == "None":
        return []
    if name == "Ribbon":
        return OUT.ribbon_bow(306, 196, P["rose"], 0.8)
    if name == "Daisy":
        items = []
        cx, cy = 262, 276
        for k in range(8):
            a = k * math.pi / 4
            x, y = cx + 22 * math.cos(a), cy + 22 * math.sin(a)
            items.append(ellipse(x, y, 14, 9, P["white"], INK, 3, extra='transform="rotate(%d %.1f %.1f)"' % (k * 45, x, y)))
        items.append(circle(cx, cy, 13, P["gold"], INK, 3))
        items.append(path([("M", cx + 6, cy + 30), ("Q", cx + 18, cy + 60, cx + 8, cy + 84)], None, P["leaf"], 6))
        return items
    if name == "StarClip":
        return [rect(262, 214, 70, 12, 6, "#c9ced8", INK, 3, extra='transform="rotate(-28 296 220)"'),
                OUT.star(318, 200, 30, "#dfe3ea", INK, 4), circle(310, 192, 5, "#ffffff", op=0.9)]
    raise ValueError(name)


def necklace(kind):
    if kind == 1:  # a whistle on a cord (Sport)
        return [path([("M", 354, 556), ("Q", 372, 660, 400, 690), ("Q", 428, 660, 446, 556)], None, P["rose"], 5),
                rect(382, 686, 52, 26, 11, "#cfd4dc", INK, 4, extra='transform="rotate(12 400 700)"'),
                circle(392, 700, 7, shade("#cfd4dc", .35))]
    items = [path([("M", 352, 566), ("Q", 400, 660, 448, 566)], None, P["wood"], 4)]  # shell necklace (SpringCasual)
    for k, t in enumerate([0.2, 0.35, 0.5, 0.65, 0.8]):
        x = 352 + (448 - 352) * t
        y = 566 + 4 * (660 - 566) * t * (1 - t) * 0.5 * 2 * 0.98
        col = P["blush"] if k == 2 else P["paper"]
        r = 13 if k == 2 else 9
        items.append(path(smooth([(x, y - r * 0.4), (x + r, y + r * 0.6), (x, y + r * 1.3), (x - r, y + r * 0.6)]), col, INK, 3))
        items.append(path([("M", x, y), ("L", x, y + r)], None, shade(col, .3), 2))
    return items


def bow_weapon():
    wood = P["wood"]
    return [
        path([("M", 238, 600), ("L", 560, 1000)], None, INK, 22),
        path([("M", 238, 600), ("L", 560, 1000)], None, shade(wood, .25), 16),
        path([("M", 520, 610), ("C", 560, 470, 640, 400, 690, 330)], None, INK, 20),
        path([("M", 520, 610), ("C", 560, 470, 640, 400, 690, 330)], None, wood, 13),
        path([("M", 690, 330), ("L", 600, 600)], None, P["paper"], 3),
        circle(690, 330, 8, P["gold"], INK, 3),
    ]


# ---- the other puppets ------------------------------------------------------------
def hazel_hair():
    base, dark, grey = "#c0552f", "#8e3b22", "#d9d4cf"
    items = []
    bun = [(400, 56), (448, 62), (480, 96), (474, 140), (430, 160), (370, 160), (326, 140), (320, 96), (352, 62)]
    items.append(path(smooth(HAIR.wavy_edge(bun, 8)), base, INK, SW))
    items.append(path([("M", 350, 100), ("Q", 400, 80, 450, 104)], None, dark, 4))
    items.append(path([("M", 356, 130), ("Q", 400, 112, 444, 132)], None, grey, 5))
    cap = [(246, 330), (240, 250), (264, 180), (330, 136), (400, 128), (470, 136), (536, 180), (560, 250),
           (554, 330), (534, 300), (520, 250), (488, 222), (450, 236), (420, 214), (384, 234), (350, 218),
           (314, 240), (282, 262), (266, 300)]
    items.append(path(smooth(HAIR.wavy_edge(cap, 10)), base, INK, SW))
    for (x, y) in [(258, 300), (262, 250), (542, 300), (538, 250), (300, 190), (500, 190)]:
        items.append(circle(x, y, 14, base, INK, 3))
        items.append(path([("M", x - 6, y), ("Q", x, y - 8, x + 6, y)], None, dark, 3))
    items.append(path([("M", 330, 170), ("Q", 380, 150, 420, 170)], None, grey, 6))
    items.append(path([("M", 470, 160), ("Q", 510, 180, 526, 220)], None, grey, 5))
    # a pencil stuck in the bun
    items.append(path([("M", 440, 60), ("L", 500, 20)], None, INK, 12))
    items.append(path([("M", 440, 60), ("L", 500, 20)], None, P["gold"], 7))
    return items


def hazel_clothes():
    blouse, apron = P["sage"], P["paper"]
    items = [path(S.legs(pad=30, top=1000), P["teal"], INK, SW),
             path(S.torso(pad=30, hem=1334, flare=30, neck="crew", neck_depth=4), blouse, INK, SW)]
    ap = [(300, 640), (500, 640), (520, 900), (560, 1334), (240, 1334), (280, 900)]
    items.append(path(smooth(ap), apron, INK, SW))
    for (x, y) in [(330, 720), (450, 700), (390, 820), (480, 900), (320, 960), (420, 1040), (350, 1150), (480, 1180), (300, 1270), (430, 1280)]:
        for k in range(5):
            a = k * 2 * math.pi / 5
            items.append(circle(x + 10 * math.cos(a), y + 10 * math.sin(a), 7, P["rose"]))
        items.append(circle(x, y, 5, P["gold"]))
    items.append(rect(330, 960, 140, 80, 12, light(apron, .1), INK, 4))
    items.append(path([("M", 300, 640), ("L", 360, 560)], None, apron, 10))
    items.append(path([("M", 500, 640), ("L", 440, 560)], None, apron, 10))
    return items


def hazel_arms(c):
    return OUT.arm_with_sleeve(P["sage"], 796, c["skin"], cuff=light(P["sage"], .3), pad=12)


def theo_hair():
    black, hi = "#2e2522", "#5a4a44"
    items = []
    blobs = [(260, 290, 34), (266, 230, 40), (300, 180, 44), (350, 148, 46), (410, 140, 48), (466, 152, 44),
             (514, 186, 42), (540, 240, 38), (540, 296, 30), (330, 214, 34), (380, 200, 36), (440, 204, 36), (490, 226, 32)]
    for (x, y, r) in blobs:
        items.append(circle(x, y, r + 3, INK))
    for (x, y, r) in blobs:
        items.append(circle(x, y, r, black))
    for (x, y, r) in blobs[::2]:
        items.append(path([("M", x - r * 0.5, y - r * 0.2), ("Q", x, y - r * 0.7, x + r * 0.5, y - r * 0.2)], None, hi, 5))
    # goggles pushed up on the forehead
    items.append(path([("M", 252, 222), ("Q", 400, 176, 548, 222)], None, INK, 20))
    items.append(path([("M", 252, 222), ("Q", 400, 176, 548, 222)], None, P["wood"], 13))
    for x in (350, 450):
        items.append(circle(x, 202, 36, P["honey"], INK, SW))
        items.append(circle(x, 202, 25, P["sky"], INK, 4))
        items.append(path([("M", x - 12, 190), ("Q", x - 4, 182, x + 6, 186)], None, "#ffffff", 5))
    return items


def theo_clothes():
    shirt, dung = P["honey"], P["teal"]
    items = [path(S.torso(pad=-4, hem=1080, neck="crew"), shirt, INK, SW),
             path(S.legs(pad=4, top=1000), dung, INK, SW),
             path([("M", 400, 1110), ("L", 400, 1334)], None, shade(dung, .3), 4)]
    bib = [(300, 720), (500, 720), (512, 1010), (540, 1080), (260, 1080), (288, 1010)]
    items.append(path(smooth(bib), dung, INK, SW))
    items.append(path([("M", 300, 730), ("L", 280, 600)], None, dung, 16))
    items.append(path([("M", 500, 730), ("L", 520, 600)], None, dung, 16))
    items += [circle(306, 740, 9, P["gold"], INK, 3), circle(494, 740, 9, P["gold"], INK, 3)]
    items.append(rect(350, 780, 100, 80, 10, shade(dung, .12), INK, 4))
    items.append(rect(290, 1180, 70, 60, 6, P["rose"], INK, 4))  # knee patch
    items.append(path([("M", 296, 1186), ("L", 354, 1234)], None, P["paper"], 3))
    items.append(path([("M", 410, 1030), ("L", 450, 1040)], None, P["stone"], 6))  # a wrench in the pocket
    return items


def theo_arms(c):
    return OUT.arm_with_sleeve(P["honey"], 720, c["skin"], cuff=shade(P["honey"], .12))


def vera_hair():
    silver, shadow = "#d8d8df", "#a9a8b3"
    items = []
    for side in (-1, 1):
        panel = [(400 + side * 150, 230), (400 + side * 176, 300), (400 + side * 180, 400), (400 + side * 168, 470),
                 (400 + side * 120, 476), (400 + side * 134, 400), (400 + side * 138, 300)]
        items.append(path(smooth(panel), silver, INK, SW))
        items.append(path([("M", 400 + side * 160, 300), ("Q", 400 + side * 166, 400, 400 + side * 150, 460)], None, shadow, 4))
    cap = [(248, 320), (244, 236), (272, 172), (336, 132), (400, 124), (464, 132), (528, 172), (556, 236),
           (552, 320), (536, 300), (524, 258), (480, 250), (440, 258), (400, 250), (360, 258), (320, 250), (276, 258), (264, 300)]
    items.append(path(smooth(cap), silver, INK, SW))
    items += [path([("M", 320, 250), ("Q", 340, 190, 380, 150)], None, shadow, 4),
              path([("M", 440, 258), ("Q", 460, 190, 500, 170)], None, shadow, 4),
              path([("M", 300, 180), ("Q", 350, 150, 400, 146)], None, "#ffffff", 7, 0.7)]
    # cat-eye glasses and their chain
    for (x, y), s in ((S.EYE_L, -1), (S.EYE_R, 1)):
        pts = [(x - 42, y - 18), (x, y - 30), (x + 42, y - 18), (x + 40, y + 24), (x, y + 40), (x - 40, y + 24)]
        if s == -1:
            pts[0] = (x - 50, y - 34)
        else:
            pts[2] = (x + 50, y - 34)
        items.append(path(smooth(pts), "#ffffff", P["plum"], 7, extra='fill-opacity="0.18"'))
    items.append(path([("M", 390, 330), ("Q", 400, 320, 410, 330)], None, P["plum"], 6))
    items.append(path([("M", 300, 330), ("Q", 268, 480, 320, 600)], None, P["gold"], 3, extra='stroke-dasharray="4 6"'))
    items.append(path([("M", 500, 330), ("Q", 532, 480, 480, 600)], None, P["gold"], 3, extra='stroke-dasharray="4 6"'))
    return items


def vera_clothes():
    blouse, cardi = P["white"], P["plum"]
    items = [path(S.legs(pad=2, top=1000), P["night"], INK, SW),
             path(S.torso(pad=2, hem=1334, flare=10, neck="high"), blouse, INK, SW)]
    items += OUT.jacket_fronts(cardi, 50, 1334)
    items += [circle(336, y, 7, shade(cardi, .3)) for y in (700, 800, 900, 1000)]
    items.append(path(smooth([(370, 560), (400, 590), (430, 560), (420, 600), (380, 600)]), P["teal"], INK, 3))  # brooch-like collar bow
    return items


def vera_arms(c):
    return OUT.arm_with_sleeve(P["plum"], 1004, c["skin"], cuff=shade(P["plum"], .2))


def mayor_hair():
    gin = "#c8692e"
    items = []
    for side in (-1, 1):
        tuft = [(400 + side * 140, 260), (400 + side * 150, 300), (400 + side * 146, 350), (400 + side * 132, 330)]
        items.append(path(smooth(tuft), gin, INK, 4))
    items.append(path([("M", 320, 200), ("Q", 360, 176, 400, 176)], None, "#ffffff", 10, 0.55))  # shine on the bald head
    return items


def mayor_clothes():
    suit = P["night"]
    items = [path(S.torso(pad=24, hem=1334, neck="v", neck_depth=-10), suit, INK, SW),
             path([("M", 360, 556), ("L", 400, 640), ("L", 440, 556)], P["white"], INK, 4)]
    items += OUT.ribbon_bow(400, 580, P["rose"], 0.5)
    items.append(path([("M", 300, 580), ("Q", 400, 760, 500, 580)], None, P["gold"], 12, extra='stroke-dasharray="14 6"'))
    items.append(circle(400, 690, 26, P["gold"], INK, 4))
    items += arm({"skin": "#f0c4a4"})
    return items


CHARS = {
    "Me": {"skin": SKIN["medium"], "eye": hx(EYE_COLOURS[0][1]), "lashes": True, "brow": "#5e4030"},
    "Hazel": {"skin": "#f4cdb0", "eye": "#4f8a5a", "brow": "#a2502e", "wide": 1.08, "lines": True, "flour": True,
              "blush": 0.65, "torso_pad": 30, "flare": 30, "hair": hazel_hair, "clothes": hazel_clothes, "arms": hazel_arms},
    "Theo": {"skin": "#e9b896", "eye": "#6b4a2e", "brow": "#2e2522", "wide": 0.95, "long": 1.04, "freckles": True,
             "torso_pad": -4, "hair": theo_hair, "clothes": theo_clothes, "arms": theo_arms},
    "Vera": {"skin": "#f1d3bd", "eye": "#6c86a8", "brow": "#9c9aa3", "wide": 0.96, "long": 1.05, "lines": True,
             "lashes": True, "brow_w": 9, "hair": vera_hair, "clothes": vera_clothes, "arms": vera_arms},
    "Mayor": {"skin": "#f0c4a4", "eye": "#6b4a2e", "brow": "#c8692e", "wide": 1.1, "moustache": "#c8692e",
              "blush": 0.7, "hair": mayor_hair, "clothes": mayor_clothes},
}


def write(rel, items, defs=""):
    render(svg(W, H, items, defs).replace('width="800" height="1334"', 'width="%d" height="%d"' % (OW, OH)), rel)


def face_parts(base, c):
    write(base + "Head", head(c))
    for emo in EMOTIONS:
        write(base + "Eyes_" + emo, eyes_layer(c, emo), eye_clips())
        write(base + "Brows_" + emo, brows_layer(c, emo))
        write(base + "Mouth_" + emo, mouth_layer(c, emo))
    write(base + "Mouth_Talk", talk_layer(c))
    write(base + "Eyes_Blink", blink_layer(c))


def skin_parts(base, c):
    """The avatar's parts that show skin, in the skin of c."""
    write(base + "Body", body_base(dict(c, bare_arms="")))
    write(base + "Head", head(c))
    for emo in EMOTIONS:
        write(base + "Eyes_" + emo, eyes_layer(c, emo), eye_clips())
    write(base + "Eyes_Blink", blink_layer(c))
    write(base + "Mouth_Talk", talk_layer(c))
    write(base + "Brows_Anger", brows_layer(c, "Anger"))
    write(base + "ArmL", arm(c))
    write(base + "ArmR", OUT.flip(arm(c)))
    write(base + "ArmL_Raised", arm_raised(c))
    if "ink" in c:
        for emo in EMOTIONS:
            if emo != "Anger":
                write(base + "Brows_" + emo, brows_layer(c, emo))
            write(base + "Mouth_" + emo, mouth_layer(c, emo))


def build_me(parts=("skin", "tones", "hair", "extras", "outfits")):
    c = CHARS["Me"]
    base = PUP + "/Me/"
    if "skin" in parts:
        face_parts(base, c)
        skin_parts(base, c)
        write(base + "Iris", iris("#ece8e4"))
        for cid, rgb in EYE_COLOURS:
            write(base + "Iris_" + cid, iris(hx(rgb)))
        write(base + "Pupils", pupils())
    if "tones" in parts:
        for tid, rgb, extra in SKIN_TONES[1:]:
            skin_parts(base + "SkinTones/%s/" % tid, dict(c, skin=hx(rgb), **extra))
    if "hair" in parts:
        for i, (name, back, front, side) in enumerate(HAIR.STYLES):
            for sub, col in [("", None)] + [("HairColors/%s/" % cid, hx(rgb)) for cid, rgb in HAIR_COLOURS]:
                cc = HAIR.colours(col)
                write(base + sub + "HairBack_%d" % i, back(cc))
                write(base + sub + "HairFront_%d" % i, front(cc))
                write(base + sub + "HairSide_%d" % i, side(cc))
                if i == 0:
                    write(base + sub + "HairFront_0.1", HAIR.front_0_1(cc))
    if "extras" in parts:
        for a in ACCESSORIES:
            write(base + "ACC_" + a, accessory(a))
        write(base + "Necklace_1", necklace(1))
        write(base + "Necklace_2", necklace(2))
        write(base + "SPRITE_Me_Weapon", bow_weapon())
    if "outfits" in parts:
        for oname, fn in OUT.OUTFITS.items():
            sleeves = fn(None)  # the bare arms are the puppet's own, in its skin tone
            for part in OUT.PARTS + OUT.POSE_PARTS:
                write("TemplateStory/Outfits/Fantasy/%s/Outfit%sMe%s" % (oname, oname, part), sleeves[part])


def body_of(name):
    """The body of a puppet other than the avatar, clothes and right arm included."""
    c = CHARS[name]
    return body_base(dict(c, base_layer=False, bare_arms="R")) + c["clothes"]() + c["arms"](c)["ArmR"]


def build_other(name):
    c = CHARS[name]
    base = PUP + "/%s/" % name
    write(base + "Body", body_of(name))
    face_parts(base, c)
    write(base + "Hair", c["hair"]())
    arms = c["arms"](c)
    write(base + "ArmL", arms["ArmL"])
    write(base + "ArmL_Raised", arms["ArmL_Raised"])


def compose(name, emo="Neutral", talk=False, look=None):
    """One assembled puppet in the documented order (previews and portraits)."""
    c = CHARS[name]
    if name == "Me":
        hair, hcol, outfit, acc = look or (0, "0", "Casual", "None")
        hc = HAIR.colours(hx(dict(HAIR_COLOURS)[hcol]))
        parts = OUT.OUTFITS[outfit](c["skin"])
        _, back, front, side = HAIR.STYLES[hair]
        items = back(hc) + parts["Back"] + body_base(c) + parts["Body"] + parts["Cardigan"] + parts["Lace"] + parts["Bow"]
        if outfit == "Sport":
            items += necklace(1)
        if outfit == "SpringCasual":
            items += necklace(2)
        items += parts["ArmL"] + parts["ArmR"]
        items += head(c) + eyes_layer(c, emo) + brows_layer(c, emo) + mouth_layer(c, emo)
        if talk:
            items += talk_layer(c)
        items += side(hc) + front(hc)
        if hair == 0:
            items += HAIR.front_0_1(hc)
        items += accessory(acc)
        return items
    items = body_base(dict(c, base_layer=False)) + c["clothes"]()
    if name != "Mayor":
        arms = c["arms"](c)
        items += arms["ArmL"] + arms["ArmR"]
    items += head(c) + eyes_layer(c, emo) + brows_layer(c, emo) + mouth_layer(c, emo)
    if talk:
        items += talk_layer(c)
    return items + c["hair"]()


EMO_BG = {"Neutral": P["sand"], "Joy": P["gold"], "Anger": mix(P["rose"], P["paper"], 0.35),
          "Surprise": P["sky"], "Sad": mix(P["blue"], P["paper"], 0.45), "Contempt": mix(P["plum"], P["paper"], 0.45)}


def portrait_svg(inner, emo, size=256):
    """A round head-and-shoulders portrait cut from design units (160..640, 130..610)."""
    bg = EMO_BG[emo]
    defs = eye_clips() + '<clipPath id="disc"><circle cx="400" cy="370" r="236"/></clipPath>'
    items = [circle(400, 370, 238, bg),
             group(inner, extra='clip-path="url(#disc)"'),
             circle(400, 370, 236, None, INK, 8)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="160 130 480 480">'
            '<defs>%s</defs>%s</svg>' % (size, size, defs, "".join(items)))


def question_mark(cx, cy, s, col):
    return [path([("M", cx - 30 * s, cy - 40 * s), ("C", cx - 30 * s, cy - 90 * s, cx + 40 * s, cy - 90 * s, cx + 36 * s, cy - 40 * s),
                  ("C", cx + 34 * s, cy - 10 * s, cx, cy - 6 * s, cx, cy + 24 * s)], None, col, 22 * s),
            circle(cx, cy + 62 * s, 13 * s, col)]


def hooded(emo):
    tilt = {"Neutral": 0, "Joy": -8, "Anger": 6, "Surprise": 0, "Sad": 10, "Contempt": -5}[emo]
    hood = [(400, 150), (500, 190), (560, 300), (570, 470), (640, 620), (160, 620), (230, 470), (240, 300), (300, 190)]
    face = [(400, 240), (470, 270), (500, 360), (480, 460), (400, 500), (320, 460), (300, 360), (330, 270)]
    qcol = P["gold"] if emo != "Anger" else P["rose"]
    inner = [path(smooth(hood), "#2a2633", INK, 6), path(smooth(face), "#141219")]
    inner += question_mark(400, 380, 1.0 if emo != "Surprise" else 1.2, qcol)
    return [group(inner, transform="rotate(%d 400 400)" % tilt)]


def unknown_sms(emo):
    items = [circle(400, 370, 236, mix("#9a98a0", EMO_BG[emo], 0.25))]
    # a little lighthouse
    items += [path([("M", 370, 560), ("L", 380, 330), ("L", 420, 330), ("L", 430, 560), ("Z",)], P["white"], INK, 6),
              path([("M", 376, 420), ("L", 424, 420), ("L", 426, 470), ("L", 374, 470), ("Z",)], P["rose"]),
              rect(372, 290, 56, 40, 6, P["gold"], INK, 5), path([("M", 364, 290), ("L", 400, 256), ("L", 436, 290), ("Z",)], P["rose"], INK, 5),
              path([("M", 440, 300), ("L", 560, 260), ("L", 560, 340), ("Z",)], P["gold"], op=0.5)]
    items += question_mark(520, 430, 0.7, P["night"])
    return items


def doodle_face(emo, cx, cy, r):
    """A tiny ink face drawn in the corner of the note."""
    items = [circle(cx, cy, r, P["paper"], P["night"], 4)]
    e = r * 0.35
    if emo == "Joy":
        items += [path([("M", cx - e - 6, cy - 4), ("Q", cx - e, cy - 14, cx - e + 6, cy - 4)], None, P["night"], 4),
                  path([("M", cx + e - 6, cy - 4), ("Q", cx + e, cy - 14, cx + e + 6, cy - 4)], None, P["night"], 4)]
    else:
        items += [circle(cx - e, cy - 6, 4, P["night"]), circle(cx + e, cy - 6, 4, P["night"])]
    m = {"Neutral": [("M", cx - 12, cy + 14), ("L", cx + 12, cy + 14)],
         "Joy": [("M", cx - 14, cy + 10), ("Q", cx, cy + 26, cx + 14, cy + 10)],
         "Anger": [("M", cx - 12, cy + 18), ("Q", cx, cy + 8, cx + 12, cy + 18)],
         "Surprise": None, "Sad": [("M", cx - 12, cy + 20), ("Q", cx, cy + 8, cx + 12, cy + 20)],
         "Contempt": [("M", cx - 12, cy + 16), ("Q", cx + 4, cy + 18, cx + 14, cy + 8)]}[emo]
    if m:
        items.append(path(m, None, P["night"], 4))
    else:
        items.append(circle(cx, cy + 15, 6, None, P["night"], 4))
    if emo == "Anger":
        items += [path([("M", cx - e - 8, cy - 18), ("L", cx - e + 6, cy - 12)], None, P["night"], 4),
                  path([("M", cx + e + 8, cy - 18), ("L", cx + e - 6, cy - 12)], None, P["night"], 4)]
    return items


def note_stamp(emo):
    items = [circle(400, 370, 236, EMO_BG[emo])]
    paper = [("M", 250, 230), ("L", 520, 210), ("L", 560, 520), ("L", 270, 540), ("Z",)]
    items += [path(paper, P["paper"], INK, 6),
              path([("M", 520, 210), ("L", 500, 270), ("L", 560, 300)], None, INK, 4),
              path([("M", 290, 300), ("L", 470, 288)], None, P["stone"], 5),
              path([("M", 294, 340), ("L", 440, 330)], None, P["stone"], 5),
              path([("M", 298, 380), ("L", 400, 374)], None, P["stone"], 5)]
    items += [circle(330, 470, 44, P["rose"], INK, 5),
              path([("M", 300, 474), ("Q", 315, 454, 330, 474), ("Q", 345, 494, 360, 474)], None, shade(P["rose"], .35), 6)]
    items += doodle_face(emo, 470, 440, 40)
    return items


def build_portraits():
    for name, actor_dir in (("Hazel", "actor_phone"), ("Mayor", "actor_phone")):
        for emo in EMOTIONS:
            render(portrait_svg(compose(name, emo), emo), "TemplateStory/Texture/%s/%s_%s" % (actor_dir, name, emo))
    for emo in EMOTIONS:
        render(portrait_svg(compose("Theo", emo), emo), "TemplateStory/Texture/actor_sms/SMSTheo_%s" % emo)
        render(portrait_svg(hooded(emo), emo), "TemplateStory/Texture/actor_phone/PhoneCall_%s" % emo)
        render(portrait_svg(unknown_sms(emo), emo), "TemplateStory/Texture/actor_sms/UnknownSMS_%s" % emo)
        render(portrait_svg(note_stamp(emo), emo), "TemplateStory/Texture/actor_note/Note_%s" % emo)


def icon_svg(inner, vb, size=160, bg=None):
    """A rounded-square icon around a view box (x, y, w, h) of the puppet's design units."""
    x, y, w, h = vb
    s = w / float(size)
    bg = bg or P["paper"]
    frame = [rect(x + 4 * s, y + 4 * s, w - 8 * s, h - 8 * s, 26 * s, bg)]
    clip = '<clipPath id="ic"><rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"/></clipPath>' % (x + 4 * s, y + 4 * s, w - 8 * s, h - 8 * s, 26 * s)
    items = frame + [group(inner, extra='clip-path="url(#ic)"'),
                     rect(x + 4 * s, y + 4 * s, w - 8 * s, h - 8 * s, 26 * s, None, INK, 6 * s)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%.1f %.1f %.1f %.1f"><defs>%s%s</defs>%s</svg>'
            % (size, size, x, y, w, h, eye_clips(), clip, "".join(items)))


def hanger(cx, top, s=1.0):
    return [path([("M", cx, top + 60 * s), ("L", cx, top + 30 * s), ("Q", cx, top, cx + 24 * s, top + 6 * s)], None, INK, 9 * s),
            path([("M", cx, top + 60 * s), ("L", cx, top + 30 * s), ("Q", cx, top, cx + 24 * s, top + 6 * s)], None, "#c9ced8", 5 * s),
            path([("M", cx - 230 * s, top + 150 * s), ("L", cx, top + 60 * s), ("L", cx + 230 * s, top + 150 * s)], None, INK, 14 * s),
            path([("M", cx - 230 * s, top + 150 * s), ("L", cx, top + 60 * s), ("L", cx + 230 * s, top + 150 * s)], None, P["wood"], 9 * s)]


def build_editor_icons():
    base = "TemplateStory/Editor/"
    for i in range(len(HAIR.STYLES)):
        render(icon_svg(compose("Me", "Joy", look=(i, "0", "Casual", "None")), (110, 60, 580, 580)), base + "hair_%d" % i)
    c = CHARS["Me"]
    for i, (oname, fn) in enumerate(OUT.OUTFITS.items()):
        parts = fn(c["skin"])
        # the clothes alone, hung up; the view stops above the hands that the arm parts carry
        items = hanger(400, 420, 1.0) + parts["Back"] + parts["Body"] + parts["Cardigan"] + parts["Lace"] + parts["Bow"]
        arm_items = OUT.OUTFITS[oname](c["skin"])
        for side in ("ArmL", "ArmR"):
            items += arm_items[side]
        render(icon_svg(items, (140, 410, 520, 520), bg=light(P["sand"], .3)), base + "outfit_%d" % i)
    for i, a in enumerate(ACCESSORIES):
        if a == "None":
            inner = [path([("M", 250, 130), ("L", 350, 230), ("M", 350, 130), ("L", 250, 230)], None, INK, 26),
                     path([("M", 250, 130), ("L", 350, 230), ("M", 350, 130), ("L", 250, 230)], None, P["rose"], 16)]
            vb = (200, 80, 200, 200)
        else:
            inner = accessory(a)
            vb = {"Ribbon": (226, 116, 160, 160), "Daisy": (192, 216, 150, 150), "StarClip": (240, 130, 140, 140)}[a]
        render(icon_svg(inner, vb, bg=light(P["sky"], .4)), base + "accessory_%d" % i)


if __name__ == "__main__":
    what = sys.argv[1:] or ["me", "others", "portraits", "editor"]
    if "me" in what:
        build_me()
    # "me-skin", "me-tones", "me-hair", "me-extras", "me-outfits": only those parts of the avatar
    me_parts = [w[3:] for w in what if w.startswith("me-")]
    if me_parts:
        build_me(me_parts)
    if "others" in what:
        for n in ("Hazel", "Theo", "Vera"):
            build_other(n)
    if "portraits" in what:
        build_portraits()
    if "editor" in what:
        build_editor_icons()
    if "preview" in what:
        looks = [("Me", "Neutral", (0, "0", "Casual", "None")), ("Me", "Joy", (1, "2", "Office", "Ribbon")),
                 ("Me", "Anger", (2, "1", "Sport", "StarClip")), ("Me", "Surprise", (3, "3", "SpringCasual", "Daisy")),
                 ("Me", "Sad", (4, "4", "Elegant", "None")), ("Hazel", "Joy", None), ("Theo", "Contempt", None),
                 ("Vera", "Neutral", None), ("Mayor", "Anger", None)]
        for k, (n, e, lk) in enumerate(looks):
            render(svg(W, H, compose(n, e, look=lk, talk=(k == 7)), eye_clips()), "/tmp/art/pv_%d.png" % k, quant=False)
