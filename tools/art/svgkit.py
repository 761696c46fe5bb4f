"""Small helpers shared by the art generators: the palette, SVG building,
rendering to PNG (rsvg-convert) and PNG optimisation (pngquant/optipng)."""
import os
import subprocess
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# The fixed palette: every picture draws from these (plus tints of them).
P = {
    "ink": "#5a4334",       # soft outline, warm dark brown
    "paper": "#fbf1dc",     # cream paper
    "sand": "#f2ddb5",
    "honey": "#e9b35f",
    "gold": "#f2c14e",
    "orange": "#e07b4f",
    "rose": "#c8553d",
    "blush": "#f2a7a0",
    "plum": "#7d4e6d",
    "teal": "#3f8f8b",
    "sage": "#9cc5a1",
    "leaf": "#5c8a4a",
    "sky": "#a8d0e0",
    "blue": "#4f7cac",
    "night": "#2f3e5c",
    "stone": "#b9ab9b",
    "wood": "#a0704a",
    "white": "#fffaf0",
}

SKIN = {
    "light": "#f6d2b5",
    "medium": "#e3b08a",
    "tan": "#c48b62",
    "deep": "#8d5a3b",
}


def hex2rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def shade(c, t=0.25):
    """A darker, warmer version of c (towards the ink colour)."""
    return mix(c, P["ink"], t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


# ---- paths ---------------------------------------------------------------
# A path is a list of tuples: ("M", x, y), ("L", x, y), ("C", x1, y1, x2, y2, x, y),
# ("Q", x1, y1, x, y), ("Z",). Keeping them as data lets us mirror shapes.

def num(v):
    # whole numbers without a decimal point: arc flags must read "0" or "1"
    return "%d" % v if float(v).is_integer() else "%.1f" % v


def d(path):
    out = []
    for seg in path:
        out.append(seg[0] + " " + " ".join(num(v) for v in seg[1:]))
    return " ".join(out)


def mirror(path, cx=400.0):
    res = []
    for seg in path:
        vals = list(seg[1:])
        for i in range(0, len(vals), 2):
            vals[i] = 2 * cx - vals[i]
        res.append((seg[0],) + tuple(vals))
    return res


def shift(path, dx, dy):
    res = []
    for seg in path:
        vals = list(seg[1:])
        for i in range(0, len(vals), 2):
            vals[i] += dx
            vals[i + 1] += dy
        res.append((seg[0],) + tuple(vals))
    return res


def smooth(points, closed=True):
    """Catmull-Rom through points, as cubic segments (a soft blob)."""
    n = len(points)
    if n < 3:
        return [("M",) + tuple(points[0])] + [("L",) + tuple(p) for p in points[1:]]
    res = [("M", points[0][0], points[0][1])]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        res.append(("C", c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    if closed:
        res.append(("Z",))
    return res


# ---- elements -------------------------------------------------------------

def attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                 % (stroke, sw if sw is not None else 5))
    if op is not None:
        a.append('opacity="%s"' % op)
    if extra:
        a.append(extra)
    return " ".join(a)


def path(p, fill=None, stroke=None, sw=None, op=None, extra=""):
    dd = p if isinstance(p, str) else d(p)
    return '<path d="%s" %s/>' % (dd, attrs(fill, stroke, sw, op, extra))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, op=None, extra=""):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (cx, cy, r, attrs(fill, stroke, sw, op, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, op=None, extra=""):
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s/>' % (
        cx, cy, rx, ry, attrs(fill, stroke, sw, op, extra))


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, op=None, extra=""):
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>' % (
        x, y, w, h, r, attrs(fill, stroke, sw, op, extra))


def line(x1, y1, x2, y2, stroke, sw=5, op=None):
    return path([("M", x1, y1), ("L", x2, y2)], None, stroke, sw, op)


def group(items, transform=None, op=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % op if op is not None else ""
    e = " " + extra if extra else ""
    return "<g%s%s%s>%s</g>" % (t, o, e, "".join(items))


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%s"' % so) if so is not None else "")
        for (o, c, so) in [(st + (None,))[:3] for st in stops])
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, x1, y1, x2, y2, s))


def radgrad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%s"' % so) if so is not None else "")
        for (o, c, so) in [(st + (None,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, s)


def svg(w, h, items, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s%s</svg>' % (w, h, w, h, ("<defs>%s</defs>" % defs) if defs else "", "".join(items)))


# ---- output ---------------------------------------------------------------

def ensure_dir(p):
    os.makedirs(os.path.dirname(p), exist_ok=True)


def render(svg_text, out_png, w=None, h=None, quant=True):
    """Render SVG text to a PNG at out_png (path relative to content/ or absolute)."""
    if not os.path.isabs(out_png):
        out_png = os.path.join(CONTENT, out_png)
    if not out_png.endswith(".png"):
        out_png += ".png"
    ensure_dir(out_png)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        tmp = f.name
    cmd = ["rsvg-convert", "-o", out_png]
    if w:
        cmd += ["-w", str(w)]
    if h:
        cmd += ["-h", str(h)]
    subprocess.run(cmd + [tmp], check=True)
    os.unlink(tmp)
    if quant:
        optimise(out_png)
    return out_png


def optimise(png, colours=256):
    # pngquant keeps alpha; flat art loses nothing visible at 256 colours.
    subprocess.run(["pngquant", "--force", "--skip-if-larger", "--speed", "3", "--strip",
                    "--quality", "70-100", "--output", png, str(colours), png],
                   check=False, stderr=subprocess.DEVNULL)


def write_svg(svg_text, out_svg):
    if not os.path.isabs(out_svg):
        out_svg = os.path.join(CONTENT, out_svg)
    ensure_dir(out_svg)
    with open(out_svg, "w") as f:
        f.write(svg_text)
    return out_svg
