#!/usr/bin/python3
"""Backgrounds of the story scenes and of the hidden-object levels, the chapter
maps, the transition covers, the comic strip, chapter pictures and thumbnails.

Six places are drawn by functions with a few switches (time of day, weather,
what stands in the room); each picture in the manifest is one call."""
import os
import sys
import random
import subprocess

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import P, smooth, path, circle, ellipse, rect, group, svg, render, mix, shade, light, CONTENT
import scene_lib as L
from scene_lib import Defs
from ui import text
import objects_art as OBJ
import level_plans as LS

INK = P["ink"]
W, H = 1920, 1080


def picture(rel, w, h, build, seed=1):
    D = Defs()
    rng = random.Random(seed)
    items = build(D, rng, w, h)
    render(svg(w, h, items, D.text()), rel, quant=True)


# ---- the harbour -----------------------------------------------------------------
SKIES = {
    "dusk": ("#f6b38a", "#fbe3c0", "#e6a07a", "#c77f6a"),
    "day": ("#8fc3dc", "#d9eef2", "#5d9fb6", "#3f7f99"),
    "sunrise": ("#f2a58c", "#fde7c4", "#e8b38e", "#7fa6b8"),
    "storm": ("#2b3346", "#4d5870", "#27334a", "#1a2335"),
    "night": ("#1c2640", "#33425f", "#1f2c47", "#142036"),
}


def harbour(D, rng, w, h, time="dusk", ferry=False, market=False, storm=False, crowd=False, boats=True, props=True, extra=()):
    top, bottom, seatop, seabot = SKIES[time]
    night = time in ("storm", "night")
    items = L.sky(D, w, 620, top, bottom)
    if time in ("dusk", "sunrise"):
        items += L.sun(D, w * 0.62, 470, 70, "#ffd9a0")
    if time == "day":
        items += L.sun(D, w * 0.8, 150, 60)
    for k in range(5 if not storm else 9):
        items += L.cloud(rng.uniform(0, w), rng.uniform(60, 300), rng.uniform(0.8, 1.6),
                         ("#6b7488" if storm else light(top, .45)), 0.85 if storm else 0.7)
    items += L.sea(D, w, 500, 800, seatop, seabot, rng, int(w / 40))
    # the far shore: headland with the lighthouse at the right
    items += L.headland(w - 560, w, 560, 420, shade(P["sage"], .35 if night else .1))
    items += L.lighthouse(w - 260, 450, 260, beam=((200, "#9ee8d8", 1400) if night else None), D=D, lit=True)
    # the town along the quay on the left two thirds
    items.append(rect(0, 560, w * 0.7, 60, 0, shade(P["stone"], .25 if night else 0), INK, 4))
    items += L.houses_row(rng, -20, w * 0.66, 566, 180, 330, night=night, lit=0.5)
    if boats:
        for (bx, by, col, s) in [(w * 0.2, 740, P["rose"], 1.1), (w * 0.46, 720, P["teal"], 1.0), (w * 0.78, 700, P["honey"], 0.7)]:
            b = L.boat(bx, by, s, col)
            if storm:
                b = [group(b, transform="rotate(%d %d %d)" % (rng.choice([-6, 5, -4]), bx, by))]
            items += b
    if ferry:
        fx, fy = w * 0.16, 770
        items += [path([("M", fx - 260, fy - 120), ("L", fx + 320, fy - 120), ("Q", fx + 300, fy + 10, fx + 240, fy + 20), ("L", fx - 220, fy + 20),
                        ("Q", fx - 260, fy - 20, fx - 260, fy - 120), ("Z",)], P["white"], INK, 5),
                  rect(fx - 200, fy - 220, 380, 100, 10, P["paper"], INK, 4), rect(fx + 40, fy - 320, 60, 110, 6, P["rose"], INK, 4),
                  rect(fx + 40, fy - 320, 60, 24, 4, P["night"]),
                  path([("M", fx - 260, fy - 60), ("L", fx + 316, fy - 60)], None, P["teal"], 14)]
        for k in range(6):
            items.append(circle(fx - 160 + k * 60, fy - 170, 16, P["gold"] if time == "dusk" else P["sky"], INK, 3))
        items += L.glow(D, w * 0.35, 790, 140, P["gold"], 0.25)
    if time != "storm":
        items += L.gulls(rng, 100, w - 400, 100, 380, int(w / 200))
    # the pier in the foreground
    items += L.planks(D, w, 790, h, P["wood"] if not night else shade(P["wood"], .45), rng)
    if props:
        for x in (w * 0.05, w * 0.34, w * 0.63, w * 0.93):
            items += L.post(x, 830, 170, shade(P["wood"], .1 if not night else .45))
        items += L.net(w * 0.05, w * 0.34, 690, 40)
        items += L.crate(w * 0.40, 840) + L.crate(w * 0.40 + 96, 840, 0.8) + L.barrel(w * 0.55, 850)
        items += L.barrel(w * 0.86, 850, 0.9) + L.crate(w * 0.12, 845, 0.7)
    if market:
        for k, col in enumerate([P["rose"], P["teal"], P["honey"], P["blue"]]):
            items += L.awning_stall(80 + k * 470, 900, 300, col, rng)
        items += L.fish_crate(400, 960) + L.fish_crate(1320, 960) + L.fish_crate(1420, 970)
        items += L.bunting(0, w, 170, 50, rng) + L.bunting(0, w * 0.7, 330, 40, rng)
    if crowd:
        items += L.crowd(rng, 100, w - 200, 1000, 8, 1.5, torches=True, D=D, night=True)
    items += list(extra)
    if storm:
        items += L.tint(w, h, "#0d1526", 0.35) + L.rain(rng, w, h, 500) + L.lightning(w * 0.3, 20, 1.0)
    if time == "night" and not storm:
        items += L.tint(w, h, "#0d1526", 0.3) + L.moon(D, w * 0.2, 140, 50) + L.stars_sky(rng, w, 400)
    return items


# ---- the museum -----------------------------------------------------------------------
def tide_lantern_items(x, y, s=1.0, lit=True, D=None):
    return OBJ.tide_lantern(x, y, s, lit=lit, D=D)


def sleeping_cat(x, base, s, col, stripes=None):
    """A cat curled up asleep, seen from the side, head to the left."""
    dark = shade(col, .3)
    items = [ellipse(x, base - 30 * s, 64 * s, 30 * s, col, INK, 4),
             path([("M", x + 56 * s, base - 20 * s), ("Q", x + 40 * s, base + 4 * s, x - 10 * s, base - 2 * s), ("Q", x - 40 * s, base - 4 * s, x - 52 * s, base - 16 * s)],
                  None, INK, 16 * s), path([("M", x + 56 * s, base - 20 * s), ("Q", x + 40 * s, base + 4 * s, x - 10 * s, base - 2 * s),
                                          ("Q", x - 40 * s, base - 4 * s, x - 52 * s, base - 16 * s)], None, col, 10 * s)]
    if stripes:
        items += [path([("M", x + dx * s, base - 56 * s), ("Q", x + (dx + 8) * s, base - 40 * s, x + dx * s, base - 24 * s)], None, stripes, 5 * s) for dx in (-6, 14, 34)]
    hx, hy = x - 50 * s, base - 34 * s
    items += [path([("M", hx - 18 * s, hy - 12 * s), ("L", hx - 14 * s, hy - 34 * s), ("L", hx - 2 * s, hy - 18 * s), ("Z",)], col, INK, 3),
              path([("M", hx + 4 * s, hy - 18 * s), ("L", hx + 16 * s, hy - 32 * s), ("L", hx + 18 * s, hy - 10 * s), ("Z",)], col, INK, 3),
              circle(hx, hy, 22 * s, col, INK, 4),
              path([("M", hx - 13 * s, hy - 2 * s), ("Q", hx - 8 * s, hy + 3 * s, hx - 3 * s, hy - 2 * s)], None, INK, 2.5),
              path([("M", hx + 4 * s, hy - 2 * s), ("Q", hx + 9 * s, hy + 3 * s, hx + 14 * s, hy - 2 * s)], None, INK, 2.5),
              circle(hx + 1 * s, hy + 7 * s, 2.5 * s, dark),
              text(hx + 24 * s, hy - 40 * s, "z", int(22 * s), light(P["sky"], .2)), text(hx + 40 * s, hy - 62 * s, "z", int(16 * s), light(P["sky"], .2))]
    return items


def toppled(items, x, y, angle):
    return [group(items, transform="rotate(%.1f %.1f %.1f)" % (angle, x, y))]


def museum(D, rng, w, h, mood="warm", lantern=False, crowd=False, ball=False, setup=False, case=True, shelves=None, crates=(),
           cats=False, mess=False, planks=(), extra=(), band=True, guests=()):
    """cats: the museum's two cats asleep; mess: the hall as the thief left it, frames askew,
    a plinth knocked over, papers and packing straw on the floor; band: the ball's musicians
    and dancers in front; guests: (x, feet, scale) of ball guests standing at the back of the hall."""
    wallc = {"warm": "#3f6b57", "night": "#23384a", "morning": "#4b7a64", "ball": "#3a5f50"}[mood]
    items = L.wall(D, w, h, wallc, 820)
    # high window
    view = {"warm": "#f0c98a", "night": "#26344e", "morning": "#cfe6ee", "ball": "#1d2a44"}[mood]
    items += L.window(D, 860, 40, 200, 260, view)
    if mood == "night":
        items += L.moon(D, 960, 110, 26)
    # charts and portraits on the walls
    left, right = L.portrait_frame(520, 150, 160, 210, rng), L.portrait_frame(1240, 150, 160, 210, rng)
    charts = L.sea_chart(120, 160, 300, 200), L.sea_chart(1500, 170, 300, 190)
    if mess:
        left, right = toppled(left, 600, 136, -9), toppled(right, 1320, 136, 12)
        charts = toppled(charts[0], 270, 146, -4), toppled(charts[1], 1650, 156, 7)
    items += charts[0] + left + right + charts[1]
    items += L.floor(D, w, h, 820, "#8a5a3c", rng)
    # display cases on stands left and right, the lighthouse model on a plinth
    items += L.display_case(160, 470, 220, 200, 150) + L.display_case(1540, 470, 220, 200, 150)
    items += L.pedestal(1230, 600, 140, 220)
    items += L.lighthouse(1300, 600, 200, lit=False)
    if mess:
        items += _hall_mess(random.Random(4))
    else:
        items += L.pedestal(540, 640, 120, 180)
    coats = [P["plum"], P["teal"], P["rose"], P["night"], P["blue"], P["honey"]]
    heads = ["#f1d3bd", "#c48b62", "#e3b08a", "#8d5a3b"]
    for k, (x, feet, sc) in enumerate(guests):
        items += L.person(x, feet, sc, coats[k % len(coats)], heads[k % len(heads)])
    # the central case for the Tide Lantern
    if case:
        items += L.display_case(840, 380, 240, 300, 140)
        items += [rect(910, 700, 100, 36, 4, P["gold"], INK, 3), path([("M", 924, 712), ("L", 996, 712), ("M", 924, 724), ("L", 980, 724)], None, INK, 2)]
        if lantern:
            items += tide_lantern_items(960, 650, 1.05, True, D)
        items += L.rope_barrier(780, 1140, 880)
    if setup:
        items += L.ladder(430, 260, 820) + L.crate(1420, 900) + L.crate(1520, 905, 0.8)
        items += [rect(1120, 860, 160, 40, 6, P["sand"], INK, 3)]
    if ball:
        # a level hangs its own lanterns, as clutter
        for k in range(9 if band else 0):
            items += L.paper_lantern(D, 120 + k * 210, 90 + (k % 2) * 40, 1.0, [P["rose"], P["gold"], P["teal"], P["honey"]][k % 4])
        items += L.fairy_lights(D, 0, w, 40, 60, 40) + L.fairy_lights(D, 0, w, 320, 50, 36, P["honey"])
    if ball and band:
        # musicians on the left
        for k, x in enumerate((200, 330, 460)):
            items += L.person(x, 1000, 1.4, [P["night"], P["plum"], P["teal"]][k], ["#e3b08a", "#f1d3bd", "#c48b62"][k])
        items += [path([("M", 250, 760), ("L", 380, 640)], None, P["wood"], 6), ellipse(230, 790, 40, 26, P["wood"], INK, 3),
                  path(smooth([(500, 700), (540, 650), (560, 720), (520, 780)]), P["gold"], INK, 3)]
        items += L.crowd(rng, 1300, 1900, 1040, 5, 1.45)
    if crowd:
        # coats and umbrellas of the crowd at the door on the right
        items += [rect(1660, 330, 200, 490, 8, shade(P["wood"], .35), INK, 4), rect(1680, 350, 160, 470, 6, P["white"], op=0.85)]
        items += L.crowd(rng, 1560, 1900, 1060, 4, 1.5, umbrellas=True)
        items += [path([("M", 1460, 820), ("L", 1480, 700)], None, P["night"], 6), path(smooth([(1440, 700), (1500, 690), (1520, 720), (1460, 730)]), P["teal"], INK, 3)]
    # packing crates on the floor, for the hall turned upside down
    for (x, bottom, sc) in crates:
        items += L.crate(x, bottom, sc)
    if shelves:
        items += object_shelves("Museum", shelves)
    items += wall_planks(planks) + list(extra)
    if cats:
        # one on the warm top of the left case, one on the rolled-up rug
        items += sleeping_cat(275, 458, 1.15, "#e0914a", stripes=shade("#e0914a", .25))
        items += sleeping_cat(1232, 864, 1.0, "#6f7480")
    if mood == "night":
        items += L.tint(w, h, "#0c1424", 0.45)
        items += [path([("M", 860, 300), ("L", 1060, 300), ("L", 1180, 1000), ("L", 700, 1000), ("Z",)], "#cfe0f5", op=0.18)]
    if mood == "warm":
        items += L.glow(D, 960, 300, 900, P["gold"], 0.18)
    return items


def _hall_mess(rng):
    """What lies about the hall the morning after: the small plinth on its side, a tipped crate
    spilling straw, papers everywhere (the frames on the walls hang askew)."""
    items = toppled(L.pedestal(540, 700, 120, 180), 600, 790, -90)
    for _ in range(40):
        x, y = rng.uniform(330, 560), rng.uniform(930, 1030)
        items.append(path([("M", x, y), ("L", x + rng.uniform(-34, 34), y + rng.uniform(-14, 10))], None, "#e9c46a", 5))
    items += toppled(L.crate(300, 1000, 1.1), 345, 950, 25)
    for _ in range(18):
        x, y, a = rng.uniform(120, 1500), rng.uniform(850, 1060), rng.uniform(-40, 40)
        items += toppled([rect(x, y, 52, 36, 2, P["paper"], INK, 2.5), path([("M", x + 8, y + 12), ("L", x + 42, y + 12), ("M", x + 8, y + 22), ("L", x + 34, y + 22)], None, P["stone"], 2)],
                         x + 26, y + 18, a)
    return items


def museum_passage(D, rng, w, h, ledges=(), extra=()):
    """ledges: stone shelves (x0, x1, y) cut into the wall, for a level's clutter."""
    items = L.stone_wall(w, h, 0, "#6d6a6e", rng)
    items += [path([("M", 0, 300), ("Q", w / 2, 320, w, 300)], None, mix(P["teal"], P["stone"], 0.5), 14, 0.6),
              path([("M", 0, 380), ("Q", w / 2, 400, w, 380)], None, mix(P["teal"], P["stone"], 0.5), 8, 0.5),
              path([("M", 0, 440), ("Q", w / 2, 460, w, 440)], None, mix(P["teal"], P["stone"], 0.5), 6, 0.4)]
    # the arch at the end of the passage
    items += [path([("M", 760, 820), ("L", 760, 420), ("A", 200, 200, 0, 0, 1, 1160, 420), ("L", 1160, 820), ("Z",)], "#141219", INK, 6)]
    items += [rect(0, 820, w, h - 820, 0, D.lin([(0, "#4e4a4d"), (1, "#2c292c")]))]
    for _ in range(30):
        x = rng.uniform(0, w)
        items.append(path([("M", x, 840 + rng.uniform(0, 200)), ("l", rng.uniform(40, 120), 0)], None, "#6d6a6e", 4, 0.6))
    for (x0, x1, y) in ledges:
        items += [rect(x0 - 10, y - 70, x1 - x0 + 20, 74, 6, "#3a373b", op=0.6), rect(x0 - 14, y - 2, x1 - x0 + 28, 22, 4, "#8f8a86", INK, 3)]
    items += list(extra)
    items += L.tint(w, h, "#0b0d16", 0.45)
    # Vera's torch light
    items += L.glow(D, 1300, 560, 700, P["gold"], 0.45) + L.glow(D, 1300, 560, 200, "#fff0c0", 0.5)
    return items


# ---- the library --------------------------------------------------------------------------
def library(D, rng, w, h, mood="day", archive_door=True, rain=False, lamp=True, sill=False):
    wallc = {"day": "#7a5a3e", "night": "#3a2e2a", "dusty": "#7a5f44"}[mood]
    items = L.wall(D, w, h, wallc, 800, wains=False)
    for x in (0, 300, 1380, 1660):
        items += L.bookshelf(x, 60, 260, 740, rng, dark=0.35 if mood == "night" else 0)
    items += L.ladder(240, 60, 800, 6)
    view = "#bfe3ef" if mood != "night" else "#24324c"
    items += L.round_window(D, 960, 230, 150, view)
    if mood != "night":
        items += [path([("M", 812, 260), ("L", 1108, 260), ("L", 1108, 380), ("L", 812, 380), ("Z",)], P["blue"], op=0.35)]
    if sill:
        items += [rect(786, 372, 348, 20, 4, light(P["wood"], .1), INK, 3)]
    if rain:
        items += [group([path([("M", 900 + k * 22, 120 + (k * 37) % 150), ("l", 6, 30)], None, "#dbe8f6", 3) for k in range(10)], op=0.8)]
    if archive_door:
        items += [rect(1140, 360, 200, 440, 12, shade(P["wood"], .25), INK, 5), rect(1160, 380, 160, 180, 8, None, INK, 3),
                  rect(1160, 580, 160, 200, 8, None, INK, 3), circle(1300, 600, 10, P["gold"], INK, 3),
                  rect(1180, 330, 120, 40, 6, P["paper"], INK, 3), text(1240, 360, "Archive", 24, INK)]
    # card catalogue
    items += [rect(560, 520, 220, 280, 8, P["wood"], INK, 5)]
    for r in range(4):
        for c in range(3):
            items += [rect(574 + c * 70, 536 + r * 64, 60, 52, 4, light(P["wood"], .15), INK, 3), rect(596 + c * 70, 556 + r * 64, 16, 8, 2, P["gold"])]
    items += L.floor(D, w, h, 800, "#6e4a30" if mood != "night" else "#3b2a20", rng)
    items += L.table(700, 880, 620, 180, "#8a5a36")
    if lamp:
        items += L.banker_lamp(D, 820, 858, 1.2, lit=True)
    items += [rect(1060, 820, 120, 40, 4, P["rose"], INK, 3), rect(1070, 790, 110, 32, 4, P["teal"], INK, 3)]
    for (x, n) in ((120, 6), (1560, 5), (1760, 4)):
        for k in range(n):
            items.append(rect(x + rng.uniform(-6, 6), 960 - k * 26, 120, 26, 3, rng.choice(L.BOOK_COLS), INK, 3))
    if mood == "day" or mood == "dusty":
        items += [path([("M", 840, 300), ("L", 1080, 300), ("L", 1360, 1000), ("L", 560, 1000), ("Z",)], "#fff4d0", op=0.16)]
        for _ in range(40):
            items.append(circle(rng.uniform(650, 1250), rng.uniform(320, 900), rng.uniform(1.5, 4), "#fff6da", op=0.7))
    if mood == "night":
        items += L.tint(w, h, "#0a0f1c", 0.4) + L.glow(D, 820, 800, 420, P["leaf"], 0.25) + L.glow(D, 820, 820, 200, P["gold"], 0.35)
    return items


def library_archive(D, rng, w, h, boxes=True, extra=()):
    """boxes: the archive boxes on the shelves (a level places its own clutter)."""
    items = L.stone_wall(w, h, 0, "#5f5a55", rng, 160, 80)
    for x in (80, 520, 1240, 1680):
        items += [rect(x, 120, 200, 660, 0, None, "#2f3236", 10)]
        for k in range(5):
            items += [rect(x, 200 + k * 140, 200, 12, 2, "#3d4146", INK, 3)]
            for j in range(3):
                if rng.random() < 0.8:
                    col = rng.choice([P["sand"], P["stone"], light(P["wood"], .3)])
                    if boxes:
                        items += [rect(x + 10 + j * 62, 200 + k * 140 - 70, 56, 70, 4, col, INK, 3)]
    items += [rect(0, 800, w, h - 800, 0, D.lin([(0, "#4a4540"), (1, "#2e2a27")]))]
    # the locked map chest in the middle
    items += [rect(780, 720, 360, 180, 14, P["wood"], INK, 6), path([("M", 780, 740), ("Q", 960, 640, 1140, 740)], shade(P["wood"], .1), INK, 6),
              rect(780, 760, 360, 20, 2, P["gold"], INK, 3), rect(930, 770, 60, 70, 8, P["gold"], INK, 4), circle(960, 800, 9, INK)]
    items += L.crate(300, 960) + L.crate(1500, 970, 0.9) + L.crate(1580, 900, 0.7)
    items += list(extra)
    items += L.tint(w, h, "#0b0d16", 0.25) + L.glow(D, 960, 0, 600, "#fff3c8", 0.35)
    items += [path([("M", 960, 0), ("L", 960, 80)], None, INK, 3), circle(960, 96, 18, "#fff3c8", INK, 3)]
    return items


# ---- the bakery -----------------------------------------------------------------------------
def bakery(D, rng, w, h, buns=True, shelves=None, hooks=None, jars=True, pans=True, planks=(), pegs=(), extra=()):
    """jars, pans: the jars on the shelves and the pans on the rail (a level places its own);
    planks: extra wall shelves (x0, x1, y); pegs: iron hooks at (x, y) for hanging clutter."""
    items = L.wall(D, w, h, "#e8c48f", 800)
    # gingham curtains at the window on the right, a foggy dawn square behind
    items += L.window(D, 1340, 160, 420, 380, D.lin([(0, "#f5dcc6"), (1, "#dde2e4")]), arched=False)
    items += [rect(1360, 380, 380, 160, 0, "#eef0f2", op=0.8)]
    items += [path([("M", 1380, 420), ("L", 1420, 330), ("L", 1460, 420), ("Z",)], "#c9ccd3", op=0.8), rect(1520, 340, 120, 90, 4, "#c9ccd3", op=0.7)]
    items += L.curtains(1320, 150, 460, 300, P["rose"])
    items += L.oven(D, 60, 380, 420, 420)
    for k in range(3):
        items += L.shelf(560, 200 + k * 170, 640)
        for j in range(6):
            col, lid = rng.choice([P["sand"], P["honey"], P["sage"], P["white"], P["blush"]]), rng.choice([P["rose"], P["teal"], P["wood"], P["gold"]])
            if jars:
                items += L.jar(580 + j * 105, 200 + k * 170, 0.9, col, lid)
    if pans:
        for k, x in enumerate((640, 800, 960, 1120)):
            items += L.pan(x, 10, 0.9 + 0.1 * (k % 2))
    else:
        # the rail the level's pans hang from
        items += [rect(560, 6, 640, 14, 5, "#4a4a50", INK, 3)]
    items += wall_planks(planks) + list(extra)
    for (x, y) in pegs:
        items += [path([("M", x, y - 16), ("L", x, y + 2), ("Q", x, y + 12, x + 9, y + 8)], None, "#4a4a50", 5), circle(x, y - 18, 5, "#4a4a50", INK, 2)]
    items += L.floor(D, w, h, 800, "#9a6a44", rng)
    items += L.table(420, 860, 1000, 200, "#b07a4c")
    items += [ellipse(900, 830, 380, 26, "#ffffff", op=0.55)]
    if buns:
        for t in range(2):
            tx = 520 + t * 460
            items += [rect(tx, 810, 340, 20, 6, "#9aa0a8", INK, 3)]
            for k in range(6):
                items += [ellipse(tx + 34 + k * 55, 800, 24, 18, "#d9954a", INK, 3), path([("M", tx + 22 + k * 55, 796), ("Q", tx + 34 + k * 55, 788, tx + 46 + k * 55, 796)],
                                                                                     None, "#f3c98a", 3)]
    if shelves:
        items += object_shelves("Bakery", shelves)
    if hooks:
        items += object_hooks("Bakery", hooks)
    for _ in range(70):
        items.append(circle(rng.uniform(300, 1500), rng.uniform(300, 800), rng.uniform(1.5, 4.5), "#ffffff", op=rng.uniform(0.3, 0.8)))
    items += L.glow(D, 270, 600, 600, P["orange"], 0.2)
    return items


def bakery_front_fog(D, rng, w, h):
    items = L.sky(D, w, h, "#f2d9c4", "#e6e4df")
    items += L.houses_row(rng, -60, w + 60, 760, 300, 420, night=False, scale=1.3)
    items += L.fog(D, w, h, 0, 0.55)
    # the shop front
    items += [rect(460, 180, 1000, 640, 10, P["sage"], INK, 6), rect(430, 150, 1060, 70, 10, P["teal"], INK, 6),
              rect(600, 60, 720, 110, 16, P["paper"], INK, 6), text(960, 134, "The Crooked Crumb", 62, P["rose"]),
              rect(520, 300, 520, 420, 10, P["gold"], INK, 6), rect(1120, 300, 260, 520, 10, P["wood"], INK, 6),
              circle(1340, 580, 12, P["gold"], INK, 3)]
    items += L.glow(D, 780, 520, 520, P["gold"], 0.55)
    for k in range(5):
        items += [ellipse(590 + k * 95, 660, 36, 26, "#d9954a", INK, 3)]
    items += [path([("M", 780, 300), ("L", 780, 720), ("M", 520, 500), ("L", 1040, 500)], None, P["wood"], 10)]
    for k in range(int(1060 / 60)):
        items.append(path([("M", 430 + k * 62, 220), ("L", 492 + k * 62, 220), ("L", 470 + k * 62, 270), ("L", 452 + k * 62, 270), ("Z",)],
                          P["white"] if k % 2 else P["rose"], INK, 2))
    items += [rect(0, 820, w, h - 820, 0, "#b9aea2")] + [path([("M", 0, y), ("L", w, y)], None, "#a59a8e", 3) for y in range(860, h, 50)]
    items += L.fog(D, w, h, 500, 0.5)
    return items


# ---- the clock tower -----------------------------------------------------------------------
# Half of the face smashed, for the story's first visit: the lower left of the outer ring and
# most of the inner ring, as seen from inside the tower.
SMASHED_PANES = [(1, k) for k in range(5, 11)] + [(0, k) for k in range(6, 11)] + [(1, 2)]


def clocktower(D, rng, w, h, night=False, bell=True, pigeons=True, gears=True, smashed=False, hands=None, planks=(), extra=()):
    """smashed: half of the glass broken, the hands stuck at 9:17 and the pieces on the floor;
    hands: (hour, minute) of a face left whole. Without either the face is whole and has no
    hands, as the mosaic level wants it."""
    items = [rect(0, 0, w, h, 0, D.lin([(0, "#4a3a30"), (1, "#2f251f")]))]
    items += L.beams(w, h)
    cx = w / 2
    glass = random.Random(27)  # its own random source, so the rest of the picture stays as it was
    items += L.stained_clock(D, cx, 470, 360, 0.6 if night else 1.0, True, text, behind=True,
                             broken=SMASHED_PANES if smashed else (), hands=(9, 17) if smashed else hands, rng=glass)
    if gears:
        for (x, y, r, t, col) in [(cx - 700, 300, 150, 18, P["honey"]), (cx - 560, 560, 100, 14, shade(P["honey"], .15)), (cx - 760, 760, 120, 16, P["gold"]),
                                  (cx + 660, 320, 130, 16, P["gold"]), (cx + 740, 640, 160, 20, P["honey"]), (cx + 560, 860, 90, 12, shade(P["honey"], .2))]:
            items += L.cog(x, y, r, t, col, rot=rng.uniform(0, 30))
        items += [rect(cx - 900, 290, 900 - 360, 22, 6, P["stone"], INK, 3), rect(cx + 360, 630, 500, 22, 6, P["stone"], INK, 3)]
    if bell:
        items += L.church_bell(cx + 620, 40, 0.9)
    if pigeons:
        items += [rect(cx - 900, 880, 520, 24, 4, shade(P["wood"], .1), INK, 3)]
    items += wall_planks(planks) + list(extra)
    items += [rect(0, 900, w, h - 900, 0, D.lin([(0, "#6a4a34"), (1, "#3d2a1e")]))]
    items += [path([("M", 0, 900), ("L", w, 900)], None, INK, 4)]
    for _ in range(50):
        items.append(circle(rng.uniform(cx - 500, cx + 500), rng.uniform(100, 900), rng.uniform(1.5, 4), "#ffe8b0", op=0.5))
    if smashed:
        # most pieces fell below the broken side of the face
        items += L.glass_pieces(glass, cx - 560, cx + 80, 930, 1050, 34) + L.glass_pieces(glass, cx - 700, cx + 520, 925, 1060, 16)
    if night:
        items += L.tint(w, h, "#0b1224", 0.45) + L.glow(D, cx, 470, 500, "#dfe8ff", 0.35)
        items += [path([("M", cx - 200, 120), ("L", cx - 150, 260), ("L", cx - 190, 280), ("L", cx - 120, 420)], None, "#fff7d0", 6, 0.8)]
    return items


# ---- the lighthouse ---------------------------------------------------------------------------
def _placed(template, ids):
    import json
    data = json.load(open(os.path.join(CONTENT, "Hidden/Levels/%s/objects.json" % template), encoding="utf-8"))
    return [o for o in data["objects"] if o["id"] in ids]


def object_shelves(template, ids):
    """Wall shelves under the listed objects, placed from objects.json. Objects standing
    side by side at one height share one long plank, as on a real wall shelf."""
    spans = sorted(((o["x"] - 16, o["x"] + o["width"] + 16, o["y"] + o["height"]) for o in _placed(template, ids)))
    merged = []
    for x0, x1, bottom in spans:
        near = [k for k, m in enumerate(merged) if abs(m[0] - bottom) <= 8 and x0 - m[2] <= 90]
        if near:
            m = merged[near[-1]]
            merged[near[-1]] = (max(m[0], bottom), m[1], max(m[2], x1))
        else:
            merged.append((bottom, x0, x1))
    return wall_planks([(x0, x1, bottom) for bottom, x0, x1 in merged])


def pegs_of(plan):
    """Iron hooks over the clutter a level plan hangs up (its piles marked "peg")."""
    import clutter
    items = []
    for s in plan.get("surfaces", []):
        if s["type"] != "pile" or not (s.get("peg") or s.get("string")):
            continue
        w, h = s.get("size") or plan["kinds"][s["kind"]][1][0]
        x0, y0, x1, _ = clutter.box({"x": s["x"], "y": s["bottom"] - h, "width": w, "height": h, "rotation": s.get("rotation", 0)})
        x = (x0 + x1) / 2.0
        if s.get("string"):
            items.append(path([("M", x, 0), ("L", x, y0 + 4)], None, INK, 2))
        else:
            items += [path([("M", x, y0 - 14), ("L", x, y0 + 6)], None, "#4a4a50", 5), circle(x, y0 - 16, 5, "#4a4a50", INK, 2)]
    return items


def wall_planks(spans):
    """Wall shelves on brackets: (x0, x1, y) with y the top of the plank."""
    items = []
    for x0, x1, bottom in spans:
        items += [rect(x0, bottom - 4, x1 - x0, 16, 3, P["wood"], INK, 3)]
        legs = [x0 + 14, x1 - 14] + ([(x0 + x1) / 2] if x1 - x0 > 420 else [])
        for k, lx in enumerate(legs):
            d = 16 if lx < (x0 + x1) / 2 else -16
            if k == 2:
                items.append(path([("M", lx, bottom + 12), ("L", lx, bottom + 40)], None, shade(P["wood"], .25), 6))
            else:
                items.append(path([("M", lx, bottom + 12), ("L", lx + d, bottom + 40)], None, shade(P["wood"], .25), 6))
    return items


def object_hooks(template, ids):
    """A small iron hook above each listed object, for things that hang."""
    items = []
    for o in _placed(template, ids):
        cx, top = o["x"] + o["width"] / 2.0, o["y"]
        items += [path([("M", cx, top - 16), ("L", cx, top + 2), ("Q", cx, top + 12, cx + 9, top + 8)], None, "#4a4a50", 5),
                  circle(cx, top - 18, 5, "#4a4a50", INK, 2)]
    return items


def lighthouse_room(D, rng, w, h, chart=True, shelves=None, planks=(), extra=(), dawn=False):
    """dawn: the storm over, first light in the window instead of rain and lightning."""
    items = [rect(0, 0, w, h, 0, D.lin([(0, "#cfd6dc"), (0.5, "#e8ece9"), (1, "#cfd6dc")], 0, 0, 1, 0))]
    for x in range(0, w, 160):
        items.append(path([("M", x, 0), ("Q", x + 30, 400, x, 800)], None, "#b9c1c8", 3, 0.6))
    if dawn:
        items += [circle(760, 330, 140, D.lin([(0, "#7f8fb0"), (0.55, "#f2b49a"), (0.75, "#fde0b0"), (0.76, "#6f9fb8"), (1, "#4f7a95")]))]
        items += L.sun(D, 800, 430, 26, "#ffd9a0")
        items += [path([("M", 640, 410), ("Q", 700, 404, 760, 410), ("M", 780, 440), ("Q", 830, 434, 880, 440)], None, "#fde7c4", 3, 0.8)]
        items += L.round_window(D, 760, 330, 140, "none")[1:]
    else:
        items += L.round_window(D, 760, 330, 140, "#24324c")
    items += L.rain(rng, 1, 1, 0)
    if not dawn:
        items += [group([path([("M", 660 + k * 18, 220 + (k * 53) % 200), ("l", 8, 34)], None, "#c8d8ea", 3) for k in range(12)], op=0.9),
                  path([("M", 820, 220), ("L", 790, 300), ("L", 810, 304), ("L", 780, 380)], None, "#fff6c8", 5)]
    items += L.oilskins(1040, 300)
    items += L.spiral_stair_iron(1660, 820, 820)
    items += [rect(0, 800, w, h - 800, 0, D.lin([(0, "#8a8f96"), (1, "#5b6068")]))]
    for x in range(-200, w, 180):
        items.append(path([("M", x, 800), ("L", x + 120, h)], None, "#777c84", 3))
    items += L.stove(D, 120, 820)
    items += L.rocking_chair(520, 860, P["rose"])
    if chart:
        items += L.table(880, 840, 420, 160, P["wood"])
        items += [rect(900, 790, 360, 40, 2, P["sand"], INK, 3)]
    items += [ellipse(560, 930, 260, 50, mix(P["rose"], P["stone"], 0.4), INK, 4), ellipse(560, 930, 200, 36, None, light(P["rose"], .3), 6)]
    if shelves:
        items += object_shelves("Lighthouse", shelves)
    items += wall_planks(planks) + list(extra)
    if dawn:
        # warm first light through the window, falling across the room
        items += L.tint(w, h, "#f2c9a0", 0.12) + L.glow(D, 760, 330, 700, "#fde0b0", 0.35)
        items += [path([("M", 640, 300), ("L", 880, 300), ("L", 1500, 1000), ("L", 900, 1000), ("Z",)], "#fff0d0", op=0.14)]
        items += L.glow(D, 200, 680, 300, P["orange"], 0.2)
    else:
        items += L.tint(w, h, "#1a2744", 0.35)
        items += L.glow(D, 200, 680, 420, P["orange"], 0.35) + L.glow(D, 1090, 700, 380, P["gold"], 0.2)
    return items


def lamp_room(D, rng, w, h):
    items = L.sky(D, w, h, "#6f7f9a", "#f4c9a0")
    items += L.sea(D, w, 720, h, "#7fa0b8", "#4f7a95", rng, 40)
    items += L.sun(D, 1500, 730, 60, "#ffd9a0")
    for k in range(6):
        items += L.cloud(rng.uniform(0, w), rng.uniform(80, 420), rng.uniform(1.2, 2.2), "#56617a", 0.8)
    for x in range(0, w, 320):
        items += [rect(x, 0, 24, h, 0, P["night"], INK, 3)]
    items += [rect(0, 0, w, 60, 0, P["night"], INK, 4), rect(0, 860, w, h - 860, 0, P["night"], INK, 4),
              rect(0, 860, w, 20, 0, P["gold"])]
    items += [rect(760, 900, 400, 180, 10, shade(P["night"], .2), INK, 5), rect(720, 880, 480, 30, 8, shade(P["night"], .1), INK, 4)]
    items += L.lens(D, 960, 500, 340)
    # the gallery rail outside the windows
    items += [path([("M", 0, 800), ("L", w, 800)], None, INK, 8)] + [path([("M", x, 800), ("L", x, 860)], None, INK, 6) for x in range(40, w, 80)]
    return items


def to_be_continued(D, rng, w, h):
    items = harbour(D, rng, w, h, "sunrise", boats=False, props=False)
    items = L.sky(D, w, 700, "#f2a58c", "#fde7c4") + L.sun(D, 1200, 600, 80, "#ffd9a0")
    for k in range(5):
        items += L.cloud(rng.uniform(0, w), rng.uniform(60, 300), rng.uniform(0.8, 1.6), "#fbd9c0", 0.8)
    items += L.sea(D, w, 600, h, "#e8b38e", "#5d8fa6", rng, 70)
    items += [path(smooth([(1100, 606), (1160, 560), (1230, 540), (1300, 570), (1340, 606)]), "#6d6a6e", INK, 4),
              path([("M", 1220, 546), ("L", 1226, 500), ("L", 1240, 500), ("L", 1244, 546), ("Z",)], P["white"], INK, 3)]
    items += L.houses_row(rng, 0, 700, 680, 120, 200, scale=0.8) + [rect(0, 680, 720, 30, 0, P["stone"], INK, 3)]
    items += L.lighthouse(620, 640, 160) + L.gulls(rng, 300, 1600, 120, 400, 10)
    items += [rect(0, 900, w, h - 900, 0, "#4f7a95", op=0.3)]
    return items


# ---- maps -----------------------------------------------------------------------------------------
def town_map(D, rng, w, h, chapter):
    night = chapter == 3
    sea_c = ("#6f9fb8", "#4f7a95") if not night else ("#22304a", "#141e33")
    items = [rect(0, 0, w, h, 0, P["sand"] if not night else "#4a4d48")]
    # land with a curving shore: sea on the left and bottom, hills on the right
    items += [path(smooth([(0, 880), (260, 900), (520, 930), (700, 980), (760, 1080), (0, 1080)]), sea_c[0]),
              path([("M", 0, 0), ("L", 200, 0), ("Q", 120, 300, 0, 420), ("Z",)], sea_c[0])]
    items += [path([("M", 1480, 1080), ("Q", 1540, 820, 1800, 760), ("L", 1920, 740), ("L", 1920, 1080), ("Z",)], sea_c[1])]
    for _ in range(60):
        x, y = rng.uniform(0, 600), rng.uniform(920, 1060)
        items.append(path([("M", x, y), ("q", 20, -8, 40, 0)], None, "#ffffff", 3, 0.5))
    # roads
    items += [path([("M", 360, 820), ("Q", 600, 640, 900, 520), ("Q", 1200, 420, 1450, 330)], None, P["paper"], 36),
              path([("M", 900, 520), ("Q", 1000, 380, 1060, 260)], None, P["paper"], 28),
              path([("M", 900, 520), ("Q", 860, 600, 760, 600), ("Q", 700, 620, 420, 800)], None, P["paper"], 24),
              path([("M", 1120, 540), ("Q", 1400, 620, 1660, 640), ("Q", 1700, 500, 1700, 300)], None, P["paper"], 26)]
    # houses as little roofs scattered around the square
    for _ in range(70):
        x, y = rng.uniform(420, 1500), rng.uniform(300, 820)
        if abs(x - 900) < 120 and abs(y - 520) < 90:
            continue
        col = rng.choice(L.PASTELS)
        items += [rect(x, y, 44, 34, 3, col, INK, 2), path([("M", x - 4, y), ("L", x + 22, y - 22), ("L", x + 48, y), ("Z",)], rng.choice(L.ROOFS), INK, 2)]
    # trees
    for _ in range(40):
        x, y = rng.uniform(1300, 1900), rng.uniform(40, 700)
        items += [circle(x, y, rng.uniform(18, 30), P["leaf"] if not night else "#2f4a36", INK, 2)]
    # landmarks: harbour pier, museum, library, clock tower, bakery, lighthouse
    items += [rect(300, 860, 30, 120, 4, P["wood"], INK, 3), rect(180, 850, 300, 26, 4, P["wood"], INK, 3)]
    items += L.boat(230, 990, 0.35, P["rose"]) + L.boat(420, 1010, 0.3, P["teal"])
    items += [rect(840, 450, 150, 110, 6, P["white"], INK, 4), path([("M", 830, 450), ("L", 915, 400), ("L", 1000, 450), ("Z",)], P["teal"], INK, 4)]
    for k in range(4):
        items.append(rect(856 + k * 34, 470, 14, 80, 2, P["stone"]))
    items += [rect(1390, 260, 130, 110, 6, P["wood"], INK, 4), path([("M", 1380, 260), ("L", 1455, 210), ("L", 1530, 260), ("Z",)], P["plum"], INK, 4)]
    items += [rect(1030, 150, 60, 150, 4, P["stone"], INK, 4), circle(1060, 190, 22, P["paper"], INK, 3),
              path([("M", 1024, 150), ("L", 1060, 100), ("L", 1096, 150), ("Z",)], P["rose"], INK, 4)]
    items += [rect(720, 560, 90, 70, 4, P["honey"], INK, 3), path([("M", 712, 560), ("L", 765, 526), ("L", 818, 560), ("Z",)], P["rose"], INK, 3)]
    items += [path(smooth([(1560, 760), (1640, 560), (1760, 300), (1880, 280), (1900, 760)]), P["sage"] if not night else "#3a4a3c", INK, 4)]
    items += L.lighthouse(1740, 300, 170, beam=((200, "#9ee8d8", 900) if night else None), D=D)
    # a compass rose in the corner
    items += [circle(1800, 960, 70, P["paper"], INK, 4), path([("M", 1800, 880), ("L", 1814, 960), ("L", 1800, 1040), ("L", 1786, 960), ("Z",)], P["rose"], INK, 3),
              path([("M", 1720, 960), ("L", 1800, 946), ("L", 1880, 960), ("L", 1800, 974), ("Z",)], P["stone"], INK, 3)]
    if chapter == 1:
        items += L.bunting(760, 1100, 420, 30, rng, 18) + L.bunting(560, 900, 620, 20, rng, 18)
    if chapter == 2:
        for (x, y) in [(700, 600), (820, 560), (980, 470), (1120, 430), (1240, 400), (560, 700), (450, 760), (1300, 600), (1450, 620)]:
            items += L.paper_lantern(D, x, y, 0.4, rng.choice([P["rose"], P["gold"], P["teal"]]))
        for k in range(4):
            items += L.awning_stall(240 + k * 120, 830, 96, [P["rose"], P["teal"], P["honey"], P["blue"]][k], rng, goods=False)
    if night:
        items += L.tint(w, h, "#0b1224", 0.35) + L.rain(rng, w, h, 350, op=0.35)
        for _ in range(40):
            items += L.glow(D, rng.uniform(420, 1500), rng.uniform(300, 820), 14, P["gold"], 0.7)
    # a soft paper border
    items += [rect(0, 0, w, h, 0, None, P["wood"], 30), rect(16, 16, w - 32, h - 32, 0, None, INK, 4)]
    return items


# ---- transitions, strips, chapter pictures -------------------------------------------------------
def transition_rooftops(D, rng, w, h):
    items = L.sky(D, w, h, "#f3c6a6", "#fbeed8")
    items += L.sea(D, w, 640, h, "#9cc3d2", "#7aa7bd", rng, 60)
    items += L.headland(w - 600, w, 700, 520, P["sage"]) + L.lighthouse(w - 260, 560, 300)
    items += L.houses_row(rng, -40, w - 500, 1000, 260, 480, scale=1.2)
    items += [ellipse(w / 2, h / 2 - 40, 560, 230, P["paper"], op=0.75)]
    return items


def transition_ferry(D, rng, w, h):
    items = L.sky(D, w, h, "#e9a58c", "#fde4c6") + L.sun(D, 1400, 560, 70, "#ffd9a0")
    items += L.sea(D, w, 600, h, "#d79f8a", "#6f8fa6", rng, 90)
    fx, fy = 760, 740
    items += [path([("M", fx - 300, fy - 100), ("L", fx + 360, fy - 100), ("Q", fx + 330, fy + 20, fx + 270, fy + 30), ("L", fx - 240, fy + 30),
                    ("Q", fx - 300, fy - 10, fx - 300, fy - 100), ("Z",)], P["white"], INK, 5),
              rect(fx - 220, fy - 200, 420, 100, 10, P["paper"], INK, 4), rect(fx + 60, fy - 300, 70, 110, 6, P["rose"], INK, 4),
              path([("M", fx - 300, fy - 50), ("L", fx + 356, fy - 50)], None, P["teal"], 14)]
    items += L.gulls(rng, 200, 1700, 120, 420, 12)
    return items


def transition_square(D, rng, w, h):
    items = L.sky(D, w, h, "#131b30", "#2a3654") + L.stars_sky(rng, w, 500, 90) + L.moon(D, 1600, 160, 50)
    items += L.houses_row(rng, -40, w + 40, 820, 260, 380, night=True, lit=0.0, scale=1.25)
    items += [rect(0, 820, w, h - 820, 0, "#3a3f4c")]
    for y in range(840, h, 34):
        for x in range(-40 if (y // 34) % 2 else 0, w, 80):
            items.append(rect(x + 2, y + 2, 76, 30, 10, "#444a58", "#30343e", 2))
    items += [ellipse(1400, 960, 220, 40, "#4d5566", INK, 4), rect(1380, 860, 40, 100, 6, "#4d5566", INK, 4), ellipse(1400, 860, 90, 20, "#4d5566", INK, 4)]
    items += L.glow(D, 930, 560, 200, P["gold"], 0.6) + [rect(900, 520, 60, 80, 4, P["gold"], INK, 3)]
    items += [rect(640, 640, 16, 300, 4, P["night"], INK, 3), circle(648, 630, 20, P["gold"], INK, 3)] + L.glow(D, 648, 630, 120, P["gold"], 0.5)
    return items


def strip_panel(D, rng, w, h, k):
    items = []
    if k == 1:
        items += L.sky(D, w, h, "#2b3346", "#4d5870") + L.sea(D, w, 190, h, "#27334a", "#1a2335", rng, 30)
        items += L.fog(D, w, h, 80, 0.45)
        items += [group(L.boat(300, 240, 0.45, P["rose"]), transform="rotate(-8 300 240)")]
        items += L.headland(760, w, 220, 150, "#3a4a3c") + L.lighthouse(960, 190, 150)
        items += L.glow(D, 960, 60, 160, "#9ee8d8", 0.8) + OBJ.tide_lantern(960, 80, 0.35, True, D)
        items += L.rain(rng, w, h, 120)
    elif k == 2:
        items += L.sky(D, w, h, "#33405a", "#6b7a90") + L.sea(D, w, 190, h, "#3a4a64", "#24324a", rng, 30)
        items += [path([("M", 900, 80), ("L", 0, 120), ("L", 0, 260), ("Z",)], "#9ee8d8", op=0.4)]
        items += L.boat(360, 250, 0.45, P["rose"]) + L.headland(800, w, 220, 150, "#3a4a3c") + L.lighthouse(960, 190, 150)
        items += L.crowd(rng, 560, 860, 290, 6, 0.45)
    else:
        items += L.sky(D, w, h, "#1c2640", "#3b4a6a") + L.stars_sky(rng, w, 150, 40)
        items += L.headland(700, w, 230, 120, "#3a4a3c") + L.lighthouse(1000, 150, 120)
        items += L.crowd(rng, 80, 900, 300, 12, 0.5)
        for j in range(12):
            items += L.paper_lantern(D, 110 + j * 70, 160 + (j % 3) * 10, 0.35, rng.choice([P["rose"], P["gold"], P["teal"]]))
        # a grandfather with a child on his shoulders, her lantern held high on a stick
        items += L.person(600, 300, 0.7, P["plum"], "#e3b08a")
        items += [path([("M", 590, 152), ("L", 584, 188)], None, INK, 10), path([("M", 590, 152), ("L", 584, 188)], None, P["teal"], 6),
                  path([("M", 610, 152), ("L", 616, 188)], None, INK, 10), path([("M", 610, 152), ("L", 616, 188)], None, P["teal"], 6),
                  rect(587, 120, 26, 38, 9, P["rose"], INK, 3), circle(600, 106, 13, "#f1d3bd", INK, 3),
                  path([("M", 610, 128), ("L", 630, 100)], None, INK, 8), path([("M", 610, 128), ("L", 630, 100)], None, P["rose"], 4),
                  path([("M", 630, 102), ("L", 640, 58)], None, P["wood"], 4)]
        items += L.paper_lantern(D, 640, 60, 0.45, P["gold"])
    items += [rect(0, 0, w, h, 0, None, INK, 10)]
    return items


def chapter_picture(D, rng, w, h, n):
    if n == 1:
        import puppets as PP
        items = harbour(D, rng, 1920, 1080, "day", ferry=True)
        hazel = PP.compose("Hazel", "Joy")
        wave = [path([("M", 560, 640), ("Q", 640, 520, 660, 380)], None, P["ink"], 70), path([("M", 560, 640), ("Q", 640, 520, 660, 380)], None, P["sage"], 60),
                circle(664, 350, 40, "#f4cdb0", P["ink"], 5)]
        items += [group(wave + hazel, transform="translate(900 560) scale(0.5)")]
    elif n == 2:
        items = harbour(D, rng, 1920, 1080, "night", boats=True, props=False)
        for j in range(10):
            items += L.paper_lantern(D, 100 + j * 190, 200 + (j % 2) * 60, 1.2, rng.choice([P["rose"], P["gold"], P["teal"]]))
        items += [rect(1300, 560, 300, 260, 8, P["gold"], INK, 6)] + L.display_case(1380, 600, 140, 180, 30)
    elif n == 3:
        items = L.sky(D, 1920, 1080, "#222b3d", "#4d5870")
        for k in range(8):
            items += L.cloud(rng.uniform(0, 1920), rng.uniform(40, 360), rng.uniform(1.4, 2.4), "#5b6479", 0.85)
        items += L.sea(D, 1920, 700, 1080, "#27334a", "#141c2c", rng, 60, "#8fa3c0")
        items += L.headland(900, 1920, 800, 700, "#334234")
        items += L.lighthouse(1400, 780, 440, beam=(192, "#9ee8d8", 1700), D=D)
        items += L.rain(rng, 1920, 1080, 500, op=0.5) + L.lightning(420, 0, 1.6)
        items += [group(L.boat(360, 860, 0.9, P["rose"]), transform="rotate(-9 360 860)")]
    else:
        items = to_be_continued(D, rng, 1920, 1080)
        items += [circle(860 + k * 100, 300, 22, P["paper"], INK, 5) for k in range(3)]
    return [group(items, transform="scale(%.5f)" % (w / 1920.0))]


# ---- the list of pictures ---------------------------------------------------------------------------------
B = "TemplateStory/Backgrounds/"
STORY = [
    ("bg_harbour_dusk", 2880, lambda D, r, w, h: harbour(D, r, w, h, "dusk", ferry=True)),
    ("bg_museum_evening", 1920, lambda D, r, w, h: museum(D, r, w, h, "warm", lantern=True, setup=True, cats=True)),
    ("bg_museum_night", 1920, lambda D, r, w, h: museum(D, r, w, h, "night")),
    ("bg_library_night", 1920, lambda D, r, w, h: library(D, r, w, h, "night", rain=True)),
    ("bg_museum_morning", 1920, lambda D, r, w, h: museum(D, r, w, h, "morning", crowd=True, mess=True)),
    ("bg_bakery_dawn", 1920, lambda D, r, w, h: bakery(D, r, w, h)),
    ("bg_library_day", 1920, lambda D, r, w, h: library(D, r, w, h, "day")),
    ("bg_harbour_market", 1920, lambda D, r, w, h: harbour(D, r, w, h, "day", market=True, props=False)),
    ("bg_clocktower", 2880, lambda D, r, w, h: clocktower(D, r, w, h, smashed=True)),
    ("bg_museum_ball", 1920, lambda D, r, w, h: museum(D, r, w, h, "ball", ball=True)),
    ("bg_lighthouse_storm", 1920, lambda D, r, w, h: lighthouse_room(D, r, w, h)),
    # mended and going again, at two in the morning
    ("bg_clocktower_night", 1920, lambda D, r, w, h: clocktower(D, r, w, h, night=True, hands=(2, 0))),
    ("bg_library_archive", 1920, lambda D, r, w, h: library_archive(D, r, w, h)),
    ("bg_harbour_storm", 1920, lambda D, r, w, h: harbour(D, r, w, h, "storm", storm=True, crowd=True, props=False)),
    ("bg_museum_passage", 1920, lambda D, r, w, h: museum_passage(D, r, w, h)),
    ("bg_lamp_room", 1920, lambda D, r, w, h: lamp_room(D, r, w, h)),
    ("bg_to_be_continued", 1920, lambda D, r, w, h: to_be_continued(D, r, w, h)),
    ("bg_bakery_front_fog", 1920, lambda D, r, w, h: bakery_front_fog(D, r, w, h)),
]
HIDDEN = [
    ("Harbour", lambda D, r, w, h: harbour(D, r, w, h, "dusk", extra=pegs_of(LS.HARBOUR))),
    ("Bakery", lambda D, r, w, h: bakery(D, r, w, h, buns=False, shelves=(), hooks=("whisk", "wooden_spoon", "apron"), jars=False, pans=False,
                                         planks=LS.BAKERY["planks"], pegs=LS.BAKERY["hooks"], extra=pegs_of(LS.BAKERY))),
    ("Museum", lambda D, r, w, h: museum(D, r, w, h, "warm", planks=LS.MUSEUM["planks"], crates=((1420, 930, 1.2), (1790, 930, 1.2)))),
    # the level's desk lamp is a findable object, so the background has none
    ("Library", lambda D, r, w, h: library(D, r, w, h, "dusty", lamp=False, sill=True)),
    ("ClockTower", lambda D, r, w, h: clocktower(D, r, w, h, planks=LS.CLOCKTOWER["planks"], extra=pegs_of(LS.CLOCKTOWER))),
    ("Lighthouse", lambda D, r, w, h: lighthouse_room(D, r, w, h, chart=True, shelves=("old_radio", "lighthouse_postcard", "ship_in_bottle", "pipe",
                                                                                       "binoculars", "matchbox"), planks=LS.LIGHTHOUSE["planks"],
                                                      extra=pegs_of(LS.LIGHTHOUSE))),
]
# the variants of a template for the hidden scenes whose place in the story differs from it
HIDDEN += [
    ("HarbourStorm", lambda D, r, w, h: harbour(D, r, w, h, "storm", storm=True, extra=pegs_of(LS.HARBOUR))),
    ("MuseumBall", lambda D, r, w, h: museum(D, r, w, h, "ball", ball=True, band=False, guests=LS.MUSEUM_BALL["guests"], planks=LS.MUSEUM["planks"],
                                             crates=((1420, 930, 1.2), (1790, 930, 1.2)), extra=pegs_of(LS.MUSEUM_BALL))),
    ("MuseumPassage", lambda D, r, w, h: museum_passage(D, r, w, h, ledges=LS.MUSEUM_PASSAGE["ledges"])),
    ("LibraryNight", lambda D, r, w, h: library(D, r, w, h, "night", rain=True, lamp=False, sill=True)),
    ("LibraryArchive", lambda D, r, w, h: library_archive(D, r, w, h, boxes=False)),
    ("LighthouseDawn", lambda D, r, w, h: lighthouse_room(D, r, w, h, chart=True, shelves=("old_radio", "lighthouse_postcard", "ship_in_bottle", "pipe",
                                                                                           "binoculars", "matchbox"), planks=LS.LIGHTHOUSE["planks"],
                                                          extra=pegs_of(LS.LIGHTHOUSE), dawn=True)),
]
THUMBS = {"thumb_" + n[3:]: n for n, _, _ in STORY if n != "bg_bakery_front_fog"}


def thumbs():
    for t, bg in THUMBS.items():
        src = os.path.join(CONTENT, B + bg + ".png")
        dst = os.path.join(CONTENT, "TemplateStory/Thumbs/Ui_languages/" + t + ".png")
        subprocess.run(["convert", src, "-gravity", "center", "-crop", "1920x1080+0+0", "+repage", "-resize", "400x225!", "-strip", dst], check=True)
        subprocess.run(["pngquant", "--force", "--skip-if-larger", "--output", dst, "256", dst], check=False)


def main(which):
    for i, (name, w, fn) in enumerate(STORY):
        if which and not any(x in name for x in which):
            continue
        picture(B + name, w, H, fn, seed=10 + i)
    for i, (name, fn) in enumerate(HIDDEN):
        if which and not any(x in name for x in which):
            continue
        picture("Hidden/Levels/%s/Background" % name, W, H, fn, seed=100 + i)
    if not which or "maps" in which:
        for n in (1, 2, 3):
            picture("TemplateStory/Maps/Map_%d" % n, W, H, lambda D, r, w, h, n=n: town_map(D, r, w, h, n), seed=7)
    if not which or "transitions" in which:
        picture("TemplateStory/Transitions/transition_0", W, H, transition_rooftops, 3)
        picture("TemplateStory/Transitions/transition_1", W, H, transition_ferry, 4)
        picture("TemplateStory/Transitions/transition_2", W, H, transition_square, 5)
    if not which or "strips" in which:
        for k in (1, 2, 3):
            picture("TemplateStory/Strips/strip_%d" % k, 1200, 290, lambda D, r, w, h, k=k: strip_panel(D, r, w, h, k), seed=20 + k)
    if not which or "chapters" in which:
        for n in (1, 2, 3, 4):
            picture("TemplateStory/Thumbs/Ui_languages/chapter_%d" % n, 400, 225, lambda D, r, w, h, n=n: chapter_picture(D, r, w, h, n), seed=30 + n)
    if not which or "thumbs" in which:
        thumbs()


if __name__ == "__main__":
    main(sys.argv[1:])
