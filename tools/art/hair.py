"""The seven hairstyles (0 Straight, 1 Wavy, 2 Elegant, 3 Bun, 4 Ponytail, 5 Short,
6 Curly), each in three parts: back (behind the body), front (over the face) and side
(locks in front of the shoulders), plus the extra front strand "HairFront_0.1" of
style 0."""
import math
from svgkit import P, smooth, mirror, path, circle, ellipse, mix, shade, light

INK = P["ink"]
SW = 5

# Tint-ready colours: a light grey-brown, so a multiply tint gives about the chosen
# colour and the untinted hair still reads as pale ash hair.
TINT = {"base": "#e8dfd5", "shadow": "#bfb2a5", "hi": "#fbf7f2"}


def colours(c):
    if c is None:
        return TINT
    return {"base": c, "shadow": mix(c, INK, 0.32), "hi": light(c, 0.35)}


def wavy_edge(points, amp=10, every=1):
    """Push every other point outwards from the centre to make soft waves."""
    out = []
    cx = 400
    for i, (x, y) in enumerate(points):
        if i % 2 == 1:
            dx = x - cx
            s = 1 if dx >= 0 else -1
            out.append((x + s * amp, y + amp * 0.4))
        else:
            out.append((x, y))
    return out


def mass(points, col, wave=0):
    pts = wavy_edge(points, wave) if wave else points
    return path(smooth(pts), col["base"], INK, SW)


def strands(lines, col, sw=4):
    items = []
    for ln in lines:
        items.append(path(smooth(ln, closed=False), None, col["shadow"], sw, 0.9))
    return items


def shine(pts, col, sw=7):
    return path(smooth(pts, closed=False), None, col["hi"], sw, 0.7)


def both(pts):
    return pts, [(800 - x, y) for (x, y) in pts]


# --- style 0: Straight ------------------------------------------------------
def back_0(col):
    pts = [(400, 106), (488, 118), (550, 170), (568, 262), (572, 420), (580, 600), (592, 790),
           (520, 808), (400, 798), (280, 808), (208, 790), (220, 600), (228, 420), (232, 262),
           (250, 170), (312, 118)]
    return [mass(pts, col)] + strands([[(300, 420), (296, 600), (300, 760)],
                                       [(500, 420), (504, 600), (500, 760)]], col)


def front_0(col):
    pts = [(246, 330), (244, 240), (276, 170), (340, 130), (410, 124), (480, 138), (534, 180),
           (556, 250), (556, 320), (538, 300), (520, 258), (488, 230), (446, 240), (404, 226),
           (362, 246), (322, 260), (292, 288), (268, 330)]
    return [mass(pts, col)] + strands([[(470, 150), (440, 190), (404, 226)],
                                       [(380, 140), (350, 190), (322, 256)],
                                       [(520, 190), (522, 240)]], col) + [
        shine([(300, 190), (350, 158), (410, 150)], col)]


def front_0_1(col):
    # the loose strand over the left shoulder that only the straight style has
    pts = [(262, 250), (286, 300), (282, 420), (266, 540), (250, 640), (232, 680), (226, 620),
           (240, 520), (252, 410), (248, 300)]
    return [mass(pts, col)] + strands([[(266, 330), (262, 480), (242, 640)]], col, 3)


def side_0(col):
    items = []
    pl = [(250, 250), (276, 262), (286, 360), (282, 470), (272, 590), (262, 660), (236, 650),
          (234, 540), (238, 420), (236, 320)]
    for pts in both(pl):
        items.append(mass(pts, col))
    items += strands([[(262, 300), (262, 460), (252, 620)], [(538, 300), (538, 460), (548, 620)]], col, 3)
    return items


# --- style 1: Wavy ----------------------------------------------------------
def back_1(col):
    pts = [(400, 100), (480, 108), (548, 150), (584, 230), (592, 330), (606, 420), (598, 520),
           (612, 620), (594, 730), (530, 760), (460, 740), (400, 750), (340, 740), (270, 760),
           (206, 730), (188, 620), (202, 520), (194, 420), (208, 330), (216, 230), (252, 150),
           (320, 108)]
    return [mass(pts, col, wave=0)] + strands([[(240, 420), (226, 540), (240, 680)],
                                               [(560, 420), (574, 540), (560, 680)]], col)


def front_1(col):
    pts = [(240, 340), (232, 250), (262, 176), (330, 126), (400, 116), (470, 126), (538, 176),
           (568, 250), (560, 340), (540, 300), (520, 250), (470, 206), (420, 184), (400, 196),
           (380, 184), (330, 206), (280, 250), (260, 300)]
    return [mass(pts, col)] + strands([[(400, 130), (400, 190)],
                                       [(380, 190), (320, 220), (276, 280)],
                                       [(420, 190), (480, 220), (524, 280)]], col) + [
        shine([(300, 170), (350, 140)], col), shine([(450, 140), (500, 168)], col)]


def side_1(col):
    items = []
    pl = [(244, 250), (280, 280), (270, 360), (290, 440), (268, 520), (288, 600), (262, 690),
          (228, 700), (222, 610), (204, 520), (224, 440), (206, 360), (222, 290)]
    for pts in both(pl):
        items.append(mass(pts, col))
    items += strands([[(250, 320), (244, 440), (250, 560), (244, 660)],
                      [(550, 320), (556, 440), (550, 560), (556, 660)]], col, 3)
    return items


# --- style 2: Elegant (deep side part, one long swept lock) ---------------
def back_2(col):
    pts = [(400, 104), (486, 114), (548, 160), (572, 250), (576, 360), (566, 470), (540, 540),
           (480, 560), (400, 556), (320, 570), (262, 640), (222, 700), (200, 640), (212, 520),
           (224, 400), (230, 270), (252, 168), (318, 116)]
    return [mass(pts, col)] + strands([[(520, 300), (540, 420), (520, 520)]], col)


def front_2(col):
    pts = [(246, 320), (240, 236), (268, 170), (330, 128), (400, 118), (476, 128), (540, 170),
           (566, 250), (562, 330), (546, 360), (530, 312), (502, 262), (456, 226), (400, 206),
           (350, 200), (330, 168), (316, 210), (290, 250), (262, 310)]
    return [mass(pts, col)] + strands([[(340, 140), (420, 170), (500, 220), (540, 300)],
                                       [(300, 190), (282, 250)]], col) + [
        shine([(380, 140), (450, 150), (510, 190)], col)]


def side_2(col):
    # one long lock swept over the left shoulder
    pts = [(248, 240), (290, 270), (294, 380), (276, 480), (292, 560), (270, 660), (244, 740),
           (214, 720), (228, 640), (214, 560), (232, 470), (226, 360), (232, 290)]
    return [mass(pts, col)] + strands([[(262, 300), (262, 420), (252, 560), (240, 700)]], col, 3)


# --- style 3: Bun -----------------------------------------------------------
def back_3(col):
    items = [mass([(400, 132), (484, 144), (546, 192), (566, 280), (560, 380), (530, 420),
                   (400, 430), (270, 420), (240, 380), (234, 280), (254, 192), (316, 144)], col)]
    items.append(path(smooth([(400, 40), (452, 52), (474, 96), (456, 140), (400, 152), (344, 140),
                              (326, 96), (348, 52)]), col["base"], INK, SW))
    items += strands([[(360, 70), (400, 96), (440, 70)], [(350, 110), (400, 130), (450, 110)]], col, 4)
    items.append(shine([(360, 60), (400, 50)], col, 6))
    return items


def front_3(col):
    pts = [(250, 320), (246, 240), (274, 176), (336, 138), (400, 130), (464, 138), (526, 176),
           (554, 240), (550, 320), (534, 290), (512, 240), (470, 214), (400, 206), (330, 214),
           (288, 240), (266, 290)]
    return [mass(pts, col)] + strands([[(300, 230), (340, 170), (390, 140)],
                                       [(500, 230), (460, 170), (410, 140)],
                                       [(400, 206), (400, 150)]], col) + [
        shine([(300, 186), (350, 156)], col, 6)]


def side_3(col):
    items = []
    pl = [(256, 270), (272, 290), (276, 350), (268, 410), (258, 400), (262, 340)]
    for pts in both(pl):
        items.append(mass(pts, col))
    return items


# --- style 4: Ponytail ------------------------------------------------------
def back_4(col):
    return [mass([(400, 128), (484, 140), (546, 188), (566, 280), (560, 380), (530, 420),
                  (400, 430), (270, 420), (240, 380), (234, 280), (254, 188), (316, 140)], col)]


def front_4(col):
    pts = [(248, 330), (242, 240), (270, 172), (334, 132), (400, 124), (466, 132), (530, 172),
           (558, 240), (552, 330), (540, 300), (532, 266), (500, 262), (466, 272), (432, 262),
           (400, 272), (366, 262), (334, 272), (300, 262), (270, 270), (262, 300)]
    return [mass(pts, col)] + strands([[(300, 250), (316, 180)], [(366, 250), (372, 160)],
                                       [(432, 250), (428, 160)], [(500, 250), (484, 180)]], col) + [
        shine([(300, 170), (360, 144)], col, 6)]


def side_4(col):
    # the ponytail itself, swinging over the right shoulder
    tail = [(520, 170), (590, 200), (626, 290), (630, 400), (612, 520), (586, 640), (560, 700),
            (548, 640), (566, 520), (574, 400), (560, 300), (520, 240)]
    return [mass(tail, col)] + strands([[(590, 260), (602, 400), (584, 560)]], col) + [
        path(smooth([(514, 176), (548, 164), (562, 200), (540, 224), (512, 214)]), col["shadow"], INK, 4)]


# --- style 5: Short (a pixie cut: the ears and nape free, a choppy side-swept fringe) ---
def back_5(col):
    pts = [(400, 110), (484, 120), (542, 164), (566, 238), (564, 300), (548, 346), (520, 362),
           (470, 350), (400, 356), (330, 350), (280, 362), (252, 346), (236, 300), (234, 238),
           (258, 164), (316, 120)]
    return [mass(pts, col)] + strands([[(262, 260), (258, 330)], [(538, 260), (542, 330)]], col)


def front_5(col):
    # the fringe ends in points, longest over the viewer's left eyebrow
    pts = [(248, 300), (242, 232), (268, 170), (334, 128), (406, 118), (478, 128), (536, 168),
           (560, 232), (556, 296), (544, 262), (530, 228), (504, 236), (486, 206), (450, 224),
           (420, 212), (386, 250), (362, 222), (334, 270), (314, 240), (290, 288), (270, 262),
           (262, 322)]
    return [path(smooth(pts), col["base"], INK, SW)] + strands(
        [[(500, 150), (452, 180), (410, 232)], [(430, 136), (380, 176), (352, 252)],
         [(350, 150), (320, 200), (300, 272)], [(536, 196), (542, 250)]], col) + [
        shine([(306, 188), (356, 156), (416, 148)], col)]


def side_5(col):
    # a wisp in front of each ear
    items = []
    pl = [(252, 258), (270, 270), (272, 318), (262, 350), (252, 318)]
    for pts in both(pl):
        items.append(mass(pts, col))
    return items


# --- style 6: Curly (a cloud of curls down to the shoulders) ----------------
def curls(blobs, col):
    """Round curls that merge into one mass: an ink ring under all of them, then the fills,
    each with a little curl line."""
    items = [circle(x, y, r + SW, INK) for (x, y, r) in blobs]
    items += [circle(x, y, r, col["base"]) for (x, y, r) in blobs]
    for k, (x, y, r) in enumerate(blobs):
        a = (k * 67) % 360
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        items.append(path([("M", x - r * 0.5 * ca, y - r * 0.5 * sa),
                           ("Q", x + r * 0.55 * sa, y - r * 0.55 * ca, x + r * 0.45 * ca, y + r * 0.45 * sa)],
                          None, col["shadow"], 4, 0.9))
    return items


def ring(cx, cy, rx, ry, r, n, a0=0, a1=360):
    out = []
    for k in range(n):
        a = math.radians(a0 + (a1 - a0) * k / max(1, n - 1))
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a), r))
    return out


def back_6(col):
    blobs = ring(400, 330, 190, 220, 46, 16, 150, 390) + ring(400, 380, 150, 240, 44, 10, 20, 160)
    blobs += [(400, 330, 150), (400, 470, 120)]
    return curls(blobs, col)


def front_6(col):
    top = ring(400, 290, 150, 148, 34, 11, 185, 355)
    fill = [(400, 170, 50), (340, 196, 36), (460, 196, 36)]
    fringe = [(280, 240, 24), (318, 214, 26), (362, 200, 28), (410, 196, 28), (456, 202, 28), (498, 218, 26),
              (528, 246, 22)]
    items = curls(fill + top + fringe, col)
    return items + [shine([(320, 170), (360, 150), (410, 144)], col, 6)]


def side_6(col):
    # curls falling over both shoulders
    left = [(258, 300, 26), (248, 350, 28), (256, 404, 28), (244, 456, 28), (256, 510, 26), (246, 560, 24)]
    right = [(800 - x, y, r) for (x, y, r) in left]
    return curls(left + right, col)


STYLES = [
    ("Straight", back_0, front_0, side_0),
    ("Wavy", back_1, front_1, side_1),
    ("Elegant", back_2, front_2, side_2),
    ("Bun", back_3, front_3, side_3),
    ("Ponytail", back_4, front_4, side_4),
    ("Short", back_5, front_5, side_5),
    ("Curly", back_6, front_6, side_6),
]
