"""A level as the game draws it, in numpy: the background, then every object and
decoy of objects.json in drawing order, each turned about the centre of its box,
tinted (multiplied) and blended by its alpha. Also the opaque mask of each item
in the picture's pixels, for measuring how much of an object shows.

Pictures are read through ImageMagick (no imaging module is needed)."""
import math
import os
import struct
import subprocess

import numpy as np

from svgkit import CONTENT, hex2rgb

W, H, BAR = 1920, 1080, 140
OPAQUE = 0.5  # the engine's picking threshold


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


_cache = {}


def load_rgba(rel):
    """The picture at a content path (no extension) as float RGBA, 0..1, rows top down."""
    if rel not in _cache:
        path = os.path.join(CONTENT, rel + ".png")
        w, h = png_size(path)
        raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, stdout=subprocess.PIPE).stdout
        _cache[rel] = np.frombuffer(raw, np.uint8).reshape(h, w, 4).astype(np.float32) / 255.0
    return _cache[rel]


def save_rgb(frame, out):
    h, w = frame.shape[:2]
    data = (np.clip(frame, 0, 1) * 255 + 0.5).astype(np.uint8).tobytes()
    subprocess.run(["convert", "-size", "%dx%d" % (w, h), "-depth", "8", "rgb:-", out], input=data, check=True)


def items_in_order(data):
    """Objects and decoys in drawing order (back first): by order, then objects before
    decoys, then as listed. Each entry is (kind, item)."""
    listed = [("object", o) for o in data["objects"]] + [("decoy", d) for d in data.get("decoys", [])]
    return [e for _, e in sorted(enumerate(listed), key=lambda p: (p[1][1].get("order", 0), p[0]))]


def turned_box(item):
    """The turned picture's bounding box in picture pixels: x0, y0, x1, y1 (floats)."""
    w, h, a = item["width"], item["height"], math.radians(item.get("rotation", 0))
    cx, cy = item["x"] + w / 2.0, item["y"] + h / 2.0
    ex = abs(w / 2.0 * math.cos(a)) + abs(h / 2.0 * math.sin(a))
    ey = abs(w / 2.0 * math.sin(a)) + abs(h / 2.0 * math.cos(a))
    return cx - ex, cy - ey, cx + ex, cy + ey


def placed(item):
    """The item's picture where the level draws it: (x0, y0, rgba) with rgba the
    turned, tinted picture over the pixels of its bounding box (colours premultiplied)."""
    src = load_rgba(item["picture"])
    sh, sw = src.shape[:2]
    tint = np.array(hex2rgb(item.get("tint", "#ffffff")), np.float32) / 255.0
    a = math.radians(item.get("rotation", 0))
    w, h = float(item["width"]), float(item["height"])
    cx, cy = item["x"] + w / 2.0, item["y"] + h / 2.0
    bx0, by0, bx1, by1 = turned_box(item)
    x0, y0 = int(math.floor(bx0)), int(math.floor(by0))
    x1, y1 = int(math.ceil(bx1)), int(math.ceil(by1))
    ys, xs = np.mgrid[y0:y1, x0:x1].astype(np.float32)
    dx, dy = xs + 0.5 - cx, ys + 0.5 - cy
    # Anticlockwise as seen (y down): undo the turn to find the source point.
    c, s = math.cos(a), math.sin(a)
    sx = (dx * c - dy * s) * (sw / w) + sw / 2.0 - 0.5
    sy = (dx * s + dy * c) * (sh / h) + sh / 2.0 - 0.5
    pre = src.copy()
    pre[..., :3] *= pre[..., 3:4] * tint
    # bilinear, clear outside the picture
    padded = np.zeros((sh + 2, sw + 2, 4), np.float32)
    padded[1:-1, 1:-1] = pre
    sx, sy = sx + 1, sy + 1
    fx, fy = np.floor(sx), np.floor(sy)
    tx, ty = (sx - fx)[..., None], (sy - fy)[..., None]
    ix = np.clip(fx.astype(int), 0, sw + 1)
    iy = np.clip(fy.astype(int), 0, sh + 1)
    ix1, iy1 = np.clip(ix + 1, 0, sw + 1), np.clip(iy + 1, 0, sh + 1)
    out = (padded[iy, ix] * (1 - tx) * (1 - ty) + padded[iy, ix1] * tx * (1 - ty) +
           padded[iy1, ix] * (1 - tx) * ty + padded[iy1, ix1] * tx * ty)
    inside = (sx >= 0) & (sx <= sw + 1) & (sy >= 0) & (sy <= sh + 1)
    out[~inside] = 0
    return x0, y0, out


def clip(x0, y0, rgba):
    """The part of a placed picture inside the level: (x0, y0, rgba) or None."""
    h, w = rgba.shape[:2]
    cx0, cy0 = max(0, -x0), max(0, -y0)
    cx1, cy1 = min(w, W - x0), min(h, H - y0)
    if cx1 <= cx0 or cy1 <= cy0:
        return None
    return x0 + cx0, y0 + cy0, rgba[cy0:cy1, cx0:cx1]


def compose(data):
    """The drawn level (H x W x 3) and, per item in drawing order, (kind, item, mask)
    where mask is (x0, y0, boolean array of its opaque pixels there), None when the
    item is off the picture."""
    frame = load_rgba(data["background"]["picture"])[..., :3].copy()
    if frame.shape[:2] != (H, W):
        raise ValueError("background is not %dx%d" % (W, H))
    layers = []
    for kind, item in items_in_order(data):
        part = clip(*placed(item))
        if part is None:
            layers.append((kind, item, None))
            continue
        x0, y0, rgba = part
        h, w = rgba.shape[:2]
        region = frame[y0:y0 + h, x0:x0 + w]
        region[:] = rgba[..., :3] + region * (1 - rgba[..., 3:4])
        layers.append((kind, item, (x0, y0, rgba[..., 3] >= OPAQUE)))
    return frame, layers


def visible_shares(layers):
    """Per findable object, the share of its opaque pixels that nothing drawn in front
    of it covers: {id: share 0..1}."""
    cover = np.zeros((H, W), bool)
    shares = {}
    for kind, item, mask in reversed(layers):
        if mask is None:
            if kind == "object":
                shares[item["id"]] = 0.0
            continue
        x0, y0, m = mask
        region = cover[y0:y0 + m.shape[0], x0:x0 + m.shape[1]]
        if kind == "object":
            total = int(m.sum())
            shares[item["id"]] = float((m & ~region).sum()) / total if total else 0.0
        region |= m
    return shares
