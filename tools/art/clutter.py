#!/usr/bin/python3
"""Clutter for the hidden-object levels: fills each template's shelves, floors and walls
with decoys, styles its findable objects (size, turn, tint, drawing order) and writes
both into its objects.json; also writes the template variants (a template's objects in
another light, weather or room) from their template.

The layout of each level is data in level_plans.py: the surfaces things stand on or
hang from, what kinds of clutter each holds, and which objects hide partly behind what.
Decoys are placed from a fixed seed, so a run gives the same level again; run it after
changing a plan, then objects.py (pictures), scenes.py (backgrounds, whose shelves are
drawn from the same surfaces) and preview_levels.py.

Usage: clutter.py [TEMPLATE ...]   (default all templates and variants)"""
import copy
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT, P
import clutter_art as CA
import level_plans as S

BAR_TOP = 1080 - 140

COLOURS = dict(P, brass="#c9973f", steel="#b8bec7", iron="#5d6168", cream="#f3e6cf", green="#6aa77c", brown="#8a5a36",
               marble="#d9d4cb", bronze="#a8743a", copper="#c46f3c", straw="#d9b46a", slate="#6f7480", grey="#9aa3b0")


def colour(name):
    return name if name.startswith("#") else COLOURS[name]


def multiply(a, b):
    return "#%02x%02x%02x" % tuple(int(round(int(a[i:i + 2], 16) * int(b[i:i + 2], 16) / 255.0)) for i in (1, 3, 5))


def picture_name(kind, col, w, h):
    return "%s_%s_%dx%d" % (kind, col.lstrip("#"), w, h)


def parse_picture_name(name):
    """(kind, colour, w, h) from a decoy picture's file name."""
    rest, size = name.rsplit("_", 1)
    kind, col = rest.rsplit("_", 1)
    w, h = size.split("x")
    return kind, ("#" + col if len(col) == 6 and col not in COLOURS and all(ch in "0123456789abcdef" for ch in col) else col), int(w), int(h)


def describe(kind, col):
    doc = (CA.KINDS[kind].__doc__ or kind.replace("_", " ")).strip().split("\n")[0].rstrip(".")
    return "%s (%s)" % (doc[0].lower() + doc[1:], col.lstrip("#"))


# ---- geometry -------------------------------------------------------------------------------
def box(item):
    """The turned item's bounding box: x0, y0, x1, y1."""
    w, h, a = item["width"], item["height"], math.radians(item.get("rotation", 0))
    cx, cy = item["x"] + w / 2.0, item["y"] + h / 2.0
    ex = abs(w / 2.0 * math.cos(a)) + abs(h / 2.0 * math.sin(a))
    ey = abs(w / 2.0 * math.sin(a)) + abs(h / 2.0 * math.cos(a))
    return cx - ex, cy - ey, cx + ex, cy + ey


def overlap(a, b, margin=0):
    return a[0] < b[2] + margin and b[0] < a[2] + margin and a[1] < b[3] + margin and b[1] < a[3] + margin


def overlap_area(a, b):
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


# ---- objects ----------------------------------------------------------------------------------
def style_objects(objects, styles):
    """Applies the plan's styling: a new size keeps the anchor point of the box (the middle
    of its bottom edge unless the style says "top" or "centre"), then x/y shifts, turn, tint
    and order. Running it twice gives the same result."""
    by_id = {o["id"]: o for o in objects}
    for oid, st in styles.items():
        o = by_id[oid]
        if "size" in st:
            w, h = st["size"]
            anchor = st.get("anchor", "bottom")
            cx = o["x"] + o["width"] / 2.0
            ay = {"bottom": o["y"] + o["height"], "top": o["y"], "centre": o["y"] + o["height"] / 2.0}[anchor]
            o["x"] = int(round(cx - w / 2.0))
            o["y"] = int(round({"bottom": ay - h, "top": ay, "centre": ay - h / 2.0}[anchor]))
            o["width"], o["height"] = w, h
        if "at" in st:
            o["x"], o["y"] = st["at"]
        for key in ("rotation", "tint", "order"):
            if key in st:
                if st[key] in (0, None, "#ffffff"):
                    o.pop(key, None)
                else:
                    o[key] = st[key]
    # a turned object stays inside the picture and above the offered-objects bar
    for o in objects:
        x0, y0, x1, y1 = box(o)
        o["x"] += int(math.ceil(max(0, -x0))) - int(math.ceil(max(0, x1 - 1920)))
        o["y"] += int(math.ceil(max(0, -y0))) - int(math.ceil(max(0, y1 - BAR_TOP)))


# ---- decoys -----------------------------------------------------------------------------------
class Packer:
    """Places decoys of one level on its surfaces, away from the findable objects (unless
    drawn behind them) and from the keep-out areas."""

    def __init__(self, template, plan, objects, folder):
        self.plan = plan
        self.rng = random.Random(plan["seed"])
        self.objects = objects
        self.folder = folder  # where new decoy pictures go
        self.keepout = [tuple(k) for k in plan.get("keepout", [])]
        self.decoys = []
        self.count = {}

    def make(self, kindkey, x, bottom, order=0, rotation=0, size=None, col=None):
        kind, sizes, cols = self.plan["kinds"][kindkey]
        w, h = size or self.rng.choice(sizes)
        col = col or self.rng.choice(cols)
        self.count[kind] = self.count.get(kind, 0) + 1
        d = {"id": "%s_%d" % (kind, self.count[kind]), "description": describe(kind, col),
             "picture": "%s/%s" % (self.folder, picture_name(kind, col, w, h)),
             "x": int(round(x)), "y": int(round(bottom - h)), "width": w, "height": h}
        if rotation:
            d["rotation"] = rotation
        if order:
            d["order"] = order
        return d

    def free(self, d, behind=False, against=()):
        b = box(d)
        if b[0] < -40 or b[2] > 1960 or b[1] < 0:
            return False
        if any(overlap(b, k) for k in self.keepout):
            return False
        if not behind and any(overlap(b, box(o), 4) for o in self.objects):
            return False
        return all(not overlap(b, box(o), 2) for o in against)

    def shelf(self, s):
        """Things standing side by side on a plank, left to right."""
        x, order = s["x0"] + self.rng.uniform(0, 10), s.get("order", 0)
        behind = order < 0
        placed = []
        while x < s["x1"]:
            key = self.rng.choice(s["kinds"])
            rot = self.rng.choice(s.get("lean", [0]))
            d = self.make(key, x, s["y"] + s.get("sink", 0), order, rot)
            if box(d)[2] > s["x1"]:
                x += 6
                continue
            if self.free(d, behind, placed if not s.get("stack") else ()):
                placed.append(d)
                x += d["width"] + self.rng.uniform(*s.get("gap", (2, 12)))
            else:
                x += 8
        self.decoys += placed

    def scatter(self, s):
        """Things standing at random on a floor band (nearer ones drawn later) or hanging on a wall."""
        placed, tries = [], 0
        while len(placed) < s["n"] and tries < 4000:
            tries += 1
            key = self.rng.choice(s["kinds"])
            rot = self.rng.choice(s.get("turn", [0]))
            bottom = self.rng.uniform(s["y0"], s["y1"])
            if "groups" in s:
                # heaped round a few places rather than strewn evenly
                x = self.rng.gauss(self.rng.choice(s["groups"]), s.get("spread", 60))
            else:
                x = self.rng.uniform(s["x0"], s["x1"])
            d = self.make(key, x, bottom, s.get("order", 0), rot)
            d["x"] = int(round(x - d["width"] / 2.0))
            if box(d)[2] > s["x1"] + 30 or box(d)[0] < s["x0"] - 30:
                continue
            near = [p for p in placed if overlap(box(p), box(d), s.get("space", 6))]
            allowed = s.get("overlap", 0.0)
            if near and (allowed == 0 or any(overlap_area(box(p), box(d)) > allowed * min(p["width"] * p["height"], d["width"] * d["height"]) for p in near)):
                continue
            if not s.get("under") and not self.free(d, s.get("order", 0) < 0, [p for p in self.decoys if p not in placed]):
                continue
            placed.append(d)
        placed.sort(key=lambda p: box(p)[3])
        self.decoys += placed

    def pile(self, s):
        """One thing at a given place (also in front of an object, to hide part of it)."""
        d = self.make(s["kind"], s["x"], s["bottom"], s.get("order", 0), s.get("rotation", 0), s.get("size"), s.get("colour"))
        self.decoys.append(d)

    def hide(self, s):
        """A decoy in front of an object's lower corner (side "l" or "r", covering that share
        of its width) or of its lower middle (side "c"), hiding part of it."""
        o = next(o for o in self.objects if o["id"] == s["object"])
        kind, sizes, cols = self.plan["kinds"][s["kind"]]
        w, h = s.get("size") or sizes[0]
        bottom = o["y"] + o["height"] + s.get("drop", 2)
        cover = s.get("cover", 0.4) * o["width"]
        side = s.get("side", "l")
        x = {"l": o["x"] + cover - w, "r": o["x"] + o["width"] - cover, "c": o["x"] + (o["width"] - w) / 2.0}[side]
        d = self.make(s["kind"], x, bottom, max(1, o.get("order", 0) + 1), s.get("rotation", 0), (w, h), s.get("colour"))
        self.decoys.append(d)

    def run(self):
        for s in self.plan["surfaces"]:
            getattr(self, s["type"])(s)
        return self.decoys


# ---- files --------------------------------------------------------------------------------------
def level_path(template):
    return os.path.join(CONTENT, "Hidden/Levels/%s/objects.json" % template)


def write(template, data):
    os.makedirs(os.path.dirname(level_path(template)), exist_ok=True)
    with open(level_path(template), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def build(template):
    plan = S.LEVELS[template]
    data = json.load(open(level_path(template), encoding="utf-8"))
    style_objects(data["objects"], plan.get("objects", {}))
    data["decoys"] = Packer(template, plan, data["objects"], "Hidden/Levels/%s/Decoys" % template).run()
    write(template, data)
    return data


def build_variant(name):
    """A variant: its template's objects and decoys (minus those it leaves out), its own
    background, styling and extra decoys."""
    v = S.VARIANTS[name]
    base = json.load(open(level_path(v["from"]), encoding="utf-8"))
    data = {"template": name, "title": v["title"],
            "background": {"picture": "Hidden/Levels/%s/Background" % name, "width": 1920, "height": 1080,
                           "description": v["description"]}}
    objects = [copy.deepcopy(o) for o in base["objects"] if o["id"] not in v.get("drop_objects", ())]
    resized = [oid for oid, st in v.get("objects", {}).items() if "size" in st]
    if resized:
        raise SystemExit("%s: a variant shows its template's pictures at their size; it cannot resize %s" % (name, ", ".join(resized)))
    style_objects(objects, v.get("objects", {}))
    decoys = []
    if v.get("keep_decoys", True):
        decoys = [copy.deepcopy(d) for d in base.get("decoys", []) if not any(overlap(box(d), k) for k in v.get("clear", []))]
    if "surfaces" in v:
        plan = dict(v, seed=v.get("seed", 1))
        packer = Packer(name, plan, objects, "Hidden/Levels/%s/Decoys" % name)
        packer.decoys = decoys
        for d in decoys:
            kind = d["id"].rsplit("_", 1)[0]
            packer.count[kind] = max(packer.count.get(kind, 0), int(d["id"].rsplit("_", 1)[1]))
        decoys = packer.run()
    if "tint_all" in v:
        # the variant's light over every object and decoy, on top of their own tint
        for item in objects + decoys:
            if item["id"] not in v.get("untinted", ()):
                item["tint"] = multiply(item.get("tint", "#ffffff"), v["tint_all"])
    data["objects"], data["decoys"] = objects, decoys
    write(name, data)
    return data


def main(which):
    for t in S.LEVELS:
        if not which or t in which:
            d = build(t)
            print("%s: %d objects, %d decoys" % (t, len(d["objects"]), len(d["decoys"])))
    for t in S.VARIANTS:
        if not which or t in which or S.VARIANTS[t]["from"] in which:
            d = build_variant(t)
            print("%s: %d objects, %d decoys" % (t, len(d["objects"]), len(d["decoys"])))


if __name__ == "__main__":
    main(sys.argv[1:])
