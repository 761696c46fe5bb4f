"""A tiny additive synthesiser (numpy) for the game's effects and music loops."""
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100
RNG = np.random.default_rng(7)


def secs(n):
    return int(round(n * SR))


def t_axis(dur):
    return np.arange(secs(dur)) / SR


def env(n, attack=0.005, decay=None, release=0.01, sustain=1.0):
    """Attack, then exponential decay (time constant `decay`) or a flat sustain, then release."""
    t = np.arange(n) / SR
    e = np.ones(n) * sustain
    if decay:
        e = np.exp(-t / decay)
    a = max(1, secs(attack))
    e[:a] *= np.linspace(0, 1, a)
    r = max(1, min(n, secs(release)))
    e[-r:] *= np.linspace(1, 0, r)
    return e


def tone(freq, dur, partials=((1, 1.0),), attack=0.005, decay=None, release=0.02, vib=0.0, vibf=5.0,
         glide=None):
    t = t_axis(dur)
    f = np.full_like(t, float(freq))
    if glide is not None:
        f = np.geomspace(freq, glide, len(t))
    if vib:
        f = f * (1 + vib * np.sin(2 * np.pi * vibf * t))
    ph = 2 * np.pi * np.cumsum(f) / SR
    out = np.zeros_like(t)
    for mult, amp in partials:
        out += amp * np.sin(ph * mult)
    return out * env(len(t), attack, decay, release)


def noise(dur):
    return RNG.uniform(-1, 1, secs(dur))


def band(x, lo=None, hi=None):
    """Brick-wall band-pass via FFT (fine for short effects and whole loops)."""
    n = len(x)
    X = np.fft.rfft(x)
    fr = np.fft.rfftfreq(n, 1.0 / SR)
    m = np.ones_like(fr)
    if lo:
        m *= 1 / (1 + (lo / np.maximum(fr, 1e-3)) ** 4)
    if hi:
        m *= 1 / (1 + (fr / hi) ** 4)
    return np.fft.irfft(X * m, n)


def burst(dur, lo, hi, attack=0.001, decay=0.05, release=0.01):
    x = band(noise(dur), lo, hi)
    x /= (np.max(np.abs(x)) or 1)
    return x * env(len(x), attack, decay, release)


def bell(freq, dur, decay=0.6, bright=1.0):
    parts = ((1, 1.0), (2.0, 0.5 * bright), (2.76, 0.35 * bright), (5.4, 0.18 * bright), (8.9, 0.08 * bright))
    out = np.zeros(secs(dur))
    for mult, amp in parts:
        out += tone(freq * mult, dur, ((1, amp),), attack=0.002, decay=decay / (1 + mult * 0.35), release=0.02)
    return out


def place(total, items):
    """Mix (start_seconds, signal[, gain]) items into one buffer of `total` seconds."""
    out = np.zeros(secs(total))
    for it in items:
        start, sig = it[0], it[1]
        g = it[2] if len(it) > 2 else 1.0
        s = secs(start)
        if s >= len(out):
            continue
        e = min(len(out), s + len(sig))
        out[s:e] += sig[:e - s] * g
    return out


def reverb(x, size=0.9, wet=0.22, seed=3, circular=False):
    """Adds a noise-tail room. `circular` treats x as one period of a loop, so the tail of its end
    sounds over its start and the loop stays seamless."""
    rng = np.random.default_rng(seed)
    n = secs(size)
    ir = rng.uniform(-1, 1, n) * np.exp(-np.arange(n) / (SR * size / 5.0))
    ir = band(ir, 200, 6000)
    ir /= np.sqrt(np.sum(ir ** 2))
    if circular:
        return x + wet * np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir, len(x)), len(x))
    m = len(x) + n
    N = 1 << (m - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, N) * np.fft.rfft(ir, N), N)[:len(x)]
    return x + wet * y


def fade_edges(x, ms=4):
    n = max(1, int(SR * ms / 1000))
    x = x.copy()
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    return x


def write(path, x, stereo=False, quality=4, edge_fade=True, max_rms=0.2):
    """Write float audio to .ogg, normalised to -1 dBFS peak."""
    if not stereo and edge_fade:
        x = fade_edges(x)
    x = np.asarray(x, dtype=np.float64)
    peak = np.max(np.abs(x)) or 1.0
    x = x / peak * 0.841  # -1.5 dBFS; the decoded peak lands near -1 dBFS
    # keep dense sounds (rumbles, growls) from standing out against clicks and chimes
    rms = float(np.sqrt(np.mean(x ** 2)))
    if rms > max_rms:
        x *= max_rms / rms
    data = (x * 32767).astype(np.int16)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as f:
        tmp = f.name
    with wave.open(tmp, "wb") as w:
        w.setnchannels(2 if stereo else 1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())
    subprocess.run(["sox", tmp, "-C", str(quality), path], check=True)
    os.unlink(tmp)


def loop_starts(x, lo, hi, window=0.05, count=6):
    """Places between samples lo and hi (x being one period of a loop, so any of them is a
    seamless seam) where the channels are close to zero, so that a first play starting there does
    not click, and the `window` before and after are equally loud; best first, 20 ms apart."""
    x = x.reshape(len(x), -1)
    n, w = len(x), secs(window)
    power = np.sum(x ** 2, axis=1)
    csum = np.concatenate([[0.0], np.cumsum(np.concatenate([power, power]))])

    def level(a):  # dB of the window starting at sample a, taken round the loop
        a %= n
        return 10 * np.log10((csum[a + w] - csum[a]) / w + 1e-12)

    near = np.arange(-secs(0.01), secs(0.01))  # half a period of the lowest bass note

    def quiet(p):  # the sample near p where the channels are closest to zero
        return p + int(near[np.argmin(np.sum(np.abs(x[(p + near) % n]), axis=1))])

    spots = sorted({quiet(p) for p in range(lo, hi, secs(0.001))}, key=lambda p: abs(level(p) - level(p - w)))
    picked = []
    for p in spots:
        if all(abs(p - q) >= secs(0.02) for q in picked):
            picked.append(p)
        if len(picked) == count:
            break
    return [p % n for p in picked]


def write_loop(path, x, starts, **kw):
    """Writes the loop x (one period) beginning at whichever of `starts` joins most smoothly once
    encoded: the encoder's error at the two ends of a file is independent, so the seams of equally
    good cuts differ, and trying a few finds one where the join stays as smooth and as level as the
    sound on either side."""
    from loop_check import measure
    with tempfile.TemporaryDirectory() as tmp:
        tried = []
        for i, s in enumerate(starts):
            f = os.path.join(tmp, "%d.ogg" % i)
            write(f, np.roll(x, -s, axis=0), **kw)
            m = measure(f)
            tried.append((m["bend"] + 0.5 * abs(m["head"] - m["tail"]), f))  # a click or a level step
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(min(tried)[1], path)
