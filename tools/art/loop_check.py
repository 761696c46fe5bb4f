#!/usr/bin/python3
"""Measures how cleanly each looping sound joins its end to its start.

For every file (the six music tracks and the story's looping effects unless paths are given) it
prints the duration and size, the RMS of the 50 ms before and after the seam and their difference
(a level lift or dip), the same difference over the last and first second (a fade or swell), the largest sample step across the seam beside the file's median step and the
99th percentile of the steps within those 50 ms, and the bend: how sharply the waveform turns at the
seam (second difference) against the 99th percentile of the bends within those 50 ms. A step or bend
well above the local ones is a click; a smooth join has a bend ratio below 1.

Usage: tools/art/loop_check.py [file.ogg ...]"""
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import CONTENT

LOOPS = [
    "TemplateStory/Audio/MainTheme.ogg",
    "TemplateStory/Audio/ZurkaMusic.ogg",
    "TemplateStory/Audio/Skolsko dvoriste.ogg",
    "Hidden/Audio/Music/Menu.ogg",
    "Hidden/Audio/Music/Gameplay_1.ogg",
    "Hidden/Audio/Music/Gameplay_2.ogg",
    "TemplateStory/Audio/Effects/Wind.ogg",
    "TemplateStory/Audio/Effects/Bell.ogg",
    "TemplateStory/Audio/Effects/Clock.ogg",
    "TemplateStory/Audio/Effects/Phone.ogg",
    "TemplateStory/Audio/Effects/Calling.ogg",
    "TemplateStory/Audio/Effects/Alarm.ogg",
]
WINDOW = 0.05  # seconds each side of the seam


def decode(path):
    """Samples as float in [-1, 1], shape (frames, channels), and the sample rate."""
    def soxi(flag):
        return int(subprocess.run(["soxi", flag, path], check=True, capture_output=True, text=True).stdout)
    channels, rate = soxi("-c"), soxi("-r")
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(np.float64).reshape(-1, channels), rate


def db(x):
    """RMS level in dB, digital silence counted as -120 dB."""
    return 10 * np.log10(max(float(np.mean(x ** 2)), 1e-12))


def measure(path):
    x, rate = decode(path)
    n = int(rate * WINDOW)
    tail, head = x[-n:], x[:n]
    second = min(rate, len(x) // 2)  # a longer view: does the loop fade out or swell at its end?
    joined = np.concatenate([tail, head])  # the loop as it plays across the seam
    step = np.abs(np.diff(joined, axis=0))
    bend = np.abs(joined[2:] - 2 * joined[1:-1] + joined[:-2])
    seam_step = float(np.max(step[n - 1]))
    seam_bend = float(np.max(bend[n - 2:n]))
    near_step = float(np.percentile(np.delete(step, n - 1, axis=0), 99))
    near_bend = float(np.percentile(np.delete(bend, [n - 2, n - 1], axis=0), 99))
    return {
        "dur": len(x) / rate, "kb": os.path.getsize(path) / 1024, "tail": db(tail), "head": db(head),
        "lift1s": db(x[:second]) - db(x[-second:]),
        "step": seam_step, "median": float(np.median(np.abs(np.diff(x, axis=0)))), "near": near_step,
        "bend": seam_bend / near_bend if near_bend > 0 else (0.0 if seam_bend == 0 else float("inf")),
    }


def main(paths):
    print("%-40s %6s %5s %7s %7s %6s %7s %7s %7s %7s %5s" % (
        "file", "dur s", "KiB", "end dB", "start", "lift", "lift1s", "step", "median", "near99", "bend"))
    for p in paths:
        m = measure(p)
        name = os.path.relpath(p, CONTENT) if p.startswith(CONTENT) else p
        print("%-40s %6.1f %5.0f %7.1f %7.1f %6.1f %7.1f %7.4f %7.4f %7.4f %5.2f" % (
            name, m["dur"], m["kb"], m["tail"], m["head"], m["head"] - m["tail"], m["lift1s"], m["step"],
            m["median"], m["near"], m["bend"]))


if __name__ == "__main__":
    main(sys.argv[1:] or [os.path.join(CONTENT, p) for p in LOOPS])
