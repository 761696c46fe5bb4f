"""Clutter of the hidden-object levels (decoys: drawn, never asked for), in the style of
the findable objects: flat shapes, one shade, a soft ink outline. Each kind is drawn in
its own w x h box in a main colour c, as kind(w, h, c). None of them looks like a
findable object of the level it is used in (clutter.py chooses the kinds per level)."""
import math

from svgkit import P, mix, shade, light
from objects_art import INK, BRASS, IRON, STEEL, GLASS, R, C, E, L, Q, poly, blob, star5

PAPER = P["paper"]


def book(w, h, c):
    """A book standing on a shelf, its spine to us."""
    return [R(w, h, .04, .02, .92, .96, 3, c), R(w, h, .04, .12, .92, .06, 0, light(c, .35), 0, None),
            R(w, h, .04, .8, .92, .06, 0, light(c, .35), 0, None), R(w, h, .22, .34, .56, .22, 2, PAPER, 2),
            R(w, h, .04, .02, .92, .96, 3, None)]


def book_flat(w, h, c):
    """A book lying flat, seen from the side: the cover on the pages."""
    return [R(w, h, .04, .3, .92, .6, 3, PAPER), L(w, h, [(.1, .5), (.9, .5)], shade(PAPER, .2), 2), L(w, h, [(.1, .7), (.9, .7)], shade(PAPER, .2), 2),
            R(w, h, .02, .06, .96, .3, 3, c), R(w, h, .02, .82, .96, .14, 3, c), R(w, h, .8, .06, .1, .3, 0, light(c, .35), 0, None)]


def book_stack(w, h, c):
    """Three or four books lying on each other, of different widths and colours."""
    cols = [c, mix(c, P["sand"], .5), shade(c, .3), light(c, .3)]
    items, n = [], 4 if h > 70 else 3
    for k in range(n):
        y = 1 - (k + 1) / float(n)
        inset = [0, .08, .03, .12][k]
        items += [R(w, h, .02 + inset, y + .02, .96 - 2 * inset, 1.0 / n - .03, 3, cols[k % 4]),
                  R(w, h, .06 + inset, y + .02 + .3 / n, .88 - 2 * inset, .3 / n, 0, PAPER, 0, None)]
    return items


def jar(w, h, c):
    """A glass jar of something (c), a lid and a paper label."""
    return [R(w, h, .1, .16, .8, .82, 8, GLASS), R(w, h, .14, .34, .72, .6, 6, c, 0, None),
            R(w, h, .1, .16, .8, .82, 8, None), R(w, h, .04, .02, .92, .16, 4, shade(c, .3)),
            R(w, h, .24, .5, .52, .26, 3, PAPER, 2), L(w, h, [(.2, .26), (.2, .88)], "#ffffff", 3, .6)]


def bottle(w, h, c):
    """A plain bottle with a cork."""
    return [R(w, h, .38, .0, .24, .1, 2, "#c8a27a"),
            poly(w, h, [(.4, .08), (.6, .08), (.6, .32), (.9, .46), (.9, .98), (.1, .98), (.1, .46), (.4, .32)], c),
            R(w, h, .16, .56, .68, .24, 3, light(c, .45), 2), L(w, h, [(.22, .5), (.22, .9)], "#ffffff", 3, .5)]


def tin(w, h, c):
    """A tin can with a paper band."""
    return [R(w, h, .06, .08, .88, .9, 4, SILVER_TIN), R(w, h, .06, .3, .88, .44, 0, c, 3),
            E(w, h, .5, .08, .44, .06, light(SILVER_TIN, .2), 3), star5(.5 * w, .52 * h, min(w, h) * .14, PAPER, 2),
            L(w, h, [(.16, .12), (.16, .94)], "#ffffff", 3, .5)]


SILVER_TIN = "#c3c8cf"


def box(w, h, c):
    """A lidded cardboard or painted box with a band."""
    return [R(w, h, .04, .2, .92, .78, 3, c), R(w, h, .0, .06, 1.0, .2, 3, light(c, .15)),
            R(w, h, .42, .2, .16, .78, 0, shade(c, .2), 0, None), R(w, h, .04, .2, .92, .78, 3, None)]


def crate(w, h, c):
    """A small wooden crate."""
    items = [R(w, h, .03, .03, .94, .94, 3, c)]
    for y in (.36, .66):
        items.append(L(w, h, [(.03, y), (.97, y)], shade(c, .35), 3))
    items += [L(w, h, [(.1, .1), (.9, .9)], shade(c, .25), 5), R(w, h, .03, .03, .94, .94, 3, None)]
    return items


def barrel(w, h, c):
    return [_barrel_body(w, h, c), L(w, h, [(.08, .24), (.92, .24)], IRON, 5), L(w, h, [(.08, .76), (.92, .76)], IRON, 5),
            L(w, h, [(.36, .04), (.34, .96)], shade(c, .3), 2), L(w, h, [(.64, .04), (.66, .96)], shade(c, .3), 2)]


def _barrel_body(w, h, c):
    from svgkit import path
    return path([("M", .14 * w, .02 * h), ("L", .86 * w, .02 * h), ("Q", w, .5 * h, .86 * w, .98 * h), ("L", .14 * w, .98 * h),
                 ("Q", 0, .5 * h, .14 * w, .02 * h), ("Z",)], c, INK, 3)


def basket(w, h, c):
    """A wicker basket with a handle, holding round things of colour c."""
    wick = "#c99a5b"
    items = [Q(w, h, (.14, .5), (.5, -.2), (.86, .5), INK, 7), Q(w, h, (.14, .5), (.5, -.2), (.86, .5), wick, 4)]
    items += [C(w, h, .3 + k * .2, .48, .13, c, 3) for k in range(3)]
    items += [poly(w, h, [(.04, .48), (.96, .48), (.84, .98), (.16, .98)], wick)]
    for k in range(1, 4):
        y = .48 + k * .125
        items.append(L(w, h, [(.04 + k * .03, y), (.96 - k * .03, y)], shade(wick, .3), 2))
    return items


def plate(w, h, c):
    """A patterned plate standing on its rim."""
    items = [E(w, h, .5, .5, .47, .47, P["white"]), E(w, h, .5, .5, .32, .32, None, 3, c)]
    for k in range(8):
        a = k * math.pi / 4
        items.append(C(w, h, .5 + .4 * math.cos(a), .5 + .4 * math.sin(a), .04, c, 0, None))
    return items


def bowl(w, h, c):
    from svgkit import path
    return [E(w, h, .5, .3, .46, .14, shade(c, .25)),
            path([("M", .04 * w, .3 * h), ("Q", .1 * w, .98 * h, .5 * w, .98 * h), ("Q", .9 * w, .98 * h, .96 * w, .3 * h), ("Z",)], c, INK, 3),
            L(w, h, [(.12, .5), (.88, .5)], light(c, .4), 4)]


def pot(w, h, c):
    """A round clay pot with two small handles."""
    return [Q(w, h, (.2, .3), (.02, .36), (.16, .5), INK, 4), Q(w, h, (.8, .3), (.98, .36), (.84, .5), INK, 4),
            blob(w, h, [(.3, .06), (.7, .06), (.66, .2), (.94, .5), (.76, .92), (.24, .92), (.06, .5), (.34, .2)], c),
            R(w, h, .26, .0, .48, .1, 3, shade(c, .15)), L(w, h, [(.14, .5), (.86, .5)], light(c, .35), 4), R(w, h, .3, .9, .4, .08, 2, shade(c, .3))]


def frame(w, h, c):
    """A small framed picture: hills under a sky."""
    return [R(w, h, .02, .02, .96, .96, 3, P["gold"] if c != P["wood"] else P["wood"]), R(w, h, .12, .12, .76, .76, 2, light(P["sky"], .3), 2),
            poly(w, h, [(.12, .7), (.4, .44), (.62, .62), (.88, .5), (.88, .88), (.12, .88)], c, 2), C(w, h, .7, .3, .08, P["white"], 0, None)]


def sack(w, h, c):
    """A tied burlap sack."""
    s = "#c9a877"
    return [blob(w, h, [(.12, .98), (.06, .56), (.2, .3), (.4, .24), (.6, .24), (.8, .3), (.94, .56), (.88, .98)], s),
            poly(w, h, [(.36, .26), (.3, .04), (.5, .12), (.7, .04), (.64, .26)], s), L(w, h, [(.34, .26), (.66, .26)], c, 5),
            L(w, h, [(.2, .5), (.8, .52)], shade(s, .25), 2), L(w, h, [(.16, .74), (.84, .76)], shade(s, .25), 2)]


def loaf(w, h, c):
    """A round loaf of bread with scored cuts."""
    items = [blob(w, h, [(.04, .9), (.08, .4), (.3, .1), (.7, .1), (.92, .4), (.96, .9)], c)]
    for k in range(3):
        x = .3 + k * .2
        items.append(Q(w, h, (x - .06, .3), (x, .22), (x + .06, .34), light(c, .45), 4))
    return items


def buns(w, h, c):
    """Three buns in a row, the middle one higher."""
    items = []
    for (x, y) in ((.22, .62), (.78, .62), (.5, .42)):
        items += [E(w, h, x, y + .12, .22, .22, c), Q(w, h, (x - .1, y + .04), (x, y - .02), (x + .1, y + .04), light(c, .45), 3)]
    return items


def fruit(w, h, c):
    return [C(w, h, .5, .56, .42, c), Q(w, h, (.5, .2), (.5, .1), (.56, .02), INK, 4),
            blob(w, h, [(.56, .14), (.74, .02), (.86, .08), (.72, .18)], P["leaf"], 2), C(w, h, .34, .42, .08, light(c, .5), 0, None)]


def papers(w, h, c):
    """A loose pile of papers and an envelope."""
    return [poly(w, h, [(.02, .46), (.7, .3), (.8, .9), (.1, .98)], PAPER), poly(w, h, [(.2, .2), (.94, .26), (.9, .86), (.16, .8)], light(PAPER, .2)),
            L(w, h, [(.3, .4), (.8, .44)], P["stone"], 2), L(w, h, [(.28, .54), (.78, .58)], P["stone"], 2),
            poly(w, h, [(.36, .02), (.86, .08), (.8, .4), (.3, .34)], c), L(w, h, [(.36, .02), (.58, .24), (.86, .08)], shade(c, .3), 2)]


def cloth(w, h, c):
    """Folded cloths in a pile, striped."""
    items = []
    for k in range(3):
        y = .66 - k * .3
        col = [c, light(c, .5), shade(c, .15)][k]
        items += [R(w, h, .04 + k * .03, y, .92 - k * .06, .3, 8, col), L(w, h, [(.12 + k * .03, y + .15), (.88 - k * .03, y + .15)], PAPER, 3, .8)]
    return items


def cactus(w, h, c):
    """A small cactus in a pot of colour c."""
    g = P["leaf"]
    return [R(w, h, .38, .1, .24, .6, 10, g), R(w, h, .14, .3, .16, .28, 8, g), R(w, h, .7, .22, .16, .28, 8, g),
            L(w, h, [(.3, .5), (.38, .5)], g, 8), L(w, h, [(.62, .44), (.7, .44)], g, 8),
            poly(w, h, [(.18, .62), (.82, .62), (.72, .98), (.28, .98)], c), R(w, h, .14, .6, .72, .1, 2, shade(c, .15))]


def flowers(w, h, c):
    """Flowers of colour c in a small pot."""
    items = [L(w, h, [(.5, .6), (.3, .2)], P["leaf"], 3), L(w, h, [(.5, .6), (.5, .1)], P["leaf"], 3), L(w, h, [(.5, .6), (.72, .22)], P["leaf"], 3)]
    for (x, y) in ((.3, .2), (.5, .1), (.72, .22)):
        items += [C(w, h, x, y, .11, c, 2), C(w, h, x, y, .04, P["gold"], 0, None)]
    items += [poly(w, h, [(.24, .58), (.76, .58), (.68, .98), (.32, .98)], "#c8764a")]
    return items


def bust(w, h, c):
    """A marble bust on a little plinth."""
    m = "#e8e4dc"
    return [R(w, h, .2, .84, .6, .14, 3, c), blob(w, h, [(.1, .84), (.16, .62), (.36, .54), (.64, .54), (.84, .62), (.9, .84)], m),
            R(w, h, .42, .44, .16, .14, 0, m, 3), E(w, h, .5, .3, .2, .24, m), blob(w, h, [(.3, .24), (.36, .06), (.64, .06), (.7, .24), (.5, .16)], shade(m, .15), 2),
            Q(w, h, (.42, .3), (.46, .34), (.5, .3), shade(m, .4), 2)]


def rock(w, h, c):
    """A lump of mineral with crystals of colour c."""
    return [blob(w, h, [(.04, .96), (.1, .56), (.3, .42), (.6, .4), (.9, .56), (.96, .96)], "#8f8a86"),
            poly(w, h, [(.3, .6), (.36, .1), (.46, .56)], c), poly(w, h, [(.46, .58), (.58, .02), (.66, .56)], light(c, .2)),
            poly(w, h, [(.64, .6), (.76, .24), (.82, .62)], c), L(w, h, [(.55, .14), (.58, .44)], "#ffffff", 2, .7)]


def mask(w, h, c):
    """A carved wooden mask for the wall."""
    return [blob(w, h, [(.5, .02), (.86, .16), (.9, .56), (.5, .98), (.1, .56), (.14, .16)], c),
            E(w, h, .32, .4, .1, .06, INK, 0, None), E(w, h, .68, .4, .1, .06, INK, 0, None),
            Q(w, h, (.34, .72), (.5, .82), (.66, .72), INK, 4), L(w, h, [(.5, .44), (.5, .6)], shade(c, .3), 4),
            L(w, h, [(.2, .2), (.8, .2)], light(c, .35), 4)]


def oil_lamp(w, h, c):
    """A small oil lamp with a glass chimney."""
    return [E(w, h, .5, .82, .4, .14, c), R(w, h, .2, .7, .6, .12, 3, shade(c, .2)),
            poly(w, h, [(.36, .7), (.3, .4), (.36, .08), (.64, .08), (.7, .4), (.64, .7)], GLASS), E(w, h, .5, .52, .06, .1, P["gold"], 0, None)]


def bolts(w, h, c):
    """A heap of nuts and bolts."""
    items = [blob(w, h, [(.02, .98), (.2, .6), (.5, .4), (.8, .6), (.98, .98)], shade(c, .2))]
    for (x, y, a) in ((.3, .7, 20), (.6, .62, -30), (.5, .84, 70), (.78, .82, 10)):
        items += [L(w, h, [(x - .12 * math.cos(math.radians(a)), y - .12 * math.sin(math.radians(a))),
                          (x + .12 * math.cos(math.radians(a)), y + .12 * math.sin(math.radians(a)))], c, 6)]
    for (x, y) in ((.2, .86), (.42, .6), (.7, .9)):
        items += [C(w, h, x, y, .08, c, 2), C(w, h, x, y, .03, INK, 0, None)]
    return items


def toolbox(w, h, c):
    return [Q(w, h, (.3, .3), (.5, .0), (.7, .3), INK, 6), R(w, h, .02, .3, .96, .68, 4, c), R(w, h, .02, .3, .96, .16, 3, shade(c, .15)),
            R(w, h, .44, .4, .12, .1, 2, STEEL, 2)]


def glass_float(w, h, c):
    """A glass fishing float in its rope net."""
    items = [C(w, h, .5, .54, .42, c), C(w, h, .36, .4, .1, "#ffffff", 0, None)]
    for k in range(3):
        items.append(Q(w, h, (.12, .3 + k * .24), (.5, .4 + k * .24), (.88, .3 + k * .24), "#b8904f", 2))
    items += [L(w, h, [(.5, .12), (.5, .96)], "#b8904f", 2), C(w, h, .5, .08, .06, None, 3, "#b8904f")]
    return items


def net_pile(w, h, c):
    """A heap of fishing net with cork floats."""
    items = [blob(w, h, [(.02, .98), (.14, .5), (.4, .3), (.7, .36), (.9, .56), (.98, .98)], c)]
    for k in range(6):
        items.append(L(w, h, [(.1 + k * .15, .98), (.2 + k * .12, .4)], shade(c, .35), 2))
        items.append(L(w, h, [(.05, .6 + k * .07), (.95, .55 + k * .07)], shade(c, .35), 2))
    items += [E(w, h, x, y, .07, .05, "#d9a05a", 2) for (x, y) in ((.3, .5), (.6, .42), (.8, .7))]
    return items


def fender(w, h, c):
    """A boat fender: a fat sausage of rope or rubber on a line."""
    return [L(w, h, [(.5, .0), (.5, .2)], "#b8904f", 4), R(w, h, .16, .14, .68, .84, 30, c),
            L(w, h, [(.2, .36), (.8, .36)], shade(c, .3), 3), L(w, h, [(.2, .76), (.8, .76)], shade(c, .3), 3),
            L(w, h, [(.3, .2), (.3, .9)], light(c, .4), 4, .6)]


def mug(w, h, c):
    return [Q(w, h, (.7, .3), (1.0, .5), (.7, .74), INK, 9), Q(w, h, (.7, .3), (1.0, .5), (.7, .74), c, 5),
            R(w, h, .06, .1, .66, .86, 8, c), R(w, h, .06, .42, .66, .14, 0, PAPER, 0, None), R(w, h, .06, .1, .66, .86, 8, None)]


def ladle(w, h, c):
    """A ladle hanging by its handle."""
    return [C(w, h, .5, .06, .05, None, 3), R(w, h, .44, .08, .12, .62, 4, c), E(w, h, .5, .82, .4, .16, shade(c, .1))]


def pan(w, h, c):
    """A frying pan hanging by its handle."""
    r = min(w * .46, h * .28)
    return [C(w, h, .5, .04, .03, None, 3), R(w, h, .44, .06, .12, .42, 5, shade(c, .25)),
            circle_px(w / 2.0, h - r - 4, r, c), circle_px(w / 2.0, h - r - 4, r * .74, None, light(c, .2), 4)]


def circle_px(cx, cy, r, fill, stroke=INK, sw=4):
    from svgkit import circle
    return circle(cx, cy, r, fill, stroke, sw)


def sieve(w, h, c):
    items = [R(w, h, .0, .44, .3, .1, 4, c), E(w, h, .64, .5, .34, .44, light(c, .2))]
    for k in range(-2, 3):
        items.append(L(w, h, [(.64 + k * .1, .14), (.64 + k * .1, .86)], shade(c, .25), 1.5))
        items.append(L(w, h, [(.34, .5 + k * .14), (.96, .5 + k * .14)], shade(c, .25), 1.5))
    items.append(E(w, h, .64, .5, .34, .44, None, 4))
    return items


def milk_can(w, h, c):
    return [R(w, h, .3, .0, .4, .12, 3, shade(STEEL, .1)), poly(w, h, [(.34, .1), (.66, .1), (.68, .3), (.88, .42), (.88, .98), (.12, .98), (.12, .42), (.32, .3)], STEEL),
            R(w, h, .12, .56, .76, .16, 0, c, 3), L(w, h, [(.22, .46), (.22, .92)], "#ffffff", 3, .6)]


def cake(w, h, c):
    """A layer cake on a stand, with cream of colour c."""
    return [R(w, h, .4, .84, .2, .12, 2, SILVER_TIN), E(w, h, .5, .84, .46, .06, SILVER_TIN),
            R(w, h, .12, .34, .76, .48, 6, "#e9c07a"), R(w, h, .12, .3, .76, .16, 6, c), R(w, h, .12, .56, .76, .06, 0, c, 0, None),
            C(w, h, .5, .24, .07, P["rose"], 2)]


def paper_lantern(w, h, c):
    """A round paper lantern on its string, lit."""
    return [L(w, h, [(.5, .0), (.5, .14)], INK, 2), R(w, h, .34, .12, .32, .08, 2, P["night"]),
            E(w, h, .5, .52, .46, .34, c), Q(w, h, (.08, .52), (.5, .6), (.92, .52), shade(c, .2), 2),
            E(w, h, .5, .52, .16, .2, light(c, .55), 0, None), R(w, h, .34, .84, .32, .08, 2, P["night"])]


def logs(w, h, c):
    """A stack of firewood, cut ends to us."""
    items = []
    for (x, y) in ((.2, .74), (.5, .74), (.8, .74), (.35, .42), (.65, .42), (.5, .14)):
        items += [C(w, h, x, y, .16, c), C(w, h, x, y, .09, None, 2, shade(c, .35)), C(w, h, x, y, .03, shade(c, .35), 0, None)]
    return items


def coal_bucket(w, h, c):
    return [Q(w, h, (.16, .3), (.5, -.1), (.84, .3), INK, 5), poly(w, h, [(.08, .3), (.92, .3), (.8, .98), (.2, .98)], c),
            blob(w, h, [(.1, .32), (.3, .14), (.5, .22), (.7, .12), (.9, .32)], "#2b2b30", 2)]


def spools(w, h, c):
    """Spools of thread, two standing and one lying."""
    items = []
    for (x, col) in ((.06, c), (.54, light(c, .3))):
        items += [R(w, h, x, .3, .4, .08, 2, P["wood"], 2), R(w, h, x + .05, .38, .3, .5, 2, col), R(w, h, x, .88, .4, .1, 2, P["wood"], 2)]
    return items


def gloves(w, h, c):
    """A pair of work gloves."""
    items = []
    for dx in (0, .36):
        items += [blob(w, h, [(.06 + dx, .98), (.04 + dx, .5), (.12 + dx, .14), (.2 + dx, .36), (.26 + dx, .06), (.34 + dx, .36), (.44 + dx, .2),
                              (.5 + dx, .56), (.56 + dx, .98)], c), R(w, h, .06 + dx, .82, .5, .16, 3, shade(c, .25))]
    return items


def saw(w, h, c):
    """A hand saw hanging on the wall."""
    items = [poly(w, h, [(.3, .2), (.98, .4), (.98, .62), (.3, .8)], STEEL)]
    for k in range(12):
        x = .34 + k * .055
        items.append(L(w, h, [(x, .8 - k * .015), (x + .03, .86 - k * .015)], INK, 2))
    items += [R(w, h, .02, .16, .3, .7, 12, c), E(w, h, .16, .5, .07, .15, light(P["sand"], .2), 2)]
    return items


def lantern_small(w, h, c):
    """A little tin lantern with a candle."""
    return [C(w, h, .5, .07, .06, None, 3), poly(w, h, [(.2, .24), (.5, .1), (.8, .24)], c), R(w, h, .22, .24, .56, .62, 3, light(GLASS, .2)),
            R(w, h, .42, .46, .16, .3, 2, PAPER, 2), E(w, h, .5, .4, .05, .08, P["gold"], 0, None),
            L(w, h, [(.22, .24), (.22, .86)], c, 4), L(w, h, [(.78, .24), (.78, .86)], c, 4), R(w, h, .16, .84, .68, .14, 3, c)]


def cushion(w, h, c):
    return [blob(w, h, [(.04, .9), (.02, .2), (.5, .1), (.98, .2), (.96, .9), (.5, .98)], c),
            C(w, h, .5, .52, .06, shade(c, .3), 2), Q(w, h, (.2, .3), (.5, .52), (.8, .3), shade(c, .25), 2)]


def statuette(w, h, c):
    """A small standing figure on a base, bronze or stone."""
    return [R(w, h, .2, .86, .6, .12, 3, shade(c, .2)), blob(w, h, [(.3, .86), (.34, .5), (.4, .3), (.6, .3), (.66, .5), (.7, .86)], c),
            C(w, h, .5, .18, .12, c), L(w, h, [(.38, .4), (.2, .26)], INK, 7), L(w, h, [(.38, .4), (.2, .26)], c, 4)]


def amphora(w, h, c):
    """A tall two-handled amphora with a painted band."""
    from svgkit import path
    return [Q(w, h, (.34, .12), (.06, .2), (.3, .4), INK, 5), Q(w, h, (.66, .12), (.94, .2), (.7, .4), INK, 5),
            path([("M", .36 * w, .02 * h), ("L", .64 * w, .02 * h), ("L", .6 * w, .16 * h), ("Q", .96 * w, .36 * h, .6 * w, .86 * h), ("L", .58 * w, .98 * h),
                  ("L", .42 * w, .98 * h), ("L", .4 * w, .86 * h), ("Q", .04 * w, .36 * h, .4 * w, .16 * h), ("Z",)], c, INK, 3),
            L(w, h, [(.22, .42), (.78, .42)], INK, 6), L(w, h, [(.22, .42), (.78, .42)], P["sand"], 3)]


def coins_bag(w, h, c):
    """A small tied cloth purse."""
    return [blob(w, h, [(.12, .96), (.06, .6), (.24, .34), (.76, .34), (.94, .6), (.88, .96)], c),
            poly(w, h, [(.32, .36), (.22, .08), (.5, .2), (.78, .08), (.68, .36)], c), L(w, h, [(.3, .36), (.7, .36)], P["gold"], 4)]


def candle_jar(w, h, c):
    """A short candle in a glass holder (for the ball tables)."""
    return [R(w, h, .14, .3, .72, .68, 8, light(GLASS, .1)), R(w, h, .28, .44, .44, .5, 4, c), L(w, h, [(.5, .44), (.5, .34)], INK, 2),
            E(w, h, .5, .24, .08, .12, P["gold"], 0, None)]


def garland(w, h, c):
    """A swag of paper flags on a string."""
    from svgkit import path
    items = [Q(w, h, (.0, .1), (.5, .5), (1.0, .1), INK, 3)]
    cols = [c, P["gold"], P["teal"], P["rose"], P["sky"]]
    for k in range(5):
        t = (k + .5) / 5
        x, y = t, .1 + .8 * t * (1 - t)
        items.append(path([("M", (x - .07) * w, y * h), ("L", (x + .07) * w, y * h), ("L", x * w, (y + .42) * h), ("Z",)], cols[k], INK, 2))
    return items


def umbrella_closed(w, h, c):
    """A furled umbrella standing on its tip (the ball's cloakroom)."""
    return [Q(w, h, (.5, .14), (.5, .0), (.8, .04), INK, 6), poly(w, h, [(.5, .98), (.26, .3), (.5, .14), (.74, .3)], c),
            L(w, h, [(.5, .16), (.44, .9)], shade(c, .3), 2), R(w, h, .36, .44, .28, .06, 2, shade(c, .2), 2)]


def puddle(w, h, c):
    """Rain water on the boards."""
    return [E(w, h, .5, .5, .48, .4, c, 2, shade(c, .2)), E(w, h, .36, .4, .14, .1, "#ffffff", 0, None)]


def seaweed(w, h, c):
    from svgkit import path
    items = []
    for k in range(4):
        x = .14 + k * .24
        p = [("M", x * w, .98 * h), ("Q", (x - .12) * w, .6 * h, (x + .06) * w, .3 * h), ("Q", (x + .14) * w, .1 * h, (x + .02) * w, .02 * h)]
        items += [path(p, None, INK, 8), path(p, None, c, 5)]
    return items


def folded_chair(w, h, c):
    return [L(w, h, [(.2, .98), (.8, .02)], INK, 9), L(w, h, [(.2, .98), (.8, .02)], c, 5),
            L(w, h, [(.8, .98), (.2, .02)], INK, 9), L(w, h, [(.8, .98), (.2, .02)], c, 5), R(w, h, .18, .3, .64, .12, 3, light(c, .2))]


KINDS = {k: v for k, v in list(globals().items()) if callable(v) and not k.startswith("_") and k not in (
    "mix", "shade", "light", "R", "C", "E", "L", "Q", "poly", "blob", "star5", "circle_px")}
