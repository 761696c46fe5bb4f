"""Shapes of the puppet body, drawn in 800x1334 design units and written as
600x1000 pictures (every part of a puppet is drawn on the same canvas, so the
parts stack at one position).

Head centre (400, 330), chin at y 482, shoulders at y 600, hips at y 1060;
the canvas ends above the knees. "Left" means the viewer's left."""
import math
from svgkit import P, smooth, mirror, path, ellipse, circle, group, mix, shade, light, d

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


def hand_left(skin, ink=INK):
    x, y = 200, 1040
    return [
        path(smooth([(x - 30, y - 30), (x + 28, y - 32), (x + 34, y + 8), (x + 18, y + 36),
                     (x - 12, y + 40), (x - 34, y + 14)]), skin, ink, SW),
        path([("M", x + 20, y - 6), ("Q", x + 30, y + 6, x + 22, y + 20)], None, ink, 3, 0.6),
    ]


# ---- the raised arm (the pose "Raised": a wave) ---------------------------
# The same arm bent at the elbow: the upper arm swings out, the forearm points
# up beside the head. Points match ARM_C one for one (same widths, same
# lengths along the arm), so anything drawn along the arm at rest can be put
# on the raised arm by its distance from the shoulder.
def _arm_raised():
    sx, sy = ARM_C[0]
    up = (-math.sin(math.radians(38)), math.cos(math.radians(38)))
    fore = (-math.sin(math.radians(8)), -math.cos(math.radians(8)))
    lens = [math.dist(ARM_C[i], ARM_C[i + 1]) for i in range(len(ARM_C) - 1)]
    pts = [(sx, sy)]
    for i, ln in enumerate(lens):
        dx, dy = up if i < 2 else fore
        x, y = pts[-1]
        pts.append((round(x + dx * ln, 1), round(y + dy * ln, 1)))
    return pts


ARM_RAISED_C = _arm_raised()


def _along(centre, dist):
    """The point at a distance along a polyline, with the direction there."""
    for i in range(len(centre) - 1):
        a, b = centre[i], centre[i + 1]
        ln = math.dist(a, b)
        # a point at a joint belongs to the segment before it
        if dist <= ln + 1e-6 or i == len(centre) - 2:
            t = dist / ln if ln else 0
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), ((b[0] - a[0]) / ln, (b[1] - a[1]) / ln), i, t
        dist -= ln


def _rest_distance(y):
    """Distance from the shoulder along the resting arm down to height y."""
    dist = 0.0
    for i in range(len(ARM_C) - 1):
        a, b = ARM_C[i], ARM_C[i + 1]
        if y <= b[1]:
            t = (y - a[1]) / float(b[1] - a[1])
            return dist + math.dist(a, b) * max(0.0, t)
        dist += math.dist(a, b)
    return dist


def _degrees(direction):
    return math.degrees(math.atan2(direction[1], direction[0]))


def raised_point(x, y):
    """Where a point drawn on the resting arm (at height y) sits on the raised arm, and how far
    (degrees) the arm there is turned from rest."""
    dist = _rest_distance(y)
    (cx, cy), rest_dir, _, _ = _along(ARM_C, dist)
    (px, py), up_dir, _, _ = _along(ARM_RAISED_C, dist)
    turn = _degrees(up_dir) - _degrees(rest_dir)
    a = math.radians(turn)
    ox, oy = x - cx, y - cy
    return (px + ox * math.cos(a) - oy * math.sin(a), py + ox * math.sin(a) + oy * math.cos(a)), turn


def arm_raised(pad=0):
    return offset_outline(ARM_RAISED_C, [v + pad * 2 for v in ARM_W])


def sleeve_raised(end_y, pad=8, flare=0):
    """The sleeve of sleeve_left on the raised arm."""
    dist = _rest_distance(end_y)
    c, w = [], []
    walked = 0.0
    for i in range(len(ARM_RAISED_C)):
        if i > 0:
            walked += math.dist(ARM_RAISED_C[i - 1], ARM_RAISED_C[i])
        if walked <= dist:
            c.append(ARM_RAISED_C[i]); w.append(ARM_W[i] + pad * 2)
        else:
            (px, py), _, j, t = _along(ARM_RAISED_C, dist)
            c.append((px, py))
            w.append(ARM_W[j] + (ARM_W[j + 1] - ARM_W[j]) * t + pad * 2 + flare)
            break
    (dx, dy) = (c[1][0] - c[0][0], c[1][1] - c[0][1])
    ln = math.hypot(dx, dy)
    c.insert(0, (c[0][0] - dx / ln * 12 + 2, c[0][1] - dy / ln * 12)); w.insert(0, w[0] - 10)
    return offset_outline(c, w)


def hand_raised(skin, ink=INK):
    """The hand at the end of the raised arm, turned with the forearm."""
    (x, y), turn = raised_point(ARM_C[-1][0], ARM_C[-1][1])
    return group(hand_left(skin, ink), transform="translate(%.1f %.1f) rotate(%.1f) translate(%d %d)"
                 % (x, y, turn, -ARM_C[-1][0], -ARM_C[-1][1]))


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
