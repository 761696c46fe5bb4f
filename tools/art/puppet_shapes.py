"""Shapes of the puppet body, drawn in 800x1334 design units and written as
600x1000 pictures (every part of a puppet is drawn on the same canvas, so the
parts stack at one position).

Head centre (400, 330), chin at y 482, shoulders at y 600, hips at y 1060;
the canvas ends above the knees. "Left" means the viewer's left."""
import math
from svgkit import P, smooth, mirror, path, ellipse, circle, mix, shade, light, d

W, H = 800, 1334
INK = P["ink"]
SW = 5  # outline width


def offset_outline(centre, widths, cap_end=True):
    """Closed outline around a centre polyline with a width at each point."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        if i == 0:
            dx, dy = centre[1][0] - x, centre[1][1] - y
        elif i == n - 1:
            dx, dy = x - centre[i - 1][0], y - centre[i - 1][1]
        else:
            dx, dy = centre[i + 1][0] - centre[i - 1][0], centre[i + 1][1] - centre[i - 1][1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = widths[i] / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    pts = left + right[::-1]
    return smooth(pts, closed=True)


# ---- arms -----------------------------------------------------------------
ARM_C = [(240, 612), (224, 700), (212, 820), (204, 940), (200, 1012)]
ARM_W = [84, 74, 66, 60, 56]


def arm_left(upto=None, pad=0, flare=0):
    """Outline of the left arm (or of a sleeve down to point index `upto`)."""
    c = ARM_C if upto is None else ARM_C[:upto + 1]
    w = [v + pad * 2 for v in (ARM_W if upto is None else ARM_W[:upto + 1])]
    if flare:
        w[-1] += flare
    return offset_outline(c, w)


def sleeve_left(end_y, pad=8, flare=0):
    """Sleeve from the shoulder down to end_y (interpolated along the arm)."""
    c, w = [], []
    for i in range(len(ARM_C)):
        if ARM_C[i][1] <= end_y:
            c.append(ARM_C[i]); w.append(ARM_W[i] + pad * 2)
        else:
            a, b = ARM_C[i - 1], ARM_C[i]
            t = (end_y - a[1]) / float(b[1] - a[1])
            c.append((a[0] + (b[0] - a[0]) * t, end_y))
            w.append(ARM_W[i - 1] + (ARM_W[i] - ARM_W[i - 1]) * t + pad * 2 + flare)
            break
    # start a little above the shoulder so the sleeve caps it
    c.insert(0, (c[0][0] + 2, c[0][1] - 12)); w.insert(0, w[0] - 10)
    return offset_outline(c, w)


def hand_left(skin):
    x, y = 200, 1040
    return [
        path(smooth([(x - 30, y - 30), (x + 28, y - 32), (x + 34, y + 8), (x + 18, y + 36),
                     (x - 12, y + 40), (x - 34, y + 14)]), skin, INK, SW),
        path([("M", x + 20, y - 6), ("Q", x + 30, y + 6, x + 22, y + 20)], None, INK, 3, 0.6),
    ]


# ---- torso ----------------------------------------------------------------
TORSO_L = [(262, 568), (228, 592), (214, 632), (222, 690), (238, 760), (246, 840),
           (248, 920), (254, 1000), (262, 1060)]


def torso(pad=0, hem=1334, flare=0, neck="crew", neck_depth=0, neck_w=34):
    """Closed outline of the torso (and of clothes on it): shoulders, sides down to `hem`,
    with `flare` widening below the waist (skirts) and a neckline."""
    side = [(x - pad, y - pad * 0.6) for (x, y) in TORSO_L if y < min(hem, 1060)]
    # waist and below: flare linearly from y 960 to hem
    ys = [v for v in (1000, 1060, 1140, 1220, 1334) if v < hem] + [hem]
    for y in ys:
        if y <= 1000:
            x = 254 - pad
        else:
            x = 262 - pad - flare * max(0, (y - 1000)) / max(1, (hem - 1000))
        side.append((x, y))
    right = [(800 - x, y) for (x, y) in side]
    nl = 400 - neck_w - 8
    pts = [("M", nl, 548 - pad * 0.5)]
    # shoulder line to the first side point
    pts.append(("C", 330, 552 - pad, 290, 560 - pad, side[0][0], side[0][1]))
    sm = smooth(side, closed=False)[1:]
    pts += sm
    # hem
    pts.append(("Q", 400, hem + 10, right[-1][0], right[-1][1]))
    sm_r = smooth(right[::-1], closed=False)[1:]
    pts += sm_r
    pts.append(("C", 510, 560 - pad, 470, 552 - pad, 800 - nl, 548 - pad * 0.5))
    # neckline back to start
    if neck == "crew":
        pts.append(("Q", 400, 590 + neck_depth, nl, 548 - pad * 0.5))
    elif neck == "v":
        pts.append(("L", 400, 640 + neck_depth)); pts.append(("L", nl, 548 - pad * 0.5))
    elif neck == "scoop":
        pts.append(("C", 800 - nl, 620 + neck_depth, nl, 620 + neck_depth, nl, 548 - pad * 0.5))
    elif neck == "high":
        pts.append(("Q", 400, 540, nl, 548 - pad * 0.5))
    pts.append(("Z",))
    return pts


def legs(pad=0, top=1040, bottom=1334, gap=True):
    pts = [(262 - pad, top), (262 - pad, bottom), (538 + pad, bottom), (538 + pad, top)]
    p = [("M",) + pts[0]] + [("L",) + q for q in pts[1:]] + [("Z",)]
    return p


# ---- head -----------------------------------------------------------------
def face_path(wide=1.0, long=1.0):
    cx, cy = 400, 330

    def X(x):
        return cx + (x - cx) * wide

    def Y(y):
        return cy + (y - cy) * long
    return [("M", X(258), Y(300)), ("C", X(258), Y(205), X(322), Y(168), X(400), Y(168)),
            ("C", X(478), Y(168), X(542), Y(205), X(542), Y(300)),
            ("C", X(542), Y(392), X(498), Y(470), X(400), Y(482)),
            ("C", X(302), Y(470), X(258), Y(392), X(258), Y(300)), ("Z",)]


EYE_L = (348, 338)
EYE_R = (452, 338)
EYE_RX, EYE_RY = 31, 36


def lid_points(emo, side):
    """(outer, mid, inner) of the upper lid and optional lower lid for the left eye;
    the right eye is mirrored by the caller. side is 'L' or 'R' for asymmetric faces."""
    up = {
        "Neutral": ((317, 324), (348, 305), (379, 326)),
        "Joy": ((317, 322), (348, 303), (379, 324)),
        "Anger": ((317, 310), (348, 318), (379, 332)),
        "Surprise": ((316, 312), (348, 298), (380, 312)),
        "Sad": ((317, 330), (348, 312), (379, 314)),
        "Contempt": ((317, 328), (348, 324), (379, 330)) if side == "L" else ((317, 322), (348, 314), (379, 324)),
    }[emo]
    low = {
        "Joy": ((317, 352), (348, 338), (379, 352)),
        "Contempt": ((317, 366), (348, 360), (379, 366)),
        "Anger": ((317, 368), (348, 362), (379, 364)),
    }.get(emo)
    return up, low


def brow_points(emo, side):
    b = {
        "Neutral": ((318, 288), (346, 276), (376, 282)),
        "Joy": ((318, 276), (346, 262), (376, 270)),
        "Anger": ((316, 270), (346, 280), (382, 298)),
        "Surprise": ((318, 262), (346, 244), (376, 256)),
        "Sad": ((316, 292), (346, 280), (378, 266)),
        "Contempt": ((318, 264), (346, 254), (376, 266)) if side == "L" else ((318, 290), (346, 286), (376, 290)),
    }
    return b[emo]


def q_through(a, m, b):
    """Quadratic control point so that the curve a..b passes through m."""
    return (2 * m[0] - (a[0] + b[0]) / 2.0, 2 * m[1] - (a[1] + b[1]) / 2.0)


EMOTIONS = ["Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt"]
