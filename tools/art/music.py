#!/usr/bin/python3
"""Music loops: the story's three tracks (TemplateStory/Audio/MainTheme, ZurkaMusic,
"Skolsko dvoriste") and the hidden game's menu and gameplay tracks (Hidden/Audio/Music/).

Each loop is rendered three times in a row and the middle copy is kept, so the
tails of the last notes run into the start and the loop is seamless."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import numpy as np
from synth import SR, secs, tone, noise, band, burst, place, reverb, write, env
from svgkit import CONTENT

A4 = 440.0


def midi(n):
    return A4 * 2 ** ((n - 69) / 12.0)


# instruments: (freq, dur) -> mono signal
def epiano(f, d):
    return tone(f, d + 0.6, ((1, 1), (2, 0.35), (3, 0.08)), attack=0.004, decay=0.7, release=0.3,
                vib=0.002, vibf=4.5)


def musicbox(f, d):
    return tone(f, 1.4, ((1, 1), (2, 0.45), (3, 0.15), (4.2, 0.06)), attack=0.002, decay=0.45, release=0.2)


def marimba(f, d):
    return tone(f, 0.9, ((1, 1), (4, 0.22), (10, 0.04)), attack=0.002, decay=0.22, release=0.1)


def pluck(f, d):
    return tone(f, max(0.5, d), ((1, 1), (2, 0.5), (3, 0.25), (4, 0.12)), attack=0.002, decay=0.16, release=0.05)


def pad(f, d):
    x = tone(f, d + 0.8, tuple((k, 0.6 / k) for k in range(1, 6)), attack=0.35, release=0.8, vib=0.003, vibf=0.8)
    x += tone(f * 1.004, d + 0.8, tuple((k, 0.4 / k) for k in range(1, 5)), attack=0.35, release=0.8)
    return x * 0.5


def bass(f, d):
    return tone(f, d + 0.15, ((1, 1), (2, 0.35), (3, 0.1)), attack=0.005, decay=0.5, release=0.08)


def synthbass(f, d):
    return tone(f, d + 0.05, ((1, 1), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.12)), attack=0.004, decay=0.18, release=0.04)


def flute(f, d):
    return tone(f, d + 0.2, ((1, 1), (2, 0.25), (3, 0.06)), attack=0.06, release=0.15, vib=0.006, vibf=5.2) * 0.7


def kick():
    return tone(120, 0.35, ((1, 1),), attack=0.001, decay=0.09, glide=42)


def hat(open_=False):
    return burst(0.2 if open_ else 0.06, 6000, 14000, decay=0.05 if open_ else 0.012)


def clap():
    return place(0.2, [(0, burst(0.12, 900, 5000, decay=0.03)), (0.012, burst(0.1, 900, 5000, decay=0.03), 0.7)])


def shaker():
    return burst(0.08, 5000, 12000, attack=0.02, decay=0.025)


def snare_soft():
    return place(0.25, [(0, burst(0.2, 1200, 8000, decay=0.05), 0.7), (0, tone(190, 0.12, ((1, 1),), decay=0.04), 0.4)])


CHORDS = {  # chord name -> midi notes of a close voicing
    "F": [53, 57, 60], "Dm": [50, 53, 57], "Bb": [46, 50, 53], "C": [48, 52, 55], "Gm": [43, 46, 50],
    "Am": [45, 48, 52], "G": [43, 47, 50], "Em": [40, 43, 47], "D": [50, 54, 57], "Cmaj7": [48, 52, 55, 59],
    "Fmaj7": [53, 57, 60, 64], "Bm": [47, 50, 54], "E": [40, 44, 47], "A": [45, 49, 52],
}


class Song:
    def __init__(self, bpm, bars, beats=4):
        self.bpm, self.bars, self.beats = bpm, bars, beats
        self.beat = 60.0 / bpm
        self.length = bars * beats * self.beat
        self.tracks = {}  # name -> (pan, gain, list of (time, signal))

    def add(self, track, t, sig, pan=0.0, gain=1.0):
        self.tracks.setdefault(track, [pan, gain, []])[2].append((t, sig))

    def render(self, wet=0.2):
        L = self.length
        total = 3 * L + 3
        left = np.zeros(secs(total))
        right = np.zeros(secs(total))
        for name, (pan, gain, events) in self.tracks.items():
            buf = np.zeros(secs(total))
            for rep in range(3):
                for (t, sig) in events:
                    s = secs(t + rep * L)
                    e = min(len(buf), s + len(sig))
                    buf[s:e] += sig[:e - s]
            lg = gain * np.cos((pan + 1) * np.pi / 4)
            rg = gain * np.sin((pan + 1) * np.pi / 4)
            left += buf * lg
            right += buf * rg
        left = reverb(left, 1.2, wet, seed=1)
        right = reverb(right, 1.2, wet, seed=2)
        a, b = secs(L), secs(2 * L)
        return np.stack([left[a:b], right[a:b]], axis=1)


def melody_line(song, track, inst, notes, start_bar=0, pan=0.0, gain=1.0):
    """notes: list of (midi or None, beats)."""
    t = start_bar * song.beats * song.beat
    for n, b in notes:
        if n is not None:
            song.add(track, t, inst(midi(n), b * song.beat), pan, gain)
        t += b * song.beat


def main_theme():
    # warm and gentle: F major, electric piano chords, music-box tune, soft shaker
    s = Song(92, 16)
    prog = ["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"]
    for bar, ch in enumerate(prog):
        t0 = bar * 4 * s.beat
        for k, n in enumerate(CHORDS[ch]):
            s.add("keys", t0 + k * 0.02, epiano(midi(n + 12), 3.6 * s.beat), -0.2, 0.28)
            s.add("keys", t0 + 2 * s.beat + 0.01, epiano(midi(n + 12), 1.6 * s.beat), -0.2, 0.14)
        root = CHORDS[ch][0] - 12
        s.add("bass", t0, bass(midi(root), 1.5 * s.beat), 0.0, 0.5)
        s.add("bass", t0 + 2.5 * s.beat, bass(midi(root + 7), 1.0 * s.beat), 0.0, 0.35)
        for b8 in range(8):
            s.add("shaker", t0 + b8 * 0.5 * s.beat, shaker(), 0.4, 0.10 if b8 % 2 else 0.06)
    A = [(72, 1), (74, 0.5), (76, 1.5), (72, 1), (69, 2), (72, 1), (74, 1), (70, 1.5), (69, 0.5), (67, 2), (None, 2),
         (72, 1), (74, 0.5), (76, 1.5), (79, 1), (77, 2), (76, 1), (74, 1), (72, 2), (None, 2)]
    B = [(74, 1.5), (72, 0.5), (74, 1), (77, 1), (76, 2), (72, 2), (74, 1.5), (72, 0.5), (70, 1), (69, 1), (67, 2), (72, 2),
         (70, 1.5), (69, 0.5), (70, 1), (74, 1), (72, 2), (67, 2), (69, 4), (None, 4)]
    melody_line(s, "box", musicbox, A, 0, 0.25, 0.32)
    melody_line(s, "box", musicbox, B, 8, 0.25, 0.32)
    return s.render(0.25)


def party():
    # upbeat: A minor / C major, four on the floor, claps, synth bass, chord stabs
    s = Song(120, 16)
    prog = ["Am", "F", "C", "G"] * 4
    for bar, ch in enumerate(prog):
        t0 = bar * 4 * s.beat
        for b in range(4):
            s.add("kick", t0 + b * s.beat, kick(), 0, 0.55)
            s.add("hat", t0 + (b + 0.5) * s.beat, hat(b == 3), 0.3, 0.12)
            if b in (1, 3):
                s.add("clap", t0 + b * s.beat, clap(), -0.1, 0.25)
        root = CHORDS[ch][0] - 12
        for e in range(8):
            n = root + (12 if e % 2 else 0)
            s.add("bass", t0 + e * 0.5 * s.beat, synthbass(midi(n), 0.4 * s.beat), 0, 0.3)
        for off in (0.5, 1.5, 2.5, 3.5):
            for n in CHORDS[ch]:
                s.add("stab", t0 + off * s.beat, pluck(midi(n + 12), 0.3 * s.beat), -0.35, 0.12)
    hook = [(76, 0.5), (76, 0.5), (72, 0.5), (76, 1), (79, 1), (None, 0.5), (77, 0.5), (76, 0.5), (74, 0.5), (72, 1), (74, 1), (None, 1),
            (72, 0.5), (72, 0.5), (71, 0.5), (72, 1), (76, 1), (None, 0.5), (74, 0.5), (72, 0.5), (71, 0.5), (67, 1.5), (None, 1.5)]
    melody_line(s, "lead", marimba, hook, 4, 0.3, 0.4)
    melody_line(s, "lead", marimba, hook, 12, 0.3, 0.4)
    return s.render(0.15)


def school_yard():
    # playful: G major, pizzicato plucks, marimba tune, bouncy bass
    s = Song(104, 16)
    prog = ["G", "Em", "C", "D", "G", "Em", "Am", "D", "C", "D", "Bm", "Em", "C", "D", "G", "G"]
    for bar, ch in enumerate(prog):
        t0 = bar * 4 * s.beat
        notes = CHORDS[ch]
        for b in range(4):
            s.add("pizz", t0 + b * s.beat, pluck(midi(notes[b % len(notes)] + 12), 0.4 * s.beat), -0.3, 0.2)
            s.add("pizz", t0 + (b + 0.5) * s.beat, pluck(midi(notes[(b + 1) % len(notes)] + 12), 0.3 * s.beat), -0.3, 0.12)
        root = notes[0] - 12
        s.add("bass", t0, bass(midi(root), 0.9 * s.beat), 0, 0.45)
        s.add("bass", t0 + 1.5 * s.beat, bass(midi(root + 7), 0.5 * s.beat), 0, 0.3)
        s.add("bass", t0 + 2 * s.beat, bass(midi(root), 0.9 * s.beat), 0, 0.4)
        s.add("bass", t0 + 3 * s.beat, bass(midi(root + 12), 0.5 * s.beat), 0, 0.3)
        s.add("perc", t0 + 1 * s.beat, snare_soft(), 0.2, 0.15)
        s.add("perc", t0 + 3 * s.beat, snare_soft(), 0.2, 0.15)
    A = [(79, 0.5), (81, 0.5), (83, 1), (79, 1), (76, 1), (79, 0.5), (76, 0.5), (72, 1), (74, 2),
         (72, 0.5), (74, 0.5), (76, 1), (72, 1), (69, 1), (74, 1.5), (78, 0.5), (74, 2), (None, 2),
         (79, 0.5), (81, 0.5), (83, 1), (86, 1), (83, 1), (81, 0.5), (79, 0.5), (76, 1), (78, 1), (79, 2), (None, 4)]
    melody_line(s, "mar", marimba, A, 0, 0.3, 0.42)
    melody_line(s, "fl", flute, [(n + 0 if n else None, b) for (n, b) in A], 8, 0.1, 0.18)
    return s.render(0.2)


def hidden_gameplay_1():
    # calm and curious: D dorian, marimba arpeggios over a soft pad, 84 bpm
    s = Song(84, 16)
    prog = ["Dm", "G", "Dm", "G", "Am", "G", "F", "C"] * 2
    for bar, ch in enumerate(prog):
        t0 = bar * 4 * s.beat
        ns = CHORDS[ch]
        for n in ns:
            s.add("pad", t0, pad(midi(n), 3.8 * s.beat), -0.2, 0.09)
        for e in range(8):
            n = ns[[0, 1, 2, 1, 0, 2, 1, 2][e]] + 24
            s.add("arp", t0 + e * 0.5 * s.beat, marimba(midi(n), 0.5 * s.beat), 0.3, 0.14 if e % 2 else 0.2)
        s.add("bass", t0, bass(midi(ns[0] - 12), 3 * s.beat), 0, 0.35)
    tune = [(74, 2), (72, 1), (69, 1), (71, 3), (None, 1), (74, 2), (76, 1), (77, 1), (76, 3), (None, 1),
            (72, 2), (71, 1), (69, 1), (67, 2), (69, 2), (72, 3), (None, 5)]
    melody_line(s, "flute", flute, tune, 8, -0.1, 0.22)
    return s.render(0.3)


def hidden_gameplay_2():
    # light and bright: G major with a walking pluck bass, 96 bpm
    s = Song(96, 16)
    prog = ["Cmaj7", "G", "Am", "Em", "Fmaj7", "C", "D", "G"] * 2
    for bar, ch in enumerate(prog):
        t0 = bar * 4 * s.beat
        ns = CHORDS[ch]
        for k, n in enumerate(ns):
            s.add("keys", t0 + k * 0.015, epiano(midi(n + 12), 1.8 * s.beat), -0.25, 0.16)
            s.add("keys", t0 + 2 * s.beat, epiano(midi(n + 12), 1.8 * s.beat), -0.25, 0.12)
        for b in range(4):
            s.add("bass", t0 + b * s.beat, pluck(midi(ns[[0, 2, 1, 2][b]] - 12), 0.8 * s.beat), 0, 0.35)
            s.add("sh", t0 + (b + 0.5) * s.beat, shaker(), 0.4, 0.07)
    tune = [(79, 1), (76, 1), (74, 0.5), (76, 0.5), (79, 1), (81, 2), (79, 1), (76, 1), (74, 2), (72, 1), (74, 1),
            (76, 1.5), (74, 0.5), (72, 1), (69, 1), (71, 2), (74, 2), (79, 4), (None, 4)]
    melody_line(s, "box", musicbox, tune, 0, 0.3, 0.25)
    melody_line(s, "box", musicbox, tune, 8, 0.3, 0.25)
    return s.render(0.25)


def hidden_menu():
    # the hidden game's menu: a slow music-box waltz in C, 3/4
    s = Song(96, 16, beats=3)
    prog = ["C", "Am", "F", "G"] * 4
    for bar, ch in enumerate(prog):
        t0 = bar * 3 * s.beat
        ns = CHORDS[ch]
        s.add("bass", t0, bass(midi(ns[0] - 12), 1.5 * s.beat), 0, 0.4)
        for b in (1, 2):
            for n in ns:
                s.add("keys", t0 + b * s.beat, epiano(midi(n + 12), 0.6 * s.beat), -0.2, 0.1)
    tune = [(72, 1), (76, 1), (79, 1), (81, 2), (79, 1), (77, 1), (76, 1), (74, 1), (72, 3),
            (74, 1), (77, 1), (81, 1), (79, 2), (76, 1), (74, 3), (None, 3)]
    melody_line(s, "box", musicbox, tune, 0, 0.3, 0.3)
    melody_line(s, "box", musicbox, tune, 8, 0.3, 0.3)
    return s.render(0.3)


TRACKS = {
    "TemplateStory/Audio/MainTheme.ogg": main_theme,
    "TemplateStory/Audio/ZurkaMusic.ogg": party,
    "TemplateStory/Audio/Skolsko dvoriste.ogg": school_yard,
    "Hidden/Audio/Music/Gameplay_1.ogg": hidden_gameplay_1,
    "Hidden/Audio/Music/Gameplay_2.ogg": hidden_gameplay_2,
    "Hidden/Audio/Music/Menu.ogg": hidden_menu,
}

if __name__ == "__main__":
    only = sys.argv[1:]
    for rel, fn in TRACKS.items():
        if only and not any(o in rel for o in only):
            continue
        x = fn()
        write(os.path.join(CONTENT, rel), x, stereo=True, quality=3, edge_fade=False, max_rms=0.25)
        print(rel, "%.1f s" % (len(x) / SR))
