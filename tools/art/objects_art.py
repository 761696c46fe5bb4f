"""Findable objects drawn by hand (the ones no clip art fits), each in its own
coordinate box; and the Tide Lantern, which the backgrounds show as well."""
import math
from svgkit import P, smooth, path, circle, ellipse, rect, group, mix, shade, light

INK = P["ink"]
BRASS = "#c9973f"


def tide_lantern(x, y, s=1.0, lit=True, D=None):
    """The Tide Lantern standing with its foot at (x, y); 150x220 at s = 1."""
    def X(v):
        return x + v * s

    def Y(v):
        return y - 220 * s + v * s
    items = []
    if lit and D is not None:
        from scene_lib import glow
        items += glow(D, x, Y(120), 150 * s, "#9ee8d8", 0.55)
    items += [circle(X(0), Y(14), 12 * s, None, INK, 9 * s), circle(X(0), Y(14), 12 * s, None, BRASS, 5 * s),
              path([("M", X(-40), Y(62)), ("Q", X(-40), Y(24), X(0), Y(24)), ("Q", X(40), Y(24), X(40), Y(62)), ("Z",)], BRASS, INK, 4),
              rect(X(-50), Y(60), 100 * s, 14 * s, 4 * s, shade(BRASS, .15), INK, 3),
              rect(X(-42), Y(72), 84 * s, 108 * s, 6 * s, "#6fd0c0" if lit else "#7fb8b0", INK, 4)]
    # etched waves and stars on the glass
    for k in range(3):
        yy = Y(140 + k * 12)
        items.append(path([("M", X(-36), yy), ("Q", X(-24), yy - 8 * s, X(-12), yy), ("Q", X(0), yy + 8 * s, X(12), yy),
                           ("Q", X(24), yy - 8 * s, X(36), yy)], None, "#e8fffa", 2.5 * s, 0.9))
    for (sx, sy) in [(-22, 92), (8, 100), (24, 86), (-6, 116)]:
        items.append(circle(X(sx), Y(sy), 3 * s, "#ffffff", op=0.9))
    items += [path([("M", X(0), Y(72)), ("L", X(0), Y(180))], None, BRASS, 6 * s),
              rect(X(-42), Y(72), 84 * s, 108 * s, 6 * s, None, INK, 4),
              rect(X(-54), Y(178), 108 * s, 16 * s, 4 * s, shade(BRASS, .15), INK, 3),
              path([("M", X(-44), Y(194)), ("L", X(44), Y(194)), ("L", X(56), Y(218)), ("L", X(-56), Y(218)), ("Z",)], BRASS, INK, 4)]
    if lit:
        items.append(ellipse(X(0), Y(126), 16 * s, 26 * s, "#fff6c8", op=0.85))
    return items


# ---- helpers for the findable objects (each drawn in its own w x h box) -------------------
SW = 3


def _pts(w, h, pts):
    return [(x * w, y * h) for (x, y) in pts]


def blob(w, h, pts, fill, sw=SW, stroke=INK):
    return path(smooth(_pts(w, h, pts)), fill, stroke, sw)


def poly(w, h, pts, fill, sw=SW, stroke=INK, closed=True):
    p = _pts(w, h, pts)
    segs = [("M",) + p[0]] + [("L",) + q for q in p[1:]] + ([("Z",)] if closed else [])
    return path(segs, fill, stroke, sw)


def R(w, h, x, y, ww, hh, r, fill, sw=SW, stroke=INK, extra=""):
    return rect(x * w, y * h, ww * w, hh * h, r, fill, stroke, sw, extra=extra)


def C(w, h, x, y, r, fill, sw=SW, stroke=INK):
    return circle(x * w, y * h, r * min(w, h), fill, stroke, sw)


def E(w, h, x, y, rx, ry, fill, sw=SW, stroke=INK, extra=""):
    return ellipse(x * w, y * h, rx * w, ry * h, fill, stroke, sw, extra=extra)


def L(w, h, pts, col, sw=SW, op=None):
    p = _pts(w, h, pts)
    return path([("M",) + p[0]] + [("L",) + q for q in p[1:]], None, col, sw, op)


def Q(w, h, a, c, b, col, sw=SW, op=None):
    return path([("M", a[0] * w, a[1] * h), ("Q", c[0] * w, c[1] * h, b[0] * w, b[1] * h)], None, col, sw, op)


def star5(cx, cy, r, fill, sw=SW, inner=0.45):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * inner
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return path([("M",) + pts[0]] + [("L",) + p for p in pts[1:]] + [("Z",)], fill, INK, sw)


IRON = "#5d6168"
STEEL = "#b8bec7"
SILVER = "#d6dbe2"
GLASS = "#cfe7ec"
WOOD = P["wood"]
RED = P["rose"]
GOLD = P["gold"]


def rot(items, deg, w, h):
    return [group(items, transform="rotate(%s %s %s)" % (deg, w / 2, h / 2))]


# ---- the harbour -------------------------------------------------------------------------------
def anchor(w, h):
    return [C(w, h, .5, .12, .08, None, 9), C(w, h, .5, .12, .08, None, 5, IRON),
            R(w, h, .44, .18, .12, .62, 4, IRON), R(w, h, .22, .26, .56, .07, 4, IRON),
            path([("M", .1 * w, .6 * h), ("Q", .12 * w, .95 * h, .5 * w, .93 * h), ("Q", .88 * w, .95 * h, .9 * w, .6 * h)], None, INK, 16),
            path([("M", .1 * w, .6 * h), ("Q", .12 * w, .95 * h, .5 * w, .93 * h), ("Q", .88 * w, .95 * h, .9 * w, .6 * h)], None, IRON, 10),
            poly(w, h, [(.02, .62), (.12, .5), (.18, .66)], IRON), poly(w, h, [(.98, .62), (.88, .5), (.82, .66)], IRON),
            C(w, h, .32, .78, .03, "#a0522d", 0, None), C(w, h, .6, .5, .025, "#a0522d", 0, None)]


def lifebuoy(w, h):
    items = [C(w, h, .5, .5, .44, RED, 4), C(w, h, .5, .5, .22, None, 4)]
    for a in (45, 135, 225, 315):
        items.append(path([("M", w / 2, h / 2)], None))
        x0, y0 = .5 + .22 * math.cos(math.radians(a - 18)), .5 + .22 * math.sin(math.radians(a - 18))
        x1, y1 = .5 + .44 * math.cos(math.radians(a - 18)), .5 + .44 * math.sin(math.radians(a - 18))
        x2, y2 = .5 + .44 * math.cos(math.radians(a + 18)), .5 + .44 * math.sin(math.radians(a + 18))
        x3, y3 = .5 + .22 * math.cos(math.radians(a + 18)), .5 + .22 * math.sin(math.radians(a + 18))
        items.append(path([("M", x0 * w, y0 * h), ("L", x1 * w, y1 * h), ("A", .44 * w, .44 * h, 0, 0, 1, x2 * w, y2 * h),
                           ("L", x3 * w, y3 * h), ("A", .22 * w, .22 * h, 0, 0, 0, x0 * w, y0 * h), ("Z",)], P["white"], INK, 3))
    items += [C(w, h, .5, .5, .44, None, 4), C(w, h, .5, .5, .22, None, 4)]
    items.append(path([("M", .2 * w, .2 * h), ("Q", .5 * w, .02 * h, .8 * w, .2 * h)], None, P["sand"], 4))
    return items


def crab(w, h):
    o = P["orange"]
    items = []
    for s in (-1, 1):
        for k in range(3):
            items.append(L(w, h, [(.5 + s * .2, .62 + k * .06), (.5 + s * .36, .7 + k * .07), (.5 + s * .42, .9)], INK, 5))
        items.append(L(w, h, [(.5 + s * .18, .5), (.5 + s * .3, .3), (.5 + s * .34, .22)], INK, 6))
        items.append(L(w, h, [(.5 + s * .18, .5), (.5 + s * .3, .3), (.5 + s * .34, .22)], o, 3))
        items.append(blob(w, h, [(.5 + s * .34, .04), (.5 + s * .46, .12), (.5 + s * .42, .3), (.5 + s * .3, .26), (.5 + s * .36, .16), (.5 + s * .28, .1)], o))
        items.append(L(w, h, [(.5 + s * .06, .42), (.5 + s * .1, .28)], INK, 3))
        items.append(C(w, h, .5 + s * .1, .26, .05, "#ffffff", 2))
        items.append(C(w, h, .5 + s * .1, .26, .022, INK, 0, None))
    items.append(E(w, h, .5, .62, .26, .22, o))
    items.append(Q(w, h, (.42, .66), (.5, .72), (.58, .66), INK, 3))
    return items


def seagull(w, h):
    return [L(w, h, [(.45, .75), (.43, .97)], P["orange"], 4), L(w, h, [(.58, .75), (.6, .97)], P["orange"], 4),
            blob(w, h, [(.2, .55), (.42, .38), (.72, .42), (.86, .62), (.7, .78), (.4, .78)], P["white"]),
            blob(w, h, [(.46, .48), (.8, .46), (.98, .6), (.78, .64)], "#8f96a0"),
            C(w, h, .4, .26, .16, P["white"]), poly(w, h, [(.22, .24), (.02, .28), (.22, .31)], GOLD),
            C(w, h, .34, .22, .025, INK, 0, None)]


def lobster_pot(w, h):
    items = [path([("M", .06 * w, .9 * h), ("L", .06 * w, .45 * h), ("A", .44 * w, .4 * h, 0, 0, 1, .94 * w, .45 * h), ("L", .94 * w, .9 * h), ("Z",)],
                  "#d8b27a", INK, 4)]
    for k in range(1, 7):
        x = .06 + k * .126
        items.append(L(w, h, [(x, .9), (x, .1 + abs(x - .5) * .7)], shade("#d8b27a", .35), 3))
    for y in (.5, .7):
        items.append(L(w, h, [(.06, y), (.94, y)], shade("#d8b27a", .35), 3))
    items += [E(w, h, .5, .45, .16, .1, "#3a2a22", 3), R(w, h, .02, .86, .96, .1, 4, WOOD)]
    return items


def oar(w, h):
    return [R(w, h, .42, .02, .16, .64, 4, WOOD), R(w, h, .38, .06, .24, .08, 3, shade(WOOD, .25)),
            blob(w, h, [(.5, .6), (.86, .72), (.8, .96), (.5, .99), (.2, .96), (.14, .72)], P["blue"]),
            L(w, h, [(.5, .66), (.5, .95)], shade(P["blue"], .3), 3)]


def ship_lantern(w, h):
    b = BRASS
    return [C(w, h, .5, .06, .07, None, 6), C(w, h, .5, .06, .07, None, 3, b),
            R(w, h, .22, .14, .56, .1, 4, b), E(w, h, .5, .52, .3, .28, GLASS, 3),
            E(w, h, .5, .56, .1, .14, "#ffe7a0", 0, None), R(w, h, .46, .54, .08, .18, 2, P["white"], 2),
            L(w, h, [(.22, .24), (.2, .82)], b, 5), L(w, h, [(.78, .24), (.8, .82)], b, 5),
            R(w, h, .14, .8, .72, .16, 5, b)]


def rope_coil(w, h):
    items = []
    for k in range(4):
        items.append(E(w, h, .5, .62 - k * .1, .46 - k * .02, .3 - k * .02, "#caa56a" if k % 2 else "#b8904f", 3))
    items.append(E(w, h, .5, .32, .14, .08, "#6b5030", 3))
    items.append(path([("M", .9 * w, .6 * h), ("Q", w, .9 * h, .8 * w, .95 * h)], None, "#b8904f", 7))
    for k in range(8):
        x = .1 + k * .11
        items.append(L(w, h, [(x, .55), (x + .04, .7)], shade("#b8904f", .35), 2))
    return items


def bucket(w, h):
    return [path([("M", .12 * w, .35 * h), ("Q", .5 * w, -.15 * h, .88 * w, .35 * h)], None, INK, 6),
            path([("M", .12 * w, .35 * h), ("Q", .5 * w, -.15 * h, .88 * w, .35 * h)], None, STEEL, 3),
            poly(w, h, [(.1, .35), (.9, .35), (.8, .96), (.2, .96)], "#a8afb8"), E(w, h, .5, .35, .4, .08, "#7c838c"),
            L(w, h, [(.15, .6), (.85, .6)], "#8e959e", 3), C(w, h, .7, .75, .04, "#8a6a4a", 0, None),
            path([("M", .3 * w, .45 * h), ("L", .36 * w, .9 * h)], None, "#ffffff", 4, .5)]


def fish(w, h):
    return [blob(w, h, [(.05, .5), (.3, .15), (.62, .2), (.8, .5), (.62, .82), (.3, .85)], "#c6d3dc"),
            poly(w, h, [(.78, .5), (.98, .15), (.94, .5), (.98, .85)], "#9fb1bf"),
            Q(w, h, (.3, .3), (.45, .45), (.62, .3), P["blue"], 4), Q(w, h, (.28, .45), (.45, .58), (.64, .42), P["blue"], 4),
            C(w, h, .18, .42, .06, "#ffffff", 2), C(w, h, .18, .42, .025, INK, 0, None), Q(w, h, (.26, .3), (.3, .5), (.26, .7), INK, 2)]


def rubber_boot(w, h):
    y = GOLD
    return [path([("M", .18 * w, .04 * h), ("L", .66 * w, .04 * h), ("L", .66 * w, .64 * h), ("Q", .98 * w, .68 * h, .96 * w, .94 * h),
                  ("L", .12 * w, .94 * h), ("L", .12 * w, .5 * h), ("Z",)], y, INK, 3),
            R(w, h, .14, .04, .56, .1, 3, shade(y, .15)), R(w, h, .1, .9, .88, .08, 3, "#3a3a3a"),
            L(w, h, [(.3, .2), (.3, .7)], "#ffffff", 4, .5)]


def umbrella(w, h):
    g = P["leaf"]
    return [path([("M", .5 * w, .78 * h), ("Q", .5 * w, .98 * h, .25 * w, .96 * h), ("Q", .08 * w, .94 * h, .12 * w, .84 * h)], None, INK, 7),
            path([("M", .5 * w, .78 * h), ("Q", .5 * w, .98 * h, .25 * w, .96 * h), ("Q", .08 * w, .94 * h, .12 * w, .84 * h)], None, WOOD, 4),
            poly(w, h, [(.5, .02), (.86, .62), (.7, .78), (.3, .78), (.14, .62)], g),
            L(w, h, [(.5, .05), (.5, .78)], shade(g, .3), 2), L(w, h, [(.5, .05), (.32, .76)], shade(g, .3), 2),
            R(w, h, .3, .5, .4, .06, 2, P["sand"], 2)]


def bicycle_bell(w, h):
    return [R(w, h, .08, .72, .5, .14, 4, IRON), C(w, h, .5, .5, .4, SILVER, 3), C(w, h, .5, .5, .24, None, 2, "#9aa2ac"),
            C(w, h, .5, .5, .07, "#8a929c", 2), R(w, h, .74, .14, .2, .1, 3, "#8a929c", 2),
            path([("M", .26 * w, .32 * h), ("Q", .36 * w, .16 * h, .52 * w, .14 * h)], None, "#ffffff", 5, .8)]


def starfish(w, h):
    pts = []
    for k in range(10):
        r = .48 if k % 2 == 0 else .2
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((.5 + r * math.cos(a), .53 + r * math.sin(a)))
    items = [poly(w, h, pts, "#f0909a")]
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        for j in range(1, 4):
            items.append(C(w, h, .5 + .1 * j * math.cos(a), .53 + .1 * j * math.sin(a), .025, "#ffd1d6", 0, None))
    return items


def marker_buoy(w, h):
    return [poly(w, h, [(.3, .1), (.7, .1), (.86, .8), (.14, .8)], P["white"]),
            poly(w, h, [(.25, .3), (.75, .3), (.8, .5), (.2, .5)], RED, 0, None), poly(w, h, [(.19, .62), (.81, .62), (.85, .8), (.15, .8)], RED, 0, None),
            poly(w, h, [(.3, .1), (.7, .1), (.86, .8), (.14, .8)], None), R(w, h, .42, .0, .16, .12, 3, IRON),
            E(w, h, .5, .86, .48, .1, "#7fb0c4", 3)]


def ship_wheel(w, h):
    items = []
    for k in range(8):
        a = k * math.pi / 4
        items.append(L(w, h, [(.5 + .14 * math.cos(a), .5 + .14 * math.sin(a)), (.5 + .48 * math.cos(a), .5 + .48 * math.sin(a))], INK, 10))
        items.append(L(w, h, [(.5 + .14 * math.cos(a), .5 + .14 * math.sin(a)), (.5 + .47 * math.cos(a), .5 + .47 * math.sin(a))], WOOD, 6))
    items += [C(w, h, .5, .5, .34, None, 12), C(w, h, .5, .5, .34, None, 8, light(WOOD, .1)), C(w, h, .5, .5, .1, shade(WOOD, .15), 3),
              C(w, h, .5, .5, .04, BRASS, 2)]
    return items


def telescope(w, h):
    b = BRASS
    return [poly(w, h, [(.02, .42), (.3, .38), (.3, .62), (.02, .58)], shade(b, .1)),
            poly(w, h, [(.3, .34), (.62, .3), (.62, .7), (.3, .66)], b),
            poly(w, h, [(.62, .24), (.98, .18), (.98, .82), (.62, .76)], shade(b, .05)),
            R(w, h, .6, .22, .05, .56, 2, WOOD, 2), R(w, h, .28, .32, .04, .36, 2, WOOD, 2),
            L(w, h, [(.66, .32), (.94, .28)], "#ffffff", 3, .6)]


def bottle(w, h):
    g = "#6aa77c"
    return [R(w, h, .38, .02, .24, .12, 3, "#c8a27a"),
            path([("M", .4 * w, .12 * h), ("L", .6 * w, .12 * h), ("L", .6 * w, .3 * h), ("Q", .9 * w, .36 * h, .9 * w, .5 * h), ("L", .9 * w, .94 * h),
                  ("L", .1 * w, .94 * h), ("L", .1 * w, .5 * h), ("Q", .1 * w, .36 * h, .4 * w, .3 * h), ("Z",)], g, INK, 3, extra='fill-opacity="0.8"'),
            R(w, h, .28, .48, .44, .34, 4, P["paper"], 2, extra='transform="rotate(-10 %s %s)"' % (w / 2, .65 * h)),
            L(w, h, [(.36, .58), (.62, .54)], P["stone"], 2), L(w, h, [(.36, .66), (.6, .62)], P["stone"], 2),
            L(w, h, [(.2, .5), (.2, .86)], "#ffffff", 4, .5)]


def pennant(w, h):
    return [L(w, h, [(.08, .04), (.08, .98)], INK, 8), L(w, h, [(.08, .04), (.08, .98)], WOOD, 5),
            poly(w, h, [(.1, .08), (.98, .34), (.1, .6)], P["blue"]), star5(.34 * w, .34 * h, .1 * h, P["white"], 2)]


def fishing_rod(w, h):
    return [L(w, h, [(.04, .9), (.96, .06)], INK, 7), L(w, h, [(.04, .9), (.96, .06)], "#d8b86a", 4),
            C(w, h, .2, .72, .12, STEEL, 3), C(w, h, .2, .72, .04, IRON, 2),
            path([("M", .96 * w, .06 * h), ("Q", .99 * w, .5 * h, .9 * w, .9 * h)], None, "#6b7078", 1.5),
            C(w, h, .9, .9, .04, RED, 2)] + [L(w, h, [(.04 + k * .12, .9 - k * .12 * .93), (.06 + k * .12, .88 - k * .12 * .93)], INK, 4) for k in range(2, 8)]


def cat(w, h):
    o = "#e0914a"
    return [blob(w, h, [(.08, .85), (.12, .45), (.4, .25), (.72, .3), (.92, .6), (.86, .92), (.4, .96)], o),
            blob(w, h, [(.12, .6), (.14, .3), (.22, .18), (.3, .3), (.44, .2), (.5, .36), (.46, .62), (.28, .7)], o),
            poly(w, h, [(.16, .34), (.2, .12), (.3, .3)], o), poly(w, h, [(.36, .28), (.46, .12), (.48, .36)], o),
            Q(w, h, (.2, .46), (.24, .5), (.28, .46), INK, 2), Q(w, h, (.34, .44), (.38, .48), (.42, .44), INK, 2),
            path([("M", .8 * w, .8 * h), ("Q", .6 * w, .98 * h, .3 * w, .86 * h)], None, shade(o, .25), 9),
            Q(w, h, (.55, .4), (.6, .55), (.56, .7), shade(o, .3), 3), Q(w, h, (.7, .42), (.74, .56), (.7, .72), shade(o, .3), 3)]


# ---- the bakery -------------------------------------------------------------------------------
def rolling_pin(w, h):
    return [R(w, h, .02, .3, .2, .4, 6, RED), R(w, h, .78, .3, .2, .4, 6, RED),
            R(w, h, .18, .06, .64, .88, 10, "#e2b77e"), L(w, h, [(.24, .3), (.76, .3)], "#f6d9ad", 4)]


def whisk(w, h):
    items = [R(w, h, .38, .58, .24, .4, 5, STEEL)]
    for k in range(5):
        x = .1 + k * .2
        items.append(path([("M", .45 * w, .6 * h), ("Q", x * w, .1 * h, .5 * w, .02 * h), ("Q", (1 - x) * w, .1 * h, .55 * w, .6 * h)], None, "#8a929c", 2.5))
    return items


def recipe_book(w, h):
    return [R(w, h, .1, .08, .8, .86, 6, "#e9e0cc"), R(w, h, .06, .04, .8, .86, 6, shade(RED, .1)),
            R(w, h, .06, .04, .12, .86, 4, shade(RED, .35)), R(w, h, .3, .2, .4, .2, 4, P["paper"], 2),
            poly(w, h, [(.6, .0), (.7, .0), (.7, .16), (.65, .12), (.6, .16)], GOLD, 2), poly(w, h, [(.74, .0), (.82, .0), (.82, .12), (.78, .09), (.74, .12)], P["teal"], 2),
            L(w, h, [(.3, .62), (.4, .7), (.36, .8)], shade(RED, .4), 2)]


def cupcake(w, h):
    return [poly(w, h, [(.16, .55), (.84, .55), (.74, .98), (.26, .98)], "#e9c07a"),
            L(w, h, [(.36, .58), (.38, .96)], shade("#e9c07a", .3), 2), L(w, h, [(.5, .58), (.5, .96)], shade("#e9c07a", .3), 2),
            L(w, h, [(.64, .58), (.62, .96)], shade("#e9c07a", .3), 2),
            blob(w, h, [(.1, .56), (.2, .36), (.4, .26), (.6, .26), (.8, .36), (.9, .56)], "#f5a8c0"),
            C(w, h, .5, .14, .12, RED, 2), L(w, h, [(.52, .06), (.62, .0)], P["leaf"], 2)]


def croissant(w, h):
    o = "#e0a24e"
    return [blob(w, h, [(.02, .7), (.2, .35), (.5, .18), (.8, .35), (.98, .7), (.8, .62), (.5, .5), (.2, .62)], o),
            Q(w, h, (.3, .34), (.36, .5), (.3, .62), shade(o, .3), 3), Q(w, h, (.5, .22), (.54, .4), (.5, .52), shade(o, .3), 3),
            Q(w, h, (.7, .34), (.66, .5), (.72, .62), shade(o, .3), 3)]


def baguette(w, h):
    o = "#dca35a"
    items = [blob(w, h, [(.02, .5), (.1, .15), (.5, .08), (.9, .15), (.98, .5), (.9, .85), (.5, .92), (.1, .85)], o)]
    for k in range(5):
        x = .18 + k * .16
        items.append(L(w, h, [(x, .7), (x + .1, .3)], "#f3d29a", 5))
    return items


def egg(w, h):
    return [path([("M", .5 * w, .04 * h), ("C", .8 * w, .04 * h, .94 * w, .5 * h, .92 * w, .66 * h), ("C", .9 * w, .86 * h, .72 * w, .97 * h, .5 * w, .97 * h),
                  ("C", .28 * w, .97 * h, .1 * w, .86 * h, .08 * w, .66 * h), ("C", .06 * w, .5 * h, .2 * w, .04 * h, .5 * w, .04 * h), ("Z",)], "#c98d5a", INK, SW),
            Q(w, h, (.3, .3), (.32, .2), (.42, .16), "#e8b48a", 4)]


def oven_mitt(w, h):
    r = RED
    return [blob(w, h, [(.18, .96), (.12, .5), (.22, .16), (.46, .06), (.66, .18), (.7, .44), (.9, .36), (.96, .5), (.78, .7), (.8, .96)], r),
            R(w, h, .14, .84, .7, .14, 4, P["paper"]), L(w, h, [(.3, .3), (.56, .56)], shade(r, .3), 2), L(w, h, [(.26, .5), (.5, .74)], shade(r, .3), 2),
            L(w, h, [(.56, .26), (.3, .52)], shade(r, .3), 2), L(w, h, [(.64, .46), (.36, .72)], shade(r, .3), 2)]


def measuring_jug(w, h):
    return [path([("M", .72 * w, .3 * h), ("Q", .98 * w, .34 * h, .9 * w, .6 * h), ("Q", .86 * w, .72 * h, .74 * w, .7 * h)], None, INK, 8),
            path([("M", .72 * w, .3 * h), ("Q", .98 * w, .34 * h, .9 * w, .6 * h), ("Q", .86 * w, .72 * h, .74 * w, .7 * h)], None, GLASS, 4),
            poly(w, h, [(.04, .08), (.76, .08), (.72, .96), (.12, .96)], GLASS, 3),
            poly(w, h, [(.08, .4), (.74, .4), (.72, .96), (.12, .96)], "#ffffff", 0, None),
            L(w, h, [(.2, .3), (.36, .3)], P["blue"], 3), L(w, h, [(.2, .5), (.36, .5)], P["blue"], 3), L(w, h, [(.2, .7), (.36, .7)], P["blue"], 3),
            poly(w, h, [(.04, .08), (.76, .08), (.72, .96), (.12, .96)], None, 3)]


def cherry_pie(w, h):
    items = [poly(w, h, [(.02, .4), (.98, .4), (.9, .96), (.1, .96)], "#9aa0a8"), E(w, h, .5, .4, .48, .3, "#e6b06a"),
             E(w, h, .5, .42, .4, .22, "#a8283a")]
    for k in range(5):
        x = .18 + k * .16
        items.append(L(w, h, [(x, .22), (x + .04, .62)], "#f0c47e", 7))
        items.append(L(w, h, [(.12, .24 + k * .08), (.88, .24 + k * .08)], "#f0c47e", 6))
    items.append(E(w, h, .5, .4, .48, .3, None, 4))
    return items


def cookie_cutter(w, h):
    outer = star5(.5 * w, .54 * h, .44 * h, None, 12)
    return [outer, outer.replace('stroke="%s" stroke-width="12"' % INK, 'stroke="%s" stroke-width="7"' % STEEL),
            star5(.5 * w, .54 * h, .44 * h, None, 2).replace('stroke="%s"' % INK, 'stroke="#ffffff"')]


def apron(w, h):
    s = "#f3e6cf"
    items = [C(w, h, .5, .04, .04, IRON, 2), path([("M", .3 * w, .06 * h), ("Q", .5 * w, -.02 * h, .7 * w, .06 * h)], None, "#8a929c", 3),
             poly(w, h, [(.3, .06), (.7, .06), (.72, .36), (.96, .42), (.88, .98), (.12, .98), (.04, .42), (.28, .36)], s)]
    for k in range(5):
        x = .18 + k * .16
        items.append(L(w, h, [(x, .42), (x, .96)], P["blue"], 5))
    items += [poly(w, h, [(.3, .06), (.7, .06), (.72, .36), (.96, .42), (.88, .98), (.12, .98), (.04, .42), (.28, .36)], None),
              R(w, h, .3, .56, .4, .2, 4, P["sand"], 2)]
    return items


def wooden_spoon(w, h):
    return [E(w, h, .5, .16, .4, .15, "#d9a86a"), E(w, h, .5, .17, .26, .09, shade("#d9a86a", .15), 0, None),
            R(w, h, .4, .28, .2, .7, 5, "#d9a86a")]


def pretzel(w, h):
    o = "#a8642e"
    p = [("M", .5 * w, .9 * h), ("C", .1 * w, .4 * h, .1 * w, .05 * h, .32 * w, .08 * h), ("C", .5 * w, .1 * h, .55 * w, .45 * h, .3 * w, .8 * h),
         ("M", .5 * w, .9 * h), ("C", .9 * w, .4 * h, .9 * w, .05 * h, .68 * w, .08 * h), ("C", .5 * w, .1 * h, .45 * w, .45 * h, .7 * w, .8 * h)]
    items = [path(p, None, INK, 20), path(p, None, o, 14)]
    for (x, y) in [(.24, .3), (.7, .24), (.4, .6), (.62, .64), (.2, .5), (.8, .46)]:
        items.append(R(w, h, x, y, .05, .05, 1, "#ffffff", 0, None))
    return items


def flour_sack(w, h):
    s = "#efe6d4"
    return [blob(w, h, [(.16, .98), (.08, .5), (.2, .26), (.38, .2), (.62, .2), (.8, .26), (.92, .5), (.84, .98)], s),
            poly(w, h, [(.34, .22), (.4, .04), (.6, .04), (.66, .22)], s), L(w, h, [(.32, .22), (.68, .22)], P["wood"], 5),
            L(w, h, [(.5, .86), (.5, .44)], P["honey"], 4)] + [E(w, h, .5 + s2 * .06, .5 + k * .09, .05, .03, P["honey"], 2) for k in range(4) for s2 in (-1, 1)]


def kitchen_scale(w, h):
    c = "#efe3c4"
    return [R(w, h, .1, .02, .8, .12, 6, STEEL), R(w, h, .46, .12, .08, .14, 2, "#8a929c"),
            poly(w, h, [(.16, .26), (.84, .26), (.94, .96), (.06, .96)], c), C(w, h, .5, .6, .25, P["white"], 3),
            L(w, h, [(.5, .6), (.62, .46)], RED, 3), C(w, h, .5, .6, .03, INK, 0, None)] + [
        L(w, h, [(.5 + .2 * math.cos(math.radians(a)), .6 + .2 * math.sin(math.radians(a))), (.5 + .24 * math.cos(math.radians(a)), .6 + .24 * math.sin(math.radians(a)))], INK, 2)
        for a in range(180, 361, 30)]


def honey_jar(w, h):
    return [R(w, h, .08, .3, .7, .66, 12, "#e8a72e"), R(w, h, .04, .2, .78, .14, 5, WOOD),
            R(w, h, .2, .5, .46, .24, 4, P["paper"], 2), L(w, h, [(.78, .02), (.6, .6)], WOOD, 6),
            E(w, h, .82, .06, .1, .06, shade(WOOD, .1), 2), L(w, h, [(.18, .42), (.18, .86)], "#ffd67a", 5, .7)]


# ---- the museum --------------------------------------------------------------------------------
def ship_model(w, h):
    return [poly(w, h, [(.06, .7), (.94, .7), (.82, .9), (.18, .9)], WOOD), L(w, h, [(.08, .76), (.92, .76)], GOLD, 3),
            L(w, h, [(.36, .7), (.36, .06)], INK, 4), L(w, h, [(.64, .7), (.64, .16)], INK, 4),
            blob(w, h, [(.38, .1), (.56, .16), (.6, .36), (.38, .4)], P["white"]), blob(w, h, [(.38, .42), (.6, .46), (.62, .64), (.38, .66)], P["white"]),
            blob(w, h, [(.66, .2), (.82, .26), (.84, .44), (.66, .46)], P["white"]), blob(w, h, [(.66, .48), (.84, .52), (.86, .66), (.66, .66)], P["white"]),
            poly(w, h, [(.36, .06), (.2, .08), (.36, .12)], RED, 2), R(w, h, .3, .9, .4, .08, 2, shade(WOOD, .3))]


def globe(w, h):
    return [R(w, h, .3, .9, .4, .08, 3, WOOD), L(w, h, [(.5, .8), (.5, .9)], WOOD, 8),
            path([("M", .14 * w, .4 * h), ("A", .38 * w, .38 * h, 0, 0, 0, .86 * w, .46 * h)], None, BRASS, 6),
            C(w, h, .5, .42, .34, "#a8cfd8"),
            blob(w, h, [(.3, .24), (.46, .2), (.5, .34), (.4, .44), (.28, .38)], P["sage"], 2),
            blob(w, h, [(.56, .46), (.72, .44), (.76, .6), (.6, .66)], P["sage"], 2), C(w, h, .5, .42, .34, None, 3),
            L(w, h, [(.5, .04), (.5, .1)], BRASS, 5)]


def compass(w, h):
    b = BRASS
    return [C(w, h, .5, .55, .42, b), C(w, h, .5, .55, .32, P["paper"], 2),
            poly(w, h, [(.5, .26), (.56, .55), (.5, .84), (.44, .55)], "#ffffff", 2), poly(w, h, [(.5, .26), (.56, .55), (.44, .55)], RED, 2),
            C(w, h, .5, .55, .04, INK, 0, None), C(w, h, .5, .08, .07, None, 4, b)]


def pocket_watch(w, h):
    items = [path([("M", .5 * w, .16 * h), ("Q", .9 * w, .02 * h, .96 * w, .3 * h)], None, "#9aa2ac", 3, extra='stroke-dasharray="4 3"'),
             C(w, h, .5, .16, .07, None, 4, SILVER), C(w, h, .5, .6, .44, SILVER), C(w, h, .5, .6, .34, P["white"], 2)]
    # hands at 9:17
    items += [L(w, h, [(.5, .6), (.3, .57)], INK, 3), L(w, h, [(.5, .6), (.78, .64)], INK, 2), C(w, h, .5, .6, .03, INK, 0, None)]
    for k in range(12):
        a = math.radians(k * 30)
        items.append(C(w, h, .5 + .28 * math.cos(a), .6 + .28 * math.sin(a) * w / h, .015, INK, 0, None))
    return items


def old_coin(w, h):
    return [C(w, h, .5, .5, .46, GOLD, 3), C(w, h, .5, .5, .36, None, 2, shade(GOLD, .3)),
            poly(w, h, [(.3, .6), (.7, .6), (.64, .7), (.36, .7)], shade(GOLD, .25), 2), L(w, h, [(.5, .6), (.5, .3)], shade(GOLD, .35), 2),
            poly(w, h, [(.52, .32), (.64, .52), (.52, .52)], shade(GOLD, .15), 2)]


def quill_pen(w, h):
    return [blob(w, h, [(.5, .98), (.36, .7), (.2, .4), (.3, .14), (.6, .02), (.78, .2), (.72, .5), (.56, .8)], P["white"]),
            Q(w, h, (.5, .98), (.5, .5), (.62, .06), "#c9c2b4", 3)] + [Q(w, h, (.5 - .02 * k, .3 + k * .1), (.4, .28 + k * .1), (.3, .26 + k * .1), "#d8d2c6", 2) for k in range(4)] + [
        L(w, h, [(.5, .98), (.5, .86)], INK, 4)]


def knight_helmet(w, h):
    return [path([("M", .12 * w, .96 * h), ("L", .12 * w, .44 * h), ("Q", .12 * w, .04 * h, .5 * w, .04 * h), ("Q", .88 * w, .04 * h, .88 * w, .44 * h),
                  ("L", .88 * w, .96 * h), ("Z",)], STEEL, INK, 3),
            R(w, h, .16, .42, .68, .22, 6, "#9aa2ac"), L(w, h, [(.22, .52), (.78, .52)], INK, 5),
            L(w, h, [(.5, .04), (.5, .4)], "#9aa2ac", 4)] + [C(w, h, .3 + k * .13, .78, .022, INK, 0, None) for k in range(4)] + [
        path([("M", .62 * w, .2 * h), ("q", 8, 10, 2, 20)], None, "#8a929c", 3), R(w, h, .08, .9, .84, .08, 3, "#8a929c")]


def vase(w, h):
    b = P["blue"]
    return [path([("M", .32 * w, .04 * h), ("L", .68 * w, .04 * h), ("L", .62 * w, .2 * h), ("Q", .96 * w, .44 * h, .8 * w, .8 * h), ("L", .7 * w, .96 * h),
                  ("L", .3 * w, .96 * h), ("L", .2 * w, .8 * h), ("Q", .04 * w, .44 * h, .38 * w, .2 * h), ("Z",)], "#eef2f6", INK, 3),
            Q(w, h, (.2, .5), (.5, .42), (.82, .5), b, 5), Q(w, h, (.24, .72), (.5, .66), (.78, .72), b, 5),
            C(w, h, .5, .58, .07, b, 2), R(w, h, .32, .04, .36, .04, 2, b, 2)]


def fossil(w, h):
    items = [C(w, h, .5, .5, .46, "#d8c8a8")]
    pts = []
    for k in range(60):
        t = k / 60 * 3 * math.pi * 2 / 2
        r = .42 * math.exp(-0.19 * t)
        pts.append((.5 + r * math.cos(t), .5 + r * math.sin(t)))
    items.append(path(smooth(_pts(w, h, pts), closed=False), None, shade("#d8c8a8", .45), 4))
    for k in range(0, 40, 3):
        t = k / 60 * 3 * math.pi
        r = .42 * math.exp(-0.19 * t)
        items.append(L(w, h, [(.5 + r * math.cos(t), .5 + r * math.sin(t)), (.5 + r * .72 * math.cos(t), .5 + r * .72 * math.sin(t))], shade("#d8c8a8", .3), 2))
    return items


def magnifying_glass(w, h):
    return [L(w, h, [(.5, .62), (.96, .9)], INK, 14), L(w, h, [(.52, .63), (.95, .89)], WOOD, 9),
            C(w, h, .3, .44, .4, "#d6eef2", 6), C(w, h, .3, .44, .4, None, 3, BRASS), Q(w, h, (.14, .34), (.18, .18), (.32, .14), "#ffffff", 4)]


def sextant(w, h):
    b = BRASS
    return [path([("M", .1 * w, .2 * h), ("L", .5 * w, .95 * h), ("L", .9 * w, .2 * h)], None, b, 8),
            path([("M", .06 * w, .78 * h), ("A", .5 * w, .5 * h, 0, 0, 0, .94 * w, .78 * h)], None, INK, 12),
            path([("M", .06 * w, .78 * h), ("A", .5 * w, .5 * h, 0, 0, 0, .94 * w, .78 * h)], None, b, 7),
            L(w, h, [(.5, .1), (.5, .9)], INK, 5), R(w, h, .38, .04, .24, .12, 3, "#6aa7c4"), C(w, h, .5, .2, .06, GOLD, 2),
            R(w, h, .7, .3, .22, .1, 3, IRON)]


def brass_key(w, h):
    b = BRASS
    return [C(w, h, .16, .45, .13, None, 8), C(w, h, .16, .45, .13, None, 5, b), R(w, h, .28, .4, .6, .1, 3, b),
            R(w, h, .74, .5, .06, .2, 2, b), R(w, h, .84, .5, .06, .26, 2, b),
            L(w, h, [(.2, .3), (.4, .05)], INK, 2), poly(w, h, [(.36, .0), (.66, .06), (.62, .34), (.32, .28)], P["paper"], 2)]


def torn_ticket(w, h):
    return [poly(w, h, [(.04, .1), (.8, .1), (.84, .22), (.78, .36), (.86, .5), (.8, .64), (.86, .78), (.8, .9), (.04, .9)], "#f1d98c"),
            L(w, h, [(.2, .1), (.2, .9)], shade("#f1d98c", .3), 2), L(w, h, [(.3, .34), (.7, .34)], RED, 4), L(w, h, [(.3, .54), (.62, .54)], P["stone"], 3),
            L(w, h, [(.3, .7), (.56, .7)], P["stone"], 3)]


def top_hat(w, h):
    return [E(w, h, .5, .86, .48, .12, "#2b2a30"), R(w, h, .2, .06, .6, .78, 6, "#2b2a30"),
            R(w, h, .2, .6, .6, .12, 2, "#8a8f98"), E(w, h, .5, .07, .3, .05, "#3b3a42", 2),
            L(w, h, [(.3, .14), (.3, .56)], "#5a5964", 4)]


def hourglass(w, h):
    return [R(w, h, .06, .02, .88, .1, 4, WOOD), R(w, h, .06, .88, .88, .1, 4, WOOD),
            L(w, h, [(.14, .12), (.14, .88)], WOOD, 5), L(w, h, [(.86, .12), (.86, .88)], WOOD, 5),
            path([("M", .22 * w, .12 * h), ("L", .78 * w, .12 * h), ("Q", .78 * w, .4 * h, .52 * w, .5 * h), ("Q", .78 * w, .6 * h, .78 * w, .88 * h),
                  ("L", .22 * w, .88 * h), ("Q", .22 * w, .6 * h, .48 * w, .5 * h), ("Q", .22 * w, .4 * h, .22 * w, .12 * h), ("Z",)], GLASS, INK, 3),
            poly(w, h, [(.34, .3), (.66, .3), (.5, .48)], "#5f8fd0", 0, None), poly(w, h, [(.5, .62), (.72, .86), (.28, .86)], "#5f8fd0", 0, None),
            L(w, h, [(.5, .5), (.5, .84)], "#5f8fd0", 2)]


def music_box(w, h):
    return [R(w, h, .06, .5, .88, .46, 6, "#c85a6e"), poly(w, h, [(.06, .5), (.94, .5), (.86, .38), (.14, .38)], shade("#c85a6e", .15)),
            star5(.3 * w, .74 * h, .1 * h, GOLD, 2), star5(.7 * w, .74 * h, .1 * h, GOLD, 2),
            L(w, h, [(.5, .38), (.5, .22)], INK, 2), C(w, h, .5, .1, .07, "#f1d3bd", 2), poly(w, h, [(.5, .16), (.62, .34), (.38, .34)], P["sky"], 2),
            R(w, h, .9, .64, .08, .06, 2, GOLD, 2)]


def candlestick(w, h):
    return [E(w, h, .5, .08, .1, .06, GOLD, 2), L(w, h, [(.5, .12), (.5, .16)], INK, 2), R(w, h, .36, .16, .28, .4, 4, P["white"]),
            E(w, h, .5, .58, .4, .05, SILVER), R(w, h, .44, .6, .12, .26, 3, SILVER), E(w, h, .5, .92, .46, .07, SILVER),
            L(w, h, [(.42, .22), (.42, .5)], "#ffffff", 3, .8)]


def seashell(w, h):
    c = "#f3c8b0"
    return [blob(w, h, [(.06, .5), (.3, .1), (.7, .08), (.96, .3), (.86, .6), (.5, .92), (.2, .8)], c),
            blob(w, h, [(.5, .92), (.6, .6), (.8, .5), (.86, .6)], "#f7a0a0", 2),
            Q(w, h, (.2, .4), (.5, .2), (.82, .34), shade(c, .3), 3), Q(w, h, (.26, .6), (.5, .4), (.8, .5), shade(c, .3), 3),
            Q(w, h, (.3, .76), (.46, .6), (.64, .66), shade(c, .3), 3)]


def tide_lantern_obj(w, h):
    return [group(tide_lantern(75, 220, 1.0, lit=True), transform="scale(%s %s)" % (w / 150.0, h / 220.0))]


# ---- the library --------------------------------------------------------------------------------
def old_map(w, h):
    s = "#ecd9a8"
    return [poly(w, h, [(.04, .1), (.96, .06), (.94, .92), (.06, .96)], s),
            blob(w, h, [(.1, .4), (.3, .3), (.5, .5), (.4, .8), (.14, .8)], P["sage"], 2), Q(w, h, (.5, .2), (.7, .5), (.6, .8), P["blue"], 3),
            L(w, h, [(.68, .3), (.8, .46)], RED, 6), L(w, h, [(.8, .3), (.68, .46)], RED, 6),
            path([("M", .4 * w, .6 * h), ("Q", .6 * w, .5 * h, .7 * w, .4 * h)], None, INK, 2, extra='stroke-dasharray="5 5"'),
            E(w, h, .06, .5, .05, .46, shade(s, .15)), E(w, h, .94, .5, .05, .46, shade(s, .15))]


def diary(w, h):
    return [R(w, h, .12, .04, .8, .92, 6, "#8a5a3a"), R(w, h, .12, .04, .12, .92, 4, shade("#8a5a3a", .3)),
            R(w, h, .6, .4, .4, .16, 3, "#5a3a24"), C(w, h, .9, .48, .05, GOLD, 2),
            R(w, h, .36, .16, .36, .14, 3, "#e9dcc0", 2), L(w, h, [(.42, .23), (.66, .23)], INK, 2)]


def inkwell(w, h):
    return [R(w, h, .12, .44, .64, .52, 10, "#3e4b66"), R(w, h, .3, .34, .28, .14, 4, "#2b3448"),
            L(w, h, [(.46, .46), (.92, .02)], INK, 5), L(w, h, [(.46, .46), (.92, .02)], "#c9a06a", 3), poly(w, h, [(.42, .52), (.5, .4), (.52, .48)], SILVER, 2),
            L(w, h, [(.22, .54), (.22, .86)], "#8da0c8", 4, .6)]


def reading_glasses(w, h):
    return [C(w, h, .26, .56, .22, "#eaf4f6"), C(w, h, .74, .56, .22, "#eaf4f6"), C(w, h, .26, .56, .22, None, 5), C(w, h, .74, .56, .22, None, 5),
            Q(w, h, (.44, .5), (.5, .4), (.56, .5), INK, 4), L(w, h, [(.05, .5), (.0, .3)], INK, 4), L(w, h, [(.95, .5), (1.0, .3)], INK, 4)]


def candle(w, h):
    return [E(w, h, .5, .86, .46, .1, "#d8cfc0"), E(w, h, .5, .84, .36, .06, "#ece4d6", 2), R(w, h, .34, .36, .32, .48, 4, "#f6f0e2"),
            blob(w, h, [(.34, .4), (.42, .46), (.5, .4), (.6, .5), (.66, .4), (.6, .36), (.4, .36)], "#fffaf0", 2),
            L(w, h, [(.5, .36), (.5, .28)], INK, 2), blob(w, h, [(.5, .04), (.58, .2), (.5, .28), (.42, .2)], GOLD, 2)]


def rubber_stamp(w, h):
    return [C(w, h, .5, .18, .16, "#9a6a40"), R(w, h, .42, .3, .16, .3, 3, "#9a6a40"), R(w, h, .12, .6, .76, .16, 4, "#6b4a30"),
            R(w, h, .16, .76, .68, .16, 3, RED)]


def owl_bookend(w, h):
    bz = "#9a6a3a"
    return [R(w, h, .04, .86, .92, .12, 3, shade(bz, .2)), blob(w, h, [(.16, .9), (.1, .5), (.2, .16), (.5, .08), (.8, .16), (.9, .5), (.84, .9)], bz),
            poly(w, h, [(.2, .18), (.26, .02), (.38, .14)], bz), poly(w, h, [(.8, .18), (.74, .02), (.62, .14)], bz),
            C(w, h, .34, .34, .14, GOLD, 2), C(w, h, .66, .34, .14, GOLD, 2), C(w, h, .34, .34, .05, INK, 0, None), C(w, h, .66, .34, .05, INK, 0, None),
            poly(w, h, [(.46, .44), (.54, .44), (.5, .54)], shade(GOLD, .2), 2), Q(w, h, (.3, .64), (.5, .74), (.7, .64), shade(bz, .35), 3),
            Q(w, h, (.32, .76), (.5, .86), (.68, .76), shade(bz, .35), 3)]


def desk_lamp(w, h):
    return [R(w, h, .2, .88, .6, .1, 4, BRASS), L(w, h, [(.5, .88), (.5, .46)], BRASS, 6),
            path([("M", .04 * w, .5 * h), ("Q", .5 * w, -.1 * h, .96 * w, .5 * h), ("Z",)], P["leaf"], INK, 3),
            E(w, h, .5, .5, .46, .05, "#fff2b8", 2), L(w, h, [(.62, .56), (.64, .72)], BRASS, 2), C(w, h, .64, .74, .03, BRASS, 2)]


def typewriter(w, h):
    items = [R(w, h, .06, .36, .88, .56, 10, "#2b2b30"), R(w, h, .12, .04, .76, .3, 3, P["paper"]), R(w, h, .02, .3, .96, .1, 5, "#3b3b42")]
    for r in range(3):
        for c in range(7):
            items.append(C(w, h, .18 + c * .107 + r * .02, .52 + r * .12, .035, "#e8e2d4", 2))
    items += [L(w, h, [(.2, .12), (.7, .12)], P["stone"], 2), L(w, h, [(.2, .2), (.6, .2)], P["stone"], 2)]
    return items


def teacup(w, h):
    return [E(w, h, .5, .86, .48, .12, P["white"]), path([("M", .78 * w, .3 * h), ("Q", 1.0 * w, .34 * h, .9 * w, .56 * h), ("Q", .86 * w, .64 * h, .74 * w, .6 * h)], None, INK, 7),
            path([("M", .78 * w, .3 * h), ("Q", 1.0 * w, .34 * h, .9 * w, .56 * h), ("Q", .86 * w, .64 * h, .74 * w, .6 * h)], None, P["white"], 3),
            path([("M", .12 * w, .22 * h), ("L", .82 * w, .22 * h), ("Q", .8 * w, .8 * h, .47 * w, .82 * h), ("Q", .14 * w, .8 * h, .12 * w, .22 * h), ("Z",)], P["white"], INK, 3),
            E(w, h, .47, .22, .35, .07, "#b07a4a", 2)] + [C(w, h, .3 + k * .17, .5, .05, [RED, P["blush"], RED][k], 0, None) for k in range(3)] + [
        C(w, h, .38 + k * .17, .6, .03, P["leaf"], 0, None) for k in range(2)]


def scroll(w, h):
    return [R(w, h, .12, .24, .76, .52, 3, "#ecd9a8"), E(w, h, .12, .5, .1, .3, shade("#ecd9a8", .15)), E(w, h, .88, .5, .1, .3, shade("#ecd9a8", .15)),
            E(w, h, .88, .5, .04, .12, shade("#ecd9a8", .35), 2), R(w, h, .46, .2, .08, .6, 2, RED, 2),
            poly(w, h, [(.5, .78), (.4, .98), (.46, .98), (.5, .86), (.54, .98), (.6, .98)], RED, 2)]


def bookmark(w, h):
    return [poly(w, h, [(.14, .02), (.86, .02), (.86, .7), (.5, .6), (.14, .7)], P["teal"]),
            star5(.5 * w, .24 * h, .16 * w, GOLD, 2), L(w, h, [(.5, .62), (.5, .84)], GOLD, 3),
            poly(w, h, [(.5, .82), (.64, .98), (.36, .98)], GOLD, 2)]


def key_ring(w, h):
    items = [C(w, h, .5, .3, .26, None, 9), C(w, h, .5, .3, .26, None, 5, IRON)]
    for k, a in enumerate((110, 80, 55)):
        x = .5 + .26 * math.cos(math.radians(a))
        y = .3 + .26 * math.sin(math.radians(a))
        items += [L(w, h, [(x, y), (x + (k - 1) * .12, .92)], IRON, 6), R(w, h, x + (k - 1) * .12 - .02, .84, .1, .06, 2, IRON, 2),
                  C(w, h, x, y + .05, .04, None, 3, IRON)]
    items.append(C(w, h, .22, .42, .03, None, 2))
    return items


def chess_knight(w, h):
    wd = "#c9975e"
    return [R(w, h, .1, .84, .8, .14, 4, wd), R(w, h, .2, .74, .6, .12, 3, wd),
            path([("M", .26 * w, .74 * h), ("L", .32 * w, .5 * h), ("Q", .16 * w, .46 * h, .16 * w, .36 * h), ("L", .42 * w, .14 * h),
                  ("L", .46 * w, .02 * h), ("L", .54 * w, .1 * h), ("Q", .86 * w, .24 * h, .8 * w, .74 * h), ("Z",)], wd, INK, 3),
            C(w, h, .44, .26, .04, INK, 0, None), Q(w, h, (.6, .14), (.76, .3), (.72, .6), shade(wd, .3), 3)]


def paper_plane(w, h):
    p = "#f2efe6"
    return [poly(w, h, [(.02, .5), (.98, .06), (.46, .62)], p), poly(w, h, [(.46, .62), (.98, .06), (.58, .94)], shade(p, .1)),
            poly(w, h, [(.46, .62), (.5, .86), (.58, .94)], shade(p, .2), 2)] + [L(w, h, [(.2 + k * .1, .46 - k * .04), (.4 + k * .1, .38 - k * .04)], P["stone"], 2) for k in range(4)]


def potted_fern(w, h):
    items = []
    for k in range(7):
        a = math.radians(-160 + k * 23)
        x1, y1 = .5 + .48 * math.cos(a), .5 + .5 * math.sin(a)
        items.append(path([("M", .5 * w, .56 * h), ("Q", (.5 + .3 * math.cos(a)) * w, (.2 + .3 * math.sin(a)) * h, x1 * w, y1 * h)], None, INK, 8))
        items.append(path([("M", .5 * w, .56 * h), ("Q", (.5 + .3 * math.cos(a)) * w, (.2 + .3 * math.sin(a)) * h, x1 * w, y1 * h)], None, P["leaf"], 5))
        for j in range(1, 4):
            t = j / 4.0
            xx, yy = .5 + (x1 - .5) * t, .56 + (y1 - .56) * t - .06 * t
            items.append(E(w, h, xx, yy, .05, .025, P["leaf"], 2))
    items += [poly(w, h, [(.2, .56), (.8, .56), (.72, .98), (.28, .98)], "#c8643e"), R(w, h, .16, .54, .68, .08, 3, shade("#c8643e", .1))]
    return items


def lighthouse_blueprint(w, h):
    b = "#3f6fb0"
    return [R(w, h, .02, .2, .7, .6, 3, b), E(w, h, .02, .5, .03, .3, shade(b, .3)),
            poly(w, h, [(.6, .16), (.98, .06), (.98, .94), (.6, .84)], light(b, .2)),
            L(w, h, [(.74, .8), (.78, .24), (.84, .24), (.88, .8)], "#ffffff", 2), L(w, h, [(.76, .5), (.86, .5)], "#ffffff", 2),
            R(w, h, .77, .14, .08, .1, 1, None, 2, "#ffffff")] + [L(w, h, [(.1, .3 + k * .12), (.56, .3 + k * .12)], light(b, .35), 2) for k in range(4)]


def reception_bell(w, h):
    return [R(w, h, .04, .82, .92, .14, 4, "#6b4a30"), path([("M", .12 * w, .82 * h), ("Q", .12 * w, .22 * h, .5 * w, .22 * h), ("Q", .88 * w, .22 * h, .88 * w, .82 * h), ("Z",)],
                                                                 BRASS, INK, 3),
            R(w, h, .44, .06, .12, .16, 3, BRASS), Q(w, h, (.26, .6), (.3, .36), (.48, .32), "#ffe6a0", 4)]


def cat_figurine(w, h):
    c = "#f4f1ea"
    return [E(w, h, .5, .94, .4, .05, shade(c, .2)), blob(w, h, [(.2, .94), (.16, .56), (.3, .4), (.5, .36), (.7, .4), (.84, .56), (.8, .94)], c),
            C(w, h, .5, .26, .2, c), poly(w, h, [(.32, .2), (.34, .02), (.46, .12)], c), poly(w, h, [(.68, .2), (.66, .02), (.54, .12)], c),
            C(w, h, .42, .26, .03, P["blue"], 0, None), C(w, h, .58, .26, .03, P["blue"], 0, None), poly(w, h, [(.47, .32), (.53, .32), (.5, .35)], P["blush"], 1),
            path([("M", .8 * w, .9 * h), ("Q", .98 * w, .8 * h, .9 * w, .6 * h)], None, INK, 7), path([("M", .8 * w, .9 * h), ("Q", .98 * w, .8 * h, .9 * w, .6 * h)], None, c, 4),
            R(w, h, .36, .42, .28, .05, 2, P["blue"], 1)]


# ---- the clock tower ---------------------------------------------------------------------------
def cogwheel(w, h):
    from scene_lib import cog
    return cog(w / 2, h / 2, min(w, h) * 0.46, 12, BRASS)


def pendulum(w, h):
    return [R(w, h, .4, .0, .2, .08, 2, IRON), L(w, h, [(.5, .06), (.5, .7)], INK, 8), L(w, h, [(.5, .06), (.5, .7)], BRASS, 5),
            C(w, h, .5, .82, .4, BRASS, 3), C(w, h, .5, .82, .26, None, 2, shade(BRASS, .25)), Q(w, h, (.28, .78), (.34, .66), (.46, .64), "#ffe6a0", 3)]


def bell_hammer(w, h):
    return [L(w, h, [(.06, .8), (.6, .5)], INK, 14), L(w, h, [(.06, .8), (.6, .5)], WOOD, 9),
            R(w, h, .56, .14, .38, .5, 8, IRON, 3, extra='transform="rotate(-28 %s %s)"' % (.75 * w, .39 * h))]


def spring(w, h):
    p = [("M", .5 * w, .02 * h)]
    for k in range(8):
        y0 = .06 + k * .11
        p.append(("Q", (.98 if k % 2 == 0 else .02) * w, (y0 + .055) * h, .5 * w, (y0 + .11) * h))
    return [path(p, None, INK, 8), path(p, None, STEEL, 5)]


def screwdriver(w, h):
    return [R(w, h, .02, .15, .42, .7, 10, RED), L(w, h, [(.1, .35), (.38, .35)], light(RED, .3), 4),
            R(w, h, .42, .4, .44, .2, 2, STEEL), poly(w, h, [(.86, .38), (.98, .45), (.98, .55), (.86, .62)], STEEL, 2)]


def pliers(w, h):
    return [path([("M", .04 * w, .3 * h), ("Q", .3 * w, .2 * h, .56 * w, .5 * h)], None, INK, 16), path([("M", .04 * w, .3 * h), ("Q", .3 * w, .2 * h, .56 * w, .5 * h)], None, P["blue"], 11),
            path([("M", .04 * w, .76 * h), ("Q", .3 * w, .86 * h, .56 * w, .5 * h)], None, INK, 16), path([("M", .04 * w, .76 * h), ("Q", .3 * w, .86 * h, .56 * w, .5 * h)], None, P["blue"], 11),
            poly(w, h, [(.54, .44), (.98, .4), (.98, .48), (.6, .52)], STEEL, 2), poly(w, h, [(.54, .56), (.98, .6), (.98, .52), (.6, .5)], STEEL, 2),
            C(w, h, .56, .5, .08, IRON, 2)]


def clock_key(w, h):
    b = BRASS
    items = []
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        items.append(C(w, h, .28 + .14 * math.cos(a), .5 + .2 * math.sin(a), .14, b, 3))
    items += [C(w, h, .28, .5, .12, shade(b, .15), 3), C(w, h, .28, .5, .05, INK, 0, None),
              R(w, h, .44, .42, .4, .16, 3, b), R(w, h, .82, .3, .16, .4, 3, shade(b, .1))]
    return items


def cuckoo_bird(w, h):
    wd = "#b98a5a"
    return [blob(w, h, [(.1, .6), (.3, .34), (.6, .36), (.86, .6), (.6, .86), (.3, .82)], wd),
            C(w, h, .3, .3, .2, wd), poly(w, h, [(.1, .3), (.0, .38), (.14, .38)], GOLD, 2),
            C(w, h, .26, .26, .04, INK, 0, None), poly(w, h, [(.84, .58), (.99, .4), (.98, .7)], shade(wd, .2)),
            Q(w, h, (.4, .56), (.56, .5), (.7, .64), shade(wd, .35), 3), R(w, h, .3, .86, .4, .1, 2, WOOD)]


def pigeon(w, h):
    g = "#9aa3b0"
    return [L(w, h, [(.45, .8), (.42, .98)], RED, 4), L(w, h, [(.56, .8), (.58, .98)], RED, 4),
            blob(w, h, [(.1, .6), (.34, .42), (.68, .46), (.96, .7), (.66, .86), (.32, .84)], g),
            blob(w, h, [(.4, .5), (.74, .52), (.92, .68), (.62, .7)], shade(g, .15)),
            C(w, h, .28, .32, .18, g), blob(w, h, [(.22, .46), (.38, .44), (.4, .6), (.24, .62)], "#7fa59a", 2),
            poly(w, h, [(.12, .32), (.0, .36), (.12, .38)], "#e6c7a0", 2), C(w, h, .24, .28, .03, INK, 0, None)]


def alarm_clock(w, h):
    return [C(w, h, .2, .16, .14, SILVER), C(w, h, .8, .16, .14, SILVER), L(w, h, [(.24, .1), (.76, .1)], INK, 3),
            L(w, h, [(.26, .92), (.16, .99)], INK, 5), L(w, h, [(.74, .92), (.84, .99)], INK, 5),
            C(w, h, .5, .56, .4, RED), C(w, h, .5, .56, .3, P["white"], 2), L(w, h, [(.5, .56), (.5, .36)], INK, 3), L(w, h, [(.5, .56), (.64, .62)], INK, 3),
            C(w, h, .5, .56, .03, INK, 0, None)]


def weathervane(w, h):
    return [L(w, h, [(.5, .5), (.5, .98)], INK, 5), L(w, h, [(.1, .66), (.9, .66)], INK, 4), poly(w, h, [(.9, .62), (.98, .66), (.9, .7)], INK, 2),
            poly(w, h, [(.1, .6), (.02, .66), (.1, .72), (.16, .66)], INK, 2),
            blob(w, h, [(.3, .46), (.34, .24), (.46, .14), (.56, .2), (.62, .3), (.76, .18), (.86, .36), (.7, .5)], "#3b3f46"),
            poly(w, h, [(.46, .14), (.5, .04), (.56, .12)], RED, 2), poly(w, h, [(.4, .2), (.32, .22), (.4, .26)], GOLD, 2)]


def glass_shard(w, h):
    return [poly(w, h, [(.3, .04), (.8, .2), (.96, .7), (.5, .98), (.1, .6)], "#c8283e"), poly(w, h, [(.3, .04), (.5, .4), (.1, .6)], light("#c8283e", .25), 0, None),
            poly(w, h, [(.3, .04), (.8, .2), (.96, .7), (.5, .98), (.1, .6)], None), L(w, h, [(.36, .2), (.5, .4)], "#ffffff", 3, .7)]


def chisel(w, h):
    return [R(w, h, .02, .2, .4, .6, 10, WOOD), R(w, h, .38, .32, .08, .36, 2, IRON), poly(w, h, [(.46, .36), (.9, .36), (.98, .5), (.9, .64), (.46, .64)], STEEL)]


def paintbrush(w, h):
    return [R(w, h, .02, .38, .5, .24, 8, RED), R(w, h, .5, .32, .16, .36, 3, SILVER),
            blob(w, h, [(.66, .3), (.86, .3), (.99, .5), (.86, .7), (.66, .7)], "#f0e6d0"), blob(w, h, [(.8, .34), (.92, .4), (.99, .5), (.92, .6), (.8, .66)], P["blue"], 2)]


def cobweb(w, h):
    items = []
    for k in range(7):
        a = math.radians(k * 15)
        items.append(L(w, h, [(0, 0), (.98 * math.cos(a), .98 * math.sin(a))], "#e8ecef", 2))
    for r in (.2, .36, .52, .7, .88):
        pts = [(r * math.cos(math.radians(k * 15)), r * math.sin(math.radians(k * 15))) for k in range(7)]
        p = [("M", pts[0][0] * w, pts[0][1] * h)]
        for j in range(1, 7):
            mx, my = (pts[j - 1][0] + pts[j][0]) / 2 * 0.92, (pts[j - 1][1] + pts[j][1]) / 2 * 0.92
            p.append(("Q", mx * w, my * h, pts[j][0] * w, pts[j][1] * h))
        items.append(path(p, None, "#e8ecef", 2))
    # a dark edge so the web reads when painted black and on light walls
    return [group([path(it.split('d="')[1].split('"')[0], None, INK, 5) for it in items], op=0.6)] + items + [C(w, h, .5, .48, .05, "#3a2a22", 2)]


def rope_ladder(w, h):
    items = [L(w, h, [(.16, .02), (.16, .7)], INK, 7), L(w, h, [(.84, .02), (.84, .7)], INK, 7),
             L(w, h, [(.16, .02), (.16, .7)], "#caa56a", 4), L(w, h, [(.84, .02), (.84, .7)], "#caa56a", 4)]
    for k in range(5):
        items.append(R(w, h, .1, .06 + k * .13, .8, .06, 3, WOOD))
    items += [E(w, h, .5, .84, .42, .14, "#caa56a", 3), E(w, h, .5, .84, .28, .08, None, 2, shade("#caa56a", .3))]
    return items


def metronome(w, h):
    return [poly(w, h, [(.34, .02), (.66, .02), (.92, .96), (.08, .96)], "#9a6a40"), poly(w, h, [(.4, .12), (.6, .12), (.74, .7), (.26, .7)], P["paper"], 2),
            L(w, h, [(.5, .78), (.64, .14)], INK, 4), R(w, h, .55, .3, .12, .08, 2, BRASS, 2), R(w, h, .2, .76, .6, .12, 2, shade("#9a6a40", .2), 2)]


def sandwich(w, h):
    return [poly(w, h, [(.04, .62), (.96, .3), (.96, .56), (.04, .9)], "#e8c690"), poly(w, h, [(.04, .56), (.96, .24), (.96, .34), (.04, .66)], GOLD, 2),
            poly(w, h, [(.04, .5), (.96, .2), (.96, .3), (.04, .6)], P["leaf"], 2), poly(w, h, [(.04, .2), (.96, .04), (.96, .24), (.04, .52)], "#e8c690"),
            C(w, h, .9, .22, .1, P["paper"], 0, None), C(w, h, .92, .5, .1, P["paper"], 0, None)]


# ---- the lighthouse -------------------------------------------------------------------------------
def matchbox(w, h):
    return [R(w, h, .04, .36, .92, .58, 4, RED), R(w, h, .14, .06, .7, .44, 3, "#e9d9b0"),
            L(w, h, [(.3, .5), (.3, .1)], "#d8b97a", 4), C(w, h, .3, .1, .05, RED, 2), L(w, h, [(.5, .5), (.46, .14)], "#d8b97a", 4), C(w, h, .46, .14, .05, RED, 2),
            L(w, h, [(.66, .5), (.7, .12)], "#d8b97a", 4), C(w, h, .7, .12, .05, RED, 2), R(w, h, .3, .6, .4, .2, 2, GOLD, 2)]


def oil_can(w, h):
    return [E(w, h, .3, .66, .28, .3, P["leaf"]), L(w, h, [(.46, .48), (.98, .08)], INK, 6), L(w, h, [(.46, .48), (.98, .08)], BRASS, 3),
            path([("M", .1 * w, .5 * h), ("Q", .0, .2 * h, .2 * w, .22 * h)], None, INK, 5), E(w, h, .3, .38, .1, .05, BRASS, 2)]


def barometer(w, h):
    return [C(w, h, .5, .5, .46, BRASS), C(w, h, .5, .5, .36, P["paper"], 2), L(w, h, [(.5, .5), (.72, .32)], INK, 3), L(w, h, [(.5, .5), (.3, .36)], RED, 2),
            C(w, h, .5, .5, .04, INK, 0, None)] + [L(w, h, [(.5 + .3 * math.cos(math.radians(a)), .5 + .3 * math.sin(math.radians(a))),
                                                       (.5 + .34 * math.cos(math.radians(a)), .5 + .34 * math.sin(math.radians(a)))], INK, 2) for a in range(150, 391, 24)]


def foghorn(w, h):
    return [C(w, h, .1, .5, .1, "#3a3a3a"), R(w, h, .16, .42, .3, .16, 3, BRASS),
            path([("M", .44 * w, .4 * h), ("L", .98 * w, .06 * h), ("L", .98 * w, .94 * h), ("L", .44 * w, .6 * h), ("Z",)], BRASS, INK, 3),
            E(w, h, .98, .5, .04, .44, shade(BRASS, .3), 2)]


def keeper_cap(w, h):
    return [path([("M", .08 * w, .6 * h), ("Q", .1 * w, .08 * h, .5 * w, .1 * h), ("Q", .94 * w, .12 * h, .92 * w, .6 * h), ("Z",)], P["night"], INK, 3),
            R(w, h, .06, .52, .88, .16, 4, shade(P["night"], .2)), path([("M", .06 * w, .66 * h), ("Q", .4 * w, .98 * h, .98 * w, .74 * h)], "#1d1d22", INK, 3),
            star5(.5 * w, .36 * h, .1 * h, GOLD, 2)]


def ship_in_bottle(w, h):
    return [R(w, h, .02, .84, .9, .12, 3, WOOD), path([("M", .06 * w, .3 * h), ("L", .78 * w, .3 * h), ("L", .86 * w, .42 * h), ("L", .98 * w, .44 * h), ("L", .98 * w, .56 * h),
                                                         ("L", .86 * w, .58 * h), ("L", .78 * w, .82 * h), ("L", .06 * w, .82 * h), ("Q", .0, .56 * h, .06 * w, .3 * h), ("Z",)],
                                                        GLASS, INK, 3, extra='fill-opacity="0.7"'),
            poly(w, h, [(.2, .66), (.6, .66), (.56, .74), (.24, .74)], RED, 2), L(w, h, [(.4, .66), (.4, .36)], INK, 2),
            poly(w, h, [(.41, .38), (.56, .6), (.41, .6)], P["white"], 2), poly(w, h, [(.39, .42), (.26, .6), (.39, .6)], P["white"], 2),
            R(w, h, .94, .4, .05, .2, 2, "#c8a27a", 2)]


def logbook(w, h):
    return [R(w, h, .08, .12, .84, .8, 5, "#e9dcc0"), R(w, h, .04, .06, .84, .8, 5, "#3e5a6e"), L(w, h, [(.04, .46), (.88, .46)], "#caa56a", 5),
            L(w, h, [(.46, .06), (.46, .86)], "#caa56a", 5), R(w, h, .2, .16, .22, .2, 2, P["paper"], 2)]


def kettle(w, h):
    return [path([("M", .22 * w, .36 * h), ("Q", .5 * w, .0, .78 * w, .36 * h)], None, INK, 7),
            path([("M", .1 * w, .96 * h), ("Q", .0, .5 * h, .3 * w, .36 * h), ("L", .7 * w, .36 * h), ("Q", 1.0 * w, .5 * h, .9 * w, .96 * h), ("Z",)], "#2b2b30", INK, 3),
            poly(w, h, [(.84, .56), (.99, .4), (.98, .48), (.9, .7)], "#2b2b30"), E(w, h, .5, .36, .2, .05, "#45454c", 2),
            C(w, h, .5, .28, .05, "#45454c", 2), Q(w, h, (.24, .6), (.26, .5), (.36, .46), "#6a6a74", 4)]


def yarn_ball(w, h):
    r = RED
    items = [C(w, h, .42, .56, .4, r)]
    for k in range(4):
        items.append(Q(w, h, (.1 + k * .08, .3 + k * .1), (.5, .4 + k * .1), (.76, .64 + k * .06), shade(r, .3), 2))
    items += [L(w, h, [(.56, .1), (.98, .9)], INK, 5), L(w, h, [(.56, .1), (.98, .9)], "#c9ced8", 3), C(w, h, .56, .1, .04, "#c9ced8", 2),
              L(w, h, [(.7, .04), (.9, .98)], INK, 5), L(w, h, [(.7, .04), (.9, .98)], "#c9ced8", 3), C(w, h, .7, .04, .04, "#c9ced8", 2)]
    return items


def binoculars(w, h):
    return [R(w, h, .04, .3, .36, .64, 12, "#2b2b30"), R(w, h, .6, .3, .36, .64, 12, "#2b2b30"), R(w, h, .36, .4, .28, .2, 4, "#45454c"),
            R(w, h, .1, .06, .24, .28, 6, "#45454c"), R(w, h, .66, .06, .24, .28, 6, "#45454c"),
            E(w, h, .22, .86, .14, .06, "#8fb8d0", 2), E(w, h, .78, .86, .14, .06, "#8fb8d0", 2)]


def pipe(w, h):
    return [path([("M", .98 * w, .2 * h), ("L", .5 * w, .46 * h), ("Q", .36 * w, .56 * h, .36 * w, .7 * h)], None, INK, 13),
            path([("M", .98 * w, .2 * h), ("L", .5 * w, .46 * h), ("Q", .36 * w, .56 * h, .36 * w, .7 * h)], None, "#7a4a2a", 8),
            path([("M", .04 * w, .16 * h), ("L", .4 * w, .16 * h), ("Q", .4 * w, .96 * h, .22 * w, .96 * h), ("Q", .04 * w, .96 * h, .04 * w, .16 * h), ("Z",)], "#9a6a40", INK, 3),
            E(w, h, .22, .16, .18, .06, "#3a2a22", 2)]


def feather(w, h):
    g = "#b7bcc4"
    return [blob(w, h, [(.5, .98), (.3, .7), (.16, .36), (.36, .08), (.56, .02), (.76, .2), (.78, .5), (.6, .8)], g),
            Q(w, h, (.5, .98), (.46, .5), (.56, .04), "#eef0f2", 3)] + [Q(w, h, (.48, .3 + k * .12), (.34, .28 + k * .12), (.24, .22 + k * .12), "#9aa0aa", 2) for k in range(4)]


def tin_mug(w, h):
    b = P["blue"]
    return [path([("M", .7 * w, .3 * h), ("Q", .98 * w, .32 * h, .96 * w, .56 * h), ("Q", .94 * w, .76 * h, .7 * w, .74 * h)], None, INK, 9),
            path([("M", .7 * w, .3 * h), ("Q", .98 * w, .32 * h, .96 * w, .56 * h), ("Q", .94 * w, .76 * h, .7 * w, .74 * h)], None, b, 5),
            R(w, h, .08, .14, .64, .8, 8, b), E(w, h, .4, .16, .32, .06, "#ffffff", 3),
            C(w, h, .3, .6, .04, "#ffffff", 0, None), C(w, h, .52, .78, .03, "#1d2a44", 0, None)]


def old_radio(w, h):
    items = [R(w, h, .02, .08, .96, .86, 10, "#9a6a40"), R(w, h, .08, .18, .5, .66, 8, "#e9d9b0")]
    for k in range(5):
        items.append(L(w, h, [(.12, .28 + k * .12), (.54, .28 + k * .12)], shade("#e9d9b0", .3), 3))
    items += [C(w, h, .76, .36, .1, "#f2e6c8", 2), L(w, h, [(.76, .36), (.8, .28)], RED, 2), C(w, h, .7, .7, .07, "#6b4a30", 2), C(w, h, .86, .7, .07, "#6b4a30", 2)]
    return items


def spare_bulb(w, h):
    return [path([("M", .3 * w, .66 * h), ("Q", .0, .4 * h, .2 * w, .14 * h), ("Q", .5 * w, -.06 * h, .8 * w, .14 * h), ("Q", 1.0 * w, .4 * h, .7 * w, .66 * h), ("Z",)],
                 "#f4f6f0", INK, 3),
            path([("M", .42 * w, .64 * h), ("L", .42 * w, .4 * h), ("Q", .5 * w, .3 * h, .58 * w, .4 * h), ("L", .58 * w, .64 * h)], None, "#c9a06a", 3),
            R(w, h, .3, .66, .4, .24, 3, STEEL)] + [L(w, h, [(.3, .72 + k * .06), (.7, .72 + k * .06)], "#8a929c", 2) for k in range(3)] + [
        R(w, h, .42, .9, .16, .08, 2, IRON)]


def wrench(w, h):
    return [path([("M", .14 * w, .5 * h), ("L", .74 * w, .5 * h)], None, INK, 18), path([("M", .14 * w, .5 * h), ("L", .74 * w, .5 * h)], None, STEEL, 12),
            path([("M", .7 * w, .1 * h), ("L", .96 * w, .1 * h), ("L", .96 * w, .38 * h), ("L", .84 * w, .38 * h), ("L", .84 * w, .62 * h), ("L", .96 * w, .62 * h),
                  ("L", .96 * w, .9 * h), ("L", .7 * w, .9 * h), ("Z",)], STEEL, INK, 3),
            C(w, h, .12, .5, .12, STEEL, 3), C(w, h, .12, .5, .05, INK, 0, None), E(w, h, .6, .5, .04, .12, "#8a929c", 2)]


def lighthouse_postcard(w, h):
    return [R(w, h, .02, .04, .96, .92, 3, P["paper"]), R(w, h, .08, .1, .6, .8, 2, P["sky"], 2),
            poly(w, h, [(.08, .7), (.68, .62), (.68, .9), (.08, .9)], P["sage"], 2),
            poly(w, h, [(.32, .7), (.36, .26), (.44, .26), (.48, .7)], P["white"], 2), R(w, h, .34, .42, .12, .06, 1, RED, 0, None),
            R(w, h, .35, .18, .1, .08, 1, GOLD, 2), R(w, h, .76, .12, .16, .22, 2, P["blush"], 2),
            L(w, h, [(.74, .5), (.94, .5)], P["stone"], 2), L(w, h, [(.74, .64), (.94, .64)], P["stone"], 2), L(w, h, [(.74, .78), (.94, .78)], P["stone"], 2)]


def suitcase_stickers(w, h):
    """Stickers and a tag added over the clip-art suitcase."""
    return [C(w, h, .3, .62, .09, P["teal"], 2), R(w, h, .52, .52, .18, .16, 3, GOLD, 2, extra='transform="rotate(-12 %s %s)"' % (.61 * w, .6 * h)),
            C(w, h, .76, .72, .07, RED, 2), L(w, h, [(.82, .26), (.96, .46)], INK, 2), R(w, h, .9, .44, .1, .14, 2, P["paper"], 2)]


DRAWN = {k: v for k, v in list(globals().items()) if callable(v) and not k.startswith("_")}
DRAWN["tide_lantern"] = tide_lantern_obj
