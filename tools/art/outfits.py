"""The avatar's five outfits, each split into the parts the puppet swaps:
Back, Body, Cardigan, Lace, Bow, ArmL, ArmR (a part an outfit lacks is an empty
picture), and ArmL_Raised, the left sleeve on the waving arm. For the avatar an arm
part is the sleeve alone: the bare arms are the puppet's own parts, drawn in its skin
tone over the outfit's torso. The other puppets' arm parts hold arm, hand and sleeve."""
import math
from svgkit import P, smooth, path, circle, ellipse, rect, mix, shade, light, group
import puppet_shapes as S

INK = P["ink"]
SW = S.SW
PARTS = ["ArmL", "ArmR", "Body", "Cardigan", "Lace", "Bow", "Back"]
POSE_PARTS = ["ArmL_Raised"]  # the outfit on the avatar's arm in the pose "Raised"
DEFAULT_SKIN = "#e3b08a"


def flip(items):
    return [group(items, transform="translate(800,0) scale(-1,1)")]


def mirror_pts(pts):
    return [(800 - x, y) for (x, y) in pts]


def ribbon_bow(cx, cy, col, size=1.0):
    s = size
    wing = [(cx, cy), (cx - 46 * s, cy - 30 * s), (cx - 56 * s, cy + 6 * s), (cx - 40 * s, cy + 30 * s)]
    return [
        path(smooth([(cx - 6 * s, cy + 6 * s), (cx - 24 * s, cy + 60 * s), (cx - 8 * s, cy + 64 * s), (cx + 6 * s, cy + 12 * s)]), shade(col, .1), INK, 4),
        path(smooth([(cx + 6 * s, cy + 6 * s), (cx + 28 * s, cy + 58 * s), (cx + 12 * s, cy + 64 * s), (cx - 4 * s, cy + 12 * s)]), shade(col, .1), INK, 4),
        path(smooth(wing), col, INK, 4),
        path(smooth([(2 * cx - x, y) for (x, y) in wing]), col, INK, 4),
        circle(cx, cy, 12 * s, shade(col, .15), INK, 4),
    ]


def star(cx, cy, r, col, stroke=None, sw=3):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return path([("M",) + pts[0]] + [("L",) + p for p in pts[1:]] + [("Z",)], col, stroke, sw)


def moved_to_raised(x, y):
    """An SVG transform carrying what is drawn around (x, y) on the resting arm onto the raised arm."""
    (px, py), turn = S.raised_point(x, y)
    return "translate(%.1f %.1f) rotate(%.1f) translate(%.1f %.1f)" % (px, py, turn, -x, -y)


def arm_with_sleeve(col, end_y, skin=DEFAULT_SKIN, cuff=None, flare=0, pad=8, extra=None):
    """Left arm part: bare arm and hand (none when skin is None: the puppet draws them), then the
    sleeve down to end_y; the right one mirrors it, and "ArmL_Raised" is the left arm waving.
    `extra(at)` gives more items along the arm, placed with at(x, y) -> (x, y)."""
    def cuff_rect():
        for i in range(1, len(S.ARM_C)):
            a, b = S.ARM_C[i - 1], S.ARM_C[i]
            if a[1] <= end_y <= b[1]:
                x = a[0] + (b[0] - a[0]) * (end_y - a[1]) / (b[1] - a[1])
                w = S.ARM_W[i - 1] / 2 + pad + 2 + flare / 2
                return x, rect(x - w, end_y - 26, 2 * w, 30, 10, cuff, INK, 4)
        return None, None

    items = [path(S.arm_left(), skin, INK, SW)] + S.hand_left(skin) if skin else []
    items.append(path(S.sleeve_left(end_y, pad=pad, flare=flare), col, INK, SW))
    cuff_x, cuff_item = cuff_rect() if cuff else (None, None)
    if cuff_item:
        items.append(cuff_item)
    if extra:
        items += extra(lambda x, y: (x, y))

    raised = [path(S.arm_raised(), skin, INK, SW), S.hand_raised(skin)] if skin else []
    raised.append(path(S.sleeve_raised(end_y, pad=pad, flare=flare), col, INK, SW))
    if cuff_item:
        raised.append(group([cuff_item], transform=moved_to_raised(cuff_x, end_y)))
    if extra:
        raised += extra(lambda x, y: S.raised_point(x, y)[0])
    return {"ArmL": items, "ArmR": flip(items), "ArmL_Raised": raised}


def stripes_clip(shape, cid, colours, y0, y1, step):
    """Horizontal stripes clipped to a shape."""
    items = ['<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, __import__("svgkit").d(shape))]
    bands = []
    k = 0
    y = y0
    while y < y1:
        bands.append(rect(150, y, 500, step / 2, 0, colours[k % len(colours)]))
        y += step
        k += 1
    items.append(group(bands, extra='clip-path="url(#%s)"' % cid))
    return items


def jacket_fronts(col, open_w=60, hem=1090, lapel=None):
    lp = [(362, 548), (300, 556), (240, 580), (214, 632), (222, 690), (238, 760), (246, 840), (248, 920),
          (254, 1000), (258, hem), (400 - open_w, hem + 6), (400 - open_w + 4, 900), (330, 720), (336, 600)]
    items = [path(smooth(lp), col, INK, SW), path(smooth(mirror_pts(lp)), col, INK, SW)]
    if lapel:
        la = [(362, 548), (336, 600), (344, 700), (316, 640), (318, 570)]
        items += [path(smooth(la), lapel, INK, 4), path(smooth(mirror_pts(la)), lapel, INK, 4)]
    return items


def casual(skin=DEFAULT_SKIN):
    tee, denim, jeans = P["paper"], mix(P["blue"], P["sky"], 0.35), P["blue"]
    o = {p: [] for p in PARTS}
    torso = S.torso(pad=8, hem=1080, neck="crew", neck_depth=6)
    o["Body"] = [path(S.legs(pad=8, top=1000), jeans, INK, SW),
                 path([("M", 400, 1100), ("L", 400, 1334)], None, shade(jeans, .35), 4),
                 path(torso, tee, INK, SW)]
    o["Body"] += stripes_clip(torso, "tee", [P["rose"], tee], 600, 1090, 56)
    o["Body"].append(path(torso, None, INK, SW))
    o["Lace"] = [path([("M", 358, 556), ("Q", 400, 606, 442, 556)], None, shade(P["rose"], .2), 9)]
    o["Cardigan"] = jacket_fronts(denim, 70, 1060, lapel=light(denim, .2)) + [
        rect(270, 700, 56, 44, 8, shade(denim, .12), INK, 4), rect(474, 700, 56, 44, 8, shade(denim, .12), INK, 4)]
    o["Back"] = [path(smooth([(330, 520), (400, 506), (470, 520), (480, 572), (320, 572)]), shade(denim, .2), INK, SW)]
    o.update(arm_with_sleeve(denim, 1000, skin, cuff=shade(denim, .15)))
    return o


def office(skin=DEFAULT_SKIN):
    shirt, blazer, trousers = P["white"], mix(P["sand"], P["honey"], 0.35), P["night"]
    o = {p: [] for p in PARTS}
    o["Back"] = [path(smooth([(330, 520), (400, 500), (470, 520), (480, 572), (320, 572)]), shade(blazer, .2), INK, SW)]
    o["Body"] = [path(S.legs(pad=8, top=1000), trousers, INK, SW),
                 path([("M", 400, 1110), ("L", 400, 1334)], None, light(trousers, .25), 4),
                 path(S.torso(pad=6, hem=1080, neck="high"), shirt, INK, SW)] + [
        circle(400, y, 6, shade(shirt, .3)) for y in (700, 790, 880, 970)]
    o["Cardigan"] = jacket_fronts(blazer, 56, 1100, lapel=shade(blazer, .12)) + [
        path([("M", 258, 990), ("L", 320, 990)], None, shade(blazer, .3), 4),
        path([("M", 542, 990), ("L", 480, 990)], None, shade(blazer, .3), 4),
        path(smooth([(470, 640), (500, 630), (510, 660), (478, 668)]), P["rose"], INK, 3)]
    o["Lace"] = [path(smooth([(362, 548), (400, 600), (350, 630), (330, 590)]), shirt, INK, 4),
                 path(smooth([(438, 548), (400, 600), (450, 630), (470, 590)]), shirt, INK, 4)]
    o.update(arm_with_sleeve(blazer, 1000, skin, cuff=shirt))
    return o


def sport(skin=DEFAULT_SKIN):
    hoodie, joggers = P["stone"], mix(P["night"], P["stone"], 0.35)
    o = {p: [] for p in PARTS}
    o["Back"] = [path(smooth([(286, 580), (310, 490), (400, 470), (490, 490), (514, 580), (400, 600)]), shade(hoodie, .22), INK, SW)]
    o["Body"] = [path(S.legs(pad=12, top=1000), joggers, INK, SW),
                 path([("M", 400, 1110), ("L", 400, 1334)], None, light(joggers, .2), 4),
                 path(S.torso(pad=12, hem=1100, neck="crew", neck_depth=-6), hoodie, INK, SW),
                 rect(248, 1056, 304, 46, 18, shade(hoodie, .15), INK, 4),
                 path(smooth([(300, 880), (500, 880), (520, 1010), (280, 1010)]), shade(hoodie, .08), INK, 4)]
    o["Lace"] = [path([("M", 380, 590), ("Q", 372, 660, 382, 720)], None, P["white"], 5),
                 path([("M", 420, 590), ("Q", 428, 660, 418, 720)], None, P["white"], 5),
                 circle(382, 724, 6, P["white"], INK, 2), circle(418, 724, 6, P["white"], INK, 2),
                 path([("M", 350, 548), ("Q", 400, 612, 450, 548)], None, shade(hoodie, .3), 10)]
    o.update(arm_with_sleeve(hoodie, 1004, skin, cuff=shade(hoodie, .15)))
    return o


def spring_casual(skin=DEFAULT_SKIN):
    shirt, shorts = P["sky"], P["sand"]
    o = {p: [] for p in PARTS}
    body = [path(S.legs(pad=8, top=1000, bottom=1170), shorts, INK, SW),
            path([("M", 400, 1110), ("L", 400, 1170)], None, shade(shorts, .3), 4),
            path(S.torso(pad=8, hem=1090, neck="v", neck_depth=-30), shirt, INK, SW)]
    for (x, y) in [(310, 700), (470, 660), (380, 820), (500, 880), (300, 960), (430, 1010), (350, 640), (520, 760)]:
        for k in range(5):
            a = k * 2 * math.pi / 5
            body.append(circle(x + 10 * math.cos(a), y + 10 * math.sin(a), 7, P["white"]))
        body.append(circle(x, y, 6, P["gold"]))
    body += [circle(400, y, 5, shade(shirt, .3)) for y in (760, 860, 960)]
    o["Body"] = body
    lace = [circle(264 + i * 22, 1092, 9, P["white"], INK, 2) for i in range(13)]
    o["Lace"] = lace + [path([("M", 356, 556), ("L", 400, 612), ("L", 444, 556)], None, P["white"], 8)]
    puffs = [path(smooth([(200, 600), (250, 570), (290, 610), (292, 720), (200, 740), (180, 680)]), shirt, INK, SW)]
    o.update(arm_with_sleeve(shirt, 760, skin, cuff=P["white"], flare=14))
    return o


def elegant(skin=DEFAULT_SKIN):
    gown, silver = P["night"], "#d6dbe4"
    o = {p: [] for p in PARTS}
    torso = S.torso(pad=6, hem=1334, flare=50, neck="high")
    o["Body"] = [path(torso, gown, INK, SW),
                 path([("M", 300, 1000), ("Q", 400, 1022, 500, 1000)], None, silver, 6)]
    for (x, y, r) in [(320, 700, 14), (470, 760, 11), (360, 880, 9), (500, 930, 14), (300, 1120, 12), (440, 1160, 10),
                      (380, 1260, 14), (520, 1240, 9), (400, 640, 8)]:
        o["Body"].append(star(x, y, r, silver))
    o["Lace"] = [path([("M", 356, 556), ("Q", 400, 580, 444, 556)], None, silver, 7)]
    o["Bow"] = ribbon_bow(400, 580, silver, 0.55)
    o["Back"] = [path(smooth([(200, 600), (260, 556), (400, 552), (540, 556), (600, 600), (626, 820),
                              (560, 860), (400, 840), (240, 860), (174, 820)]), shade(P["plum"], .1), INK, SW)]
    o.update(arm_with_sleeve(gown, 1000, skin, cuff=silver,
                             extra=lambda at: [star(*at(212, 820), 10, silver), star(*at(206, 930), 8, silver)]))
    return o


OUTFITS = {
    "Casual": casual,
    "Office": office,
    "Sport": sport,
    "SpringCasual": spring_casual,
    "Elegant": elegant,
}
