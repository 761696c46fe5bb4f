"""The clutter of each level template and its variants, as data for clutter.py.

Per level:
- seed: the random seed of its placement;
- kinds: name -> (clutter_art kind, sizes [(w, h)], colours): what may be placed;
- objects: id -> styling of a findable object: "size" (w, h, anchored at the middle of
  its bottom edge unless "anchor" is "top" or "centre"), "at" (x, y), "rotation", "tint", "order";
- surfaces, in drawing order (later ones in front):
    shelf   x0, x1, y (the plank's top), kinds; order (-1 behind the objects), lean (turns),
            gap, sink (pixels below the plank's top, for things standing behind its edge)
    scatter x0, x1, y0, y1 (range of the bottom edges), n, kinds; turn, overlap (share of
            the smaller box two may share), space, order, groups (x of heaps) and spread,
            under (lies under everything, so may overlap it: puddles)
    pile    kind, x, bottom (one thing at a place), size, colour, rotation, order, peg (the
            background draws a hook over it), string (it hangs on a string from the ceiling)
    hide    object, kind, side ("l" or "r": a lower corner, cover its share of the width; "c": the
            lower middle), size, colour, drop
- keepout: boxes (x0, y0, x1, y1) where nothing is placed;
- planks: (x0, x1, y) wall shelves the background draws for the clutter.
Sizes are in background pixels; y grows downwards."""

# ---- the museum hall --------------------------------------------------------------------------
MUSEUM = {
    "seed": 11,
    "kinds": {
        "pot": ("pot", [(60, 58), (80, 72)], ["teal", "orange", "plum", "stone"]),
        "plate": ("plate", [(60, 60), (72, 72)], ["blue", "rose", "teal"]),
        "bust": ("bust", [(64, 92), (76, 108)], ["stone", "wood"]),
        "statuette": ("statuette", [(40, 78), (48, 94)], ["bronze", "marble", "slate"]),
        "rock": ("rock", [(70, 50), (86, 62)], ["plum", "teal", "gold"]),
        "frame": ("frame", [(70, 80), (90, 72), (100, 120)], ["sage", "leaf", "plum", "blue"]),
        "mask": ("mask", [(60, 80), (68, 92)], ["wood", "orange", "teal"]),
        "book_stack": ("book_stack", [(100, 66), (120, 86)], ["rose", "teal", "plum", "blue"]),
        "papers": ("papers", [(100, 56)], ["sand", "blush"]),
        "crate": ("crate", [(80, 80), (100, 100)], ["wood", "straw"]),
        "box": ("box", [(80, 56), (70, 70)], ["plum", "teal", "rose"]),
        "coins_bag": ("coins_bag", [(48, 48)], ["rose", "plum"]),
        "oil_lamp": ("oil_lamp", [(44, 66)], ["brass", "teal"]),
    },
    "objects": {
        "ship_model": {"size": (150, 114)},
        "globe": {"size": (96, 122)},
        "compass": {"size": (64, 64)},
        "pocket_watch": {"size": (60, 84), "at": (1000, 838), "rotation": -18, "order": 2},
        "old_coin": {"size": (56, 56), "tint": "#c8d8c8"},
        "quill_pen": {"size": (44, 132)},
        "knight_helmet": {"size": (132, 144)},
        "vase": {"size": (76, 152), "order": 1},
        "fossil": {"size": (90, 90), "tint": "#d6cfc0"},
        "magnifying_glass": {"size": (120, 64), "rotation": 24},
        "sextant": {"size": (120, 110)},
        "brass_key": {"size": (96, 48), "at": (1190, 868), "rotation": 28, "tint": "#b8a888", "order": 2},
        "torn_ticket": {"size": (80, 44), "rotation": -12},
        "top_hat": {"size": (120, 110)},
        "hourglass": {"size": (60, 104)},
        "music_box": {"size": (120, 110)},
        "candlestick": {"size": (54, 150)},
        "seashell": {"size": (120, 98), "order": 1},
        "tide_lantern": {"size": (126, 186), "anchor": "bottom"},
    },
    "planks": [(50, 450, 126), (1470, 1870, 126), (1386, 1534, 566), (660, 846, 560), (1090, 1230, 566)],
    "keepout": [(770, 700, 1150, 890), (826, 370, 1094, 700), (1216, 270, 1384, 822), (844, 30, 1076, 300)],
    "surfaces": [
        # high shelves over the charts
        {"type": "shelf", "x0": 56, "x1": 446, "y": 127, "kinds": ["pot", "plate", "bust", "statuette"], "gap": (4, 14)},
        {"type": "shelf", "x0": 1476, "x1": 1866, "y": 127, "kinds": ["pot", "plate", "bust", "statuette"], "gap": (4, 14)},
        # behind the things on the cases and on the window sill
        {"type": "shelf", "x0": 150, "x1": 392, "y": 457, "kinds": ["frame", "book_stack"], "order": -1, "gap": (-10, 4)},
        {"type": "shelf", "x0": 1532, "x1": 1772, "y": 457, "kinds": ["frame", "statuette"], "order": -1, "gap": (-10, 4)},
        {"type": "shelf", "x0": 166, "x1": 376, "y": 670, "kinds": ["rock", "statuette", "pot"], "order": -1, "gap": (-6, 4)},
        {"type": "shelf", "x0": 1546, "x1": 1756, "y": 670, "kinds": ["rock", "statuette", "pot", "bust"], "order": -1, "gap": (-6, 4)},
        {"type": "shelf", "x0": 848, "x1": 1072, "y": 301, "kinds": ["pot", "statuette", "frame"], "order": -1, "gap": (-4, 6)},
        # the wall shelves
        {"type": "shelf", "x0": 662, "x1": 844, "y": 561, "kinds": ["statuette", "pot", "rock"], "gap": (2, 8)},
        {"type": "shelf", "x0": 1092, "x1": 1228, "y": 567, "kinds": ["statuette"], "order": -1, "gap": (0, 4)},
        {"type": "shelf", "x0": 1388, "x1": 1532, "y": 567, "kinds": ["statuette", "pot", "oil_lamp"], "order": -1, "gap": (0, 6)},
        # on the walls
        {"type": "scatter", "x0": 10, "x1": 100, "y0": 300, "y1": 760, "n": 4, "kinds": ["mask", "frame"], "space": 20},
        {"type": "scatter", "x0": 400, "x1": 530, "y0": 470, "y1": 640, "n": 2, "kinds": ["mask", "frame"], "space": 20},
        {"type": "scatter", "x0": 1790, "x1": 1910, "y0": 460, "y1": 740, "n": 3, "kinds": ["mask", "frame"], "space": 20},
        {"type": "scatter", "x0": 1396, "x1": 1520, "y0": 380, "y1": 420, "n": 1, "kinds": ["mask"], "space": 20},
        # the floor: the back row against the wall, then the rest
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 826, "y1": 846, "n": 14, "kinds": ["bust", "frame", "crate"],
         "overlap": 0.35, "space": 0, "groups": [60, 480, 680, 1300, 1480, 1700], "spread": 60},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 870, "y1": 936, "n": 18,
         "kinds": ["book_stack", "crate", "box", "papers", "pot", "coins_bag", "rock"], "turn": [0, 0, -12, 10],
         "overlap": 0.4, "space": 0, "groups": [80, 300, 620, 1000, 1320, 1640, 1860], "spread": 70},
        # what hides part of an object
        {"type": "hide", "object": "vase", "kind": "book_stack", "side": "c", "cover": 0.55, "size": (110, 80)},
        {"type": "hide", "object": "globe", "kind": "rock", "side": "r", "cover": 0.45, "size": (60, 44), "colour": "teal"},
        {"type": "hide", "object": "seashell", "kind": "statuette", "side": "l", "cover": 0.40, "size": (44, 86), "colour": "bronze"},
        {"type": "hide", "object": "pocket_watch", "kind": "papers", "side": "r", "cover": 0.55, "size": (100, 56), "colour": "sand"},
        {"type": "hide", "object": "sextant", "kind": "frame", "side": "r", "cover": 0.43, "size": (70, 80), "colour": "plum"},
        {"type": "hide", "object": "knight_helmet", "kind": "pot", "side": "r", "cover": 0.3, "size": (80, 72), "colour": "orange"},
        {"type": "hide", "object": "music_box", "kind": "statuette", "side": "l", "cover": 0.3, "size": (48, 94), "colour": "marble"},
    ],
}

# ---- the harbour pier at dusk ----------------------------------------------------------------------
HARBOUR = {
    "seed": 21,
    "kinds": {
        "crate": ("crate", [(70, 70), (90, 90)], ["wood", "straw", "brown"]),
        "barrel": ("barrel", [(60, 84), (70, 100)], ["wood", "brown"]),
        "sack": ("sack", [(70, 80), (84, 96)], ["rose", "teal", "wood"]),
        "basket": ("basket", [(80, 64), (100, 76)], ["orange", "honey", "leaf"]),
        "net": ("net_pile", [(120, 64), (150, 80)], ["straw", "sage", "teal"]),
        "fender": ("fender", [(36, 70), (44, 86)], ["blue", "rose", "honey", "leaf"]),
        "float": ("glass_float", [(44, 48), (56, 60)], ["green", "sky", "teal"]),
        "tin": ("tin", [(44, 56), (52, 66)], ["rose", "teal", "blue", "honey"]),
        "box": ("box", [(70, 50), (90, 60)], ["sand", "blue", "rose"]),
        "cloth": ("cloth", [(90, 56), (110, 66)], ["sand", "blue", "rose"]),
        "toolbox": ("toolbox", [(80, 56)], ["rose", "blue"]),
        "gloves": ("gloves", [(60, 52)], ["honey", "orange"]),
        "seaweed": ("seaweed", [(60, 40), (80, 50)], ["leaf", "sage"]),
        "flowers": ("flowers", [(44, 56)], ["rose", "gold", "sky"]),
        "pot": ("pot", [(56, 54)], ["orange", "teal"]),
    },
    "objects": {
        "anchor": {"size": (130, 150), "order": 1},
        "lifebuoy": {"size": (140, 140)},
        "crab": {"size": (80, 58), "tint": "#e8b090"},
        "seagull": {"size": (90, 108)},
        "lobster_pot": {"size": (150, 118)},
        "oar": {"size": (56, 190), "rotation": -6},
        "ship_lantern": {"size": (70, 104)},
        "rope_coil": {"size": (110, 82), "tint": "#d8b890"},
        "fish": {"size": (104, 48), "rotation": 18, "order": 1},
        "rubber_boot": {"size": (72, 108), "rotation": 8},
        "suitcase": {"size": (160, 118)},
        "bicycle_bell": {"size": (56, 56)},
        "starfish": {"size": (64, 64), "rotation": 25, "tint": "#e0a898", "order": 1},
        "ship_wheel": {"size": (152, 152)},
        "telescope": {"size": (140, 46), "rotation": -14, "order": 2},
        "bottle": {"size": (48, 96)},
        "fishing_rod": {"size": (180, 70)},
        "cat": {"size": (110, 74)},
    },
    "keepout": [],
    "surfaces": [
        # on the quay in front of the houses
        {"type": "scatter", "x0": 0, "x1": 1330, "y0": 568, "y1": 604, "n": 26,
         "kinds": ["crate", "barrel", "sack", "basket", "net", "box", "pot", "flowers", "tin"], "overlap": 0.35, "space": 0,
         "groups": [60, 330, 560, 700, 980, 1180, 1300], "spread": 70},
        # on the boats' decks
        {"type": "shelf", "x0": 262, "x1": 370, "y": 708, "kinds": ["box", "basket"], "gap": (0, 6)},
        {"type": "shelf", "x0": 900, "x1": 1000, "y": 684, "kinds": ["box", "basket", "net"], "gap": (0, 6)},
        {"type": "shelf", "x0": 1420, "x1": 1480, "y": 674, "kinds": ["box", "tin"], "gap": (0, 6)},
        # fenders and floats hanging from the posts
        {"type": "pile", "kind": "fender", "x": 614, "bottom": 770, "colour": "blue", "peg": True},
        {"type": "pile", "kind": "float", "x": 672, "bottom": 752, "colour": "green", "peg": True},
        {"type": "pile", "kind": "fender", "x": 1746, "bottom": 780, "colour": "rose", "peg": True},
        {"type": "pile", "kind": "float", "x": 1806, "bottom": 760, "colour": "sky", "peg": True},
        {"type": "pile", "kind": "fender", "x": 1228, "bottom": 790, "colour": "honey", "peg": True},
        # floats caught in the drying net, a basket on the crate
        {"type": "pile", "kind": "float", "x": 170, "bottom": 776, "colour": "green"},
        {"type": "pile", "kind": "float", "x": 300, "bottom": 790, "colour": "teal", "size": (44, 48)},
        {"type": "pile", "kind": "float", "x": 520, "bottom": 780, "colour": "sky"},
        {"type": "pile", "kind": "basket", "x": 866, "bottom": 770, "colour": "orange", "size": (80, 64)},
        # the pier: the back row, then the rest
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 816, "y1": 856, "n": 18, "kinds": ["crate", "barrel", "sack", "net", "cloth", "basket"],
         "overlap": 0.35, "space": 0, "groups": [200, 430, 900, 1100, 1400, 1560, 1740], "spread": 80},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 870, "y1": 936, "n": 24,
         "kinds": ["tin", "box", "net", "float", "gloves", "seaweed", "toolbox", "cloth", "basket", "crate"], "turn": [0, 0, -10, 12],
         "overlap": 0.4, "space": 0, "groups": [160, 460, 760, 1000, 1280, 1460, 1700, 1880], "spread": 80},
        # what hides part of an object
        {"type": "hide", "object": "suitcase", "kind": "crate", "side": "r", "cover": 0.45, "size": (90, 90), "colour": "straw"},
        {"type": "hide", "object": "rope_coil", "kind": "net", "side": "c", "cover": 0.55, "size": (150, 56), "colour": "straw"},
        {"type": "hide", "object": "ship_wheel", "kind": "barrel", "side": "r", "cover": 0.43, "size": (60, 84), "colour": "brown"},
        {"type": "hide", "object": "rubber_boot", "kind": "sack", "side": "l", "cover": 0.50, "size": (70, 80), "colour": "teal"},
        {"type": "hide", "object": "lobster_pot", "kind": "barrel", "side": "l", "cover": 0.40, "size": (60, 84), "colour": "wood"},
        {"type": "hide", "object": "cat", "kind": "basket", "side": "r", "cover": 0.35, "size": (80, 64), "colour": "honey"},
        {"type": "hide", "object": "anchor", "kind": "net", "side": "r", "cover": 0.35, "size": (120, 64), "colour": "sage"},
    ],
}

# ---- the bakery kitchen -----------------------------------------------------------------------
BAKERY = {
    "seed": 31,
    "kinds": {
        "jar": ("jar", [(52, 70), (60, 84)], ["sand", "sage", "blush", "plum"]),
        "jar_s": ("jar", [(44, 56)], ["rose", "leaf", "sky"]),
        "tin": ("tin", [(46, 60), (56, 72)], ["rose", "teal", "blue", "gold"]),
        "bottle": ("bottle", [(36, 84), (40, 96)], ["green", "sky", "plum"]),
        "box": ("box", [(70, 50), (60, 60)], ["blush", "teal", "sand"]),
        "bowl": ("bowl", [(90, 50), (110, 60)], ["blue", "cream", "teal"]),
        "plate": ("plate", [(70, 70)], ["blue", "rose"]),
        "loaf": ("loaf", [(100, 60), (120, 70)], ["#d9954a", "#c98a4a"]),
        "buns": ("buns", [(100, 70)], ["#d9954a", "#e0a860"]),
        "cake": ("cake", [(90, 90)], ["blush", "cream"]),
        "basket": ("basket", [(100, 76), (120, 90)], ["#d9954a", "orange", "rose"]),
        "milk": ("milk_can", [(60, 90)], ["blue", "rose"]),
        "mug": ("mug", [(50, 50)], ["teal", "rose", "honey"]),
        "sieve": ("sieve", [(110, 70)], ["steel"]),
        "ladle": ("ladle", [(40, 120)], ["steel", "copper"]),
        "cloth": ("cloth", [(90, 50)], ["blush", "sky"]),
        "crate": ("crate", [(90, 80)], ["wood", "straw"]),
        "fruit": ("fruit", [(44, 44)], ["rose", "leaf", "gold"]),
        "flowers": ("flowers", [(50, 64)], ["rose", "gold"]),
        "pan": ("pan", [(100, 180)], ["copper", "iron"]),
    },
    "objects": {
        "rolling_pin": {"size": (160, 46), "rotation": -8},
        "whisk": {"size": (54, 136), "anchor": "top"},
        "recipe_book": {"size": (130, 150)},
        "teapot": {"size": (140, 118)},
        "cupcake": {"size": (64, 72)},
        "croissant": {"size": (104, 62), "tint": "#f0d8b0", "order": 1},
        "baguette": {"size": (200, 52), "order": 1},
        "egg": {"size": (50, 64), "tint": "#e8c8a8", "order": 1},
        "oven_mitt": {"size": (90, 120), "rotation": 12},
        "measuring_jug": {"size": (80, 98)},
        "cherry_pie": {"size": (160, 86)},
        "cookie_cutter": {"size": (70, 70), "rotation": 20, "order": 1},
        "apron": {"size": (120, 164), "anchor": "top"},
        "wooden_spoon": {"size": (38, 160), "anchor": "top"},
        "pretzel": {"size": (100, 82), "order": 1},
        "flour_sack": {"size": (130, 150), "order": 1},
        "kitchen_scale": {"size": (130, 120)},
        "honey_jar": {"size": (64, 80), "tint": "#f0d8a0"},
    },
    "planks": [(1790, 1910, 300), (1790, 1910, 470), (1790, 1910, 640)],
    "hooks": [(1250, 400), (1290, 470), (350, 100)],
    "keepout": [(100, 140, 420, 380)],
    "surfaces": [
        # the three shelves: tall things at the back, a front row between the objects
        {"type": "shelf", "x0": 566, "x1": 1194, "y": 201, "kinds": ["jar", "tin", "bottle", "box", "jar_s"], "order": -1, "gap": (0, 6)},
        {"type": "shelf", "x0": 566, "x1": 1194, "y": 371, "kinds": ["jar", "bottle", "tin"], "order": -1, "gap": (4, 16)},
        {"type": "shelf", "x0": 566, "x1": 1194, "y": 371, "kinds": ["jar_s", "box", "mug", "fruit"], "gap": (30, 60)},
        {"type": "shelf", "x0": 566, "x1": 1194, "y": 541, "kinds": ["jar", "tin", "bowl", "plate", "bottle"], "order": -1, "gap": (4, 16)},
        {"type": "shelf", "x0": 566, "x1": 1194, "y": 541, "kinds": ["jar_s", "mug", "fruit"], "gap": (30, 60)},
        # the cupboard shelves by the window
        {"type": "shelf", "x0": 1794, "x1": 1908, "y": 301, "kinds": ["jar", "tin", "bottle"], "gap": (2, 6)},
        {"type": "shelf", "x0": 1794, "x1": 1908, "y": 471, "kinds": ["jar", "tin", "bowl"], "gap": (2, 6)},
        {"type": "shelf", "x0": 1794, "x1": 1908, "y": 641, "kinds": ["jar", "box", "bottle"], "gap": (2, 6)},
        # the oven top and the window sill
        {"type": "shelf", "x0": 70, "x1": 476, "y": 381, "kinds": ["tin", "jar_s", "mug"], "order": -1, "gap": (8, 20)},
        {"type": "shelf", "x0": 1330, "x1": 1770, "y": 541, "kinds": ["flowers", "jar", "bottle", "mug"], "gap": (10, 30)},
        # pans hanging from the rail over the top shelf
        {"type": "pile", "kind": "pan", "x": 590, "bottom": 190, "order": 2, "colour": "copper", "size": (100, 180)},
        {"type": "pile", "kind": "pan", "x": 760, "bottom": 200, "order": 2, "colour": "copper", "size": (110, 196)},
        {"type": "pile", "kind": "pan", "x": 1080, "bottom": 196, "order": 2, "colour": "iron", "size": (100, 180)},
        {"type": "pile", "kind": "ladle", "x": 1230, "bottom": 520, "colour": "copper"},
        {"type": "pile", "kind": "sieve", "x": 1235, "bottom": 568, "rotation": -90, "colour": "steel"},
        {"type": "pile", "kind": "ladle", "x": 330, "bottom": 220, "colour": "steel"},
        # the table: bread and bowls behind and among the objects
        {"type": "shelf", "x0": 430, "x1": 1410, "y": 832, "kinds": ["bowl", "loaf", "buns", "cake", "jar", "milk", "basket"], "order": -1, "gap": (10, 40)},
        {"type": "scatter", "x0": 420, "x1": 1420, "y0": 836, "y1": 842, "n": 10,
         "kinds": ["bowl", "loaf", "buns", "cake", "basket", "jar", "cloth", "milk", "fruit", "plate"], "overlap": 0.3, "space": 0},
        # the floor by the oven and by the door
        {"type": "scatter", "x0": 10, "x1": 400, "y0": 830, "y1": 936, "n": 6, "kinds": ["basket", "crate", "milk"], "overlap": 0.35, "space": 0},
        {"type": "scatter", "x0": 1440, "x1": 1920, "y0": 830, "y1": 936, "n": 8, "kinds": ["basket", "crate", "milk", "bowl"],
         "overlap": 0.35, "space": 0},
        # what hides part of an object
        {"type": "hide", "object": "recipe_book", "kind": "jar", "side": "r", "cover": 0.45, "size": (60, 84), "colour": "sage"},
        {"type": "hide", "object": "kitchen_scale", "kind": "tin", "side": "l", "cover": 0.45, "size": (56, 72), "colour": "rose"},
        {"type": "hide", "object": "flour_sack", "kind": "basket", "side": "l", "cover": 0.50, "size": (100, 76), "colour": "orange"},
        {"type": "hide", "object": "teapot", "kind": "tin", "side": "r", "cover": 0.40, "size": (46, 60), "colour": "teal"},
        {"type": "hide", "object": "honey_jar", "kind": "jar", "side": "c", "cover": 0.50, "size": (56, 50), "colour": "blush"},
        {"type": "hide", "object": "croissant", "kind": "bowl", "side": "r", "cover": 0.3, "size": (90, 50), "colour": "blue"},
    ],
}

# ---- the library reading room -------------------------------------------------------------------
LIBRARY = {
    "seed": 41,
    "kinds": {
        "stack": ("book_stack", [(90, 50), (110, 66)], ["rose", "teal", "plum", "blue", "leaf"]),
        "stack_l": ("book_stack", [(130, 90)], ["rose", "teal", "honey"]),
        "flat": ("book_flat", [(100, 34), (120, 40)], ["rose", "teal", "plum", "honey", "night"]),
        "book": ("book", [(26, 96), (30, 110)], ["rose", "teal", "honey", "plum", "blue", "leaf", "night", "orange"]),
        "box": ("box", [(80, 56), (70, 70)], ["wood", "sage", "plum"]),
        "papers": ("papers", [(90, 50), (110, 60)], ["sand", "sky"]),
        "bust": ("bust", [(60, 88)], ["stone"]),
        "frame": ("frame", [(70, 80)], ["sage", "plum"]),
        "crate": ("crate", [(90, 80)], ["wood"]),
        "statuette": ("statuette", [(40, 80)], ["bronze", "marble"]),
        "rock": ("rock", [(60, 44)], ["teal", "plum"]),
        "low": ("book_stack", [(80, 40)], ["teal", "rose", "honey"]),
        "lowbox": ("box", [(60, 40)], ["plum", "sage"]),
    },
    "objects": {
        "old_map": {"size": (150, 100), "order": 1},
        "diary": {"size": (80, 98)},
        "inkwell": {"size": (64, 72)},
        "reading_glasses": {"size": (96, 44), "rotation": -10, "order": 1},
        "candle": {"size": (64, 100)},
        "rubber_stamp": {"size": (60, 86)},
        "owl_bookend": {"size": (100, 132), "tint": "#d8c0a0"},
        "desk_lamp": {"size": (130, 130)},
        "typewriter": {"size": (156, 114)},
        "teacup": {"size": (80, 62)},
        "scroll": {"size": (140, 60), "rotation": 8, "order": 1},
        "bookmark": {"size": (36, 118), "rotation": 12, "order": 1},
        "key_ring": {"size": (90, 100)},
        "chess_knight": {"size": (54, 90), "tint": "#c8a880"},
        "paper_plane": {"size": (120, 70), "rotation": -12, "order": 1},
        "potted_fern": {"size": (130, 150)},
        "lighthouse_blueprint": {"size": (160, 60), "order": 1},
        "reception_bell": {"size": (70, 52)},
        "cat_figurine": {"size": (64, 92)},
    },
    "keepout": [(110, 826, 250, 980), (1550, 846, 1690, 980), (1750, 866, 1890, 980)],
    "surfaces": [
        # in front of the books on the shelves: stacks lying flat, boxes and ornaments
        {"type": "shelf", "x0": 12, "x1": 250, "y": 197, "kinds": ["flat", "box"], "gap": (20, 60)},
        {"type": "shelf", "x0": 312, "x1": 550, "y": 197, "kinds": ["flat", "stack", "statuette"], "gap": (20, 60)},
        {"type": "shelf", "x0": 12, "x1": 250, "y": 345, "kinds": ["stack", "box", "rock"], "gap": (20, 60)},
        {"type": "shelf", "x0": 312, "x1": 550, "y": 345, "kinds": ["flat", "frame", "bust"], "gap": (16, 50)},
        {"type": "shelf", "x0": 12, "x1": 250, "y": 493, "kinds": ["flat", "stack"], "gap": (16, 50)},
        {"type": "shelf", "x0": 312, "x1": 550, "y": 493, "kinds": ["stack", "box"], "gap": (16, 50)},
        {"type": "shelf", "x0": 12, "x1": 250, "y": 641, "kinds": ["flat", "papers", "box"], "gap": (16, 50)},
        {"type": "shelf", "x0": 312, "x1": 550, "y": 641, "kinds": ["stack", "statuette", "flat"], "gap": (16, 50)},
        {"type": "shelf", "x0": 1392, "x1": 1630, "y": 197, "kinds": ["flat", "stack"], "gap": (20, 60)},
        {"type": "shelf", "x0": 1672, "x1": 1910, "y": 197, "kinds": ["stack", "box", "statuette"], "gap": (20, 60)},
        {"type": "shelf", "x0": 1392, "x1": 1630, "y": 345, "kinds": ["box", "flat", "rock"], "gap": (16, 50)},
        {"type": "shelf", "x0": 1672, "x1": 1910, "y": 345, "kinds": ["flat", "bust", "stack"], "gap": (16, 50)},
        {"type": "shelf", "x0": 1392, "x1": 1630, "y": 493, "kinds": ["stack", "frame"], "gap": (16, 50)},
        {"type": "shelf", "x0": 1672, "x1": 1910, "y": 493, "kinds": ["flat", "box"], "gap": (16, 50)},
        {"type": "shelf", "x0": 1392, "x1": 1630, "y": 641, "kinds": ["papers", "stack", "statuette"], "gap": (16, 50)},
        {"type": "shelf", "x0": 1672, "x1": 1910, "y": 641, "kinds": ["stack", "flat", "box"], "gap": (16, 50)},
        # on top of the bookcases
        {"type": "shelf", "x0": -6, "x1": 262, "y": 44, "kinds": ["low", "lowbox"], "gap": (20, 60)},
        {"type": "shelf", "x0": 294, "x1": 566, "y": 44, "kinds": ["low", "lowbox"], "gap": (20, 60)},
        {"type": "shelf", "x0": 1374, "x1": 1646, "y": 44, "kinds": ["low", "lowbox"], "gap": (20, 60)},
        {"type": "shelf", "x0": 1654, "x1": 1926, "y": 44, "kinds": ["low", "lowbox"], "gap": (20, 60)},
        # the card catalogue, the window sill and the desk
        {"type": "shelf", "x0": 562, "x1": 778, "y": 521, "kinds": ["stack", "papers"], "gap": (10, 30)},
        {"type": "shelf", "x0": 790, "x1": 1130, "y": 373, "kinds": ["book", "stack"], "gap": (10, 40)},
        {"type": "scatter", "x0": 700, "x1": 1320, "y0": 856, "y1": 862, "n": 7, "kinds": ["papers", "stack", "flat", "box"],
         "overlap": 0.3, "space": 0},
        # the floor: piles of books, boxes and crates
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 820, "y1": 850, "n": 10, "kinds": ["stack_l", "crate", "box", "stack"],
         "overlap": 0.3, "space": 0, "groups": [60, 330, 560, 1380, 1500, 1860], "spread": 60},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 880, "y1": 936, "n": 16, "kinds": ["stack", "papers", "flat", "box", "book", "stack_l"],
         "turn": [0, 0, -6, 6, 90], "overlap": 0.35, "space": 0, "groups": [300, 480, 620, 1340, 1480, 1720], "spread": 60},
        # what hides part of an object
        {"type": "hide", "object": "typewriter", "kind": "stack", "side": "r", "cover": 0.45, "size": (110, 66), "colour": "teal"},
        {"type": "hide", "object": "desk_lamp", "kind": "papers", "side": "l", "cover": 0.50, "size": (90, 50), "colour": "sand"},
        {"type": "hide", "object": "inkwell", "kind": "flat", "side": "c", "cover": 0.55, "size": (110, 30), "colour": "plum"},
        {"type": "hide", "object": "potted_fern", "kind": "book", "side": "r", "cover": 0.35, "size": (30, 110), "colour": "rose"},
        {"type": "hide", "object": "owl_bookend", "kind": "stack", "side": "l", "cover": 0.4, "size": (90, 50), "colour": "plum"},
        {"type": "hide", "object": "diary", "kind": "flat", "side": "r", "cover": 0.45, "size": (100, 34), "colour": "teal"},
    ],
}

# ---- inside the clock tower ------------------------------------------------------------------------
CLOCKTOWER = {
    "seed": 51,
    "kinds": {
        "tin": ("tin", [(44, 56), (52, 66)], ["rose", "teal", "blue", "honey"]),
        "bottle": ("bottle", [(34, 76), (40, 90)], ["green", "brown", "plum"]),
        "box": ("box", [(70, 50), (80, 60)], ["wood", "rose", "sage"]),
        "toolbox": ("toolbox", [(90, 60), (100, 70)], ["rose", "blue", "leaf"]),
        "bolts": ("bolts", [(70, 40), (90, 50)], ["steel", "brass"]),
        "gloves": ("gloves", [(64, 56)], ["honey", "orange"]),
        "spools": ("spools", [(70, 60)], ["rose", "teal"]),
        "crate": ("crate", [(80, 80), (90, 90)], ["wood", "straw"]),
        "sack": ("sack", [(80, 90)], ["rose", "teal"]),
        "saw": ("saw", [(130, 50)], ["wood", "rose"]),
        "lamp": ("lantern_small", [(50, 76)], ["iron", "brass"]),
        "oil_lamp": ("oil_lamp", [(44, 66)], ["brass", "teal"]),
        "papers": ("papers", [(90, 50)], ["sand"]),
        "stack": ("book_stack", [(90, 56)], ["rose", "teal", "plum"]),
        "logs": ("logs", [(80, 70)], ["wood"]),
        "cloth": ("cloth", [(90, 50)], ["sky", "blush"]),
    },
    "objects": {
        "cogwheel": {"size": (110, 110), "tint": "#e8c888"},
        "pendulum": {"size": (56, 176), "anchor": "top"},
        "bell_hammer": {"size": (150, 86), "rotation": -18, "order": 1},
        "spring": {"size": (50, 92)},
        "screwdriver": {"size": (130, 38), "rotation": 10, "order": 1},
        "pliers": {"size": (110, 64)},
        "clock_key": {"size": (96, 70)},
        "cuckoo_bird": {"size": (80, 72), "tint": "#d8b890"},
        "pigeon": {"size": (110, 98)},
        "alarm_clock": {"size": (96, 106)},
        "weathervane": {"size": (140, 140)},
        "glass_shard": {"size": (60, 78), "rotation": 20, "order": 1},
        "chisel": {"size": (120, 38), "rotation": -8, "order": 1},
        "paintbrush": {"size": (120, 36), "rotation": 6},
        "cobweb": {"size": (130, 130)},
        "rope_ladder": {"size": (90, 150)},
        "metronome": {"size": (74, 110)},
        "sandwich": {"size": (100, 64), "order": 1},
    },
    "planks": [(70, 560, 560), (1420, 1850, 420)],
    "keepout": [(590, 80, 1330, 860)],
    "surfaces": [
        {"type": "shelf", "x0": 66, "x1": 598, "y": 301, "kinds": ["tin", "bottle", "box", "oil_lamp"], "order": -1, "gap": (0, 12)},
        {"type": "shelf", "x0": 76, "x1": 556, "y": 561, "kinds": ["tin", "bottle", "toolbox", "spools", "box", "stack"], "gap": (4, 16)},
        {"type": "shelf", "x0": 1426, "x1": 1846, "y": 421, "kinds": ["tin", "bottle", "box", "spools", "oil_lamp"], "gap": (4, 16)},
        {"type": "shelf", "x0": 1326, "x1": 1820, "y": 641, "kinds": ["tin", "bottle", "box", "toolbox"], "order": -1, "gap": (0, 12)},
        {"type": "shelf", "x0": 66, "x1": 576, "y": 881, "kinds": ["crate", "box", "tin", "stack", "logs"], "order": -1, "gap": (-10, 6)},
        # hanging on the beams
        {"type": "pile", "kind": "saw", "x": 540, "bottom": 420, "rotation": -90, "peg": True},
        {"type": "pile", "kind": "lamp", "x": 585, "bottom": 720, "colour": "iron", "peg": True},
        {"type": "pile", "kind": "gloves", "x": 1342, "bottom": 250, "peg": True},
        {"type": "pile", "kind": "lamp", "x": 1350, "bottom": 560, "colour": "brass", "peg": True},
        # the floor
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 906, "y1": 936, "n": 22,
         "kinds": ["bolts", "tin", "toolbox", "crate", "sack", "gloves", "papers", "cloth", "box"], "turn": [0, 0, -8, 10],
         "overlap": 0.4, "space": 0, "groups": [80, 420, 560, 800, 1000, 1200, 1450, 1600, 1860], "spread": 70},
        # what hides part of an object
        {"type": "hide", "object": "pliers", "kind": "bolts", "side": "r", "cover": 0.50, "size": (90, 50), "colour": "steel"},
        {"type": "hide", "object": "alarm_clock", "kind": "tin", "side": "c", "cover": 0.45, "size": (52, 56), "colour": "teal"},
        {"type": "hide", "object": "weathervane", "kind": "box", "side": "l", "cover": 0.40, "size": (70, 50), "colour": "sage"},
        {"type": "hide", "object": "pigeon", "kind": "crate", "side": "r", "cover": 0.40, "size": (80, 80), "colour": "straw"},
        {"type": "hide", "object": "metronome", "kind": "toolbox", "side": "r", "cover": 0.4, "size": (90, 60), "colour": "blue"},
        {"type": "hide", "object": "clock_key", "kind": "tin", "side": "r", "cover": 0.3, "size": (44, 56), "colour": "rose"},
    ],
}

# ---- the lighthouse keeper's room ---------------------------------------------------------------------
LIGHTHOUSE = {
    "seed": 61,
    "kinds": {
        "book": ("book", [(26, 90), (30, 104)], ["rose", "teal", "honey", "night", "leaf"]),
        "stack": ("book_stack", [(90, 56), (110, 70)], ["rose", "teal", "blue", "plum"]),
        "bottle": ("bottle", [(34, 76), (40, 90)], ["green", "sky", "brown"]),
        "jar": ("jar", [(50, 66)], ["honey", "sage", "sand"]),
        "tin": ("tin", [(44, 56), (52, 66)], ["rose", "teal", "blue"]),
        "box": ("box", [(70, 50), (80, 60)], ["wood", "blue", "rose"]),
        "crate": ("crate", [(80, 80), (96, 96)], ["wood", "straw"]),
        "logs": ("logs", [(90, 80), (110, 96)], ["wood"]),
        "coal": ("coal_bucket", [(70, 70)], ["iron", "slate"]),
        "net": ("net_pile", [(120, 64)], ["straw", "sage"]),
        "float": ("glass_float", [(50, 54)], ["green", "teal", "sky"]),
        "fender": ("fender", [(40, 80)], ["rose", "honey"]),
        "cloth": ("cloth", [(100, 60), (120, 70)], ["rose", "sky", "sage"]),
        "cushion": ("cushion", [(90, 60)], ["plum", "teal"]),
        "plate": ("plate", [(60, 60)], ["blue", "rose"]),
        "frame": ("frame", [(70, 80), (80, 64)], ["sage", "blue"]),
        "papers": ("papers", [(90, 50)], ["sand", "sky"]),
        "gloves": ("gloves", [(60, 52)], ["honey"]),
        "spools": ("spools", [(64, 56)], ["rose", "teal"]),
        "toolbox": ("toolbox", [(90, 60)], ["rose", "blue"]),
        "sack": ("sack", [(80, 90)], ["teal", "rose"]),
        "basket": ("basket", [(90, 70)], ["orange", "leaf"]),
    },
    "objects": {
        "tide_lantern": {"size": (126, 186)},
        "matchbox": {"size": (64, 48), "order": 1},
        "oil_can": {"size": (110, 100), "rotation": -10},
        "barometer": {"size": (86, 86), "at": (910, 150)},
        "foghorn": {"size": (150, 86), "rotation": 10, "order": 1},
        "keeper_cap": {"size": (110, 70)},
        "ship_in_bottle": {"size": (140, 66)},
        "logbook": {"size": (100, 82), "order": 1},
        "kettle": {"size": (110, 100)},
        "yarn_ball": {"size": (80, 72), "tint": "#e0a8a0", "order": 1},
        "binoculars": {"size": (100, 72)},
        "pipe": {"size": (84, 50), "rotation": 10},
        "feather": {"size": (44, 108), "tint": "#b8c0cc"},
        "tin_mug": {"size": (70, 70), "order": 1},
        "old_radio": {"size": (150, 108)},
        "spare_bulb": {"size": (64, 100), "tint": "#d4dae2"},
        "wrench": {"size": (130, 50), "rotation": -16},
        "lighthouse_postcard": {"size": (100, 68), "rotation": -8},
    },
    "planks": [(236, 580, 300), (1046, 1290, 200)],
    "keepout": [(1500, 0, 1820, 820)],
    "surfaces": [
        {"type": "shelf", "x0": 240, "x1": 576, "y": 301, "kinds": ["book", "jar", "bottle", "tin", "plate"], "gap": (0, 8)},
        {"type": "shelf", "x0": 1050, "x1": 1286, "y": 201, "kinds": ["book", "jar", "box", "bottle"], "gap": (0, 8)},
        {"type": "shelf", "x0": 258, "x1": 552, "y": 449, "kinds": ["book", "jar", "bottle", "tin"], "order": -1, "gap": (0, 8)},
        {"type": "shelf", "x0": 612, "x1": 912, "y": 481, "kinds": ["book", "bottle", "jar"], "order": -1, "gap": (0, 10)},
        {"type": "shelf", "x0": 1288, "x1": 1512, "y": 618, "kinds": ["tin", "box", "jar", "bottle"], "order": -1, "gap": (0, 10)},
        {"type": "shelf", "x0": 906, "x1": 1280, "y": 796, "kinds": ["papers", "bottle", "plate"], "gap": (10, 30)},
        {"type": "shelf", "x0": 124, "x1": 276, "y": 607, "kinds": ["tin", "jar"], "order": -1, "gap": (4, 12)},
        # on the walls
        {"type": "scatter", "x0": 20, "x1": 110, "y0": 200, "y1": 560, "n": 3, "kinds": ["frame"], "space": 30},
        {"type": "scatter", "x0": 1320, "x1": 1500, "y0": 330, "y1": 540, "n": 2, "kinds": ["frame"], "space": 30},
        {"type": "pile", "kind": "float", "x": 1330, "bottom": 300, "colour": "green", "peg": True},
        {"type": "pile", "kind": "fender", "x": 1400, "bottom": 320, "colour": "rose", "peg": True},
        # the floor
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 820, "y1": 850, "n": 12, "kinds": ["crate", "logs", "coal", "net", "sack", "basket"],
         "overlap": 0.35, "space": 0, "groups": [60, 330, 700, 1380, 1480, 1860], "spread": 60},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 880, "y1": 936, "n": 16,
         "kinds": ["cloth", "cushion", "float", "papers", "gloves", "spools", "toolbox", "tin", "box"], "turn": [0, 0, -10, 12],
         "overlap": 0.4, "space": 0, "groups": [80, 300, 520, 760, 1380, 1560, 1740, 1880], "spread": 70},
        # what hides part of an object
        {"type": "hide", "object": "old_radio", "kind": "jar", "side": "r", "cover": 0.37, "size": (50, 66), "colour": "honey"},
        {"type": "hide", "object": "logbook", "kind": "cloth", "side": "r", "cover": 0.45, "size": (100, 60), "colour": "sky"},
        {"type": "hide", "object": "kettle", "kind": "tin", "side": "c", "cover": 0.45, "size": (56, 60), "colour": "blue"},
        {"type": "hide", "object": "binoculars", "kind": "box", "side": "r", "cover": 0.45, "size": (70, 50), "colour": "wood"},
        {"type": "hide", "object": "yarn_ball", "kind": "cushion", "side": "r", "cover": 0.45, "size": (90, 60), "colour": "teal"},
        {"type": "hide", "object": "ship_in_bottle", "kind": "jar", "side": "l", "cover": 0.3, "size": (50, 66), "colour": "sage"},
    ],
}

# ---- variants: a template in another light or weather, or its objects in another room -------------
# Fields: from (the template), title, description, background (how scenes.py draws it),
# drop_objects, objects (styling as above), keep_decoys (default true: the template's decoys
# come along), clear (boxes whose template decoys are left out), tint_all (multiplies every
# object's and decoy's colours: the variant's light), untinted (ids that keep their own
# light), and seed, kinds, surfaces, keepout, planks for clutter of its own.
HARBOUR_STORM = {
    "from": "Harbour", "title": "Merrow Bay harbour in the storm",
    "description": "The same pier on the storm night: a dark sky of heavy clouds, lightning over the sea, driving rain, the boats "
                   "heeling at their moorings, the lighthouse beam sweeping from the headland, lamplit windows, rain pools on the "
                   "planks. Blue storm light. Leave the lower 140 px calm. Objects are separate sprites.",
    "tint_all": "#a9b3cc",
    "clear": [(250, 600, 390, 712), (880, 600, 1010, 690), (1400, 600, 1500, 680)],
    "seed": 22,
    "kinds": {
        "puddle": ("puddle", [(150, 30), (200, 36)], ["#8296b4"]),
        "seaweed": ("seaweed", [(70, 44)], ["leaf", "sage"]),
    },
    "surfaces": [
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 850, "y1": 940, "n": 9, "kinds": ["puddle"], "order": -5, "under": True, "space": 20},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 900, "y1": 936, "n": 4, "kinds": ["seaweed"], "space": 0, "overlap": 0.3},
    ],
}

MUSEUM_BALL = {
    "from": "Museum", "title": "The Lantern Night ball in the museum hall",
    "description": "The museum hall on the night of the Lantern Night ball: paper lanterns of every colour hanging on strings, "
                   "fairy lights along the walls, guests in their best coats standing by the displays, the night outside the high "
                   "window; the central case stands empty since the theft. Warm festive light. Leave the lower 140 px calm.",
    "drop_objects": ["tide_lantern"],
    "guests": [(40, 836, 1.0), (470, 832, 1.0), (745, 836, 0.95), (1172, 834, 1.0), (1458, 830, 0.95), (1852, 834, 1.0)],
    "clear": [(0, 600, 90, 860), (420, 560, 520, 860), (690, 590, 800, 860), (1120, 590, 1220, 860), (1405, 590, 1510, 860), (1800, 590, 1920, 860)],
    "seed": 12,
    "kinds": {
        "lantern": ("paper_lantern", [(70, 96), (84, 110)], ["rose", "gold", "teal", "honey", "plum"]),
        "flowers": ("flowers", [(50, 64)], ["rose", "gold", "sky"]),
        "candles": ("candle_jar", [(36, 44)], ["blush", "cream"]),
        "garland": ("garland", [(220, 70)], ["rose", "teal"]),
    },
    "surfaces": [
        {"type": "pile", "kind": "lantern", "x": 438, "bottom": 270, "colour": "rose", "string": True, "size": (70, 96)},
        {"type": "pile", "kind": "lantern", "x": 740, "bottom": 230, "colour": "gold", "string": True},
        {"type": "pile", "kind": "lantern", "x": 1110, "bottom": 250, "colour": "teal", "string": True},
        {"type": "pile", "kind": "lantern", "x": 1414, "bottom": 240, "colour": "honey", "string": True, "size": (70, 96)},
        {"type": "pile", "kind": "garland", "x": 150, "bottom": 400, "colour": "rose"},
        {"type": "pile", "kind": "garland", "x": 1548, "bottom": 410, "colour": "teal"},
        {"type": "pile", "kind": "flowers", "x": 1070, "bottom": 567, "colour": "rose"},
        {"type": "pile", "kind": "candles", "x": 1010, "bottom": 301, "colour": "blush"},
        {"type": "pile", "kind": "candles", "x": 900, "bottom": 692, "colour": "cream"},
        {"type": "pile", "kind": "flowers", "x": 975, "bottom": 692, "colour": "gold"},
    ],
}

LIBRARY_NIGHT = {
    "from": "Library", "title": "Quill Library reading room by night",
    "description": "The reading room at midnight, seen from inside: rain on the round window, the shelves in deep shadow, a pool "
                   "of green lamplight on the desk. Night blue with warm lamp glow. Leave the lower 140 px calm.",
    "tint_all": "#9ea6c2",
    "untinted": ["desk_lamp"],
}

LIGHTHOUSE_DAWN = {
    "from": "Lighthouse", "title": "The lighthouse keeper's room at dawn",
    "description": "The keeper's round room the morning after the storm: first light through the porthole (a pink and gold sky "
                   "over a calm sea), a warm beam across the floor, the stove burning low. Leave the lower 140 px calm.",
    "tint_all": "#fff1e2",
}

LIBRARY_ARCHIVE = {
    "from": "Library", "title": "The library archive below the reading room",
    "description": "The vaulted archive under the Quill Library: rough stone walls, four tall iron shelf units of archive boxes, "
                   "bundles and ledgers, a locked map chest in the middle, crates on the stone floor, one hanging lamp. Dim and "
                   "dusty. Leave the lower 140 px calm. Objects are separate sprites.",
    "keep_decoys": False,
    "drop_objects": ["potted_fern"],
    "tint_all": "#d8d0c4",
    "objects": {
        "diary": {"at": (100, 102)}, "inkwell": {"at": (190, 268)}, "candle": {"at": (112, 380)},
        "owl_bookend": {"at": (1164, 802)},
        "reading_glasses": {"at": (560, 150)}, "rubber_stamp": {"at": (640, 254)}, "scroll": {"at": (548, 420)},
        "teacup": {"at": (620, 558)}, "chess_knight": {"at": (560, 670)},
        "cat_figurine": {"at": (1360, 108)}, "old_map": {"at": (1262, 240)}, "reception_bell": {"at": (1300, 428)},
        "key_ring": {"at": (1340, 520)}, "bookmark": {"at": (1270, 640)},
        "paper_plane": {"at": (1720, 126)}, "typewriter": {"at": (1702, 226)}, "desk_lamp": {"at": (636, 804)},
        "lighthouse_blueprint": {"at": (880, 636), "rotation": 0},
    },
    "seed": 42,
    "kinds": {
        "box": ("box", [(60, 72), (64, 56)], ["sand", "stone", "cream", "wood"]),
        "stack": ("book_stack", [(90, 50)], ["rose", "teal", "plum", "night"]),
        "book": ("book", [(26, 96), (30, 110)], ["rose", "teal", "honey", "night", "plum"]),
        "papers": ("papers", [(90, 50)], ["sand", "sky"]),
        "crate": ("crate", [(80, 80), (96, 96)], ["wood", "straw"]),
        "sack": ("sack", [(80, 90)], ["rose", "teal"]),
        "cloth": ("cloth", [(100, 56)], ["sand"]),
    },
    "keepout": [(780, 690, 1140, 900)],
    "surfaces": [dict(type="shelf", x0=x + 4, x1=x + 196, y=y + 1, kinds=["box", "book", "book", "stack", "papers"], order=-1, gap=(-10, 2))
                 for x in (80, 520, 1240, 1680) for y in (200, 340, 480, 620, 760)] + [
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 830, "y1": 936, "n": 12, "kinds": ["crate", "sack", "papers", "stack", "cloth", "box"],
         "overlap": 0.35, "space": 0, "groups": [120, 440, 700, 1220, 1400, 1800], "spread": 60},
        {"type": "hide", "object": "typewriter", "kind": "box", "side": "r", "cover": 0.3, "size": (60, 72), "colour": "sand"},
        {"type": "hide", "object": "old_map", "kind": "book", "side": "l", "cover": 0.25, "size": (30, 110), "colour": "night"},
        {"type": "hide", "object": "candle", "kind": "papers", "side": "r", "cover": 0.4, "size": (90, 50), "colour": "sand"},
        {"type": "hide", "object": "desk_lamp", "kind": "stack", "side": "l", "cover": 0.4, "size": (90, 50), "colour": "teal"},
    ],
}

MUSEUM_PASSAGE = {
    "from": "Museum", "title": "The secret passage under the museum",
    "description": "A secret stone passage under the museum: old stone walls with a green tide line, stone ledges cut into the "
                   "walls, a dark archway at the end, smugglers' crates, barrels and sacks on the flagstones; lit by Vera's torch "
                   "from the right. Dark and cool. Leave the lower 140 px calm. Objects are separate sprites.",
    "keep_decoys": False,
    "drop_objects": ["tide_lantern"],
    "tint_all": "#cfc4b4",
    "ledges": [(60, 700, 330), (60, 700, 560), (1220, 1860, 330), (1220, 1860, 560)],
    "objects": {
        "compass": {"at": (120, 266)}, "hourglass": {"at": (300, 226)}, "music_box": {"at": (470, 220)},
        "knight_helmet": {"at": (90, 416)}, "fossil": {"at": (330, 470), "tint": "#ffffff"}, "candlestick": {"at": (560, 410)},
        "quill_pen": {"at": (1262, 198)}, "ship_model": {"at": (1400, 216)}, "old_coin": {"at": (1640, 274), "tint": "#ffffff"},
        "pocket_watch": {"at": (1760, 246), "rotation": 0, "order": 0},
        "sextant": {"at": (1250, 450)}, "globe": {"at": (1480, 438)}, "magnifying_glass": {"at": (1680, 480), "rotation": 0},
        "seashell": {"at": (600, 836), "order": 1}, "vase": {"at": (1188, 784)}, "brass_key": {"at": (860, 872)},
        "top_hat": {"at": (1560, 820)}, "torn_ticket": {"at": (300, 884)},
    },
    "seed": 13,
    "kinds": {
        "crate": ("crate", [(80, 80), (100, 100)], ["wood", "brown"]),
        "barrel": ("barrel", [(70, 100), (80, 112)], ["wood", "brown"]),
        "sack": ("sack", [(80, 90), (96, 108)], ["rose", "teal", "wood"]),
        "bottle": ("bottle", [(34, 76), (40, 90)], ["green", "brown", "plum"]),
        "pot": ("pot", [(60, 58)], ["teal", "stone"]),
        "rock": ("rock", [(70, 50)], ["plum", "teal"]),
        "box": ("box", [(70, 50), (80, 60)], ["wood", "plum"]),
        "coins_bag": ("coins_bag", [(48, 48)], ["rose", "plum"]),
        "lamp": ("lantern_small", [(50, 76)], ["iron", "brass"]),
        "net": ("net_pile", [(130, 70)], ["straw"]),
        "cloth": ("cloth", [(100, 56)], ["sand", "rose"]),
    },
    "keepout": [(760, 220, 1160, 820)],
    "surfaces": [
        {"type": "shelf", "x0": 64, "x1": 696, "y": 329, "kinds": ["bottle", "pot", "box"], "order": -1, "gap": (-6, 4)},
        {"type": "shelf", "x0": 64, "x1": 696, "y": 329, "kinds": ["coins_bag", "bottle", "rock"], "gap": (2, 14)},
        {"type": "shelf", "x0": 64, "x1": 696, "y": 559, "kinds": ["bottle", "pot", "box"], "order": -1, "gap": (-6, 4)},
        {"type": "shelf", "x0": 64, "x1": 696, "y": 559, "kinds": ["rock", "lamp", "coins_bag"], "gap": (2, 14)},
        {"type": "shelf", "x0": 1224, "x1": 1856, "y": 329, "kinds": ["bottle", "pot", "box"], "order": -1, "gap": (-6, 4)},
        {"type": "shelf", "x0": 1224, "x1": 1856, "y": 329, "kinds": ["coins_bag", "bottle", "rock"], "gap": (2, 14)},
        {"type": "shelf", "x0": 1224, "x1": 1856, "y": 559, "kinds": ["bottle", "pot", "box"], "order": -1, "gap": (-6, 4)},
        {"type": "shelf", "x0": 1224, "x1": 1856, "y": 559, "kinds": ["rock", "lamp", "coins_bag"], "gap": (2, 14)},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 822, "y1": 850, "n": 16, "kinds": ["crate", "barrel", "sack", "net"],
         "overlap": 0.35, "space": 0, "groups": [80, 330, 560, 700, 1250, 1420, 1700, 1860], "spread": 60},
        {"type": "scatter", "x0": 0, "x1": 1920, "y0": 870, "y1": 936, "n": 18, "kinds": ["box", "bottle", "rock", "coins_bag", "cloth", "sack", "pot", "crate"],
         "turn": [0, 0, -12, 10], "overlap": 0.4, "space": 0, "groups": [100, 380, 620, 900, 1060, 1300, 1500, 1760], "spread": 70},
        {"type": "hide", "object": "globe", "kind": "bottle", "side": "r", "cover": 0.45, "size": (40, 90), "colour": "green"},
        {"type": "hide", "object": "seashell", "kind": "rock", "side": "l", "cover": 0.45, "size": (70, 50), "colour": "teal"},
        {"type": "hide", "object": "music_box", "kind": "bottle", "side": "c", "cover": 0.35, "size": (60, 60), "colour": "brown"},
    ],
}

VARIANTS = {"HarbourStorm": HARBOUR_STORM, "MuseumBall": MUSEUM_BALL, "MuseumPassage": MUSEUM_PASSAGE, "LibraryNight": LIBRARY_NIGHT,
            "LibraryArchive": LIBRARY_ARCHIVE, "LighthouseDawn": LIGHTHOUSE_DAWN}

LEVELS = {"Harbour": HARBOUR, "Bakery": BAKERY, "Museum": MUSEUM, "Library": LIBRARY, "ClockTower": CLOCKTOWER, "Lighthouse": LIGHTHOUSE}
