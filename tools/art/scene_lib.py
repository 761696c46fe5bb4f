"""Building blocks of the backgrounds: skies, sea, houses, the lighthouse, the pier,
rooms, shelves, windows, lamps, gears, rain and fog. Each returns SVG items."""
import math
import random
from svgkit import P, smooth, path, circle, ellipse, rect, group, mix, shade, light, lingrad, radgrad

INK = P["ink"]
SW = 4

PASTELS = [P["honey"], mix(P["rose"], P["paper"], 0.45), P["sky"], P["sage"], P["sand"], P["blush"],
           mix(P["teal"], P["paper"], 0.45), mix(P["plum"], P["paper"], 0.5)]
ROOFS = [P["rose"], P["wood"], P["night"], P["teal"], shade(P["rose"], .2), P["plum"]]


class Defs:
    """Collects gradient definitions while a picture is built."""

    def __init__(self):
        self.items = []
        self.n = 0

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        self.n += 1
        gid = "g%d" % self.n
        self.items.append(lingrad(gid, stops, x1, y1, x2, y2))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.n += 1
        gid = "r%d" % self.n
        self.items.append(radgrad(gid, stops, cx, cy, r))
        return "url(#%s)" % gid

    def text(self):
        return "".join(self.items)


# ---- outdoors -------------------------------------------------------------------
def sky(D, w, h, top, bottom):
    return [rect(0, 0, w, h, 0, D.lin([(0, top), (1, bottom)]))]


def glow(D, cx, cy, r, col, op=0.6):
    return [circle(cx, cy, r, D.rad([(0, col, op), (0.5, col, op * 0.4), (1, col, 0)]))]


def sun(D, cx, cy, r, col=None):
    col = col or P["gold"]
    return glow(D, cx, cy, r * 3.2, light(col, .2), 0.55) + [circle(cx, cy, r, light(col, .25))]


def moon(D, cx, cy, r):
    return glow(D, cx, cy, r * 3, "#dfe8f5", 0.35) + [circle(cx, cy, r, "#f4f1e6"), circle(cx - r * 0.3, cy - r * 0.1, r * 0.18, "#e2ddcc"),
                                                    circle(cx + r * 0.25, cy + r * 0.3, r * 0.12, "#e2ddcc")]


def cloud(cx, cy, s, col, op=0.9):
    blobs = [(-60, 10, 40), (-20, -14, 52), (30, -6, 46), (70, 12, 34), (0, 16, 44)]
    return [group([circle(cx + x * s, cy + y * s, r * s, col) for (x, y, r) in blobs] +
                  [rect(cx - 90 * s, cy + 10 * s, 180 * s, 34 * s, 17 * s, col)], op=op)]


def stars_sky(rng, w, h, n=60):
    return [circle(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(1.2, 3.2), "#fff8e0", op=rng.uniform(0.4, 0.9)) for _ in range(n)]


def sea(D, w, y0, y1, top, bottom, rng, waves=40, wave_col=None):
    items = [rect(0, y0, w, y1 - y0, 0, D.lin([(0, top), (1, bottom)]))]
    wave_col = wave_col or light(top, .35)
    for _ in range(waves):
        x = rng.uniform(0, w)
        y = rng.uniform(y0 + 10, y1 - 10)
        l = rng.uniform(30, 90) * (0.5 + (y - y0) / max(1, (y1 - y0)))
        items.append(path([("M", x, y), ("Q", x + l / 2, y - 6, x + l, y)], None, wave_col, 3, 0.7))
    return items


def gulls(rng, x0, x1, y0, y1, n, col=None):
    col = col or P["ink"]
    items = []
    for _ in range(n):
        x, y, s = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(0.6, 1.3)
        items.append(path([("M", x - 16 * s, y), ("Q", x - 8 * s, y - 10 * s, x, y), ("Q", x + 8 * s, y - 10 * s, x + 16 * s, y)], None, col, 3))
    return items


def house(x, base, w, h, col, roof, rng, night=False, lit=0.3, tilt=0):
    items = []
    rh = h * rng.uniform(0.28, 0.4)
    items.append(rect(x, base - h, w, h, 4, col, INK, SW))
    if rng.random() < 0.5:
        items.append(path([("M", x - 10, base - h + 2), ("L", x + w / 2, base - h - rh), ("L", x + w + 10, base - h + 2), ("Z",)], roof, INK, SW))
    else:
        items.append(path([("M", x - 8, base - h + 2), ("L", x + 8, base - h - rh * 0.8), ("L", x + w - 8, base - h - rh * 0.8),
                           ("L", x + w + 8, base - h + 2), ("Z",)], roof, INK, SW))
    if rng.random() < 0.6:
        cx = x + w * rng.uniform(0.2, 0.7)
        items.append(rect(cx, base - h - rh * 0.9, 18, rh * 0.6, 2, shade(col, .25), INK, 3))
    rows = max(1, int(h / 90))
    cols = max(1, int(w / 60))
    for r in range(rows):
        for c in range(cols):
            wx = x + (c + 0.5) * w / cols - 14
            wy = base - h + 26 + r * 80
            if wy + 40 > base - 70 and r > 0:
                continue
            glowing = night and rng.random() < lit
            wc = P["gold"] if glowing else (mix(P["night"], P["sky"], 0.3) if night else light(P["sky"], .3))
            items.append(rect(wx, wy, 28, 36, 4, wc, INK, 3))
            items.append(path([("M", wx + 14, wy), ("L", wx + 14, wy + 36)], None, INK, 2))
    dx = x + w * rng.uniform(0.25, 0.6)
    items.append(rect(dx, base - 64, 34, 64, 10, shade(roof, .1), INK, 3))
    if tilt:
        return [group(items, transform="rotate(%.1f %.1f %.1f)" % (tilt, x + w / 2, base))]
    return items


def houses_row(rng, x0, x1, base, hmin=160, hmax=300, night=False, lit=0.3, scale=1.0):
    items = []
    x = x0
    while x < x1:
        w = rng.uniform(110, 180) * scale
        h = rng.uniform(hmin, hmax) * scale
        items += house(x, base, w, h, rng.choice(PASTELS), rng.choice(ROOFS), rng, night, lit, rng.uniform(-2.5, 2.5))
        x += w + rng.uniform(-6, 10)
    return items


def lighthouse(x, base, h, beam=None, D=None, lit=True):
    w0, w1 = h * 0.16, h * 0.11
    items = [path([("M", x - w0, base), ("L", x - w1, base - h), ("L", x + w1, base - h), ("L", x + w0, base), ("Z",)], P["white"], INK, SW)]
    for k in range(3):
        y0 = base - h * (0.2 + 0.27 * k)
        y1 = y0 - h * 0.12
        f0 = w0 + (w1 - w0) * (base - y0) / h
        f1 = w0 + (w1 - w0) * (base - y1) / h
        items.append(path([("M", x - f0, y0), ("L", x - f1, y1), ("L", x + f1, y1), ("L", x + f0, y0), ("Z",)], P["rose"]))
    items.append(path([("M", x - w0, base), ("L", x - w1, base - h), ("L", x + w1, base - h), ("L", x + w0, base), ("Z",)], None, INK, SW))
    items.append(rect(x - w1 - 10, base - h - 8, 2 * w1 + 20, 12, 3, P["night"], INK, 3))
    items.append(rect(x - w1 * 0.8, base - h - h * 0.13, w1 * 1.6, h * 0.12, 4, P["gold"] if lit else P["sky"], INK, 3))
    items.append(path([("M", x - w1 - 4, base - h - h * 0.13), ("L", x, base - h - h * 0.23), ("L", x + w1 + 4, base - h - h * 0.13), ("Z",)], P["rose"], INK, 3))
    if beam and D:
        cy = base - h - h * 0.07
        ang, col, ln = beam
        dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        nx, ny = -dy, dx
        pts = [(x, cy), (x + dx * ln + nx * ln * 0.12, cy + dy * ln + ny * ln * 0.12), (x + dx * ln - nx * ln * 0.12, cy + dy * ln - ny * ln * 0.12)]
        items.insert(0, path([("M",) + pts[0], ("L",) + pts[1], ("L",) + pts[2], ("Z",)], col, op=0.35))
        items += glow(D, x, cy, h * 0.18, col, 0.7)
    return items


def headland(x0, x1, base, top, col):
    return [path(smooth([(x0, base + 40), (x0 + (x1 - x0) * 0.2, top + 40), (x0 + (x1 - x0) * 0.5, top), (x1 + 60, top + 10), (x1 + 80, base + 40)]), col, INK, SW)]


def planks(D, w, y0, y1, col, rng, vertical=False):
    items = [rect(0, y0, w, y1 - y0, 0, D.lin([(0, light(col, .1)), (1, shade(col, .15))]))]
    y = y0
    k = 0
    while y < y1:
        hgt = 26 + k * 5
        items.append(path([("M", 0, y), ("L", w, y)], None, shade(col, .35), 3))
        for _ in range(int(w / 240)):
            x = rng.uniform(0, w)
            items.append(path([("M", x, y), ("L", x, y + hgt)], None, shade(col, .35), 3))
            if rng.random() < 0.3:
                items.append(circle(x + rng.uniform(-60, 60), y + hgt / 2, 3, shade(col, .4)))
        y += hgt
        k += 1
    return items


def boat(x, y, s, col, sail=None):
    sail = sail or P["paper"]
    items = [path([("M", x - 120 * s, y - 40 * s), ("L", x + 130 * s, y - 40 * s), ("Q", x + 110 * s, y + 20 * s, x + 70 * s, y + 26 * s),
                   ("L", x - 80 * s, y + 26 * s), ("Q", x - 112 * s, y + 10 * s, x - 120 * s, y - 40 * s), ("Z",)], col, INK, SW),
             path([("M", x - 116 * s, y - 26 * s), ("L", x + 126 * s, y - 26 * s)], None, P["white"], 6 * s),
             path([("M", x, y - 40 * s), ("L", x, y - 260 * s)], None, INK, 8 * s),
             path([("M", x, y - 250 * s), ("L", x + 6 * s, y - 250 * s), ("L", x + 16 * s, y - 80 * s), ("L", x, y - 80 * s), ("Z",)], sail, INK, 3),
             path([("M", x, y - 80 * s), ("L", x + 100 * s, y - 70 * s)], None, INK, 6 * s),
             rect(x - 60 * s, y - 80 * s, 50 * s, 40 * s, 4, shade(col, .1), INK, 3)]
    return items


def crate(x, y, s=1.0, col=None):
    col = col or P["wood"]
    w = 90 * s
    return [rect(x, y - w, w, w, 4, col, INK, SW), path([("M", x, y - w), ("L", x + w, y), ("M", x + w, y - w), ("L", x, y)], None, shade(col, .3), 4),
            rect(x, y - w, w, w, 4, None, INK, SW)]


def barrel(x, y, s=1.0, col=None):
    col = col or shade(P["wood"], .1)
    w, h = 70 * s, 100 * s
    return [path([("M", x, y), ("Q", x - 10 * s, y - h / 2, x, y - h), ("L", x + w, y - h), ("Q", x + w + 10 * s, y - h / 2, x + w, y), ("Z",)], col, INK, SW),
            path([("M", x - 4 * s, y - h * 0.25), ("L", x + w + 4 * s, y - h * 0.25), ("M", x - 4 * s, y - h * 0.75), ("L", x + w + 4 * s, y - h * 0.75)], None, P["stone"], 6 * s)]


def post(x, y, h, col=None):
    col = col or P["wood"]
    return [rect(x - 14, y - h, 28, h, 6, col, INK, SW), ellipse(x, y - h, 14, 5, light(col, .2), INK, 3)]


def net(x0, x1, y, sag):
    items = [path([("M", x0, y), ("Q", (x0 + x1) / 2, y + sag * 2, x1, y)], None, shade(P["sand"], .2), 5)]
    for k in range(1, 8):
        t = k / 8.0
        xx = x0 + (x1 - x0) * t
        yy = y + sag * 4 * t * (1 - t)
        items.append(path([("M", xx, yy), ("L", xx + 6, yy + 40)], None, shade(P["sand"], .25), 2))
    items.append(path([("M", x0 + 10, y + 30), ("Q", (x0 + x1) / 2, y + sag * 2 + 30, x1 - 10, y + 30)], None, shade(P["sand"], .25), 2))
    return items


def bunting(x0, x1, y, sag, rng, size=30):
    items = [path([("M", x0, y), ("Q", (x0 + x1) / 2, y + sag * 2, x1, y)], None, INK, 3)]
    n = int((x1 - x0) / (size * 1.6))
    cols = [P["rose"], P["gold"], P["teal"], P["sky"], P["honey"], P["sage"]]
    for k in range(n):
        t = (k + 0.5) / n
        xx = x0 + (x1 - x0) * t
        yy = y + sag * 4 * t * (1 - t)
        items.append(path([("M", xx - size / 2, yy), ("L", xx + size / 2, yy), ("L", xx, yy + size * 1.2), ("Z",)], cols[k % len(cols)], INK, 2))
    return items


def paper_lantern(D, x, y, s, col, lit=True):
    items = []
    if lit:
        items += glow(D, x, y, 70 * s, P["gold"], 0.45)
    items += [path([("M", x, y - 60 * s), ("L", x, y - 40 * s)], None, INK, 2),
              ellipse(x, y, 30 * s, 40 * s, col, INK, 3), path([("M", x - 28 * s, y), ("L", x + 28 * s, y)], None, shade(col, .2), 2),
              rect(x - 14 * s, y - 44 * s, 28 * s, 8 * s, 2, P["night"]), rect(x - 14 * s, y + 36 * s, 28 * s, 8 * s, 2, P["night"])]
    return items


def fairy_lights(D, x0, x1, y, sag, n, col=None):
    col = col or P["gold"]
    items = [path([("M", x0, y), ("Q", (x0 + x1) / 2, y + sag * 2, x1, y)], None, INK, 2, 0.6)]
    for k in range(n):
        t = (k + 0.5) / n
        xx = x0 + (x1 - x0) * t
        yy = y + sag * 4 * t * (1 - t) + 6
        items += glow(D, xx, yy, 16, col, 0.6) + [circle(xx, yy, 4, light(col, .5))]
    return items


def person(x, base, s, coat, head="#e3b08a", hat=None, umbrella=None, arm_up=False, torch=None, D=None):
    """A simple standing townsperson seen from behind or the front (no face)."""
    items = [path([("M", x - 34 * s, base), ("Q", x - 40 * s, base - 100 * s, x - 24 * s, base - 150 * s), ("L", x + 24 * s, base - 150 * s),
                   ("Q", x + 40 * s, base - 100 * s, x + 34 * s, base), ("Z",)], coat, INK, SW),
             circle(x, base - 176 * s, 26 * s, head, INK, SW)]
    if hat:
        items += [ellipse(x, base - 196 * s, 36 * s, 8 * s, hat, INK, 3), rect(x - 22 * s, base - 230 * s, 44 * s, 34 * s, 6, hat, INK, 3)]
    if umbrella:
        items += [path([("M", x + 20 * s, base - 100 * s), ("L", x + 20 * s, base - 250 * s)], None, INK, 4),
                  path([("M", x - 60 * s, base - 240 * s), ("Q", x + 20 * s, base - 330 * s, x + 100 * s, base - 240 * s), ("Z",)], umbrella, INK, SW)]
    if torch:
        items += [path([("M", x + 30 * s, base - 110 * s), ("L", x + 50 * s, base - 220 * s)], None, P["wood"], 8 * s)]
        if D:
            items += glow(D, x + 50 * s, base - 232 * s, 60 * s, P["orange"], 0.6)
        items += [path(smooth([(x + 50 * s, base - 268 * s), (x + 64 * s, base - 236 * s), (x + 50 * s, base - 220 * s), (x + 36 * s, base - 236 * s)]),
                       P["gold"], P["orange"], 3)]
    return items


def crowd(rng, x0, x1, base, n, s=1.0, umbrellas=False, torches=False, D=None, night=False):
    items = []
    coats = [P["night"], P["plum"], P["teal"], P["wood"], P["rose"], P["stone"], P["blue"]]
    heads = ["#f1d3bd", "#e3b08a", "#c48b62", "#8d5a3b"]
    for k in range(n):
        x = x0 + (x1 - x0) * (k + rng.uniform(0.1, 0.9)) / n
        ss = s * rng.uniform(0.85, 1.1)
        items += person(x, base + rng.uniform(-10, 10), ss, shade(rng.choice(coats), .35 if night else 0), rng.choice(heads),
                        hat=rng.choice([None, None, P["night"], P["wood"]]),
                        umbrella=(rng.choice([P["rose"], P["teal"], P["gold"], P["night"]]) if umbrellas and rng.random() < 0.5 else None),
                        torch=(torches and rng.random() < 0.6), D=D)
    return items


def rain(rng, w, h, n=300, col="#c8d8ea", op=0.45):
    items = []
    for _ in range(n):
        x, y = rng.uniform(-100, w), rng.uniform(-50, h)
        l = rng.uniform(30, 70)
        items.append(path([("M", x, y), ("L", x + l * 0.35, y + l)], None, col, 2.5))
    return [group(items, op=op)]


def lightning(x, y, s, col="#fff6c8"):
    pts = [(x, y), (x - 30 * s, y + 120 * s), (x + 10 * s, y + 130 * s), (x - 40 * s, y + 280 * s), (x + 40 * s, y + 110 * s), (x, y + 100 * s), (x + 30 * s, y)]
    return [path([("M",) + pts[0]] + [("L",) + p for p in pts[1:]] + [("Z",)], col, P["gold"], 3)]


def fog(D, w, h, y0, op=0.7):
    return [rect(0, y0, w, h - y0, 0, D.lin([(0, "#eef0f2", 0.0), (0.4, "#eef0f2", op), (1, "#eef0f2", op * 0.8)]))]


def tint(w, h, col, op):
    return [rect(0, 0, w, h, 0, col, op=op)]


# ---- indoors -------------------------------------------------------------------
def wall(D, w, h, col, floor_y, wains=True):
    items = [rect(0, 0, w, floor_y, 0, D.lin([(0, shade(col, .12)), (1, col)]))]
    if wains:
        items += [rect(0, floor_y - 180, w, 180, 0, shade(col, .22)), path([("M", 0, floor_y - 180), ("L", w, floor_y - 180)], None, INK, 4)]
        for x in range(40, w, 160):
            items.append(rect(x, floor_y - 150, 120, 120, 6, None, shade(col, .35), 3))
    return items


def floor(D, w, h, y0, col, rng):
    return planks(D, w, y0, h, col, rng)


def window(D, x, y, w, h, view, arched=True, panes=True, frame=None):
    frame = frame or P["wood"]
    items = []
    if arched:
        shape = [("M", x, y + h), ("L", x, y + w / 2), ("A", w / 2, w / 2, 0, 0, 1, x + w, y + w / 2), ("L", x + w, y + h), ("Z",)]
    else:
        shape = [("M", x, y), ("L", x + w, y), ("L", x + w, y + h), ("L", x, y + h), ("Z",)]
    items.append(path(shape, view))
    if panes:
        items.append(path([("M", x + w / 2, y), ("L", x + w / 2, y + h), ("M", x, y + h * 0.55), ("L", x + w, y + h * 0.55)], None, frame, 8))
    items.append(path(shape, None, frame, 14))
    items.append(path(shape, None, INK, 4))
    items.append(rect(x - 16, y + h, w + 32, 18, 4, light(frame, .1), INK, 3))
    return items


def round_window(D, cx, cy, r, view, frame=None):
    frame = frame or P["wood"]
    return [circle(cx, cy, r, view), path([("M", cx - r, cy), ("L", cx + r, cy), ("M", cx, cy - r), ("L", cx, cy + r)], None, frame, 8),
            circle(cx, cy, r, None, frame, 16), circle(cx, cy, r + 8, None, INK, 4)]


BOOK_COLS = [P["rose"], P["teal"], P["honey"], P["plum"], P["blue"], P["leaf"], P["wood"], P["night"], P["orange"], P["sage"]]


def bookshelf(x, y, w, h, rng, wood=None, shelves=5, gaps=0.1, dark=0.0):
    wood = wood or P["wood"]
    items = [rect(x, y, w, h, 4, shade(wood, .35), INK, SW)]
    sh = h / shelves
    for s in range(shelves):
        yy = y + s * sh
        bx = x + 12
        while bx < x + w - 24:
            bw = rng.uniform(14, 30)
            bh = sh * rng.uniform(0.6, 0.88)
            if rng.random() < gaps:
                bx += bw * 1.5
                continue
            col = shade(rng.choice(BOOK_COLS), dark)
            if rng.random() < 0.08 and bx + bh < x + w - 20:
                items.append(rect(bx, yy + sh - 14 - bw, bh, bw, 2, col, INK, 2))
                bx += bh + 4
                continue
            items.append(rect(bx, yy + sh - 12 - bh, bw, bh, 2, col, INK, 2))
            items.append(path([("M", bx + 3, yy + sh - 12 - bh * 0.8), ("L", bx + bw - 3, yy + sh - 12 - bh * 0.8)], None, P["gold"], 2, 0.6))
            bx += bw + 1
        items.append(rect(x, yy + sh - 12, w, 14, 2, wood, INK, 3))
    items.append(rect(x, y, w, h, 4, None, INK, SW))
    items.append(rect(x - 8, y - 16, w + 16, 20, 4, wood, INK, SW))
    return items


def ladder(x, y0, y1, tilt=8):
    items = [path([("M", x, y1), ("L", x + tilt * 4, y0)], None, P["wood"], 12), path([("M", x + 70, y1), ("L", x + 70 + tilt * 4, y0)], None, P["wood"], 12)]
    n = int((y1 - y0) / 60)
    for k in range(1, n):
        t = k / n
        yy = y1 - (y1 - y0) * t
        xo = tilt * 4 * t
        items.append(path([("M", x + xo, yy), ("L", x + 70 + xo, yy)], None, shade(P["wood"], .2), 8))
    items.append(circle(x, y1, 10, P["night"]))
    items.append(circle(x + 70, y1, 10, P["night"]))
    return items


def table(x, y, w, h=140, col=None, legs=True, cloth=None):
    col = col or P["wood"]
    items = []
    if legs:
        for lx in (x + 20, x + w - 44):
            items.append(rect(lx, y, 24, h, 4, shade(col, .2), INK, 3))
    items.append(rect(x - 10, y - 22, w + 20, 30, 6, col, INK, SW))
    if cloth:
        items.append(path([("M", x - 10, y - 20), ("L", x + w + 10, y - 20), ("L", x + w, y + 40), ("L", x, y + 40), ("Z",)], cloth, INK, 3))
    return items


def banker_lamp(D, x, y, s=1.0, lit=True):
    items = []
    if lit:
        items += glow(D, x, y - 20 * s, 220 * s, P["gold"], 0.45)
    items += [rect(x - 40 * s, y - 8 * s, 80 * s, 12 * s, 4, P["gold"], INK, 3), path([("M", x, y - 8 * s), ("L", x, y - 60 * s)], None, P["gold"], 6 * s),
              path([("M", x - 60 * s, y - 50 * s), ("Q", x, y - 110 * s, x + 60 * s, y - 50 * s), ("Z",)], P["leaf"], INK, 3)]
    return items


def frame_picture(x, y, w, h, inner, col=None):
    col = col or P["gold"]
    return [rect(x - 14, y - 14, w + 28, h + 28, 4, col, INK, SW), rect(x, y, w, h, 2, inner, INK, 3)]


def sea_chart(x, y, w, h):
    items = frame_picture(x, y, w, h, P["sand"], P["wood"])
    items += [path(smooth([(x + w * 0.1, y + h * 0.2), (x + w * 0.4, y + h * 0.3), (x + w * 0.5, y + h * 0.7), (x + w * 0.2, y + h * 0.85)]), P["sage"], INK, 2),
              circle(x + w * 0.75, y + h * 0.35, min(w, h) * 0.18, None, INK, 2),
              path([("M", x + w * 0.75, y + h * 0.1), ("L", x + w * 0.75, y + h * 0.6), ("M", x + w * 0.55, y + h * 0.35), ("L", x + w * 0.95, y + h * 0.35)], None, INK, 2)]
    return items


def portrait_frame(x, y, w, h, rng):
    items = frame_picture(x, y, w, h, mix(P["night"], P["teal"], 0.3))
    items += [ellipse(x + w / 2, y + h * 0.4, w * 0.18, h * 0.16, rng.choice(["#f1d3bd", "#e3b08a"]), INK, 2),
              path([("M", x + w * 0.2, y + h), ("Q", x + w / 2, y + h * 0.45, x + w * 0.8, y + h), ("Z",)], rng.choice([P["plum"], P["night"], P["rose"]]), INK, 2)]
    return items


def display_case(x, y, w, h, stand_h=120, col=None):
    col = col or P["wood"]
    items = [rect(x - 14, y + h, w + 28, stand_h, 6, col, INK, SW), rect(x - 24, y + h, w + 48, 18, 4, light(col, .1), INK, 3),
             rect(x, y, w, h, 6, "#d7ecf0", INK, SW, op=None).replace('fill="#d7ecf0"', 'fill="#d7ecf0" fill-opacity="0.35"'),
             path([("M", x + 14, y + 16), ("L", x + 40, y + 16), ("L", x + 14, y + 70), ("Z",)], "#ffffff", op=0.5),
             rect(x - 6, y - 14, w + 12, 16, 4, col, INK, 3)]
    return items


def pedestal(x, y, w, h, col=None):
    col = col or P["stone"]
    return [rect(x, y, w, h, 4, col, INK, SW), rect(x - 16, y, w + 32, 20, 4, light(col, .15), INK, 3),
            rect(x - 16, y + h - 20, w + 32, 20, 4, shade(col, .1), INK, 3)]


def rope_barrier(x0, x1, y):
    items = []
    for x in (x0, x1):
        items += [rect(x - 8, y - 120, 16, 120, 6, P["gold"], INK, 3), circle(x, y - 124, 12, P["gold"], INK, 3), ellipse(x, y, 30, 8, P["gold"], INK, 3)]
    items.append(path([("M", x0, y - 110), ("Q", (x0 + x1) / 2, y - 50, x1, y - 110)], None, shade(P["rose"], .2), 14))
    return items


def cog(cx, cy, r, teeth, col, hole=True, rot=0):
    pts = []
    for k in range(teeth * 2):
        a0 = math.radians(rot) + k * math.pi / teeth
        rr = r if k % 2 == 0 else r * 0.84
        a1 = a0 + math.pi / teeth
        pts += [(cx + rr * math.cos(a0 + 0.08), cy + rr * math.sin(a0 + 0.08)), (cx + rr * math.cos(a1 - 0.08), cy + rr * math.sin(a1 - 0.08))]
    items = [path([("M",) + pts[0]] + [("L",) + p for p in pts[1:]] + [("Z",)], col, INK, SW),
             circle(cx, cy, r * 0.62, None, shade(col, .3), 6)]
    for k in range(5):
        a = math.radians(rot) + k * 2 * math.pi / 5
        items.append(path([("M", cx, cy), ("L", cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a))], None, shade(col, .3), 10))
    if hole:
        items.append(circle(cx, cy, r * 0.14, P["night"], INK, 3))
    return items


def beams(w, h, col=None):
    col = col or shade(P["wood"], .2)
    items = []
    for x in (0, w * 0.3, w * 0.7, w - 60):
        items.append(rect(x, 0, 60, h, 0, col, INK, SW))
    items.append(rect(0, 80, w, 50, 0, col, INK, SW))
    items.append(path([("M", 60, 130), ("L", w * 0.3, 420)], None, col, 40))
    items.append(path([("M", w - 60, 130), ("L", w * 0.7 + 60, 420)], None, col, 40))
    return items


def church_bell(x, y, s):
    return [path([("M", x, y - 30 * s), ("L", x, y)], None, INK, 8),
            path([("M", x - 90 * s, y + 170 * s), ("Q", x - 70 * s, y + 30 * s, x - 40 * s, y + 10 * s), ("Q", x, y - 10 * s, x + 40 * s, y + 10 * s),
                  ("Q", x + 70 * s, y + 30 * s, x + 90 * s, y + 170 * s), ("Z",)], mix(P["honey"], P["wood"], 0.5), INK, SW),
            rect(x - 96 * s, y + 160 * s, 192 * s, 20 * s, 8, shade(P["honey"], .3), INK, 3), circle(x, y + 186 * s, 16 * s, INK),
            path([("M", x - 50 * s, y + 60 * s), ("Q", x - 56 * s, y + 110 * s, x - 66 * s, y + 150 * s)], None, light(P["honey"], .3), 6, 0.7)]


STAINED_GLASS = [P["gold"], P["teal"], shade(P["rose"], .15), P["honey"], mix(P["teal"], P["sky"], 0.4), P["orange"]]


def _pane_hole(cx, cy, r0, r1, a0, a1, rng):
    """A jagged hole inside one pane, and the cracks running from it: the pane's outline pulled
    towards its middle, alternately deep and shallow, so teeth of glass stay in the leading."""
    am, rm = (a0 + a1) / 2, (r0 + r1) / 2
    mx, my = cx + rm * math.cos(am), cy + rm * math.sin(am)
    rim = [(r1, a0 + (a1 - a0) * t / 8) for t in range(9)] + [(r0 + (r1 - r0) * t / 4, a1) for t in (3, 2, 1)]
    rim += [(r0, a1 - (a1 - a0) * t / 8) for t in range(9)] + [(r0 + (r1 - r0) * t / 4, a0) for t in (1, 2, 3)]
    pts, cracks = [], []
    for j, (rr, a) in enumerate(rim):
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        k = rng.uniform(0.3, 0.6) if j % 2 else rng.uniform(0.72, 0.92)
        pts.append((mx + (x - mx) * k, my + (y - my) * k))
        if j % 5 == 0:
            cracks.append([("M",) + pts[-1], ("L", mx + (x - mx) * 0.97, my + (y - my) * 0.97)])
    return [("M",) + pts[0]] + [("L",) + q for q in pts[1:]] + [("Z",)], cracks


def clock_hands(cx, cy, r, hour, minute, behind=False):
    """Iron hands showing hour:minute (a short broad hour hand with a round tip, a long thin
    minute hand); seen from behind they turn the other way."""
    items = []
    for turn, length, width, knob in (((hour % 12 + minute / 60.0) * 30, r * 0.5, r * 0.06, True), (minute * 6, r * 0.86, r * 0.032, False)):
        a = math.radians(-90 - turn if behind else -90 + turn)
        ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
        tail = r * 0.08
        pts = [(cx - ux * tail + nx * width * 0.6, cy - uy * tail + ny * width * 0.6), (cx + ux * length * 0.75 + nx * width, cy + uy * length * 0.75 + ny * width),
               (cx + ux * length, cy + uy * length), (cx + ux * length * 0.75 - nx * width, cy + uy * length * 0.75 - ny * width),
               (cx - ux * tail - nx * width * 0.6, cy - uy * tail - ny * width * 0.6)]
        items.append(path([("M",) + pts[0]] + [("L",) + q for q in pts[1:]] + [("Z",)], "#2b2f3a", INK, 4))
        if knob:
            items.append(circle(cx + ux * length * 0.72, cy + uy * length * 0.72, width * 1.5, "#2b2f3a", INK, 4))
    items += [circle(cx, cy, r * 0.06, P["gold"], INK, 4), circle(cx, cy, r * 0.02, INK)]
    return items


def glass_pieces(rng, x0, x1, y0, y1, n, cols=None):
    """Broken stained glass lying on a floor: jagged pieces, each with a glint."""
    cols = cols or STAINED_GLASS
    items = []
    for _ in range(n):
        x, y, s = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(16, 46)
        k = rng.randint(3, 4)
        a = rng.uniform(0, 2 * math.pi)
        pts = [(x + s * rng.uniform(0.5, 1.0) * math.cos(a + j * 2 * math.pi / k), y + s * 0.5 * rng.uniform(0.5, 1.0) * math.sin(a + j * 2 * math.pi / k))
               for j in range(k)]
        items.append(path([("M",) + pts[0]] + [("L",) + q for q in pts[1:]] + [("Z",)], light(rng.choice(cols), 0.1), INK, 3))
        items.append(path([("M",) + pts[0], ("L",) + pts[1]], None, "#ffffff", 2.5, 0.75))
    return items


def stained_clock(D, cx, cy, r, lit=1.0, roman=True, text=None, behind=False, broken=(), hands=None, rng=None):
    """The round stained-glass clock face. broken lists (ring, segment) panes with a hole smashed
    in them (ring 0 inside, 1 outside; segment 0 at twelve, clockwise); hands is (hour, minute)."""
    cols = STAINED_GLASS
    items = glow(D, cx, cy, r * 1.35, P["gold"], 0.45 * lit)
    items.append(circle(cx, cy, r + 26, P["night"], INK, SW))
    n = 12
    holes = []
    for k in range(n):
        a0 = math.radians(-90 + k * 360 / n)
        a1 = math.radians(-90 + (k + 1) * 360 / n)
        for ring, (r0, r1) in enumerate([(r * 0.38, r * 0.7), (r * 0.7, r)]):
            col = cols[(k + ring * 3) % len(cols)]
            p = [("M", cx + r0 * math.cos(a0), cy + r0 * math.sin(a0)), ("L", cx + r1 * math.cos(a0), cy + r1 * math.sin(a0)),
                 ("A", r1, r1, 0, 0, 1, cx + r1 * math.cos(a1), cy + r1 * math.sin(a1)),
                 ("L", cx + r0 * math.cos(a1), cy + r0 * math.sin(a1)), ("A", r0, r0, 0, 0, 0, cx + r0 * math.cos(a0), cy + r0 * math.sin(a0)), ("Z",)]
            items.append(path(p, light(col, 0.15 * lit), P["night"], 7))
            if (ring, k) in broken:
                holes.append(_pane_hole(cx, cy, r0 + 6, r1 - 6, a0 + 0.04, a1 - 0.04, rng))
    # through the holes: the dark night outside, edged by the glass still in the lead
    for hole, cracks in holes:
        items.append(path(hole, "#141b2e", "#f4f8ff", 3))
        items += [path(c, None, "#f4f8ff", 2.5, 0.8) for c in cracks]
    items.append(circle(cx, cy, r * 0.38, light(P["sky"], .25), P["night"], 8))
    # the wave and the star in the middle
    items.append(path([("M", cx - r * 0.3, cy + r * 0.08), ("Q", cx - r * 0.15, cy - r * 0.08, cx, cy + r * 0.08), ("Q", cx + r * 0.15, cy + r * 0.24, cx + r * 0.3, cy + r * 0.08)],
                      None, P["teal"], 14))
    st = []
    for k in range(10):
        rr = r * 0.16 if k % 2 == 0 else r * 0.07
        a = -math.pi / 2 + k * math.pi / 5
        st.append((cx + rr * math.cos(a), cy - r * 0.12 + rr * math.sin(a)))
    items.append(path([("M",) + st[0]] + [("L",) + p for p in st[1:]] + [("Z",)], P["gold"], P["night"], 5))
    if roman and text:
        nums = ["XII", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"]
        for k, s in enumerate(nums):
            # a numeral between two smashed panes fell out with the glass
            edge = (-k) % n if behind else k
            if (1, (edge - 1) % n) in broken and (1, edge) in broken:
                continue
            # seen from inside the tower the numerals run backwards and read mirrored
            a = math.radians(-90 - k * 30 if behind else -90 + k * 30)
            x, y = cx + r * 0.85 * math.cos(a), cy + r * 0.85 * math.sin(a) + 16
            flip = 'transform="translate(%.1f 0) scale(-1 1)"' % (2 * x) if behind else ""
            items.append(text(x, y, s, int(r * 0.11), P["night"], extra=flip))
    if hands:
        items += clock_hands(cx, cy, r, hands[0], hands[1], behind)
    items.append(circle(cx, cy, r + 26, None, INK, SW))
    return items


def stone_wall(w, h, y0, col, rng, bw=140, bh=70):
    items = [rect(0, y0, w, h - y0, 0, col)]
    y = y0
    row = 0
    while y < h:
        x = -(bw / 2 if row % 2 else 0)
        while x < w:
            ww = bw * rng.uniform(0.8, 1.2)
            items.append(rect(x + 3, y + 3, ww - 6, bh - 6, 10, mix(col, rng.choice([P["stone"], P["sand"], P["ink"]]), rng.uniform(0.05, 0.18)), shade(col, .35), 3))
            x += ww
        y += bh
        row += 1
    return items


def oven(D, x, y, w, h):
    items = [rect(x, y, w, h, 20, "#2d2a2e", INK, SW), rect(x + 30, y + 60, w - 60, h * 0.45, 14, "#1a1719", INK, 3)]
    items += glow(D, x + w / 2, y + 60 + h * 0.22, w * 0.6, P["orange"], 0.6)
    items += [rect(x + 46, y + 76, w - 92, h * 0.45 - 32, 10, P["orange"]), rect(x + 46, y + 76, w - 92, 24, 8, P["gold"], op=0.8),
              rect(x + 20, y + 20, w - 40, 20, 6, "#3b373b"), rect(x + w * 0.35, y - 240, w * 0.3, 240, 4, "#2d2a2e", INK, SW),
              circle(x + 60, y + h - 60, 14, P["gold"], INK, 3), circle(x + w - 60, y + h - 60, 14, P["gold"], INK, 3)]
    return items


def jar(x, y, s, col, lid=None):
    return [rect(x, y - 90 * s, 60 * s, 90 * s, 12 * s, col, INK, 3), rect(x - 4 * s, y - 100 * s, 68 * s, 16 * s, 4, lid or P["rose"], INK, 3),
            rect(x + 10 * s, y - 60 * s, 40 * s, 26 * s, 4, P["paper"], INK, 2)]


def shelf(x, y, w, col=None):
    col = col or P["wood"]
    return [rect(x, y, w, 18, 3, col, INK, 3), path([("M", x + 20, y + 18), ("L", x + 40, y + 60), ("M", x + w - 20, y + 18), ("L", x + w - 40, y + 60)], None, shade(col, .2), 8)]


def pan(x, y, s, col=None):
    col = col or mix(P["orange"], P["wood"], 0.4)
    return [path([("M", x, y), ("L", x, y + 30 * s)], None, INK, 3), rect(x - 6 * s, y + 30 * s, 12 * s, 70 * s, 5, shade(col, .25), INK, 3),
            circle(x, y + 150 * s, 54 * s, col, INK, SW), circle(x, y + 150 * s, 40 * s, None, light(col, .2), 4)]


def curtains(x, y, w, h, col):
    items = []
    for side in (0, 1):
        xx = x if side == 0 else x + w * 0.62
        items.append(path([("M", xx, y), ("L", xx + w * 0.38, y), ("Q", xx + w * 0.38 - (w * 0.2 if side == 0 else -w * 0.2), y + h * 0.55, xx + w * 0.38 * (0.3 if side == 0 else 0.7), y + h),
                           ("L", xx, y + h), ("Z",)] if side == 0 else
                          [("M", xx, y), ("L", xx + w * 0.38, y), ("L", xx + w * 0.38, y + h), ("L", xx + w * 0.38 * 0.3, y + h),
                           ("Q", xx + w * 0.2, y + h * 0.55, xx, y), ("Z",)], col, INK, 3))
    for k in range(int(w / 30)):
        items.append(path([("M", x + k * 30, y), ("L", x + k * 30, y + 20)], None, "#ffffff", 6, 0.5))
    items.append(rect(x - 20, y - 10, w + 40, 16, 6, P["wood"], INK, 3))
    return items


def awning_stall(x, base, w, col, rng, goods=True):
    items = [rect(x + 10, base - 230, 14, 230, 3, P["wood"], INK, 3), rect(x + w - 24, base - 230, 14, 230, 3, P["wood"], INK, 3),
             rect(x, base - 110, w, 110, 6, light(P["wood"], .1), INK, SW)]
    n = int(w / 50)
    for k in range(n):
        c = col if k % 2 == 0 else P["white"]
        x0 = x - 20 + k * (w + 40) / n
        x1 = x0 + (w + 40) / n
        items.append(path([("M", x0, base - 300), ("L", x1, base - 300), ("L", x1, base - 240), ("Q", (x0 + x1) / 2, base - 220, x0, base - 240), ("Z",)], c, INK, 3))
    if goods:
        for k in range(int(w / 50)):
            gx = x + 20 + k * 48
            items.append(ellipse(gx + 14, base - 118, 22, 14, rng.choice([P["orange"], P["leaf"], P["rose"], P["gold"]]), INK, 2))
    return items


def fish_crate(x, y):
    items = crate(x, y, 0.9, light(P["wood"], .15))
    for k in range(3):
        items.append(ellipse(x + 22 + k * 20, y - 78, 24, 8, mix(P["sky"], P["stone"], 0.4), INK, 2))
    return items


def spiral_stair(x, base, h):
    items = [rect(x - 16, base - h, 32, h, 6, P["night"], INK, SW)]
    n = 14
    for k in range(n):
        y = base - k * h / n
        side = -1 if k % 2 else 1
        items.append(path([("M", x, y), ("L", x + side * 140, y - 18), ("L", x + side * 140, y - 4), ("L", x, y + 14), ("Z",)], shade(P["stone"], .4), INK, 3))
    items.append(path([("M", x - 150, base - 20) ] + [("L", x + (140 if k % 2 == 0 else -140), base - k * h / n - 60) for k in range(n)], None, INK, 4))
    return items


def rocking_chair(x, base, blanket):
    return [path([("M", x - 90, base), ("Q", x, base + 30, x + 90, base)], None, P["wood"], 12),
            rect(x - 60, base - 120, 16, 120, 4, P["wood"], INK, 3), rect(x + 44, base - 120, 16, 120, 4, P["wood"], INK, 3),
            rect(x - 70, base - 130, 140, 22, 6, P["wood"], INK, 3), rect(x + 30, base - 320, 20, 210, 4, P["wood"], INK, 3),
            rect(x - 50, base - 300, 20, 180, 4, P["wood"], INK, 3), rect(x - 56, base - 310, 112, 26, 8, P["wood"], INK, 3),
            path([("M", x - 40, base - 280), ("L", x + 50, base - 290), ("L", x + 70, base - 110), ("L", x - 60, base - 100), ("Z",)], blanket, INK, 3),
            path([("M", x - 40, base - 240), ("L", x + 56, base - 250), ("M", x - 46, base - 190), ("L", x + 62, base - 200), ("M", x - 52, base - 140), ("L", x + 66, base - 150)],
                 None, light(blanket, .35), 8)]


def stove(D, x, base):
    items = [rect(x, base - 200, 160, 200, 14, "#2d2a2e", INK, SW), rect(x + 30, base - 150, 100, 70, 10, P["orange"], INK, 3),
             rect(x + 60, base - 720, 40, 520, 4, "#2d2a2e", INK, SW), rect(x - 10, base - 214, 180, 20, 6, "#3b373b", INK, 3)]
    items += glow(D, x + 80, base - 115, 160, P["orange"], 0.5)
    return items


def oilskins(x, y):
    items = [rect(x - 10, y - 10, 260, 16, 4, P["wood"], INK, 3)]
    for k, col in enumerate([P["gold"], P["gold"], P["teal"]]):
        cx = x + 30 + k * 80
        items += [circle(cx, y + 4, 6, INK),
                  path([("M", cx - 36, y + 20), ("L", cx + 36, y + 20), ("L", cx + 46, y + 230), ("L", cx - 46, y + 230), ("Z",)], col, INK, SW),
                  path([("M", cx - 20, y + 10), ("Q", cx, y + 60, cx + 20, y + 10)], None, shade(col, .3), 4)]
    return items


def lens(D, cx, cy, r):
    """The beehive lens of the lamp room: glass prism rings in a brass cage, the lamp at its heart."""
    items = glow(D, cx, cy, r * 1.6, P["gold"], 0.45)
    hw, hh = r * 0.62, r * 1.0
    body = [("M", cx - hw * 0.55, cy - hh), ("C", cx - hw * 1.1, cy - hh * 0.5, cx - hw * 1.1, cy + hh * 0.5, cx - hw * 0.55, cy + hh),
            ("L", cx + hw * 0.55, cy + hh), ("C", cx + hw * 1.1, cy + hh * 0.5, cx + hw * 1.1, cy - hh * 0.5, cx + hw * 0.55, cy - hh), ("Z",)]
    items.append(path(body, mix(P["sky"], P["gold"], 0.3), INK, SW))
    for k in range(-6, 7):
        y = cy + k * hh / 7.0
        t = 1 - (k / 7.0) ** 2
        half = hw * (0.55 + 0.42 * t)
        col = light(mix(P["teal"], P["gold"], 0.5 + 0.05 * k), 0.25 + 0.3 * t)
        items.append(path([("M", cx - half, y), ("Q", cx, y + 16, cx + half, y)], None, col, 12))
        items.append(path([("M", cx - half * 0.9, y - 4), ("Q", cx, y + 10, cx + half * 0.9, y - 4)], None, "#ffffff", 3, 0.5))
    items.append(ellipse(cx, cy, hw * 0.55, hh * 0.3, mix(P["gold"], "#ffffff", 0.4), shade(P["gold"], .3), 4))
    items += glow(D, cx, cy, r * 0.5, "#fff7d6", 0.9)
    for k in (-2, -1, 0, 1, 2):
        x = cx + k * hw * 0.42
        items.append(path([("M", x, cy - hh + 6), ("Q", x + k * hw * 0.25, cy, x, cy + hh - 6)], None, shade(P["gold"], .25), 7))
    items.append(path(body, None, INK, SW))
    items += [rect(cx - hw * 0.7, cy - hh - 40, hw * 1.4, 44, 10, shade(P["gold"], .2), INK, SW),
              path([("M", cx - hw * 0.5, cy - hh - 40), ("Q", cx, cy - hh - 120, cx + hw * 0.5, cy - hh - 40), ("Z",)], shade(P["gold"], .1), INK, SW),
              rect(cx - hw * 0.8, cy + hh - 4, hw * 1.6, 40, 8, shade(P["gold"], .25), INK, SW)]
    return items


def spiral_stair_iron(x, base, h, steps=16):
    """An iron spiral staircase: a pole, wedge steps turning around it and a hand rail."""
    back, front, rail = [], [], []
    for k in range(steps):
        a = math.radians(k * 40)
        y = base - 30 - k * (h - 60) / steps
        ex = x + 150 * math.cos(a)
        depth = math.sin(a)
        col = shade(P["night"], 0.15 if depth > 0 else 0.45)
        step = path([("M", x, y), ("L", ex, y - 10 * depth - 6), ("L", ex, y - 10 * depth + 10), ("L", x, y + 14), ("Z",)], col, INK, 3)
        (front if depth > 0 else back).append(step)
        rail.append((ex, y - 10 * depth - 90))
        (front if depth > 0 else back).append(path([("M", ex, y - 10 * depth - 6), ("L", ex, y - 10 * depth - 90)], None, INK, 3))
    items = back + [rect(x - 14, base - h, 28, h, 6, shade(P["night"], .2), INK, SW)] + front
    items.append(path(smooth(rail, closed=False), None, INK, 6))
    return items
