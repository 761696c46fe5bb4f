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
