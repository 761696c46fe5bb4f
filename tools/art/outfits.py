"""The avatar's five outfits, each split into the parts the puppet swaps:
Back, Body, Cardigan, Lace, Bow, ArmL, ArmR (a part an outfit lacks is empty)."""
from svgkit import P, smooth, mirror, path, circle, ellipse, rect, mix, shade, light, group
import puppet_shapes as S

INK = P["ink"]
SW = S.SW
PARTS = ["ArmL", "ArmR", "Body", "Cardigan", "Lace", "Bow", "Back"]


def ribbon_bow(cx, cy, col, size=1.0):
    s = size
    wing = [(cx, cy), (cx - 46 * s, cy - 30 * s), (cx - 56 * s, cy + 6 * s), (cx - 40 * s, cy + 30 * s)]
    items = [
        path(smooth([(cx - 6 * s, cy + 6 * s), (cx - 24 * s, cy + 60 * s), (cx - 8 * s, cy + 64 * s), (cx + 6 * s, cy + 12 * s)]), shade(col, .1), INK, 4),
        path(smooth([(cx + 6 * s, cy + 6 * s), (cx + 28 * s, cy + 58 * s), (cx + 12 * s, cy + 64 * s), (cx - 4 * s, cy + 12 * s)]), shade(col, .1), INK, 4),
        path(smooth(wing), col, INK, 4),
        path(smooth([(2 * cx - x, y) for (x, y) in wing]), col, INK, 4),
        circle(cx, cy, 12 * s, shade(col, .15), INK, 4),
    ]
    return items


def sleeves(col, end_y, cuff=None, flare=0, pad=8, stripe=None):
    out = {}
    left = S.sleeve_left(end_y, pad=pad, flare=flare)
    for side, pth in (("ArmL", left), ("ArmR", mirror(left))):
        items = [path(pth, col, INK, SW)]
        if stripe:
            # a stripe down the outside of the sleeve
            c = S.ARM_C
            pts = [(x - 22, y) for (x, y) in c if y <= end_y]
            if side == "ArmR":
                pts = [(800 - x, y) for (x, y) in pts]
            items.append(path(smooth(pts, closed=False), None, stripe, 9))
        if cuff:
            # the cuff: a band at the end of the sleeve
            t = None
            for i in range(1, len(S.ARM_C)):
                a, b = S.ARM_C[i - 1], S.ARM_C[i]
                if a[1] <= end_y <= b[1]:
                    t = (a[0] + (b[0] - a[0]) * (end_y - a[1]) / (b[1] - a[1]))
                    w = S.ARM_W[i - 1] / 2 + pad + 2
            if t is not None:
                x = t if side == "ArmL" else 800 - t
                items.append(rect(x - w, end_y - 26, 2 * w, 30, 10, cuff, INK, 4))
        out[side] = items
    return out


def casual():
    tee, jeans = P["orange"], P["blue"]
    o = {p: [] for p in PARTS}
    o["Body"] = [path(S.legs(pad=8, top=1000), jeans, INK, SW),
                 path([("M", 400, 1100), ("L", 400, 1300)], None, shade(jeans, .35), 4),
                 path(S.torso(pad=8, hem=1080, neck="crew", neck_depth=6), tee, INK, SW),
                 # a small star print on the tee
                 path(smooth([(400, 760), (414, 790), (446, 794), (422, 814), (430, 846), (400, 830),
                              (370, 846), (378, 814), (354, 794), (386, 790)]), P["gold"], INK, 4),
                 path([("M", 300, 1060), ("Q", 400, 1076, 500, 1060)], None, shade(tee, .3), 4)]
    o["Lace"] = [path([("M", 358, 556), ("Q", 400, 606, 442, 556)], None, shade(tee, .3), 9)]
    o.update(sleeves(tee, 740, cuff=shade(tee, .15)))
    return o


def office():
    blouse, blazer, trousers = P["paper"], P["plum"], P["stone"]
    o = {p: [] for p in PARTS}
    o["Back"] = [path(smooth([(340, 520), (400, 500), (460, 520), (470, 570), (330, 570)]), shade(blazer, .2), INK, SW)]
    o["Body"] = [path(S.legs(pad=8, top=1000), trousers, INK, SW),
                 path([("M", 400, 1110), ("L", 400, 1300)], None, shade(trousers, .35), 4),
                 path(S.torso(pad=6, hem=1080, neck="high"), blouse, INK, SW),
                 circle(400, 700, 6, shade(blouse, .3)), circle(400, 790, 6, shade(blouse, .3)),
                 circle(400, 880, 6, shade(blouse, .3))]
    # blazer front panels, open over the blouse
    lp = [(362, 548), (300, 556), (240, 580), (214, 632), (222, 690), (238, 760), (246, 840), (248, 920),
          (254, 1000), (258, 1100), (356, 1110), (352, 940), (330, 760), (320, 640)]
    o["Cardigan"] = [path(smooth(lp), blazer, INK, SW), path(smooth([(800 - x, y) for (x, y) in lp]), blazer, INK, SW),
                     path([("M", 250, 990), ("L", 320, 990)], None, shade(blazer, .3), 4),
                     path([("M", 550, 990), ("L", 480, 990)], None, shade(blazer, .3), 4)]
    # collar of the blouse
    o["Lace"] = [path(smooth([(362, 548), (400, 600), (350, 630), (330, 590)]), P["white"], INK, 4),
                 path(smooth([(438, 548), (400, 600), (450, 630), (470, 590)]), P["white"], INK, 4)]
    o["Bow"] = ribbon_bow(400, 606, P["rose"], 0.55)
    o.update(sleeves(blazer, 1000, cuff=P["white"]))
    return o


def sport():
    jacket, pants, stripe = P["teal"], P["night"], P["white"]
    o = {p: [] for p in PARTS}
    o["Back"] = [path(smooth([(300, 560), (330, 500), (400, 486), (470, 500), (500, 560), (400, 580)]), shade(jacket, .25), INK, SW)]
    o["Body"] = [path(S.legs(pad=10, top=1000), pants, INK, SW),
                 path([("M", 270, 1060), ("L", 270, 1300)], None, stripe, 9),
                 path([("M", 530, 1060), ("L", 530, 1300)], None, stripe, 9),
                 path([("M", 400, 1110), ("L", 400, 1300)], None, light(pants, .2), 4),
                 path(S.torso(pad=10, hem=1090, neck="crew", neck_depth=-6), jacket, INK, SW),
                 rect(252, 1050, 296, 40, 16, shade(jacket, .2), INK, 4)]
    # zip and collar
    o["Lace"] = [path([("M", 400, 590), ("L", 400, 1050)], None, shade(jacket, .4), 6),
                 rect(392, 700, 16, 26, 5, P["stone"], INK, 3),
                 path(smooth([(352, 540), (400, 590), (448, 540), (452, 566), (400, 606), (348, 566)]), light(jacket, .15), INK, 4)]
    o.update(sleeves(jacket, 1004, cuff=shade(jacket, .2), stripe=stripe))
    return o


def spring_casual():
    dress, cardi = P["sage"], P["gold"]
    o = {p: [] for p in PARTS}
    body = [path(S.torso(pad=8, hem=1250, flare=40, neck="scoop", neck_depth=10), dress, INK, SW)]
    # little flowers on the dress
    for (x, y) in [(320, 760), (470, 720), (380, 900), (500, 960), (300, 1040), (420, 1110), (340, 1200), (480, 1190)]:
        for k in range(5):
            import math
            a = k * 2 * math.pi / 5
            body.append(circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 6, P["white"]))
        body.append(circle(x, y, 5, P["honey"]))
    o["Body"] = body
    lp = [(356, 556), (300, 560), (240, 582), (214, 632), (222, 690), (238, 760), (246, 840), (248, 920),
          (256, 980), (318, 986), (330, 860), (334, 700)]
    o["Cardigan"] = [path(smooth(lp), cardi, INK, SW), path(smooth([(800 - x, y) for (x, y) in lp]), cardi, INK, SW)]
    for y in (640, 740, 840, 930):
        o["Cardigan"].append(circle(326, y, 6, shade(cardi, .3)))
    # lace trim at the neckline and at the hem
    lace = []
    for i in range(14):
        x = 268 + i * 20 - (40 if i > 99 else 0)
        lace.append(circle(x + 2, 1250, 9, P["white"], INK, 2))
    o["Lace"] = lace + [path([("M", 352, 580), ("C", 370, 640, 430, 640, 448, 580)], None, P["white"], 8)]
    o["Bow"] = ribbon_bow(400, 986, P["rose"], 0.6)
    o.update(sleeves(cardi, 800, cuff=light(cardi, .3), flare=10))
    return o


def elegant():
    gown, trim = P["rose"], P["gold"]
    o = {p: [] for p in PARTS}
    o["Body"] = [path(S.torso(pad=4, hem=1300, flare=70, neck="v", neck_depth=-20), gown, INK, SW),
                 path([("M", 330, 1000), ("Q", 400, 1020, 470, 1000)], None, shade(gown, .3), 8),
                 path([("M", 320, 1100), ("Q", 310, 1200, 300, 1300)], None, shade(gown, .2), 5),
                 path([("M", 480, 1100), ("Q", 490, 1200, 500, 1300)], None, shade(gown, .2), 5)]
    o["Lace"] = [path([("M", 356, 560), ("L", 400, 620), ("L", 444, 560)], None, trim, 8)]
    o["Bow"] = ribbon_bow(470, 1000, P["plum"], 0.8)
    # a soft shawl behind the shoulders
    o["Back"] = [path(smooth([(200, 600), (260, 560), (400, 560), (540, 560), (600, 600), (620, 760),
                              (560, 700), (400, 690), (240, 700), (180, 760)]), light(P["plum"], .3), INK, SW)]
    # short cap sleeves
    o.update(sleeves(gown, 660, flare=6, pad=6))
    return o


OUTFITS = {
    "Casual": casual,
    "Office": office,
    "Sport": sport,
    "SpringCasual": spring_casual,
    "Elegant": elegant,
}
