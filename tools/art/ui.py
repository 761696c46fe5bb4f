#!/usr/bin/python3
"""The interface kit: story panels (TemplateStory/Panels, names from the picture
manifest), buttons, bubbles, pop-up panels, stars, coins, pins, chapter-card frame,
logo (TemplateStory/UI), the mode icons (TemplateStory/Thumbs/Mini_games) and the
hidden game's interface (Hidden/UI)."""
import os
import sys
import math

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (P, smooth, path, circle, ellipse, rect, group, svg, render, mix, shade, light,
                    lingrad, radgrad, d)
import outfits as OUT

INK = P["ink"]
FONT = "DejaVu Serif"
FONT_SANS = "DejaVu Sans"


def text(x, y, s, size, col=INK, weight="bold", anchor="middle", family=FONT, stroke=None, sw=0, extra=""):
    st = ' stroke="%s" stroke-width="%s" paint-order="stroke" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    return ('<text x="%.1f" y="%.1f" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"%s %s>%s</text>'
            % (x, y, family, size, weight, anchor, col, st, extra, s))


def out(rel, w, h, items, defs=""):
    render(svg(w, h, items, defs), rel)


# ---- shared shapes ---------------------------------------------------------------
def parchment(x, y, w, h, r=28, col=None, border=INK, sw=6, curl=True):
    col = col or P["paper"]
    items = [rect(x + 6, y + 10, w, h, r, shade(col, .5), op=0.25),
             rect(x, y, w, h, r, col, border, sw),
             rect(x + 16, y + 16, w - 32, h - 32, max(4, r - 12), None, mix(col, INK, 0.25), 3, extra='stroke-dasharray="2 10"')]
    if curl:
        items.append(path([("M", x + w - 70, y + h), ("Q", x + w - 10, y + h - 10, x + w, y + h - 70), ("L", x + w, y + h - 30),
                           ("Q", x + w - 4, y + h - 4, x + w - 30, y + h), ("Z",)], shade(col, .15), border, 4))
    return items


def star_pts(cx, cy, r, inner=0.48, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(rot) + k * math.pi / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def soft_star(cx, cy, r, fill, stroke=INK, sw=6, inner=0.5):
    pts = star_pts(cx, cy, r, inner)
    # round the points a little: catmull-rom through the star's corners with extra inner points
    return path([("M",) + pts[0]] + [("L",) + p for p in pts[1:]] + [("Z",)], fill, stroke, sw)


def arrow_right(cx, cy, s, col):
    return path([("M", cx - 26 * s, cy - 12 * s), ("L", cx + 2 * s, cy - 12 * s), ("L", cx + 2 * s, cy - 30 * s),
                 ("L", cx + 34 * s, cy), ("L", cx + 2 * s, cy + 30 * s), ("L", cx + 2 * s, cy + 12 * s),
                 ("L", cx - 26 * s, cy + 12 * s), ("Z",)], col, INK, 5)


# ---- story panels (manifest names) ------------------------------------------------------
def clock_face(cx, cy, r):
    items = [circle(cx, cy, r, P["paper"], INK, 7), circle(cx, cy, r - 14, None, P["honey"], 4)]
    nums = ["XII", "I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI"]
    for k, n in enumerate(nums):
        a = math.radians(-90 + k * 30)
        items.append(text(cx + (r - 40) * math.cos(a), cy + (r - 40) * math.sin(a) + 8, n, 20 if len(n) < 3 else 15, INK))
    for k in range(60):
        if k % 5:
            a = math.radians(k * 6)
            items.append(circle(cx + (r - 16) * math.cos(a), cy + (r - 16) * math.sin(a), 1.8, INK))
    items.append(circle(cx, cy, 8, INK))
    return items


def panels():
    base = "TemplateStory/Panels/"
    out(base + "narrator_box", 1400, 240, parchment(10, 10, 1372, 210))
    box = parchment(10, 10, 1372, 210)
    out(base + "narrator_clock_box", 1400, 240, box + [circle(150, 118, 96, P["honey"], INK, 6), circle(150, 118, 82, P["paper"], INK, 3)])
    out(base + "clock_face", 220, 220, clock_face(110, 110, 104))
    out(base + "clock_hand_hour", 20, 80, [path([("M", 10, 4), ("L", 17, 70), ("L", 10, 78), ("L", 3, 70), ("Z",)], INK)])
    out(base + "clock_hand_minute", 14, 100, [path([("M", 7, 2), ("L", 12, 90), ("L", 7, 98), ("L", 2, 90), ("Z",)], P["rose"], INK, 1.5)])
    cal = [rect(60, 20, 180, 190, 14, P["white"], INK, 6), rect(60, 20, 180, 50, 14, P["rose"], INK, 6),
           circle(110, 30, 8, INK), circle(190, 30, 8, INK)]
    out(base + "narrator_calendar_box", 1400, 240, box + cal)
    page = [rect(8, 20, 204, 212, 16, P["white"], INK, 6), rect(8, 20, 204, 56, 16, P["rose"], INK, 6),
            rect(8, 56, 204, 20, 0, P["rose"]), path([("M", 8, 76), ("L", 212, 76)], None, INK, 5)]
    for x in (50, 110, 170):
        page += [rect(x - 7, 6, 14, 34, 7, P["stone"], INK, 3)]
    # a tiny paper lantern in place of the title: the page counts days to Lantern Night
    page += [ellipse(110, 48, 16, 12, P["gold"], INK, 3), path([("M", 110, 36), ("L", 110, 30)], None, INK, 3)]
    page += [rect(40, 96, 140, 120, 12, None, mix(P["white"], INK, 0.2), 3, extra='stroke-dasharray="6 8"')]
    out(base + "calendar_page", 220, 240, page)
    digits = []
    for k in range(10):
        digits.append(text(30 + k * 60, 102, str(k), 96, P["night"], family=FONT))
    out(base + "calendar_digits", 600, 120, digits)
    # phone call frame: a rounded phone with a portrait circle and the two buttons
    ph = [rect(120, 20, 460, 860, 70, P["night"], INK, 8), rect(146, 90, 408, 700, 26, mix(P["teal"], P["night"], 0.55)),
          rect(300, 44, 100, 16, 8, shade(P["night"], .3)),
          circle(350, 300, 150, light(P["teal"], .3), P["paper"], 8),
          circle(250, 680, 56, "#5cb85c", INK, 6), circle(450, 680, 56, P["rose"], INK, 6)]
    ph.append(path([("M", 226, 676), ("Q", 250, 650, 274, 676)], None, P["white"], 12))
    ph.append(path([("M", 426, 690), ("Q", 450, 716, 474, 690)], None, P["white"], 12))
    for k in range(3):
        ph.append(path([("M", 500 + k * 22, 250 - k * 6), ("Q", 530 + k * 24, 300, 500 + k * 22, 350 + k * 6)], None, P["gold"], 6, 0.8 - k * 0.2))
    out(base + "phone_frame", 700, 900, ph)
    sms = [path(smooth([(60, 980), (40, 760), (90, 680), (150, 700), (150, 980)]), "#e3b08a", INK, 6),  # thumb of the hand
           rect(130, 30, 440, 940, 60, P["night"], INK, 8), rect(154, 100, 392, 800, 22, P["paper"]),
           rect(154, 100, 392, 120, 22, P["teal"]), rect(154, 190, 392, 30, 0, P["teal"]),
           circle(220, 160, 40, P["paper"], INK, 4), rect(280, 140, 170, 16, 8, light(P["teal"], .5)),
           rect(280, 168, 110, 12, 6, light(P["teal"], .3)),
           rect(170, 820, 300, 56, 28, P["white"], mix(P["paper"], INK, .3), 3), circle(506, 848, 28, P["teal"], INK, 3),
           path([("M", 494, 848), ("L", 518, 848), ("M", 508, 838), ("L", 518, 848), ("L", 508, 858)], None, P["white"], 4),
           path(smooth([(520, 980), (560, 700), (640, 660), (660, 760), (600, 980)]), "#e3b08a", INK, 6)]
    out(base + "sms_phone", 700, 1000, sms)
    out(base + "sms_bubble_me", 420, 120, [path([("M", 30, 8), ("L", 360, 8), ("Q", 392, 8, 392, 40), ("L", 392, 96), ("L", 414, 114),
                                                ("L", 360, 112), ("L", 30, 112), ("Q", 8, 112, 8, 88), ("L", 8, 32), ("Q", 8, 8, 30, 8), ("Z",)],
                                               P["teal"], INK, 4)])
    out(base + "sms_bubble_other", 420, 120, [path([("M", 60, 8), ("L", 390, 8), ("Q", 412, 8, 412, 32), ("L", 412, 88), ("Q", 412, 112, 390, 112),
                                                   ("L", 60, 112), ("L", 6, 114), ("L", 28, 96), ("L", 28, 40), ("Q", 28, 8, 60, 8), ("Z",)],
                                                  P["white"], INK, 4)])
    sus = [circle(128, 128, 124, mix(P["night"], P["plum"], 0.3))]
    hood = [(128, 40), (180, 60), (206, 120), (210, 190), (240, 256), (16, 256), (46, 190), (50, 120), (76, 60)]
    sus += [path(smooth(hood), "#1d1a24", INK, 4), ellipse(128, 140, 44, 56, "#0c0b10"),
            circle(110, 138, 5, P["gold"]), circle(146, 138, 5, P["gold"]), circle(128, 128, 124, None, INK, 6)]
    out(base + "suspect", 256, 256, sus)
    note = [path([("M", 60, 60), ("L", 640, 40), ("L", 660, 420), ("L", 630, 440), ("L", 650, 470), ("L", 670, 760), ("L", 80, 780),
                  ("L", 56, 440), ("L", 70, 420), ("Z",)], P["white"], INK, 6)]
    for k in range(12):
        y = 140 + k * 52
        note.append(path([("M", 90, y + 2 - k * 0.6), ("L", 640, y - 14 - k * 0.6)], None, P["sky"], 3))
    note.append(path([("M", 150, 56), ("L", 170, 776)], None, P["blush"], 3))
    note += [circle(350, 70, 22, P["gold"], INK, 5), circle(344, 64, 6, "#ffffff", op=0.8)]
    note.append(path([("M", 420, 200), ("Q", 520, 180, 600, 230)], None, mix(P["white"], INK, .12), 10, 0.6))
    out(base + "note_paper", 700, 800, note)
    defs = radgrad("vig", [(0, "#101828", 0.85), (0.7, "#0b1020", 0.88), (1, "#05070d", 0.96)], 0.5, 0.5, 0.75)
    out(base + "black_cover_light", 1920, 1080, [rect(0, 0, 1920, 1080, 0, "url(#vig)")], defs)


# ---- buttons, bubbles, pop-ups -----------------------------------------------------
def round_button(icon, col=None):
    col = col or P["honey"]
    return [circle(70, 76, 60, shade(col, .45)), circle(70, 70, 60, col, INK, 6),
            path([("M", 30, 50), ("Q", 70, 22, 110, 50)], None, light(col, .45), 8, 0.8)] + icon


def icon(kind, cx=70, cy=70):
    W = P["white"]
    if kind == "next":
        return [arrow_right(cx - 2, cy, 1.05, W)]
    if kind == "back":
        return [group([arrow_right(cx - 2, cy, 1.05, W)], transform="translate(%d,0) scale(-1,1)" % (2 * cx))]
    if kind == "close":
        return [path([("M", cx - 26, cy - 26), ("L", cx + 26, cy + 26), ("M", cx + 26, cy - 26), ("L", cx - 26, cy + 26)], None, INK, 22),
                path([("M", cx - 26, cy - 26), ("L", cx + 26, cy + 26), ("M", cx + 26, cy - 26), ("L", cx - 26, cy + 26)], None, W, 13)]
    if kind == "home":
        return [path([("M", cx - 36, cy + 2), ("L", cx, cy - 32), ("L", cx + 36, cy + 2), ("L", cx + 26, cy + 2), ("L", cx + 26, cy + 32),
                      ("L", cx - 26, cy + 32), ("L", cx - 26, cy + 2), ("Z",)], W, INK, 5), rect(cx - 9, cy + 10, 18, 22, 3, P["wood"], INK, 3)]
    if kind == "map":
        return [path([("M", cx - 36, cy - 24), ("L", cx - 12, cy - 32), ("L", cx + 12, cy - 24), ("L", cx + 36, cy - 32), ("L", cx + 36, cy + 26),
                      ("L", cx + 12, cy + 34), ("L", cx - 12, cy + 26), ("L", cx - 36, cy + 34), ("Z",)], W, INK, 5),
                path([("M", cx - 12, cy - 32), ("L", cx - 12, cy + 26), ("M", cx + 12, cy - 24), ("L", cx + 12, cy + 34)], None, INK, 3),
                path([("M", cx - 26, cy + 10), ("Q", cx - 4, cy - 18, cx + 24, cy - 4)], None, P["rose"], 4, extra='stroke-dasharray="5 5"')]
    if kind == "options":
        items = [circle(cx, cy, 26, W, INK, 5)]
        for k in range(8):
            a = k * math.pi / 4
            items.append(rect(cx - 8, cy - 38, 16, 16, 4, W, INK, 4, extra='transform="rotate(%d %d %d)"' % (k * 45, cx, cy)))
        items += [circle(cx, cy, 26, W), circle(cx, cy, 11, P["honey"], INK, 4)]
        return items
    if kind in ("sound_on", "sound_off", "music_on", "music_off"):
        if kind.startswith("sound"):
            items = [path([("M", cx - 34, cy - 12), ("L", cx - 16, cy - 12), ("L", cx + 4, cy - 30), ("L", cx + 4, cy + 30), ("L", cx - 16, cy + 12),
                           ("L", cx - 34, cy + 12), ("Z",)], W, INK, 5)]
            if kind == "sound_on":
                items += [path([("M", cx + 16, cy - 14), ("Q", cx + 26, cy, cx + 16, cy + 14)], None, W, 7),
                          path([("M", cx + 26, cy - 26), ("Q", cx + 44, cy, cx + 26, cy + 26)], None, W, 7)]
        else:
            items = [path([("M", cx - 14, cy + 22), ("L", cx - 14, cy - 26), ("L", cx + 26, cy - 34), ("L", cx + 26, cy + 14)], None, W, 8),
                     ellipse(cx - 22, cy + 24, 14, 10, W, INK, 4), ellipse(cx + 18, cy + 16, 14, 10, W, INK, 4)]
        if kind.endswith("off"):
            items.append(path([("M", cx - 38, cy + 38), ("L", cx + 38, cy - 38)], None, INK, 14))
            items.append(path([("M", cx - 38, cy + 38), ("L", cx + 38, cy - 38)], None, P["rose"], 8))
        return items
    if kind == "play":
        return [path([("M", cx - 18, cy - 30), ("L", cx + 30, cy), ("L", cx - 18, cy + 30), ("Z",)], W, INK, 5)]
    if kind == "pause":
        return [rect(cx - 26, cy - 28, 18, 56, 5, W, INK, 4), rect(cx + 8, cy - 28, 18, 56, 5, W, INK, 4)]
    if kind == "ok":
        return [path([("M", cx - 30, cy + 2), ("L", cx - 8, cy + 24), ("L", cx + 32, cy - 22)], None, INK, 20),
                path([("M", cx - 30, cy + 2), ("L", cx - 8, cy + 24), ("L", cx + 32, cy - 22)], None, W, 11)]
    if kind == "replay":
        return [path([("M", cx + 26, cy - 6), ("A", 28, 28, 0, 1, 1, cx + 8, cy - 26)], None, INK, 18),
                path([("M", cx + 26, cy - 6), ("A", 28, 28, 0, 1, 1, cx + 8, cy - 26)], None, W, 10),
                path([("M", cx - 2, cy - 44), ("L", cx + 22, cy - 26), ("L", cx - 2, cy - 10), ("Z",)], W, INK, 4)]
    if kind == "video":
        return [rect(cx - 36, cy - 24, 52, 48, 8, W, INK, 5), path([("M", cx + 18, cy - 8), ("L", cx + 38, cy - 20), ("L", cx + 38, cy + 20),
                                                                    ("L", cx + 18, cy + 8), ("Z",)], W, INK, 5)]
    if kind == "share":
        return [circle(cx + 22, cy - 22, 11, W, INK, 4), circle(cx - 22, cy, 11, W, INK, 4), circle(cx + 22, cy + 22, 11, W, INK, 4),
                path([("M", cx - 14, cy - 5), ("L", cx + 14, cy - 18), ("M", cx - 14, cy + 5), ("L", cx + 14, cy + 18)], None, INK, 5)]
    if kind == "download":
        return [path([("M", cx - 8, cy - 32), ("L", cx + 8, cy - 32), ("L", cx + 8, cy), ("L", cx + 22, cy), ("L", cx, cy + 22), ("L", cx - 22, cy),
                      ("L", cx - 8, cy), ("Z",)], W, INK, 4), rect(cx - 32, cy + 26, 64, 10, 5, W, INK, 3)]
    if kind == "edit":
        return [path([("M", cx - 26, cy + 30), ("L", cx - 20, cy + 10), ("L", cx + 18, cy - 28), ("L", cx + 30, cy - 16), ("L", cx - 8, cy + 22), ("Z",)],
                     P["gold"], INK, 4), path([("M", cx - 26, cy + 30), ("L", cx - 20, cy + 10), ("L", cx - 8, cy + 22), ("Z",)], P["paper"], INK, 3)]
    if kind == "lock":
        return lock_icon(cx, cy, 1.0)
    if kind == "hint":
        return [circle(cx - 6, cy - 6, 22, light(P["sky"], .5), INK, 6),
                path([("M", cx + 10, cy + 10), ("L", cx + 32, cy + 32)], None, INK, 12)]
    if kind == "swap":
        # two tiles of a picture trading places
        arc = [("M", cx - 22, cy - 30), ("Q", cx, cy - 50, cx + 20, cy - 34)]
        back = [("M", cx + 22, cy + 30), ("Q", cx, cy + 50, cx - 20, cy + 34)]
        return [rect(cx - 44, cy - 22, 38, 44, 5, P["sky"], INK, 5), path([("M", cx - 40, cy + 16), ("L", cx - 26, cy), ("L", cx - 10, cy + 16)], P["leaf"]),
                rect(cx + 6, cy - 22, 38, 44, 5, P["rose"], INK, 5), circle(cx + 25, cy - 4, 8, P["gold"], INK, 3),
                path(arc, None, INK, 10), path(arc, None, W, 5), path([("M", cx + 10, cy - 44), ("L", cx + 26, cy - 30), ("L", cx + 8, cy - 24), ("Z",)], W, INK, 3),
                path(back, None, INK, 10), path(back, None, W, 5), path([("M", cx - 10, cy + 44), ("L", cx - 26, cy + 30), ("L", cx - 8, cy + 24), ("Z",)], W, INK, 3)]
    if kind == "left":
        return [path([("M", cx + 14, cy - 30), ("L", cx - 18, cy), ("L", cx + 14, cy + 30)], None, INK, 18),
                path([("M", cx + 14, cy - 30), ("L", cx - 18, cy), ("L", cx + 14, cy + 30)], None, W, 10)]
    if kind == "right":
        return [path([("M", cx - 14, cy - 30), ("L", cx + 18, cy), ("L", cx - 14, cy + 30)], None, INK, 18),
                path([("M", cx - 14, cy - 30), ("L", cx + 18, cy), ("L", cx - 14, cy + 30)], None, W, 10)]
    raise ValueError(kind)


def lock_icon(cx, cy, s):
    return [path([("M", cx - 20 * s, cy - 6 * s), ("L", cx - 20 * s, cy - 22 * s), ("A", 20 * s, 20 * s, 0, 0, 1, cx + 20 * s, cy - 22 * s),
                  ("L", cx + 20 * s, cy - 6 * s)], None, INK, 16 * s),
            path([("M", cx - 20 * s, cy - 6 * s), ("L", cx - 20 * s, cy - 22 * s), ("A", 20 * s, 20 * s, 0, 0, 1, cx + 20 * s, cy - 22 * s),
                  ("L", cx + 20 * s, cy - 6 * s)], None, P["stone"], 9 * s),
            rect(cx - 32 * s, cy - 8 * s, 64 * s, 48 * s, 10 * s, P["gold"], INK, 5),
            circle(cx, cy + 12 * s, 7 * s, INK), rect(cx - 3 * s, cy + 14 * s, 6 * s, 14 * s, 2, INK)]


BUTTONS = ["next", "back", "close", "home", "map", "options", "sound_on", "sound_off", "music_on", "music_off", "play",
           "pause", "ok", "replay", "video", "share", "download", "edit", "lock", "hint", "left", "right"]


def wide_button(col, w=480, h=120):
    return [rect(8, 14, w - 16, h - 20, (h - 20) / 2, shade(col, .45)),
            rect(8, 6, w - 16, h - 20, (h - 20) / 2, col, INK, 6),
            path([("M", 50, 30), ("L", w - 50, 30)], None, light(col, .45), 8, 0.8)]


def bubble(kind, side):
    """Speech (talk) and thought bubbles, 1100x320, tail towards the speaker."""
    w, h = 1100, 320
    col = P["white"]
    if kind == "talk":
        items = [rect(20, 20, 1060, 230, 60, col, INK, 7),
                 path([("M", 180, 246), ("L", 140, 312), ("L", 260, 246)], col, INK, 7),
                 rect(26, 26, 1048, 218, 56, col),
                 path([("M", 186, 236), ("L", 148, 300), ("L", 254, 240)], col)]
    else:
        blobs = []
        for k in range(11):
            x = 90 + k * 92
            blobs += [(x, 34 + 10 * (k % 2)), (x + 10, 236 - 10 * (k % 2))]
        items = []
        for (x, y) in blobs:
            items.append(circle(x, y, 54, col, INK, 7))
        items += [circle(50, 135, 70, col, INK, 7), circle(1050, 135, 70, col, INK, 7)]
        items += [rect(40, 40, 1020, 190, 70, col)]
        for (x, y) in blobs:
            items.append(circle(x, y, 47, col))
        items += [circle(50, 135, 63, col), circle(1050, 135, 63, col)]
        items += [circle(170, 282, 18, col, INK, 6), circle(128, 306, 10, col, INK, 5)]
    if side == "Right":
        return [group(items, transform="translate(%d,0) scale(-1,1)" % w)]
    return items


def ui_kit():
    base = "TemplateStory/UI/"
    for b in BUTTONS:
        col = P["teal"] if b in ("next", "ok", "play") else P["rose"] if b in ("close",) else P["honey"]
        out(base + "Button_" + b.title().replace("_", ""), 140, 140, round_button(icon(b), col))
    out(base + "Button_Wide", 480, 120, wide_button(P["honey"]))
    out(base + "Button_Wide_Teal", 480, 120, wide_button(P["teal"]))
    out(base + "Button_Wide_Rose", 480, 120, wide_button(P["rose"]))
    ans = parchment(6, 6, 888, 100, 40, P["white"], INK, 5, curl=False)
    out(base + "Button_Answer", 900, 120, ans)
    out(base + "Button_Answer_Pressed", 900, 120, parchment(6, 6, 888, 100, 40, P["gold"], INK, 5, curl=False))
    for kind in ("Talk", "Thought"):
        for side in ("Left", "Right"):
            out(base + "Bubble_%s_%s" % (kind, side), 1100, 320, bubble(kind.lower(), side))
    out(base + "Bubble_NameTag", 380, 90, [rect(8, 12, 364, 70, 35, shade(P["rose"], .4)), rect(8, 6, 364, 70, 35, P["rose"], INK, 5)])
    pop = parchment(20, 60, 1060, 620, 40) + [
        path([("M", 250, 30), ("L", 850, 30), ("L", 820, 80), ("L", 850, 130), ("L", 250, 130), ("L", 280, 80), ("Z",)], P["rose"], INK, 6),
        path([("M", 300, 56), ("L", 800, 56)], None, light(P["rose"], .3), 5, 0.7)]
    out(base + "Panel_Popup", 1100, 720, pop)
    out(base + "Panel_Small", 800, 460, parchment(14, 14, 772, 432, 34))
    out(base + "Panel_Swatches", 660, 540, parchment(14, 14, 632, 512, 34))  # the avatar editor's colour pickers
    out(base + "Panel_Ribbon", 800, 150, [path([("M", 40, 40), ("L", 760, 40), ("L", 720, 90), ("L", 760, 140), ("L", 40, 140), ("L", 80, 90), ("Z",)],
                                                 shade(P["rose"], .25), INK, 6),
                                            rect(110, 14, 580, 110, 16, P["rose"], INK, 6),
                                            path([("M", 140, 36), ("L", 660, 36)], None, light(P["rose"], .35), 6, 0.7)])
    card = [rect(10, 16, 420, 500, 30, shade(P["wood"], .3)), rect(10, 10, 420, 500, 30, P["paper"], INK, 6),
            rect(30, 30, 380, 214, 18, P["sand"], INK, 4), rect(30, 400, 380, 90, 20, P["honey"], INK, 4)]
    out(base + "Panel_ChapterCard", 440, 520, card)
    out(base + "Panel_Locked", 380, 214, [rect(0, 0, 380, 214, 18, P["night"], op=0.55)] + lock_icon(190, 110, 1.6))
    out(base + "Icon_Lock", 128, 128, lock_icon(64, 70, 1.3))
    out(base + "Star_Full", 128, 128, [soft_star(64, 68, 58, shade(P["gold"], .3), None), soft_star(64, 64, 58, P["gold"], INK, 6),
                                         path([("M", 46, 52), ("L", 64, 24)], None, "#ffffff", 7, 0.7)])
    out(base + "Star_Empty", 128, 128, [soft_star(64, 64, 58, mix(P["stone"], P["paper"], 0.4), INK, 6)])
    coin = [circle(48, 52, 42, shade(P["gold"], .35)), circle(48, 48, 42, P["gold"], INK, 5), circle(48, 48, 30, None, shade(P["gold"], .25), 4),
            soft_star(48, 49, 18, shade(P["gold"], .2), None), path([("M", 24, 36), ("Q", 34, 18, 54, 14)], None, "#ffffff", 5, 0.7)]
    out(base + "Coin", 96, 96, coin)
    stack = []
    for k, (x, y) in enumerate([(40, 80), (80, 80), (60, 60), (100, 60), (80, 40)]):
        stack += [ellipse(x + 10, y + 28, 36, 14, shade(P["gold"], .35), INK, 4), ellipse(x + 10, y + 20, 36, 14, P["gold"], INK, 4)]
    out(base + "Coin_Stack", 160, 128, stack)
    pin = [ellipse(60, 142, 30, 8, INK, op=0.3),
           path([("M", 60, 140), ("C", 30, 100, 8, 80, 8, 56), ("A", 52, 52, 0, 1, 1, 112, 56), ("C", 112, 80, 90, 100, 60, 140), ("Z",)], P["rose"], INK, 6),
           circle(60, 56, 34, P["paper"], INK, 4)]
    out(base + "Pin_Location", 120, 150, pin)
    pin_cur = [circle(60, 56, 58, P["gold"], op=0.45)] + [p.replace(P["rose"], P["teal"]) for p in pin]
    out(base + "Pin_Current", 120, 150, pin_cur)
    out(base + "Pin_Locked", 120, 150, [p.replace(P["rose"], P["stone"]) for p in pin] + lock_icon(60, 60, 0.7))
    out(base + "Pin_ThumbFrame", 200, 200, [circle(100, 100, 94, None, INK, 10), circle(100, 100, 94, None, P["paper"], 6)])
    out(base + "Pin_ThumbMask", 200, 200, [circle(100, 100, 90, "#ffffff")])
    out(base + "Pointer", 100, 130, [path([("M", 50, 124), ("L", 10, 60), ("L", 34, 60), ("L", 34, 8), ("L", 66, 8), ("L", 66, 60), ("L", 90, 60), ("Z",)],
                                          P["gold"], INK, 6)])
    book = [path([("M", 14, 30), ("Q", 48, 14, 80, 30), ("L", 80, 84), ("Q", 48, 70, 14, 84), ("Z",)], P["white"], INK, 5),
            path([("M", 80, 30), ("Q", 112, 14, 146, 30), ("L", 146, 84), ("Q", 112, 70, 80, 84), ("Z",)], P["white"], INK, 5)]
    out(base + "Icon_Story", 160, 100, [group(book, transform="translate(0,4)")] + [path([("M", 28, 42), ("Q", 48, 34, 68, 42)], None, P["stone"], 3),
                                                                                     path([("M", 92, 42), ("Q", 112, 34, 132, 42)], None, P["stone"], 3)])
    out(base + "Swatch", 120, 120, [circle(60, 60, 52, "#ffffff", INK, 6)])
    out(base + "Swatch_Selected", 120, 120, [circle(60, 60, 56, None, P["gold"], 8)])
    out(base + "Picker_Frame", 360, 420, parchment(10, 10, 340, 400, 30, P["paper"], INK, 6, curl=False))
    out(base + "Transparent", 4, 4, [])
    # the logo: a lighthouse and a magnifying glass over the name
    logo = [ellipse(500, 230, 470, 180, P["paper"], INK, 8),
            path([("M", 120, 250), ("Q", 500, 110, 880, 250)], None, P["sky"], 40, 0.5),
            path([("M", 150, 300), ("L", 175, 120), ("L", 215, 120), ("L", 240, 300), ("Z",)], P["white"], INK, 6),
            rect(158, 190, 74, 30, 0, P["rose"]), rect(168, 96, 54, 26, 6, P["gold"], INK, 5),
            path([("M", 160, 96), ("L", 195, 70), ("L", 230, 96), ("Z",)], P["rose"], INK, 5),
            path([("M", 222, 104), ("L", 330, 70), ("L", 330, 140), ("Z",)], P["gold"], op=0.45),
            circle(820, 160, 62, light(P["sky"], .5), INK, 10), path([("M", 864, 204), ("L", 920, 262)], None, INK, 24),
            path([("M", 864, 204), ("L", 920, 262)], None, P["wood"], 14),
            text(510, 268, "Storyhunt", 150, P["rose"], stroke=INK, sw=14),
            path([("M", 300, 320), ("Q", 500, 360, 700, 320)], None, P["teal"], 10)]
    out(base + "Logo", 1000, 420, logo)


# ---- mode icons -------------------------------------------------------------------
def mode_icon(m):
    bg = [circle(64, 66, 58, shade(P["teal"], .4)), circle(64, 62, 58, [P["teal"], P["rose"], P["honey"], P["plum"], P["blue"],
                                                                        P["night"], P["leaf"], P["orange"], P["gold"], P["sage"]][m], INK, 5)]
    W = P["white"]
    if m == 0:
        g = [soft_star(56, 56, 26, P["gold"], INK, 4), circle(56, 56, 30, None, INK, 9), circle(56, 56, 30, None, W, 5),
             path([("M", 78, 78), ("L", 100, 100)], None, INK, 14), path([("M", 78, 78), ("L", 100, 100)], None, P["wood"], 8)]
    elif m == 1:
        g = [circle(64, 70, 34, W, INK, 5), rect(56, 22, 16, 14, 4, W, INK, 4), path([("M", 64, 70), ("L", 64, 48), ("M", 64, 70), ("L", 80, 78)], None, INK, 5),
             path([("M", 92, 40), ("L", 100, 32)], None, INK, 6)]
    elif m == 2:
        g = [rect(30, 32, 68, 60, 6, P["wood"], INK, 5), rect(40, 42, 48, 40, 2, P["sky"]), path([("M", 40, 82), ("L", 56, 60), ("L", 68, 72), ("L", 76, 64), ("L", 88, 82), ("Z",)], P["leaf"]),
             circle(76, 52, 6, P["gold"])]
    elif m == 3:
        g = [path([("M", 36, 54), ("Q", 36, 92, 64, 94), ("Q", 92, 92, 92, 54), ("Z",)], "#1b1820"), rect(54, 42, 20, 12, 4, "#1b1820"),
             path([("M", 92, 62), ("Q", 112, 56, 106, 40)], None, "#1b1820", 7), path([("M", 36, 62), ("Q", 20, 70, 28, 84)], None, "#1b1820", 7)]
    elif m == 4:
        g = []
        for k, (ch, x, y, r) in enumerate([("A", 36, 50, -12), ("B", 64, 70, 8), ("C", 92, 48, -4)]):
            g += [rect(x - 18, y - 18, 36, 36, 6, P["paper"], INK, 4, extra='transform="rotate(%d %d %d)"' % (r, x, y)),
                  text(x, y + 11, ch, 30, INK, extra='transform="rotate(%d %d %d)"' % (r, x, y))]
    elif m == 5:
        g = [path([("M", 30, 96), ("L", 50, 76)], None, INK, 14), path([("M", 30, 96), ("L", 50, 76)], None, P["stone"], 8),
             path([("M", 48, 78), ("L", 104, 34), ("L", 110, 70), ("Z",)], P["gold"], op=0.75), circle(98, 46, 10, W)]
    elif m == 6:
        g = [rect(28, 28, 72, 72, 6, P["sky"], INK, 4), path([("M", 64, 64), ("L", 100, 64), ("L", 100, 100), ("L", 64, 100), ("Z",)], P["leaf"], INK, 4),
             circle(82, 62, 8, P["leaf"], INK, 3), circle(62, 82, 8, P["leaf"], INK, 3)]
    elif m == 7:
        g = [rect(22, 36, 40, 56, 5, P["paper"], INK, 4), rect(66, 36, 40, 56, 5, P["paper"], INK, 4),
             circle(42, 64, 8, P["rose"]), circle(86, 64, 12, None, P["gold"], 5)]
    elif m == 8:
        cols = [P["rose"], P["teal"], P["gold"], P["sky"], P["plum"], P["honey"], P["leaf"], P["orange"], P["blue"]]
        g = [rect(28 + (k % 3) * 24, 28 + (k // 3) * 24, 24, 24, 3, cols[k], INK, 3) for k in range(9)]
    else:
        g = [rect(26, 34, 40, 58, 6, P["rose"], INK, 4, extra='transform="rotate(-10 46 63)"'),
             rect(62, 32, 40, 58, 6, P["paper"], INK, 4, extra='transform="rotate(8 82 61)"'),
             soft_star(82, 61, 12, P["gold"], INK, 2)]
    return bg + g


def mode_icons():
    for m in range(10):
        out("TemplateStory/Thumbs/Mini_games/MiniGame_%d" % m, 128, 128, mode_icon(m))


# ---- hidden game's interface -------------------------------------------------------
def hidden_ui():
    base = "Hidden/UI/"
    out(base + "Bar_Objects", 1920, 140, [rect(0, 0, 1920, 140, 0, mix(P["wood"], P["ink"], 0.3)),
                                          rect(0, 0, 1920, 12, 0, P["honey"]), rect(0, 12, 1920, 4, 0, INK)])
    out(base + "Slot_Object", 260, 120, [rect(6, 6, 248, 108, 22, P["paper"], INK, 5)])
    hint_base = [circle(80, 86, 70, shade(P["gold"], .45)), circle(80, 80, 70, P["gold"], INK, 6)]
    out(base + "Button_Hint", 160, 160, hint_base + icon("hint", 80, 80))
    out(base + "Button_Hint_Mosaic", 160, 160, hint_base + icon("swap", 80, 80))
    out(base + "Hint_Progress", 160, 160, [circle(80, 80, 74, None, P["teal"], 10)])
    out(base + "Button_Pause", 140, 140, round_button(icon("pause"), P["honey"]))
    out(base + "Timer_Frame", 300, 110, [rect(6, 8, 288, 94, 47, P["paper"], INK, 5), circle(56, 55, 34, P["white"], INK, 5),
                                         path([("M", 56, 55), ("L", 56, 33), ("M", 56, 55), ("L", 70, 62)], None, INK, 5)])
    out(base + "Bonus_Bar_Frame", 420, 60, [rect(6, 6, 408, 48, 24, P["paper"], INK, 5)])
    out(base + "Bonus_Bar_Fill", 400, 40, [rect(0, 0, 400, 40, 20, P["orange"])])
    spark = []
    for k in range(8):
        a = k * math.pi / 4
        r1, r2 = (60, 110) if k % 2 == 0 else (50, 84)
        spark.append(path([("M", 128 + r1 * math.cos(a), 128 + r1 * math.sin(a)), ("L", 128 + r2 * math.cos(a), 128 + r2 * math.sin(a))], None, P["gold"], 12))
    spark += [soft_star(128, 128, 46, P["gold"], INK, 5)]
    out(base + "Hit_Marker", 256, 256, spark)
    out(base + "Miss_Marker", 160, 160, [path([("M", 40, 40), ("L", 120, 120), ("M", 120, 40), ("L", 40, 120)], None, INK, 30),
                                         path([("M", 40, 40), ("L", 120, 120), ("M", 120, 40), ("L", 40, 120)], None, P["rose"], 20)])
    defs = radgrad("glow", [(0, P["gold"], 0.0), (0.6, P["gold"], 0.15), (0.8, P["gold"], 0.9), (1, P["gold"], 0.0)])
    out(base + "Hint_Marker", 256, 256, [circle(128, 128, 124, "url(#glow)")], defs)
    defs = radgrad("light", [(0, "#0b1020", 0.0), (0.55, "#0b1020", 0.0), (0.85, "#0b1020", 0.7), (1, "#0b1020", 0.94)])
    out(base + "Flashlight_Light", 600, 600, [rect(0, 0, 600, 600, 0, "#0b1020", op=0.94).replace('opacity="0.94"', 'opacity="0"'),
                                              rect(0, 0, 600, 600, 0, "url(#light)")], defs)
    out(base + "Flashlight_Dark", 64, 64, [rect(0, 0, 64, 64, 0, "#0b1020", op=0.94)])
    back = [rect(8, 8, 224, 304, 22, P["teal"], INK, 6), rect(26, 26, 188, 268, 14, None, light(P["teal"], .4), 4)]
    for k in range(5):
        for j in range(7):
            back.append(soft_star(46 + k * 37, 50 + j * 37, 7, light(P["teal"], .35), None))
    back.append(circle(120, 160, 46, P["paper"], INK, 5))
    back.append(path([("M", 106, 150), ("Q", 106, 128, 122, 128), ("Q", 138, 128, 136, 146), ("Q", 134, 158, 120, 164), ("L", 120, 176)], None, INK, 8))
    back.append(circle(120, 190, 5, INK))
    out(base + "Card_Back", 240, 320, back)
    out(base + "Card_Front", 240, 320, [rect(8, 8, 224, 304, 22, P["paper"], INK, 6), rect(22, 22, 196, 276, 14, None, P["sand"], 4)])
    out(base + "Mosaic_Frame", 1320, 760, [rect(10, 10, 1300, 740, 20, None, INK, 18), rect(10, 10, 1300, 740, 20, None, P["wood"], 10)])
    out(base + "Mosaic_Select", 200, 200, [rect(6, 6, 188, 188, 10, None, P["gold"], 10)])
    out(base + "Difference_Frame", 960, 1080, [rect(8, 8, 944, 1064, 10, None, INK, 14), rect(8, 8, 944, 1064, 10, None, P["paper"], 8)])
    out(base + "Difference_Mark", 140, 140, [circle(70, 70, 58, None, INK, 14), circle(70, 70, 58, None, P["gold"], 8)])
    hand = [path(smooth([(60, 200), (40, 140), (56, 110), (80, 120), (84, 40), (100, 26), (118, 40), (120, 100), (150, 104), (176, 118),
                         (190, 150), (180, 210), (140, 236), (90, 232)]), "#f1d3bd", INK, 6),
            path([("M", 120, 104), ("L", 122, 140), ("M", 150, 108), ("L", 150, 146)], None, shade("#f1d3bd", .35), 4)]
    out(base + "Tutorial_Hand", 240, 260, hand)
    out(base + "Panel_LevelEnd", 1100, 720, parchment(20, 60, 1060, 620, 40) + [
        path([("M", 250, 30), ("L", 850, 30), ("L", 820, 80), ("L", 850, 130), ("L", 250, 130), ("L", 280, 80), ("Z",)], P["teal"], INK, 6)])
    out(base + "Panel_Pause", 800, 600, parchment(14, 14, 772, 572, 34))
    out(base + "Loading_Spinner", 160, 160, [circle(80 + 56 * math.cos(k * math.pi / 4), 80 + 56 * math.sin(k * math.pi / 4), 6 + k * 1.6,
                                                      P["gold"], INK, 3) for k in range(8)])


# ---- language buttons of the options panel ---------------------------------------------
LANGS = [("_usa", "English", P["blue"], "DejaVu Serif"), ("_ar", "العربية", P["leaf"], "Noto Naskh Arabic"),
         ("_srb", "Srpski", P["rose"], "DejaVu Serif"), ("_ru", "Русский", P["plum"], "DejaVu Serif"),
         ("_ko", "한국어", P["teal"], "Noto Serif CJK KR")]


def language_buttons():
    # the options panel shows the picture of the language button that was pressed
    for code, name, col, fam in LANGS:
        items = [rect(8, 14, 304, 92, 46, shade(col, .45)), rect(8, 6, 304, 92, 46, col, INK, 6),
                 path([("M", 50, 26), ("L", 270, 26)], None, light(col, .45), 7, 0.7),
                 text(160, 70, name, 40, P["white"], family=fam, stroke=INK, sw=6)]
        out("TemplateStory/UI/Languages/Lang%s" % code, 320, 112, items)


if __name__ == "__main__":
    what = sys.argv[1:] or ["panels", "kit", "modes", "hidden", "languages"]
    if "panels" in what:
        panels()
    if "kit" in what:
        ui_kit()
    if "modes" in what:
        mode_icons()
    if "hidden" in what:
        hidden_ui()
    if "languages" in what:
        language_buttons()
