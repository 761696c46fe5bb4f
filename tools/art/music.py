#!/usr/bin/python3
"""Music loops: the story's three tracks (TemplateStory/Audio/MainTheme, ZurkaMusic,
"Skolsko dvoriste") and the hidden game's menu and gameplay tracks (Hidden/Audio/Music/).

Each track is a little form of several sections (a tune, its variations, a bridge, a breakdown)
lasting at least 90 s. It is rendered as one period of a loop: the tails of the last notes and the
room's echo wrap round to the start, so the end flows straight into the beginning. The file then
starts a moment before the first downbeat, where the last bar's notes ring steadily, so the seam has
no step in level or waveform (tools/art/loop_check.py measures it)."""
import functools
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import numpy as np
import synth
from synth import SR, secs, tone, burst, bell, place, reverb, loop_starts, write_loop
from svgkit import CONTENT

A4 = 440.0
MIN_LENGTH = 90.0  # seconds; shorter loops repeat too often under a long scene


def midi(n):
    return A4 * 2 ** ((n - 69) / 12.0)


# instruments: (freq, dur) -> mono signal; pitched ones are cached, the mixer only reads them
@functools.lru_cache(maxsize=None)
def epiano(f, d):
    return tone(f, d + 0.6, ((1, 1), (2, 0.35), (3, 0.08)), attack=0.004, decay=0.7, release=0.3,
                vib=0.002, vibf=4.5)


@functools.lru_cache(maxsize=None)
def musicbox(f, d):
    return tone(f, 1.4, ((1, 1), (2, 0.45), (3, 0.15), (4.2, 0.06)), attack=0.002, decay=0.45, release=0.2)


@functools.lru_cache(maxsize=None)
def marimba(f, d):
    return tone(f, 0.9, ((1, 1), (4, 0.22), (10, 0.04)), attack=0.002, decay=0.22, release=0.1)


@functools.lru_cache(maxsize=None)
def pluck(f, d):
    return tone(f, max(0.5, d), ((1, 1), (2, 0.5), (3, 0.25), (4, 0.12)), attack=0.002, decay=0.16, release=0.05)


@functools.lru_cache(maxsize=None)
def pad(f, d):
    x = tone(f, d + 0.8, tuple((k, 0.6 / k) for k in range(1, 6)), attack=0.35, release=0.8, vib=0.003, vibf=0.8)
    x += tone(f * 1.004, d + 0.8, tuple((k, 0.4 / k) for k in range(1, 5)), attack=0.35, release=0.8)
    return x * 0.5


@functools.lru_cache(maxsize=None)
def bass(f, d):
    return tone(f, d + 0.15, ((1, 1), (2, 0.35), (3, 0.1)), attack=0.005, decay=0.5, release=0.08)


@functools.lru_cache(maxsize=None)
def synthbass(f, d):
    return tone(f, d + 0.05, ((1, 1), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.12)), attack=0.004, decay=0.18, release=0.04)


@functools.lru_cache(maxsize=None)
def flute(f, d):
    return tone(f, d + 0.2, ((1, 1), (2, 0.25), (3, 0.06)), attack=0.06, release=0.15, vib=0.006, vibf=5.2) * 0.7


@functools.lru_cache(maxsize=None)
def glock(f, d):
    return bell(f, 1.2, decay=0.5, bright=0.6)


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


def block():
    return place(0.1, [(0, tone(1250, 0.08, ((1, 1), (2.7, 0.3)), attack=0.001, decay=0.018))])


CHORDS = {  # chord name -> midi notes of a close voicing
    "F": [53, 57, 60], "Dm": [50, 53, 57], "Bb": [46, 50, 53], "C": [48, 52, 55], "Gm": [43, 46, 50],
    "Am": [45, 48, 52], "G": [43, 47, 50], "Em": [40, 43, 47], "D": [50, 54, 57], "Cmaj7": [48, 52, 55, 59],
    "Fmaj7": [53, 57, 60, 64], "Bm": [47, 50, 54], "E": [40, 44, 47], "A": [45, 49, 52],
}

MAJOR = (0, 2, 4, 5, 7, 9, 11)


def diatonic(n, steps, tonic):
    """The note `steps` degrees of the major scale on `tonic` away from n; a note off the scale
    counts as the degree above it."""
    scale = [m for m in range(128) if (m - tonic) % 12 in MAJOR]
    i = next(k for k, m in enumerate(scale) if m >= n)
    return scale[i + steps]


def below(rows, tonic, steps=-2):
    """A second voice a diatonic third (by default) under the tune."""
    return [[(diatonic(n, steps, tonic) if n is not None else None, d) for n, d in row] for row in rows]


def shift(rows, semitones):
    return [[(n + semitones if n is not None else None, d) for n, d in row] for row in rows]


class Song:
    def __init__(self, bpm, bars, beats=4, seed=1):
        self.bpm, self.bars, self.beats = bpm, bars, beats
        self.beat = 60.0 / bpm
        self.length = bars * beats * self.beat
        self.tracks = {}  # (name, pan) -> list of (time, signal, gain)
        self.rng = np.random.default_rng(seed)
        synth.RNG = np.random.default_rng(seed)  # drums' noise too, so one track renders alone the same
        assert self.length >= MIN_LENGTH, "%.1f s is shorter than a loop should be" % self.length

    def at(self, bar, beat=0.0):
        return (bar * self.beats + beat) * self.beat

    def add(self, track, t, sig, pan=0.0, gain=1.0):
        # a player is never quite on the grid nor quite even
        t += self.rng.uniform(-0.004, 0.004)
        gain *= self.rng.uniform(0.9, 1.05)
        self.tracks.setdefault((track, pan), []).append((t, sig, gain))

    def render(self, wet=0.2):
        """One period of the loop, stereo: whatever rings past the end sounds over the start."""
        n = secs(self.length)
        left = np.zeros(n)
        right = np.zeros(n)
        for (name, pan), events in self.tracks.items():
            buf = np.zeros(n)
            for (t, sig, gain) in events:
                s = secs(t) % n
                while len(sig):
                    k = min(len(sig), n - s)
                    buf[s:s + k] += sig[:k] * gain
                    sig, s = sig[k:], 0
            left += buf * np.cos((pan + 1) * np.pi / 4)
            right += buf * np.sin((pan + 1) * np.pi / 4)
        left = reverb(left, 1.2, wet, seed=1, circular=True)
        right = reverb(right, 1.2, wet, seed=2, circular=True)
        return soft_limit(np.stack([left, right], axis=1))

    def starts(self, x):
        """Where the file may begin: in the last beat before the top, so the first play opens just
        ahead of the first downbeat, with the downbeat itself kept out of the 50 ms after the seam."""
        n = len(x)
        return loop_starts(x, n - secs(0.75 * self.beat), n - secs(0.065), count=10)


def soft_limit(x, crest_db=15.0, knee=0.6):
    """Rounds off the rare peaks that stand more than `crest_db` above the track's RMS, so every
    track is normalised to about the same loudness. Sample by sample, so a loop stays a loop."""
    ceiling = np.sqrt(np.mean(x ** 2)) * 10 ** (crest_db / 20)
    k = knee * ceiling
    a = np.abs(x)
    over = a > k
    y = x.copy()
    y[over] = np.sign(x[over]) * (k + (ceiling - k) * np.tanh((a[over] - k) / (ceiling - k)))
    return y


def melody_line(song, track, inst, rows, start_bar=0, pan=0.0, gain=1.0):
    """rows: one list of (midi or None, beats) per bar, each filling its bar."""
    t = song.at(start_bar)
    for i, row in enumerate(rows):
        assert abs(sum(d for _, d in row) - song.beats) < 1e-9, "bar %d of %s does not add up" % (i, track)
        for n, d in row:
            if n is not None:
                song.add(track, t, inst(midi(n), d * song.beat), pan, gain)
            t += d * song.beat


def chords_at(song, prog, first_bar):
    """(bar, time of its downbeat, chord notes) for each chord of a progression, one per bar."""
    return [(first_bar + i, song.at(first_bar + i), CHORDS[ch]) for i, ch in enumerate(prog)]


def bars(*rows):
    """A tune as its bars, each a list of (midi or None, beats)."""
    return list(rows)


# ----------------------------------------------------------------------------------------------
def main_theme():
    # warm and gentle, F major, 92 bpm: A, a flute B in the relative minor, a hushed C over pads,
    # A again in full, and a short tag whose rising music-box line leads back to the top
    s = Song(92, 36)
    b = s.beat
    A = bars([(72, 1), (74, .5), (76, .5), (77, 1.5), (76, .5)], [(74, 2), (69, 1), (72, 1)],
             [(70, 1), (74, 1), (77, 1), (74, 1)], [(72, 3), (None, 1)],
             [(72, 1), (74, .5), (76, .5), (77, 1), (79, 1)], [(81, 1.5), (77, .5), (74, 2)],
             [(79, 1), (77, 1), (74, 1), (70, 1)], [(72, 1), (76, 1), (79, 2)])
    A_end = A[:-1] + [[(76, 1), (74, 1), (72, 2)]]  # steps down to C, ready for the tag
    B = bars([(77, 2), (76, 1), (74, 1)], [(72, 3), (69, 1)], [(70, 1.5), (72, .5), (74, 1), (77, 1)],
             [(77, 2), (72, 2)], [(74, 1.5), (72, .5), (70, 1), (67, 1)], [(69, 1), (70, 1), (72, 2)],
             [(69, 1.5), (67, .5), (65, 2)], [(67, 2), (None, 1), (72, 1)])
    C = bars([(77, 1), (74, 1), (70, 2)], [(76, 1), (72, 1), (67, 2)], [(76, 1), (72, 1), (69, 1), (72, 1)],
             [(74, 4)], [(74, 1), (70, 1), (67, 1), (70, 1)], [(74, 1), (77, 1), (82, 2)],
             [(81, 1), (79, 1), (76, 1), (79, 1)], [(76, 2), (79, 2)])
    TAG = bars([(84, 1), (81, 1), (77, 2)], [(82, 1), (77, 1), (74, 2)], [(81, 1), (77, 1), (72, 2)],
               [(72, 1), (74, 1), (76, 1), (79, 1)])

    def keys(first, prog, full):
        for bar, t0, ch in chords_at(s, prog, first):
            for k, n in enumerate(ch):
                s.add("keys", t0 + k * 0.02, epiano(midi(n + 12), 1.8 * b), -0.2, 0.26)
                s.add("keys", t0 + 2 * b + 0.01, epiano(midi(n + 12), 1.6 * b), -0.2, 0.15)
            if full:  # broken chord in eighths on top
                for e in range(8):
                    n = ch[[0, 1, 2, 1, 2, 1, 0, 1][e]] + 24
                    s.add("arp", t0 + e * 0.5 * b, epiano(midi(n), 0.5 * b), 0.35, 0.07)

    def bassline(first, prog, walk):
        for bar, t0, ch in chords_at(s, prog, first):
            root = ch[0] - 12
            s.add("bass", t0, bass(midi(root), 1.5 * b), 0, 0.5)
            s.add("bass", t0 + 2.5 * b, bass(midi(root + 7), 1.0 * b), 0, 0.35)
            if walk:
                s.add("bass", t0 + 3.5 * b, bass(midi(root + 9), 0.5 * b), 0, 0.25)

    def shakers(first, count, loud):
        for bar in range(first, first + count):
            for e in range(8):
                s.add("shaker", s.at(bar, e * 0.5), shaker(), 0.4, (0.10 if e % 2 else 0.06) * loud)

    pA = ["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C"]
    pB = ["Dm", "Am", "Bb", "F", "Gm", "C", "F", "C"]
    pC = ["Bb", "C", "Am", "Dm", "Gm", "Bb", "C", "C"]
    pTag = ["F", "Bb", "F", "C"]
    # A: music box over electric piano
    keys(0, pA, False)
    bassline(0, pA, False)
    shakers(0, 8, 1.0)
    melody_line(s, "box", musicbox, A, 0, 0.25, 0.32)
    # B: the flute sings over broken chords, no shaker
    for bar, t0, ch in chords_at(s, pB, 8):
        for e in range(8):
            n = ch[[0, 2, 1, 2, 0, 2, 1, 2][e]] + 12
            s.add("keys", t0 + e * 0.5 * b, epiano(midi(n), 0.7 * b), -0.25, 0.17 if e % 2 else 0.22)
        s.add("bass", t0, bass(midi(ch[0] - 12), 3.5 * b), 0, 0.45)
    melody_line(s, "flute", flute, B, 8, -0.05, 0.3)
    melody_line(s, "box", musicbox, [[(81, 4)]], 12, 0.4, 0.12)
    # C: hushed pads, the tune up high in the music box, a soft heartbeat of bass
    for bar, t0, ch in chords_at(s, pC, 16):
        for n in ch:
            s.add("pad", t0, pad(midi(n + 12), 3.8 * b), -0.3, 0.12)
        s.add("keys", t0, epiano(midi(ch[0] + 12), 0.9 * b), -0.2, 0.14)
        s.add("keys", t0 + 2 * b, epiano(midi(ch[2] + 12), 0.9 * b), -0.2, 0.12)
        s.add("bass", t0, bass(midi(ch[0] - 12), 1.8 * b), 0, 0.4)
        s.add("bass", t0 + 2 * b, bass(midi(ch[0] - 12), 1.8 * b), 0, 0.3)
    melody_line(s, "box", musicbox, C, 16, 0.25, 0.34)
    shakers(22, 2, 0.6)  # the groove creeps back in
    # A': everything, the tune doubled by the flute a third below, arpeggios on top
    keys(24, pA, True)
    bassline(24, pA, True)
    shakers(24, 8, 1.3)
    melody_line(s, "box", musicbox, A_end, 24, 0.25, 0.32)
    melody_line(s, "flute", flute, below(A_end, 65), 24, -0.15, 0.2)
    # tag: the accompaniment of A, the music box climbing back to the tune's first note
    keys(32, pTag, False)
    bassline(32, pTag, True)
    shakers(32, 4, 1.0)
    melody_line(s, "box", musicbox, TAG, 32, 0.25, 0.3)
    return s, s.render(0.25)


def party():
    # the ball, A minor, 120 bpm: a groove, the hook, a B tune, a breakdown that builds, the hook
    # in harmony, and a call-and-answer outro that runs into the groove again
    s = Song(120, 48, seed=2)
    b = s.beat
    HOOK = bars([(76, .5), (76, .5), (72, .5), (76, 1), (79, 1), (None, .5)],
                [(77, .5), (76, .5), (74, .5), (72, 1), (74, 1), (None, .5)],
                [(72, .5), (72, .5), (71, .5), (72, 1), (76, 1), (None, .5)],
                [(74, .5), (72, .5), (71, .5), (67, 1.5), (None, 1)])
    HOOK2 = HOOK[:-1] + [[(74, .5), (76, .5), (74, .5), (71, .5), (67, 1), (None, 1)]]
    B = bars([(81, 1.5), (79, .5), (77, 1), (76, 1)], [(74, 1.5), (76, .5), (79, 2)],
             [(79, 1), (76, 1), (71, 1), (74, 1)], [(72, 3), (None, 1)],
             [(81, 1.5), (79, .5), (77, 1), (81, 1)], [(83, 1.5), (81, .5), (79, 2)],
             [(80, 1), (76, 1), (71, 1), (80, 1)], [(81, 2), (None, 2)])
    BREAK = bars([(77, 4)], [(76, 4)], [(74, 2), (71, 2)], [(71, 4)], [(77, 2), (81, 2)], [(79, 2), (76, 2)],
                 [(76, 2), (80, 2)], [(81, 2), (None, 2)])
    CALL = bars([(None, 2), (81, .5), (79, .5), (76, 1)], [(None, 2), (77, .5), (76, .5), (72, 1)],
                [(None, 2), (79, .5), (76, .5), (72, 1)], [(71, .5), (72, .5), (74, .5), (79, 1.5), (None, 1)])

    def drums(first, count, open_hats=False, fill=False):
        for bar in range(first, first + count):
            for k in range(4):
                s.add("kick", s.at(bar, k), kick(), 0, 0.55)
                s.add("hat", s.at(bar, k + 0.5), hat(open_hats and k % 2 == 1), 0.3, 0.12)
                if k in (1, 3):
                    s.add("clap", s.at(bar, k), clap(), -0.1, 0.25)
            if open_hats:
                for k in range(4):
                    s.add("hat", s.at(bar, k + 0.25), hat(), 0.3, 0.05)
                    s.add("hat", s.at(bar, k + 0.75), hat(), 0.3, 0.05)
        if fill:  # claps in eighths through the last two beats
            for e in (2.5, 3.5):
                s.add("clap", s.at(first + count - 1, e), clap(), 0.1, 0.18)

    def bassline(first, prog, octaves=True):
        for bar, t0, ch in chords_at(s, prog, first):
            root = ch[0] - 12
            for e in range(8):
                n = root + (12 if octaves and e % 2 else 0)
                s.add("bass", t0 + e * 0.5 * b, synthbass(midi(n), 0.4 * b), 0, 0.3)

    def stabs(first, prog, gain=0.12):
        for bar, t0, ch in chords_at(s, prog, first):
            for off in (0.5, 1.5, 2.5, 3.5):
                for n in ch:
                    s.add("stab", t0 + off * b, pluck(midi(n + 12), 0.3 * b), -0.35, gain)

    pA = ["Am", "F", "C", "G"] * 2
    pB = ["F", "G", "Em", "Am", "F", "G", "E", "Am"]
    pBreak = ["F", "Am", "G", "Em", "F", "Am", "E", "E"]
    # groove: drums, bass and stabs only, a low pluck riff in the second half
    drums(0, 8)
    bassline(0, pA)
    stabs(0, pA)
    for bar, t0, ch in chords_at(s, pA[4:], 4):
        for e, k in enumerate([0, 2, 1, 2, 0, 2, 1, 2]):
            s.add("riff", t0 + e * 0.5 * b, pluck(midi(ch[k]), 0.3 * b), 0.4, 0.1)
    # hook
    drums(8, 8)
    bassline(8, pA)
    stabs(8, pA)
    melody_line(s, "lead", marimba, HOOK + HOOK2, 8, 0.3, 0.4)
    # B: new chords, a pluck lead, open hats
    drums(16, 8, open_hats=True, fill=True)
    bassline(16, pB)
    stabs(16, pB, 0.09)
    melody_line(s, "lead2", pluck, B, 16, 0.25, 0.3)
    melody_line(s, "lead2", pluck, shift(B, -12), 16, -0.25, 0.12)
    # breakdown: no kick, pads and a flute, then a snare build into the hook
    for bar, t0, ch in chords_at(s, pBreak, 24):
        for n in ch:
            s.add("pad", t0, pad(midi(n + 12), 3.9 * b), -0.2, 0.13)
        s.add("bass", t0, synthbass(midi(ch[0] - 12), 3.5 * b), 0, 0.3)
        for k in range(4):
            s.add("hat", t0 + (k + 0.5) * b, hat(), 0.3, 0.08)
    melody_line(s, "flute", flute, BREAK, 24, -0.1, 0.35)
    for k in range(8 + 16):  # eighths, then sixteenths, louder and louder
        beat = k * 0.5 if k < 8 else 4 + (k - 8) * 0.25
        s.add("perc", s.at(30, beat), snare_soft(), 0.1, 0.06 + 0.03 * beat)
    for bar in (30, 31):
        s.add("kick", s.at(bar), kick(), 0, 0.5)
    # hook again, in thirds, with open hats
    drums(32, 8, open_hats=True)
    bassline(32, pA)
    stabs(32, pA)
    melody_line(s, "lead", marimba, HOOK + HOOK2, 32, 0.3, 0.4)
    melody_line(s, "lead2", pluck, below(HOOK + HOOK2, 60), 32, -0.3, 0.18)
    # outro: calls answered by the stabs, running into the groove
    drums(40, 8, fill=True)
    bassline(40, pA, octaves=False)
    stabs(40, pA, 0.1)
    melody_line(s, "lead", marimba, CALL + CALL, 40, 0.3, 0.42)
    for bar, t0, ch in chords_at(s, pA, 40):
        for e, k in enumerate([0, 1, 2, 1]):
            s.add("riff", t0 + e * 0.5 * b, pluck(midi(ch[k] + 24), 0.3 * b), -0.4, 0.1)
    return s, s.render(0.15)


def school_yard():
    # playful, G major, 104 bpm: the marimba tune, the flute's turn, a B in E minor, a clapping
    # game of glockenspiel calls and marimba answers, and the tune in thirds
    s = Song(104, 40, seed=3)
    b = s.beat
    A = bars([(79, .5), (81, .5), (83, 1), (79, 1), (74, 1)], [(76, 1), (79, .5), (76, .5), (71, 2)],
             [(72, .5), (74, .5), (76, 1), (79, 1), (76, 1)], [(74, 3), (None, 1)],
             [(79, .5), (81, .5), (83, 1), (86, 1), (83, 1)], [(81, .5), (79, .5), (76, 1), (79, 2)],
             [(81, 1), (76, 1), (72, 1), (76, 1)], [(78, 1), (74, 1), (78, .5), (81, .5), (None, 1)])
    A2 = bars([(79, .5), (81, .5), (83, .5), (81, .5), (79, 1), (74, 1)],
              [(76, .5), (78, .5), (79, .5), (76, .5), (71, 2)],
              [(72, .5), (74, .5), (76, 1), (79, .5), (81, .5), (79, 1)], [(78, 2), (74, 2)],
              [(79, .5), (81, .5), (83, 1), (86, 1.5), (84, .5)], [(83, .5), (81, .5), (79, 1), (76, 2)],
              [(72, 1), (76, 1), (74, 1), (78, 1)], [(79, 3), (None, 1)])
    B = bars([(76, 1), (78, 1), (79, 1), (83, 1)], [(84, 2), (83, 1), (79, 1)], [(81, 1), (78, 1), (74, 1), (78, 1)],
             [(79, 2), (78, 2)], [(76, 1), (79, 1), (84, 1), (83, 1)], [(81, 2), (78, 1), (74, 1)],
             [(76, 1), (79, 1), (83, 2)], [(81, 2), (78, 1), (74, 1)])
    CALLS = {0: [(79, .5), (83, .5), (86, 1), (83, 1), (None, 1)], 2: [(79, .5), (83, .5), (86, 1), (88, 1), (None, 1)],
             4: [(84, .5), (83, .5), (81, 1), (79, 1), (None, 1)], 6: [(81, .5), (79, .5), (78, 1), (74, 1), (None, 1)]}
    ANSWERS = {1: [(None, 1), (76, .5), (72, .5), (76, 1), (79, 1)], 3: [(None, 1), (74, .5), (78, .5), (81, 1), (78, 1)],
               5: [(None, 1), (74, .5), (78, .5), (79, 1), (74, 1)], 7: [(None, 1), (79, .5), (74, .5), (71, 1), (74, 1)]}

    def pizz(first, prog, gain=1.0, offbeats=True):
        for bar, t0, ch in chords_at(s, prog, first):
            for k in range(4):
                s.add("pizz", t0 + k * b, pluck(midi(ch[k % len(ch)] + 12), 0.4 * b), -0.3, 0.2 * gain)
                if offbeats:
                    s.add("pizz", t0 + (k + 0.5) * b, pluck(midi(ch[(k + 1) % len(ch)] + 12), 0.3 * b), -0.3, 0.12 * gain)

    def bounce(first, prog, gain=1.0):
        for bar, t0, ch in chords_at(s, prog, first):
            root = ch[0] - 12
            for beat, n, g in ((0, root, 0.45), (1.5, root + 7, 0.3), (2, root, 0.4), (3, root + 12, 0.3)):
                s.add("bass", t0 + beat * b, bass(midi(n), 0.6 * b), 0, g * gain)

    def backbeat(first, count, gain=0.15):
        for bar in range(first, first + count):
            s.add("perc", s.at(bar, 1), snare_soft(), 0.2, gain)
            s.add("perc", s.at(bar, 3), snare_soft(), 0.2, gain)

    pA = ["G", "Em", "C", "D", "G", "Em", "Am", "D"]
    pA2 = ["G", "Em", "C", "D", "G", "Em", "Am", "G"]
    pB = ["Em", "C", "D", "Bm", "C", "D", "Em", "D"]
    pC = ["G", "C", "G", "D", "G", "C", "D", "G"]
    pizz(0, pA)
    bounce(0, pA)
    backbeat(0, 8)
    melody_line(s, "mar", marimba, A, 0, 0.3, 0.42)
    pizz(8, pA2, 0.8)
    bounce(8, pA2)
    backbeat(8, 8)
    melody_line(s, "fl", flute, A2, 8, 0.1, 0.3)
    melody_line(s, "mar", marimba, [[(None, 2), (74, 1), (79, 1)]] * 4, 8, 0.45, 0.16)
    # B: sustained strings of pad, the marimba and flute together, no backbeat until the end
    for bar, t0, ch in chords_at(s, pB, 16):
        for n in ch:
            s.add("pad", t0, pad(midi(n + 12), 3.8 * b), -0.25, 0.1)
        s.add("bass", t0, bass(midi(ch[0] - 12), 1.8 * b), 0, 0.4)
        s.add("bass", t0 + 2 * b, bass(midi(ch[0]), 1.8 * b), 0, 0.25)
    pizz(16, pB, 0.6, offbeats=False)
    melody_line(s, "mar", marimba, B, 16, 0.3, 0.38)
    melody_line(s, "fl", flute, shift(B, -12), 16, -0.1, 0.18)
    backbeat(22, 2, 0.1)
    # C: the clapping game
    for bar, t0, ch in chords_at(s, pC, 24):
        root = ch[0] - 12
        for k in range(4):
            s.add("bass", t0 + k * b, bass(midi(root + (7 if k % 2 else 0)), 0.4 * b), 0, 0.4)
            s.add("block", t0 + (k + 0.5) * b, block(), -0.4, 0.1)
        for beat in (1, 3):
            s.add("clap", t0 + beat * b, clap(), 0.2, 0.18)
    for i in range(8):
        if i in CALLS:
            melody_line(s, "glock", glock, [CALLS[i]], 24 + i, 0.35, 0.3)
        else:
            melody_line(s, "mar", marimba, [ANSWERS[i]], 24 + i, -0.2, 0.42)
    # A in thirds, then a last bar that thins out before the top
    pizz(32, pA)
    bounce(32, pA)
    backbeat(32, 7)
    melody_line(s, "mar", marimba, A, 32, 0.3, 0.42)
    melody_line(s, "fl", flute, below(A[:-1], 67), 32, -0.1, 0.2)
    return s, s.render(0.2)


def hidden_gameplay_1():
    # calm and curious, D dorian, 84 bpm: arpeggios and pad, the flute tune, a music-box bridge on
    # new chords, and the flute's variation that leaves the arpeggios alone again before the top
    s = Song(84, 32, seed=4)
    b = s.beat
    TUNE = bars([(74, 2), (72, 1), (69, 1)], [(71, 3), (None, 1)], [(74, 2), (76, 1), (77, 1)], [(76, 3), (None, 1)],
                [(72, 2), (71, 1), (69, 1)], [(67, 2), (71, 2)], [(72, 3), (69, 1)], [(67, 3), (None, 1)])
    BRIDGE = bars([(81, 1), (77, 1), (72, 2)], [(79, 1), (76, 1), (72, 2)], [(79, 1), (74, 1), (71, 2)], [(76, 4)],
                  [(77, 1), (81, 1), (84, 2)], [(83, 1), (79, 1), (74, 2)], [(76, 1), (79, 1), (83, 2)], [(81, 3), (None, 1)])
    VAR = bars([(77, 1.5), (76, .5), (74, 1), (72, 1)], [(71, 1), (74, 1), (79, 2)], [(77, 1.5), (76, .5), (74, 1), (69, 1)],
               [(71, 4)], [(72, 1), (76, 1), (81, 2)], [(79, 1), (74, 1), (71, 2)], [(72, 2), (69, 2)], [(None, 4)])

    def bed(first, prog, pattern, arp_gain=1.0):
        for bar, t0, ch in chords_at(s, prog, first):
            for n in ch:
                s.add("pad", t0, pad(midi(n), 3.8 * b), -0.2, 0.09)
            for e, k in enumerate(pattern):
                if k is not None:
                    n = ch[k] + 24
                    step = 4.0 / len(pattern)
                    s.add("arp", t0 + e * step * b, marimba(midi(n), step * b), 0.3, (0.14 if e % 2 else 0.2) * arp_gain)
            s.add("bass", t0, bass(midi(ch[0] - 12), 3 * b), 0, 0.35)

    pA = ["Dm", "G", "Dm", "G", "Am", "G", "F", "C"]
    pC = ["F", "C", "G", "Am", "F", "G", "Em", "Am"]
    bed(0, pA, [0, 1, 2, 1, 0, 2, 1, 2])
    bed(8, pA, [0, 1, 2, 1, 0, 2, 1, 2], 0.8)
    melody_line(s, "flute", flute, TUNE, 8, -0.1, 0.26)
    # bridge: triplet arpeggios that climb, the music box above, a soft low pulse
    bed(16, pC, [0, 1, 2] * 4, 0.7)
    melody_line(s, "box", musicbox, BRIDGE, 16, 0.2, 0.26)
    for bar in range(16, 24):
        s.add("pulse", s.at(bar, 2), bass(midi(CHORDS[pC[bar - 16]][0] - 12), 1.5 * b), 0, 0.2)
    bed(24, pA[:7], [0, None, 2, 1, 0, None, 1, 2], 0.9)
    bed(31, pA[7:], [0, 1, 2, 1, 0, 2, 1, 2])  # the last bar is the bed of A again, which follows
    melody_line(s, "flute", flute, VAR, 24, -0.1, 0.26)
    melody_line(s, "box", musicbox, [[(None, 2), (81, 2)], [(None, 2), (79, 2)]] * 3, 24, 0.4, 0.12)
    return s, s.render(0.3)


def hidden_gameplay_2():
    # light and bright, G major, 96 bpm: the music-box tune, the marimba's variation over running
    # keys, a flute bridge on new chords, the tune with the flute a third under, and a breakdown
    s = Song(96, 40, seed=5)
    b = s.beat
    TUNE = bars([(79, 1), (76, 1), (74, .5), (76, .5), (79, 1)], [(81, 2), (79, 1), (74, 1)],
                [(76, 1), (72, 1), (76, 1), (81, 1)], [(79, 3), (None, 1)], [(77, 1), (76, 1), (72, 1), (69, 1)],
                [(72, 1.5), (74, .5), (76, 2)], [(78, 1), (81, 1), (78, 1), (74, 1)], [(79, 3), (None, 1)])
    VAR = bars([(79, .5), (81, .5), (79, .5), (76, .5), (74, 1), (72, 1)], [(74, 1), (79, 1), (83, 2)],
               [(84, 1), (81, 1), (76, 1), (72, 1)], [(76, 2), (79, 2)], [(81, 1), (77, 1), (76, .5), (74, .5), (72, 1)],
               [(76, 1), (79, 1), (84, 2)], [(83, 1), (81, 1), (78, 1), (76, 1)], [(74, 2), (78, 2)])
    BRIDGE = bars([(83, 2), (79, 2)], [(76, 4)], [(74, 2), (79, 2)], [(78, 4)], [(81, 2), (76, 2)], [(79, 2), (84, 2)],
                  [(81, 4)], [(78, 2), (None, 2)])
    BITS = bars([(79, 1), (76, 1), (None, 2)], [(None, 4)], [(76, 1), (72, 1), (None, 2)], [(None, 4)],
                [(77, 1), (76, 1), (None, 2)], [(None, 4)], [(78, 1), (81, 1), (83, 1), (86, 1)], [(74, 2), (76, 1), (78, 1)])

    def keys(first, prog, running=False, gain=1.0):
        for bar, t0, ch in chords_at(s, prog, first):
            for k, n in enumerate(ch):
                s.add("keys", t0 + k * 0.015, epiano(midi(n + 12), 1.8 * b), -0.25, 0.16 * gain)
                s.add("keys", t0 + 2 * b, epiano(midi(n + 12), 1.8 * b), -0.25, 0.12 * gain)
            if running:
                for e in range(8):
                    s.add("run", t0 + e * 0.5 * b, pluck(midi(ch[e % len(ch)] + 24), 0.3 * b), 0.35, 0.06)

    def walk(first, prog, eighths=False):
        for bar, t0, ch in chords_at(s, prog, first):
            steps = ([0, 2, 1, 2] if not eighths else [0, 0, 2, 2, 1, 1, 2, 2])
            for k, i in enumerate(steps):
                d = 4.0 / len(steps)
                s.add("bass", t0 + k * d * b, pluck(midi(ch[i] - 12), 0.8 * d * b), 0, 0.35)

    def shakers(first, count, gain=0.07):
        for bar in range(first, first + count):
            for k in range(4):
                s.add("sh", s.at(bar, k + 0.5), shaker(), 0.4, gain)

    pA = ["Cmaj7", "G", "Am", "Em", "Fmaj7", "C", "D", "G"]
    pB = ["Cmaj7", "G", "Am", "Em", "Fmaj7", "C", "D", "D"]
    pC = ["Em", "C", "G", "D", "Am", "C", "D", "D"]
    keys(0, pA)
    walk(0, pA)
    shakers(0, 8)
    melody_line(s, "box", musicbox, TUNE, 0, 0.3, 0.25)
    keys(8, pB, running=True, gain=0.8)
    walk(8, pB)
    shakers(8, 8, 0.09)
    melody_line(s, "mar", marimba, VAR, 8, 0.2, 0.36)
    for bar, t0, ch in chords_at(s, pC, 16):
        for n in ch:
            s.add("pad", t0, pad(midi(n + 12), 3.8 * b), -0.3, 0.1)
    keys(16, pC, gain=0.6)
    walk(16, pC, eighths=True)
    melody_line(s, "flute", flute, BRIDGE, 16, -0.1, 0.3)
    keys(24, pA, running=True)
    walk(24, pA)
    shakers(24, 8, 0.09)
    melody_line(s, "box", musicbox, TUNE, 24, 0.3, 0.25)
    melody_line(s, "flute", flute, below(TUNE, 67), 24, -0.15, 0.18)
    keys(32, pB, gain=0.9)
    walk(32, pB)
    shakers(32, 8, 0.06)
    melody_line(s, "box", musicbox, BITS, 32, 0.3, 0.25)
    return s, s.render(0.25)


def hidden_menu():
    # the hidden game's menu, a slow music-box waltz in C, 3/4: the tune and its answer, a flute B
    # in A minor, a glockenspiel interlude, and the tune in two voices with a coda back to the top
    s = Song(96, 52, beats=3, seed=6)
    b = s.beat
    A = bars([(72, 1), (76, 1), (79, 1)], [(81, 2), (76, 1)], [(77, 1.5), (76, .5), (74, 1)], [(74, 2), (71, 1)],
             [(74, 1), (77, 1), (81, 1)], [(79, 2), (77, 1)], [(76, 1), (74, 1), (76, 1)], [(72, 3)],
             [(72, 1), (76, 1), (79, 1)], [(84, 2), (81, 1)], [(77, 1), (81, 1), (84, 1)], [(83, 2), (79, 1)],
             [(81, 1), (77, 1), (74, 1)], [(79, 1), (77, 1), (74, 1)], [(76, 1.5), (74, .5), (72, 1)], [(72, 2), (None, 1)])
    B = bars([(76, 2), (72, 1)], [(71, 2), (67, 1)], [(69, 1), (72, 1), (77, 1)], [(76, 3)],
             [(77, 2), (74, 1)], [(72, 2), (69, 1)], [(68, 1), (71, 1), (74, 1)], [(76, 3)],
             [(76, 2), (81, 1)], [(79, 2), (76, 1)], [(77, 1), (76, 1), (74, 1)], [(72, 3)],
             [(74, 1), (77, 1), (81, 1)], [(79, 2), (74, 1)], [(76, 2), (72, 1)], [(74, 2), (None, 1)])
    GLOCK = bars([(84, 1), (81, 1), (77, 1)], [(83, 1), (79, 1), (74, 1)], [(79, 1), (76, 1), (71, 1)],
                 [(72, 1), (76, 1), (81, 1)], [(77, 1), (81, 1), (86, 1)], [(83, 2), (79, 1)], [(84, 2), (79, 1)],
                 [(74, 1), (77, 1), (79, 1)])
    CODA = bars([(77, 1), (76, 1), (74, 1)], [(74, 1), (76, 1), (77, 1)], [(76, 3)], [(74, 2), (71, 1)])

    def waltz(first, prog, gain=1.0, broken=False):
        for bar, t0, ch in chords_at(s, prog, first):
            s.add("bass", t0, bass(midi(ch[0] - 12), 1.5 * b), 0, 0.4 * gain)
            if broken:
                for e, k in enumerate([0, 1, 2, 1, 2, 1]):
                    s.add("keys", t0 + e * 0.5 * b, epiano(midi(ch[k] + 12), 0.5 * b), -0.2, 0.12 * gain)
            else:
                for beat in (1, 2):
                    for n in ch:
                        s.add("keys", t0 + beat * b, epiano(midi(n + 12), 0.6 * b), -0.2, 0.1 * gain)

    pA = ["C", "Am", "F", "G", "Dm", "G", "C", "C", "C", "Am", "F", "G", "F", "G", "C", "C"]
    pB = ["Am", "Em", "F", "C", "Dm", "Am", "E", "E", "Am", "Em", "F", "C", "Dm", "G", "C", "G"]
    pG = ["F", "G", "Em", "Am", "Dm", "G", "C", "G"]
    waltz(0, pA)
    melody_line(s, "box", musicbox, A, 0, 0.3, 0.3)
    waltz(16, pB, 0.9, broken=True)
    melody_line(s, "flute", flute, B, 16, -0.1, 0.28)
    for bar, t0, ch in chords_at(s, pG, 32):
        for n in ch:
            s.add("pad", t0, pad(midi(n + 12), 2.8 * b), -0.3, 0.09)
        s.add("bass", t0, bass(midi(ch[0] - 12), 2.5 * b), 0, 0.35)
    melody_line(s, "glock", glock, GLOCK, 32, 0.3, 0.26)
    waltz(40, pA[:8] + ["F", "G", "C", "G"])
    melody_line(s, "box", musicbox, A[:8] + CODA, 40, 0.3, 0.3)
    melody_line(s, "flute", flute, below(A[:8], 60), 40, -0.15, 0.16)
    return s, s.render(0.3)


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
        song, x = fn()
        write_loop(os.path.join(CONTENT, rel), x, song.starts(x), stereo=True, quality=3, edge_fade=False,
                   max_rms=0.25)
        print(rel, "%.1f s" % (len(x) / SR))
