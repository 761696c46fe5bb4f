#!/usr/bin/python3
"""Puppet parts: the avatar "Me" (base body, face layers per emotion, talk layer,
hairstyles, hair and eye colours, outfits, accessories, necklaces, the bow) and
the other puppets of the story, plus flat emotion portraits for panel actors.

Every part of a puppet is drawn on the same 800x1300 canvas (see puppet_shapes),
so the stage stacks all of them at one position."""
import os
import sys
import math

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (P, SKIN, smooth, mirror, path, circle, ellipse, rect, group, svg, render,
                    mix, shade, light, d, CONTENT)
import puppet_shapes as S
import hair as HAIR
import outfits as OUT

INK = P["ink"]
SW = S.SW
W, H = S.W, S.H
PUP = "TemplateStory/Puppets"

HAIR_COLOURS = [  # id, name, rgb (suggested colorHair table)
    ("0", "Chestnut", (122, 72, 44)),
    ("1", "Espresso", (58, 42, 38)),
    ("2", "Honey", (222, 178, 104)),
    ("3", "Copper", (184, 88, 50)),
    ("4", "Ash", (150, 132, 118)),
    ("5", "Plum", (125, 78, 109)),
]
EYE_COLOURS = [
    ("0", "Brown", (122, 82, 48)),
    ("1", "Hazel", (150, 120, 60)),
    ("2", "Green", (88, 140, 92)),
    ("3", "Blue", (79, 124, 172)),
    ("4", "Grey", (128, 136, 146)),
    ("5", "Amber", (196, 140, 62)),
]
ACCESSORIES = ["None", "Crimson", "Daisy", "Headband", "Star"]


def hx(rgb):
    return "#%02x%02x%02x" % rgb


# ---- base body ---------------------------------------------------------------
def body_base(c):
    skin = c["skin"]
    items = [
        # neck with the chin's shadow
        path([("M", 366, 430), ("L", 366, 566), ("Q", 400, 582, 434, 566), ("L", 434, 430), ("Z",)], skin, INK, SW),
        path([("M", 368, 470), ("Q", 400, 506, 432, 470), ("L", 432, 450), ("L", 368, 450), ("Z",)], shade(skin, .18)),
        # legs and torso
        path(S.legs(top=1000), skin, INK, SW),
        path([("M", 400, 1120), ("L", 400, 1300)], None, shade(skin, .3), 4),
        path(S.torso(hem=1080), skin, INK, SW),
    ]
    if c.get("base_layer", True):
        # a plain vest and shorts, seen when an outfit lacks a part
        items += [path(S.torso(pad=2, hem=1080, neck="scoop", neck_depth=30), P["sand"], INK, SW),
                  path(S.legs(pad=2, top=1040, bottom=1160), P["stone"], INK, SW)]
    return items


def arms(c, side):
    skin = c["skin"]
    arm = S.arm_left()
    items = [path(arm, skin, INK, SW)] + S.hand_left(skin)
    if side == "R":
        return [group(items, transform="translate(800,0) scale(-1,1)")]
    return items


# ---- head --------------------------------------------------------------------
def head(c):
    skin = c["skin"]
    wide, long = c.get("wide", 1.0), c.get("long", 1.0)
    ex = lambda x: 400 + (x - 400) * wide
    items = []
    for sx in (1, -1):
        x = 400 + sx * (400 - ex(262))
        items.append(ellipse(400 - sx * (400 - ex(258)), 334, 24, 36, skin, INK, SW))
        items.append(path([("M", 400 - sx * (400 - ex(254)), 320), ("Q", 400 - sx * (400 - ex(262)), 334,
                                                                        400 - sx * (400 - ex(256)), 350)], None, shade(skin, .3), 4))
    items.append(path(S.face_path(wide, long), skin, INK, SW))
    # cheeks
    items.append(ellipse(ex(306), 398, 26, 15, P["blush"], op=0.45))
    items.append(ellipse(ex(494), 398, 26, 15, P["blush"], op=0.45))
    # nose
    items.append(path([("M", 398, 366), ("Q", 388, 390, 404, 394)], None, shade(skin, .45), 4))
    if c.get("freckles"):
        for (x, y) in [(312, 380), (326, 372), (320, 392), (488, 380), (474, 372), (480, 392)]:
            items.append(circle(ex(x), y, 3, shade(skin, .35)))
    # eye whites
    for (x, y) in (S.EYE_L, S.EYE_R):
        items.append(ellipse(x, y, S.EYE_RX, S.EYE_RY, P["white"], INK, 4))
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


def eyes_flat(c):
    return iris(c["eye"]) + pupils()


def _clip_id(name):
    return "clip_" + name


def eye_clips():
    return "".join('<clipPath id="eye%s"><ellipse cx="%d" cy="%d" rx="%d" ry="%d"/></clipPath>'
                   % (s, x, y, S.EYE_RX + 3, S.EYE_RY + 3) for s, (x, y) in (("L", S.EYE_L), ("R", S.EYE_R)))


def face_layer(c, emo):
    """Upper face of one emotion: lids (skin over the eye) and brows."""
    skin = c["skin"]
    brow = c.get("brow", "#6b4a35")
    items = []
    for side in ("L", "R"):
        up, low = S.lid_points(emo, side)
        b = S.brow_points(emo, side)
        if side == "R":
            up = [(800 - x, y) for (x, y) in up]
            low = [(800 - x, y) for (x, y) in low] if low else None
            b = [(800 - x, y) for (x, y) in b]
        o, m, i = up
        q = S.q_through(o, m, i)
        cover = [("M", o[0] - 12, 280), ("L", o[0] - 12, o[1]), ("L", o[0], o[1]), ("Q", q[0], q[1], i[0], i[1]),
                 ("L", i[0] + 12, i[1]), ("L", i[0] + 12, 280), ("Z",)]
        if emo == "Joy":
            ex, ey = S.EYE_L if side == "L" else S.EYE_R
            items.append(ellipse(ex, ey, S.EYE_RX + 4, S.EYE_RY + 4, skin))
            items.append(path([("M", ex - 28, ey + 8), ("Q", ex, ey - 30, ex + 28, ey + 8)], None, INK, 7))
            bo, bm, bi = b
            bq = S.q_through(bo, bm, bi)
            items.append(path([("M",) + bo, ("Q", bq[0], bq[1], bi[0], bi[1])], None, brow, 11))
            continue
        lid = [path(cover, skin, extra='clip-path="url(#eye%s)"' % side)]
        lid.append(path([("M",) + o, ("Q", q[0], q[1], i[0], i[1])], None, INK, 6))
        if c.get("lashes"):
            sx = -1 if side == "L" else 1
            lid.append(path([("M",) + o, ("l", sx * 12, -8)], None, INK, 5))
            lid.append(path([("M", o[0] - sx * 2, o[1] + 7), ("l", sx * 12, -1)], None, INK, 4))
        if low:
            lo, lm, li = low
            lq = S.q_through(lo, lm, li)
            lcover = [("M", lo[0] - 12, 390), ("L", lo[0] - 12, lo[1]), ("L", lo[0], lo[1]),
                      ("Q", lq[0], lq[1], li[0], li[1]), ("L", li[0] + 12, li[1]), ("L", li[0] + 12, 390), ("Z",)]
            lid.append(path(lcover, skin, extra='clip-path="url(#eye%s)"' % side))
            lid.append(path([("M",) + lo, ("Q", lq[0], lq[1], li[0], li[1])], None, INK, 4, 0.8))
        items += lid
        bo, bm, bi = b
        bq = S.q_through(bo, bm, bi)
        items.append(path([("M",) + bo, ("Q", bq[0], bq[1], bi[0], bi[1])], None, brow, 11))
    if emo == "Joy":
        items.append(ellipse(306, 398, 28, 16, P["blush"], op=0.55))
        items.append(ellipse(494, 398, 28, 16, P["blush"], op=0.55))
    if emo == "Anger":
        items.append(path([("M", 388, 290), ("L", 396, 304)], None, shade(skin, .4), 4))
        items.append(path([("M", 412, 290), ("L", 404, 304)], None, shade(skin, .4), 4))
    if emo == "Sad":
        items.append(path(smooth([(318, 372), (324, 386), (318, 398), (312, 386)]), P["sky"], INK, 2))
    return items


MOUTH_DARK = "#8e3b3b"


def mouth_layer(c, emo):
    items = []
    if emo == "Neutral":
        items.append(path([("M", 374, 428), ("Q", 400, 444, 426, 428)], None, INK, 6))
    elif emo == "Joy":
        shape = [("M", 360, 420), ("Q", 400, 430, 440, 420), ("Q", 436, 470, 400, 472), ("Q", 364, 470, 360, 420), ("Z",)]
        items.append('<clipPath id="mj"><path d="%s"/></clipPath>' % d(shape))
        items.append(path(shape, MOUTH_DARK))
        items.append(group([rect(350, 410, 100, 22, 0, "#ffffff"), ellipse(400, 466, 24, 12, "#e0787a")],
                           extra='clip-path="url(#mj)"'))
        items.append(path(shape, None, INK, 5))
    elif emo == "Anger":
        items.append(path([("M", 370, 442), ("Q", 400, 424, 430, 442)], None, INK, 7))
    elif emo == "Surprise":
        items.append(ellipse(400, 440, 17, 22, MOUTH_DARK, INK, 5))
        items.append(ellipse(400, 452, 9, 6, "#e0787a"))
    elif emo == "Sad":
        items.append(path([("M", 376, 444), ("Q", 400, 428, 424, 444)], None, INK, 6))
    elif emo == "Contempt":
        items.append(path([("M", 376, 436), ("Q", 404, 440, 428, 420)], None, INK, 6))
        items.append(path([("M", 426, 416), ("l", 6, 8)], None, INK, 4))
    return items


def talk_layer(c, frame):
    skin = c["skin"]
    rx, ry = (20, 10) if frame == 0 else (24, 18)
    return [ellipse(400, 440, 50, 36, skin),
            ellipse(400, 438, rx, ry, MOUTH_DARK, INK, 5),
            ellipse(400, 438 + ry * 0.5, rx * 0.55, ry * 0.35, "#e0787a")]


def blink_layer(c):
    skin = c["skin"]
    items = []
    for (x, y) in (S.EYE_L, S.EYE_R):
        items.append(ellipse(x, y, S.EYE_RX + 3, S.EYE_RY + 3, skin))
        items.append(path([("M", x - 30, y + 2), ("Q", x, y + 18, x + 30, y + 2)], None, INK, 6))
    return items


# ---- accessories, necklaces, bow --------------------------------------------
def accessory(name):
    if name == "None":
        return []
    if name == "Crimson":
        return OUT.ribbon_bow(306, 196, P["rose"], 0.8)
    if name == "Daisy":
        items = []
        for k in range(8):
            a = k * math.pi / 4
            items.append(ellipse(300 + 22 * math.cos(a), 204 + 22 * math.sin(a), 14, 9, P["white"], INK, 3,
                                 extra='transform="rotate(%d %d %d)"' % (k * 45, 300 + 22 * math.cos(a), 204 + 22 * math.sin(a))))
        items.append(circle(300, 204, 14, P["gold"], INK, 3))
        return items
    if name == "Headband":
        return [path([("M", 250, 262), ("C", 262, 150, 340, 112, 400, 112), ("C", 460, 112, 538, 150, 550, 262)],
                     None, INK, 30),
                path([("M", 250, 262), ("C", 262, 150, 340, 112, 400, 112), ("C", 460, 112, 538, 150, 550, 262)],
                     None, P["teal"], 22),
                path([("M", 270, 220), ("C", 300, 150, 350, 126, 400, 124)], None, light(P["teal"], .4), 6, 0.8)]
    if name == "Star":
        pts = []
        for k in range(10):
            r = 30 if k % 2 == 0 else 13
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((304 + r * math.cos(a), 200 + r * math.sin(a)))
        return [path([("M",) + pts[0]] + [("L",) + p for p in pts[1:]] + [("Z",)], P["gold"], INK, 4),
                circle(296, 192, 5, "#ffffff", op=0.8)]
    raise ValueError(name)


def necklace(kind):
    if kind == 1:  # a medal on a ribbon (with the sport outfit)
        return [path([("M", 356, 560), ("L", 392, 690)], None, P["blue"], 12),
                path([("M", 444, 560), ("L", 408, 690)], None, P["rose"], 12),
                circle(400, 712, 28, P["gold"], INK, 4),
                circle(400, 712, 16, light(P["gold"], .35), shade(P["gold"], .3), 3)]
    return [path([("M", 352, 570), ("Q", 400, 660, 448, 570)], None, P["gold"], 4),  # pendant chain
            path(smooth([(400, 628), (414, 642), (400, 662), (386, 642)]), P["sky"], INK, 3)]


def bow_weapon():
    wood = P["wood"]
    return [
        # strap across the chest
        path([("M", 238, 600), ("L", 560, 1000)], None, INK, 22),
        path([("M", 238, 600), ("L", 560, 1000)], None, shade(P["wood"], .25), 16),
        # the upper limb of the bow showing over the right shoulder, with its string
        path([("M", 520, 610), ("C", 560, 470, 640, 400, 690, 330)], None, INK, 20),
        path([("M", 520, 610), ("C", 560, 470, 640, 400, 690, 330)], None, wood, 13),
        path([("M", 690, 330), ("L", 600, 600)], None, P["paper"], 3),
        circle(690, 330, 8, P["gold"], INK, 3),
    ]


# ---- characters -----------------------------------------------------------------
ME = {"name": "Me", "skin": SKIN["light"], "eye": P["blue"], "lashes": True, "brow": "#6b4a35"}


def out(rel, items, defs=""):
    render(svg(W, H, items, defs), rel)


def build_me():
    c = ME
    base = PUP + "/Me/"
    out(base + "Body", body_base(c))
    out(base + "ArmL", arms(c, "L"))
    out(base + "ArmR", arms(c, "R"))
    out(base + "Head", head(c))
    out(base + "Iris", iris("#ece8e4"))
    for cid, name, rgb in EYE_COLOURS:
        out(base + "Iris_" + cid, iris(hx(rgb)))
    out(base + "Pupils", pupils())
    for emo in S.EMOTIONS:
        out(base + "Face_" + emo, face_layer(c, emo), eye_clips())
        out(base + "Mouth_" + emo, mouth_layer(c, emo))
    out(base + "Mouth_Talk_0", talk_layer(c, 0))
    out(base + "Mouth_Talk_1", talk_layer(c, 1))
    out(base + "Eyes_Blink", blink_layer(c))
    for i, (name, back, front, side) in enumerate(HAIR.STYLES):
        for sub, col in [("", None)] + [("HairColors/%s/" % cid, hx(rgb)) for cid, _, rgb in HAIR_COLOURS]:
            cc = HAIR.colours(col)
            out(base + sub + "HairBack_%d" % i, back(cc))
            out(base + sub + "HairFront_%d" % i, front(cc))
            out(base + sub + "HairSide_%d" % i, side(cc))
            if i == 0:
                out(base + sub + "HairFront_0.1", HAIR.front_0_1(cc))
    for a in ACCESSORIES:
        out(base + "ACC_" + a, accessory(a))
    out(base + "Necklace_1", necklace(1))
    out(base + "Necklace_2", necklace(2))
    out(base + "Me_Weapon", bow_weapon())
    for oname, fn in OUT.OUTFITS.items():
        parts = fn()
        for part in OUT.PARTS:
            out("TemplateStory/Outfits/Fantasy/%s/Outfit%sMe%s" % (oname, oname, part), parts[part])


def compose_me(emo="Neutral", hair=0, hair_col="0", outfit="Casual", acc="None", talk=False, bow=False):
    """One assembled look of the avatar, in the documented order (for previews)."""
    c = ME
    col = hx(dict((a, r) for a, _, r in HAIR_COLOURS)[hair_col])
    hc = HAIR.colours(col)
    parts = OUT.OUTFITS[outfit]()
    name, back, front, side = HAIR.STYLES[hair]
    items = back(hc) + parts["Back"] + body_base(c) + parts["Body"] + parts["Cardigan"] + parts["Lace"] + parts["Bow"]
    if outfit == "Sport":
        items += necklace(1)
    if outfit == "SpringCasual":
        items += necklace(2)
    if bow:
        items += bow_weapon()
    items += arms(c, "L") + arms(c, "R") + parts["ArmL"] + parts["ArmR"]
    items += head(c) + iris(hx(EYE_COLOURS[3][2])) + pupils() + face_layer(c, emo) + mouth_layer(c, emo)
    if talk:
        items += talk_layer(c, 1)
    items += side(hc) + front(hc)
    if hair == 0:
        items += HAIR.front_0_1(hc)
    items += accessory(acc)
    return items


if __name__ == "__main__":
    what = sys.argv[1:] or ["me"]
    if "me" in what:
        build_me()
    if "preview" in what:
        looks = [("Neutral", 0, "0", "Casual", "None"), ("Joy", 1, "2", "Office", "Crimson"),
                 ("Anger", 2, "1", "Sport", "Headband"), ("Surprise", 3, "3", "SpringCasual", "Daisy"),
                 ("Sad", 4, "4", "Elegant", "Star"), ("Contempt", 0, "5", "Casual", "None")]
        for k, (e, h, hcid, o, a) in enumerate(looks):
            render(svg(W, H, compose_me(e, h, hcid, o, a, bow=(k == 5)), eye_clips()), "/tmp/art/me_%d.png" % k, quant=False)
