#!/usr/bin/python3
"""Every sound effect of the story's and the hidden game's sound managers,
synthesised (no recordings). Story effects go to TemplateStory/Audio/Effects/<Node>.ogg,
hidden-game effects to Hidden/Audio/<Name>.ogg (the audio source's name without "sound")."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import numpy as np
from synth import (SR, secs, tone, noise, band, burst, bell, place, reverb, write, write_loop, loop_starts, env,
                   t_axis, RNG)
from svgkit import CONTENT

STORY = os.path.join(CONTENT, "TemplateStory", "Audio", "Effects")
HIDDEN = os.path.join(CONTENT, "Hidden", "Audio")

NOTE = {n: 440 * 2 ** ((i - 9) / 12.0) for i, n in enumerate(
    ["C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4"])}


def hz(name):
    base = name[:-1]
    octv = int(name[-1])
    return NOTE[base + "4"] * 2 ** (octv - 4)


def soft_square(f, dur, **kw):
    return tone(f, dur, ((1, 1), (3, 0.3), (5, 0.12), (7, 0.05)), **kw)


def click(dur=0.03, lo=1500, hi=7000, decay=0.006):
    return burst(dur, lo, hi, decay=decay)


def thump(f=110, dur=0.25, decay=0.06):
    return tone(f, dur, ((1, 1), (2, 0.2)), attack=0.001, decay=decay, glide=f * 0.55)


def chime(notes, step=0.09, dur=0.6, decay=0.35, bright=0.8):
    return place(step * len(notes) + dur, [(i * step, bell(hz(n), dur, decay, bright)) for i, n in enumerate(notes)])


def whoosh(dur, lo=300, hi=3000, rise=True):
    x = band(noise(dur), lo, hi)
    t = np.linspace(0, 1, len(x))
    shape = np.sin(np.pi * (t ** (0.6 if rise else 1.6)))
    return x * shape


def story(only=()):
    E = {}
    E["Alarm"] = place(1.4, [(i * 0.35, soft_square(880 if i % 2 == 0 else 660, 0.3, attack=0.005, release=0.03), 0.8)
                             for i in range(4)])
    rum = band(noise(1.5), 20, 140) * 3
    rum *= (0.6 + 0.4 * np.sin(2 * np.pi * 7 * t_axis(1.5))) * env(secs(1.5), 0.15, None, 0.3)
    E["Earthquake"] = rum + place(1.5, [(0.2 + 0.25 * k, burst(0.08, 800, 4000, decay=0.02), 0.15) for k in range(4)])
    E["Clock"] = place(1.0, [(0.0, click(0.04, 2500, 8000), 1.0), (0.5, click(0.04, 1400, 5000), 0.8)])
    ring = tone(1200, 0.45, ((1, 1), (1.25, 0.6)), attack=0.005, release=0.02) * (0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 18 * t_axis(0.45))))
    E["Phone"] = place(1.5, [(0.0, ring, 0.7), (0.55, ring, 0.7)])
    E["Calling"] = place(1.5, [(0.0, tone(440, 1.0, ((1, 1),), attack=0.01, release=0.03) + tone(480, 1.0, ((1, 1),), attack=0.01, release=0.03), 0.5)])
    E["Bell"] = place(1.5, [(k * 0.05, bell(hz("E5"), 0.9, 0.5, 1.2), 0.35) for k in range(12)])
    E["Money"] = place(0.9, [(k * 0.07 + RNG.uniform(0, 0.02), bell(RNG.uniform(2200, 4200), 0.4, 0.12, 0.6), 0.5) for k in range(7)])
    knock = lambda: place(0.2, [(0, thump(160, 0.2, 0.04)), (0, burst(0.05, 200, 1500, decay=0.015), 0.4)])
    E["DoorNock"] = place(0.9, [(0.0, knock()), (0.22, knock()), (0.44, knock())])
    E["DoorBell"] = place(1.4, [(0.0, bell(hz("E5"), 1.0, 0.6), 0.8), (0.45, bell(hz("C5"), 0.95, 0.7), 0.8)])
    t = t_axis(0.9)
    f = 230 + 90 * np.sin(2 * np.pi * 1.3 * t) + 20 * RNG.standard_normal(len(t)).cumsum() / 300
    ph = 2 * np.pi * np.cumsum(f) / SR
    creak = (np.sin(ph) + 0.5 * np.sin(2 * ph) + 0.3 * np.sin(3 * ph)) * (0.5 + 0.5 * (np.sin(2 * np.pi * 40 * t) > 0))
    creak = band(creak, 150, 3000) * env(len(t), 0.05, None, 0.2)
    E["DoorOpen"] = place(1.1, [(0.0, click(0.05, 800, 4000), 0.6), (0.1, creak, 0.6)])
    strokes = np.abs(np.sin(2 * np.pi * 3.2 * t_axis(1.2))) ** 2
    E["WriteOnPaper"] = band(noise(1.2), 1800, 7000) * strokes * env(secs(1.2), 0.02, None, 0.1)
    E["PhoneSMS"] = place(0.4, [(0.0, tone(1320, 0.15, ((1, 1), (2, .2)), decay=0.08)), (0.12, tone(1760, 0.25, ((1, 1), (2, .2)), decay=0.1))])
    E["Kiss"] = place(0.3, [(0.0, tone(900, 0.12, ((1, 1),), decay=0.04, glide=400), 0.6), (0.02, burst(0.05, 600, 3000, decay=0.01), 0.5)])
    E["Samar"] = place(0.3, [(0.0, burst(0.2, 500, 9000, decay=0.02)), (0.0, thump(120, 0.15, 0.03), 0.5)])
    E["PhotoCamera"] = place(0.4, [(0.0, click(0.03, 2000, 9000), 0.8), (0.02, burst(0.12, 1500, 8000, decay=0.03), 0.4), (0.16, click(0.03, 1000, 6000), 0.9)])
    E["PhoneEndCall"] = place(0.7, [(k * 0.2, tone(f, 0.15, ((1, 1),), release=0.02), 0.6) for k, f in enumerate((620, 520, 420))])
    E["DoorBoom"] = reverb(place(1.0, [(0.0, thump(70, 0.8, 0.18)), (0.0, burst(0.3, 80, 1200, decay=0.05), 0.8)]), 0.6, 0.3)
    shards = [(RNG.uniform(0, 0.7), bell(RNG.uniform(2500, 6000), 0.35, 0.08, 0.5), RNG.uniform(0.2, 0.5)) for _ in range(14)]
    E["GlassBroken"] = place(1.2, [(0.0, burst(0.5, 2000, 11000, decay=0.08))] + shards)
    crack = burst(0.3, 300, 8000, decay=0.05)
    roll = band(noise(1.5), 25, 300) * 2.5 * env(secs(1.5), 0.05, 0.5, 0.2)
    E["ThunderLight"] = place(1.5, [(0.0, crack, 0.8), (0.05, roll)])
    t = t_axis(1.5)
    # one gust, softest at the ends so a single play swells and dies away; the noise is filtered
    # round the loop, so the whole is one period and loops from any sample
    E["Wind"] = band(noise(1.5), 200, 1600) * (0.6 - 0.45 * np.cos(2 * np.pi * t / 1.5))
    E["AiWarning"] = place(1.2, [(k * 0.3, soft_square(740, 0.22, release=0.03, glide=540), 0.5) for k in range(4)])
    E["DoorLock"] = place(0.45, [(0.0, click(0.04, 1500, 8000)), (0.18, click(0.05, 900, 5000), 0.9), (0.18, bell(2100, 0.2, 0.05, 0.4), 0.3)])
    shing = tone(3100, 0.8, ((1, 1), (1.51, 0.5), (2.3, 0.3)), attack=0.05, decay=0.3)
    E["Sword"] = place(0.8, [(0.0, whoosh(0.25, 2000, 9000), 0.5), (0.08, shing, 0.5)])
    E["SwordHit"] = place(0.8, [(0.0, burst(0.06, 1000, 8000, decay=0.01)), (0.0, bell(1400, 0.7, 0.25, 1.5), 0.6), (0.0, bell(2250, 0.6, 0.2, 1.0), 0.4)])
    E["SwordMiss"] = whoosh(0.4, 500, 5000)
    E["CrunchingTwigs"] = place(0.9, [(RNG.uniform(0, 0.75), burst(0.04, 700, 6000, decay=0.006), RNG.uniform(0.3, 1)) for _ in range(22)])
    sparkle = [(RNG.uniform(0.1, 1.0), bell(RNG.uniform(3000, 6000), 0.25, 0.06, 0.3), 0.2) for _ in range(16)]
    E["CastSpell"] = reverb(place(1.3, [(k * 0.09, bell(hz(n), 0.6, 0.3, 0.6), 0.6) for k, n in enumerate(["C5", "E5", "G5", "B5", "D6", "G6"])] + sparkle), 0.8, 0.3)
    twang = tone(330, 0.4, ((1, 1), (2, .5), (3, .3)), attack=0.001, decay=0.08)
    E["FireArrow"] = place(0.7, [(0.0, twang, 0.7), (0.05, whoosh(0.5, 800, 6000, rise=False), 0.6)])
    roar = band(noise(1.2), 60, 1200) * env(secs(1.2), 0.1, None, 0.5)
    E["FireBall"] = place(1.2, [(0.0, roar), (0.0, whoosh(1.0, 300, 3000), 0.5)] +
                          [(RNG.uniform(0.2, 1.0), burst(0.03, 1500, 8000, decay=0.005), 0.3) for _ in range(10)])
    stretch = tone(180, 0.6, ((1, 1), (2, .4), (3, .2)), attack=0.05, release=0.1, glide=260) * (0.6 + 0.4 * (np.sin(2 * np.pi * 30 * t_axis(0.6)) > 0))
    E["ReadyArrow"] = place(0.7, [(0.0, band(stretch, 100, 3000), 0.5), (0.0, burst(0.6, 1000, 5000, attack=0.2, decay=None if False else 0.4), 0.15)])
    tel = tone(300, 1.2, ((1, 1), (2, .3), (3, .2)), attack=0.05, release=0.3, glide=1800, vib=0.03, vibf=9)
    E["Teleportation"] = reverb(place(1.3, [(0.0, tel, 0.5)] + sparkle), 0.7, 0.3)
    t = t_axis(1.3)
    f = 85 + 20 * np.sin(2 * np.pi * 0.8 * t)
    ph = 2 * np.pi * np.cumsum(f) / SR
    growl = sum(np.sin(ph * k) / k for k in range(1, 9)) * (0.6 + 0.4 * np.abs(np.sin(2 * np.pi * 13 * t)))
    growl = band(growl + 0.4 * band(noise(1.3), 100, 900), 50, 1500) * env(len(t), 0.1, None, 0.4)
    E["Bear"] = growl
    E["BoxFalling"] = place(0.8, [(0.0, thump(95, 0.5, 0.08)), (0.0, burst(0.2, 200, 2000, decay=0.04), 0.6),
                                  (0.18, thump(130, 0.3, 0.05), 0.4), (0.3, burst(0.1, 500, 3000, decay=0.02), 0.3)])
    E["FallingPot"] = place(1.0, [(0.0, thump(140, 0.3, 0.05), 0.6), (0.0, burst(0.4, 1500, 9000, decay=0.07), 0.8)] +
                            [(RNG.uniform(0, 0.5), bell(RNG.uniform(1200, 3500), 0.3, 0.07, 0.5), 0.3) for _ in range(8)])
    E["BoxOpen"] = place(0.6, [(0.0, click(0.04, 800, 5000), 0.7), (0.05, band(tone(300, 0.45, ((1, 1), (2, .5), (3, .3)), attack=0.05, release=0.1, glide=420), 200, 3000), 0.4)])
    E["Click_Interface"] = place(0.1, [(0.0, tone(1000, 0.07, ((1, 1), (2, .3)), attack=0.001, decay=0.015, glide=700))])
    E["Click_Choiceser"] = place(0.18, [(0.0, tone(hz("A5"), 0.16, ((1, 1), (2, .4), (3, .2)), attack=0.001, decay=0.04))])
    E["Click_Next"] = place(0.12, [(0.0, click(0.05, 1200, 6000, decay=0.01), 0.7), (0.0, tone(1400, 0.06, ((1, 1),), decay=0.01), 0.4)])
    for k, v in E.items():
        if only and k not in only:
            continue
        if k == "Wind":  # cut in the lull between gusts
            write_loop(os.path.join(STORY, k + ".ogg"), v, loop_starts(v, -secs(0.05), secs(0.05)), edge_fade=False)
        else:
            write(os.path.join(STORY, k + ".ogg"), v)


def hidden(only=()):
    E = {}
    pop = lambda f=900: tone(f, 0.1, ((1, 1), (2, .3)), attack=0.001, decay=0.02, glide=f * 1.6)
    E["ButtonClick"] = pop(700)
    E["Correct"] = chime(["E6", "B6"], 0.08, 0.5, 0.25)
    E["Wrong"] = place(0.4, [(0.0, soft_square(220, 0.15, release=0.03), 0.5), (0.16, soft_square(180, 0.2, release=0.05), 0.5)])
    E["HintClicked"] = reverb(place(0.9, [(k * 0.06, bell(hz(n), 0.4, 0.15, 0.6), 0.5) for k, n in enumerate(["G5", "C6", "E6", "G6", "C7"])]), 0.6, 0.3)
    E["HintInactive"] = place(0.6, [(0.0, bell(hz("A5"), 0.5, 0.25, 0.5), 0.6), (0.15, bell(hz("E6"), 0.4, 0.2, 0.5), 0.4)])
    E["WinStar"] = reverb(place(1.0, [(0.0, bell(hz("C6"), 0.8, 0.4, 1.0)), (0.0, bell(hz("G6"), 0.8, 0.35, 0.6), 0.5)] +
                                [(RNG.uniform(0.05, 0.6), bell(RNG.uniform(3500, 7000), 0.2, 0.05, 0.2), 0.2) for _ in range(10)]), 0.6, 0.25)
    E["LevelFinished"] = reverb(place(1.45, [(k * 0.12, tone(hz(n), 0.9 - k * 0.1, ((1, 1), (2, .35), (3, .15)), decay=0.4), 0.5) for k, n in enumerate(["C5", "E5", "G5", "C6"])] +
                                      [(0.48, tone(hz(n), 0.9, ((1, 1), (2, .3)), decay=0.5), 0.3) for n in ("E5", "G5", "C6")]), 0.8, 0.25)
    E["LastFiveSeconds"] = place(5.0, [(k * 0.5, click(0.04, 2000 if k % 2 == 0 else 1300, 8000), 1.0 if k < 8 else 1.2) for k in range(10)] +
                                 [(k, tone(1046, 0.08, ((1, 1),), decay=0.03), 0.3) for k in range(5)])
    E["ReadyGoCountdown"] = place(2.3, [(k * 0.6, tone(660, 0.18, ((1, 1), (2, .2)), decay=0.08), 0.6) for k in range(3)] +
                                  [(1.8, tone(1320, 0.45, ((1, 1), (2, .3)), decay=0.2), 0.7)])
    E["EyeBlink"] = tone(1800, 0.08, ((1, 1),), attack=0.001, decay=0.02, glide=2600)
    E["LoadingScreenArrive"] = whoosh(0.7, 300, 4000, rise=True)
    E["LoadingScreenDepart"] = whoosh(0.7, 300, 4000, rise=False)
    E["MosaicPartsSwap"] = place(0.3, [(0.0, whoosh(0.2, 800, 6000), 0.6), (0.18, click(0.03, 1000, 5000), 0.6)])
    E["MosaicPartSelected"] = pop(1100)
    E["MosaicPartCorrect"] = chime(["G5", "D6"], 0.07, 0.45, 0.2)
    E["MosaicGameFinish"] = reverb(chime(["C5", "E5", "G5", "C6", "E6"], 0.1, 0.8, 0.4), 0.8, 0.25)
    E["CardTurnedFront"] = place(0.25, [(0.0, burst(0.08, 1500, 7000, decay=0.015), 0.6), (0.05, click(0.03, 800, 4000), 0.5)])
    E["CorrectCardsSelected"] = chime(["C6", "E6", "G6"], 0.08, 0.5, 0.25)
    E["WrongCardsSelected"] = place(0.5, [(0.0, tone(hz("E4"), 0.2, ((1, 1), (2, .3)), decay=0.1), 0.5), (0.16, tone(hz("C4"), 0.3, ((1, 1), (2, .3)), decay=0.12), 0.5)])
    E["FinishMenuNextStar"] = bell(hz("E6"), 0.7, 0.3, 0.8)
    E["FinishMenuPointsWon"] = place(0.9, [(k * 0.05, bell(2800 + 60 * k, 0.2, 0.05, 0.4), 0.4) for k in range(14)])
    E["FinishMenuStarsWon"] = reverb(chime(["G5", "B5", "D6", "G6"], 0.07, 0.8, 0.35), 0.7, 0.3)
    E["FinishScreen"] = reverb(place(1.3, [(0.0, tone(hz(n), 1.2, ((1, 1), (2, .3), (3, .1)), attack=0.02, decay=0.6), 0.3) for n in ("C4", "E4", "G4", "C5")]), 0.8, 0.3)
    clap = lambda: burst(0.08, 800, 5000, decay=0.02)
    E["PeopleInFinishMenu"] = place(1.5, [(RNG.uniform(0, 1.3), clap(), RNG.uniform(0.2, 0.6)) for _ in range(60)]) * env(secs(1.5), 0.15, None, 0.4)
    E["LevelUnlock"] = place(0.8, [(0.0, click(0.04, 1200, 7000), 0.6), (0.1, chime(["C6", "G6"], 0.1, 0.5, 0.3), 0.8)])
    E["LockedWorldClick"] = place(0.3, [(0.0, thump(150, 0.2, 0.04)), (0.0, click(0.04, 600, 3000), 0.5)])
    E["Logo"] = reverb(chime(["F5", "A5", "C6", "F6"], 0.06, 1.0, 0.45), 0.9, 0.3)
    E["MenuScroll"] = click(0.04, 1500, 6000, 0.008)
    E["ShowMenuAnimation"] = whoosh(0.5, 400, 5000)
    E["ShowStartButton"] = place(0.3, [(0.0, pop(600)), (0.08, bell(hz("C6"), 0.2, 0.1, 0.3), 0.4)])
    E["LevelSelected"] = chime(["D6", "A6"], 0.07, 0.45, 0.2)
    E["LoadingScreenTipsArrive"] = place(0.35, [(0.0, whoosh(0.25, 600, 5000), 0.5), (0.15, pop(900), 0.5)])
    E["FinishMenuCoinsReward"] = place(0.9, [(k * 0.08 + RNG.uniform(0, 0.02), bell(RNG.uniform(2200, 4200), 0.35, 0.1, 0.6), 0.5) for k in range(8)])
    for k, v in E.items():
        if not only or k in only:
            write(os.path.join(HIDDEN, k + ".ogg"), v)


if __name__ == "__main__":
    # sounds.py [story|hidden] [Name ...]: every sound is synthesised in the same order (they share
    # one random stream), only the named ones are written
    args = sys.argv[1:]
    groups = [a for a in args if a in ("story", "hidden")] or ["story", "hidden"]
    names = set(args) - {"story", "hidden"}
    if "story" in groups:
        story(names)
    if "hidden" in groups:
        hidden(names)
