#!/usr/bin/python3
"""Compare content/PICTURES.md with the pictures on disk: every listed resource
path must exist as .png or .svg at the listed size. Prints what is missing or
the wrong size; exit status 1 when anything is."""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT


def png_size(p):
    with open(p, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    rows = re.findall(r"^\| `([^`]+)` \| (\d+)x(\d+) \|", open(os.path.join(CONTENT, "PICTURES.md"), encoding="utf-8").read(), re.M)
    bad = 0
    for rel, w, h in rows:
        png = os.path.join(CONTENT, rel + ".png")
        if os.path.exists(png):
            size = png_size(png)
            if size != (int(w), int(h)):
                print("size %dx%d, listed %sx%s: %s" % (size[0], size[1], w, h, rel))
                bad += 1
        elif not os.path.exists(os.path.join(CONTENT, rel + ".svg")):
            print("missing: " + rel)
            bad += 1
    print("%d listed, %d problems" % (len(rows), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
