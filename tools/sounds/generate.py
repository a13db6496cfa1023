#!/usr/bin/env python3
"""Generates the game's sound effects and its music loop as WAV files.

Every sound is synthesised from sines, plucked tones and filtered noise, with a fixed random
seed per sound, so running this again gives byte-identical files. Output: 44100 Hz, 16-bit
mono PCM, one file per sound source of the sound service (named exactly as its field), plus
the mosquitoes' own buzz.

The players are toddlers: every sound starts softly (no clicks, no bangs), stays short, and is
levelled so that none is much louder than the others (peaks about -3 dBFS, noisy sounds held
down by their average level as well). The music is a calm waltz-time lullaby mixed lower.

Usage: generate.py [output root]   writes below the root's assets/sounds/ (default: the
       repository's); tools/regenerate runs it
"""

import array
import math
import operator
from itertools import accumulate, repeat
import os
import random
import sys
import wave

RATE = 44100
TAU = 2 * math.pi
PEAK = 10 ** (-3 / 20)  # -3 dBFS
MUSIC_PEAK = 10 ** (-6 / 20)  # the music sits under the effects
NOISY_RMS = 10 ** (-17 / 20)  # a noise-like sound is held to this average level
TONAL_RMS = 10 ** (-15 / 20)  # a long, full tone (a sweep, a voice) to this one


# ---------------------------------------------------------------- building blocks


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, part, start_seconds=0.0, gain=1.0, wrap=False):
    """Adds part into buf from a time; with wrap, what runs past the end comes in at the start
    (the music is a loop, so the last notes' tails ring into its first bar)."""
    s = int(round(start_seconds * RATE))
    n = len(buf)
    i = 0
    # A run at a time up to the buffer's end (or the part's): each sample gets what a plain
    # loop would add, in the same order, so the files stay byte for byte the same.
    while i < len(part):
        j = s + i
        if j >= n:
            if not wrap:
                break
            j %= n
        m = min(len(part) - i, n - j)
        buf[j:j + m] = map(operator.add, buf[j:j + m], map(operator.mul, part[i:i + m], repeat(gain)))
        i += m
    return buf


def envelope(n, attack, release, hold_level=1.0, decay=None):
    """Attack and release in seconds, smooth (raised cosine) so nothing clicks. With decay (a
    time constant in seconds) the body falls exponentially instead of holding."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    if decay is not None:
        out = [math.exp(-i / (decay * RATE)) for i in range(n)]
    else:
        out = [hold_level] * n
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(max(0, n - r), n):
        tail = n - 1 - i
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * tail / r)
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, release=0.02, decay=None,
         vibrato=0.0, vibrato_rate=5.5, glide_to=None, partial_decay=0.0):
    """A tone of harmonic (or inharmonic) partials [(ratio, level)], with an optional pitch
    glide (exponential, to glide_to Hz), vibrato (fraction of the pitch) and per-partial extra
    decay so higher partials die first, as in a struck bell or a plucked string."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release, decay=decay)
    ts = [i / RATE for i in range(n)]
    if glide_to is not None:
        fs = [freq * (glide_to / freq) ** (i / max(1, n - 1)) for i in range(n)]
    else:
        fs = [freq] * n
    if vibrato:
        fs = [f * (1 + vibrato * math.sin(TAU * vibrato_rate * t)) for f, t in zip(fs, ts)]
    # Partial by partial over the whole tone: each sample sums the same terms in the same order
    # as a loop over the samples would (so the files stay byte for byte the same), only faster.
    if partial_decay:
        decay_t = [-t * partial_decay for t in ts]
    acc = [0.0] * n
    for ratio, level in partials:
        if glide_to is None and not vibrato:
            steps = repeat(TAU * freq * ratio / RATE, n)
        else:
            steps = (TAU * f * ratio / RATE for f in fs)
        phases = accumulate(steps, initial=0.0)
        next(phases)
        if partial_decay and ratio != 1:  # the first partial's extra decay is exp(0), 1
            levels = map(operator.mul, repeat(level),
                         map(math.exp, map(operator.mul, decay_t, repeat(ratio - 1))))
        else:
            levels = repeat(level)
        acc = list(map(operator.add, acc, map(operator.mul, levels, map(math.sin, phases))))
    return list(map(operator.mul, acc, env))


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


class Biquad:
    """RBJ cookbook filters: 'low', 'high', 'band' (constant peak)."""

    def __init__(self, kind, freq, q=0.707):
        self.kind, self.q = kind, q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        w = TAU * min(freq, RATE * 0.45) / RATE
        c, s = math.cos(w), math.sin(w)
        alpha = s / (2 * self.q)
        if self.kind == "low":
            b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
        elif self.kind == "high":
            b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
        else:
            b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (a1 / a0, a2 / a0)

    def __call__(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filtered(sig, kind, freq, q=0.707, sweep_to=None, every=32):
    """Filters a signal; with sweep_to the cutoff moves exponentially across the sound."""
    f = Biquad(kind, freq, q)
    out = [0.0] * len(sig)
    n = len(sig)
    for i, x in enumerate(sig):
        if sweep_to is not None and i % every == 0:
            f.set(freq * (sweep_to / freq) ** (i / max(1, n - 1)))
        out[i] = f(x)
    return out


def shaped(sig, env):
    return [a * b for a, b in zip(sig, env)]


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def scale(sig, g):
    return [v * g for v in sig]


def loop_crossfade(sig, fade_seconds):
    """Makes a sound loop without a seam: its last part is faded into its first (equal power,
    which suits noise), and the result is that much shorter."""
    x = int(fade_seconds * RATE)
    body = sig[: len(sig) - x]
    tail = sig[len(sig) - x:]
    for i in range(x):
        t = i / x
        body[i] = body[i] * math.sin(0.5 * math.pi * t) + tail[i] * math.cos(0.5 * math.pi * t)
    return body


def note_freq(name):
    """'A4' -> 440 Hz; sharps with '#', flats with 'b' ('Bb4')."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((n + 12 * (octave - 4)) / 12)


# ---------------------------------------------------------------- instruments

BELL = ((1, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.06))
MUSIC_BOX = ((1, 1.0), (2.0, 0.25), (3.01, 0.08), (5.4, 0.03))
CHIME = ((1, 1.0), (2.76, 0.45), (5.4, 0.22), (8.93, 0.08))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.05))
HORN = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1), (6, 0.05))


def bell(freq, seconds, decay=0.35, level=1.0, partials=BELL):
    return scale(tone(freq, seconds, partials, attack=0.004, release=0.05, decay=decay,
                      partial_decay=2.0), level)


def pluck(freq, seconds, decay=0.5, level=1.0):
    """A soft harp-like pluck: bright for an instant, then round."""
    return scale(tone(freq, seconds, ((1, 1.0), (2, 0.4), (3, 0.15), (4, 0.06)), attack=0.006,
                      release=0.08, decay=decay, partial_decay=4.0), level)


def blip(f0, f1, seconds, level=1.0, partials=SOFT, attack=0.003, decay=None):
    return scale(tone(f0, seconds, partials, attack=attack, release=min(0.03, seconds / 3),
                      glide_to=f1, decay=decay), level)


def noise_burst(rng, seconds, kind, freq, q=0.7, attack=0.003, decay=0.05, sweep_to=None,
                level=1.0):
    sig = filtered(noise(seconds, rng), kind, freq, q, sweep_to)
    env = envelope(len(sig), attack, min(0.03, seconds / 3), decay=decay)
    return scale(shaped(sig, env), level)


# ---------------------------------------------------------------- the sounds


def button_click(rng):
    # A bright little "tick" with a round body: a short high ping over a wooden tap.
    ping = bell(2400, 0.09, decay=0.018, level=0.6)
    body = blip(1150, 900, 0.07, level=0.8, decay=0.02)
    tap = noise_burst(rng, 0.03, "band", 3500, q=1.5, attack=0.001, decay=0.006, level=0.4)
    return add(ping, body, tap)


def button_click2(rng):
    # Picking something up: a soft rising "plip".
    up = blip(620, 1250, 0.09, level=1.0, decay=0.05)
    tap = noise_burst(rng, 0.025, "band", 2500, q=2, attack=0.001, decay=0.006, level=0.25)
    return add(up, tap)


def popup_show(rng):
    # A friendly rising "whoop" ending on a twinkle.
    sweep = blip(380, 980, 0.28, level=0.8, partials=((1, 1.0), (2, 0.15)), attack=0.02)
    twinkle = bell(1960, 0.35, decay=0.09, level=0.35)
    return add(sweep, [0.0] * int(0.2 * RATE) + twinkle)


def popup_hide(rng):
    # The same whoop going down, a little softer.
    sweep = blip(900, 360, 0.3, level=0.8, partials=((1, 1.0), (2, 0.15)), attack=0.015)
    return sweep


def action_completed(rng):
    # A rising sparkle arpeggio, C6 E6 G6 C7, ringing over one another, with a shimmer.
    out = silence(0.9)
    for k, n in enumerate(["C6", "E6", "G6", "C7"]):
        mix_into(out, bell(note_freq(n), 0.55, decay=0.16, level=0.55), 0.07 * k)
    shimmer = noise_burst(rng, 0.6, "band", 7000, q=3, attack=0.08, decay=0.2, level=0.06)
    mix_into(out, shimmer, 0.1)
    return out


def horn(freq, seconds, level=1.0):
    return scale(tone(freq, seconds, HORN, attack=0.025, release=0.12, vibrato=0.006,
                      vibrato_rate=5.0, partial_decay=0.6), level)


def minigame_completed(rng):
    # A short, happy fanfare: a pick-up triplet into a held major chord, bells on top.
    out = silence(1.6)
    for k, n in enumerate(["G4", "C5", "E5"]):
        mix_into(out, horn(note_freq(n), 0.16, level=0.45), 0.12 * k)
    for n in ["C5", "E5", "G5", "C6"]:
        mix_into(out, horn(note_freq(n), 1.15, level=0.28), 0.38)
    for k, n in enumerate(["G6", "C7", "E7"]):
        mix_into(out, bell(note_freq(n), 0.8, decay=0.25, level=0.18), 0.38 + 0.08 * k)
    mix_into(out, noise_burst(rng, 0.8, "band", 8000, q=3, attack=0.05, decay=0.3,
                              level=0.05), 0.4)
    return out


def coins(rng):
    # Three bright coin "ding-dings" tumbling down a little.
    out = silence(0.75)
    for k in range(3):
        f = 1975 * (0.94 ** k)
        mix_into(out, bell(f, 0.12, decay=0.05, level=0.45, partials=CHIME), 0.14 * k)
        mix_into(out, bell(f * 1.335, 0.35, decay=0.1, level=0.45, partials=CHIME),
                 0.14 * k + 0.06)
    return out


def mosquito_smack(rng):
    # A soft "thwap" of a swatter: a padded slap, no bang.
    slap = noise_burst(rng, 0.16, "low", 1800, attack=0.008, decay=0.03, sweep_to=500,
                       level=1.0)
    thump = blip(190, 90, 0.16, level=0.7, decay=0.05, attack=0.008)
    return add(slap, thump)


def cream_tube(rng):
    # A squeeze: a wet "squish" whose colour rises, with a soft squeak in the middle.
    n = noise(0.5, rng)
    sq = filtered(n, "band", 500, q=4, sweep_to=1600, every=16)
    env = envelope(len(sq), 0.05, 0.12, decay=None)
    wob = [1 + 0.5 * math.sin(TAU * 18 * i / RATE) for i in range(len(sq))]
    body = shaped(shaped(sq, env), wob)
    squeak = blip(900, 1300, 0.2, level=0.12, partials=((1, 1.0),), attack=0.04)
    return add(scale(body, 1.6), [0.0] * int(0.15 * RATE) + squeak)


def drop_in_water(rng):
    # A toy dropped into the bath: a round "bloop" that rises, and a small splash after it.
    bloop = blip(260, 780, 0.16, level=0.9, partials=((1, 1.0),), attack=0.006, decay=0.08)
    splash = noise_burst(rng, 0.55, "band", 2500, q=0.8, attack=0.01, decay=0.12,
                         sweep_to=1200, level=0.9)
    drops = silence(0.6)
    for k in range(4):
        f = rng.uniform(900, 1700)
        mix_into(drops, blip(f, f * 1.6, 0.05, level=0.25, partials=((1, 1.0),),
                             decay=0.02), 0.12 + rng.uniform(0, 0.3))
    out = silence(0.7)
    mix_into(out, bloop)
    mix_into(out, splash, 0.05)
    mix_into(out, drops)
    return out


def bubble(rng):
    # A soap bubble popping: a tiny quick rising "pop".
    pop = blip(420, 1300, 0.045, level=1.0, partials=((1, 1.0),), attack=0.002, decay=0.02)
    tail = silence(0.08)
    return pop + tail


def shower(rng):
    # Running water: a wash of filtered noise with a gentle, uneven patter, loopable.
    seconds = 2.4
    n = noise(seconds, rng)
    hiss = filtered(filtered(n, "low", 6000), "high", 900)
    patter = filtered(noise(seconds, rng), "band", 2200, q=1.2)
    flutter = [0.8 + 0.2 * math.sin(TAU * 3.1 * i / RATE) * math.sin(TAU * 0.7 * i / RATE)
               for i in range(len(n))]
    wet = [0.6 * a + 0.7 * b * f for a, b, f in zip(hiss, patter, flutter)]
    return loop_crossfade(wet, 0.4)


def bathtub_plug(rng):
    # The plug comes out with a soft "plonk", and the water gurgles away.
    plonk = blip(180, 420, 0.12, level=0.9, partials=((1, 1.0), (2, 0.2)), decay=0.06)
    out = silence(0.85)
    mix_into(out, plonk)
    t = 0.12
    while t < 0.7:
        f = rng.uniform(180, 420)
        mix_into(out, blip(f, f * 1.8, 0.07, level=0.35, partials=((1, 1.0),), decay=0.03), t)
        t += rng.uniform(0.04, 0.09)
    mix_into(out, noise_burst(rng, 0.7, "low", 700, attack=0.1, decay=0.3, level=0.35), 0.1)
    return out


def towel(rng):
    # Rubbing with a soft towel: two brushes back and forth.
    n = filtered(noise(0.6, rng), "band", 1400, q=0.6)
    rub = [0.5 - 0.5 * math.cos(TAU * 3.4 * i / RATE) for i in range(len(n))]
    env = envelope(len(n), 0.03, 0.1)
    return shaped(shaped(n, rub), env)


def nose_clean(rng):
    # A little "sniff" of air and a happy "pip" once the nose is clean.
    sniff = noise_burst(rng, 0.35, "band", 1500, q=1.2, attack=0.12, decay=0.12,
                        sweep_to=3000, level=3.0)
    pip = bell(1568, 0.25, decay=0.07, level=0.25)
    out = silence(0.6)
    mix_into(out, sniff)
    mix_into(out, pip, 0.3)
    return out


def teeth(rng):
    # Brushing: a bright scrub going back and forth four times; it loops while brushing.
    n = filtered(filtered(noise(0.8, rng), "band", 4200, q=0.9), "low", 7000)
    strokes = [0.35 + 0.65 * abs(math.sin(TAU * 2.5 * i / RATE)) for i in range(len(n))]
    env = envelope(len(n), 0.02, 0.04)
    return shaped(shaped(n, strokes), env)


def blender(rng):
    # A small kitchen blender: a round motor hum with a whirr, loopable, never harsh.
    seconds = 1.8
    hum = tone(120, seconds, ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2), (5, 0.1)),
               attack=0.001, release=0.001, vibrato=0.01, vibrato_rate=7)
    whirr = filtered(noise(seconds, rng), "band", 900, q=1.5)
    am = [0.75 + 0.25 * math.sin(TAU * 16 * i / RATE) for i in range(len(hum))]
    mixed = [0.6 * (h + 1.2 * w) * a for h, w, a in zip(hum, whirr, am)]
    soft = filtered(mixed, "low", 2200)
    return loop_crossfade(soft, 0.3)


def baby_chew(rng):
    # "Nyam nyam": two soft, closed-mouth munches with a tiny wet smack.
    out = silence(0.7)
    for k, f in enumerate([210, 190]):
        mm = tone(f, 0.2, ((1, 1.0), (2, 0.5), (3, 0.2)), attack=0.03, release=0.07,
                  vibrato=0.02, vibrato_rate=9, glide_to=f * 1.25)
        mm = filtered(mm, "low", 900)
        mix_into(out, scale(mm, 1.4), 0.3 * k)
        mix_into(out, noise_burst(rng, 0.05, "band", 1800, q=2, attack=0.002, decay=0.012,
                                  level=0.25), 0.3 * k + 0.17)
    return out


def liquid(rng):
    # Pouring milk: a chain of soft "glugs" over a trickle.
    out = silence(1.2)
    t = 0.0
    while t < 1.05:
        f = rng.uniform(300, 520)
        mix_into(out, blip(f, f * 1.7, 0.09, level=0.45, partials=((1, 1.0),), decay=0.04,
                           attack=0.005), t)
        t += rng.uniform(0.11, 0.2)
    trickle = filtered(noise(1.2, rng), "band", 1800, q=2.5)
    mix_into(out, shaped(trickle, envelope(len(trickle), 0.1, 0.2, hold_level=0.3)))
    return out


def cereal(rng):
    # Dry cereal pouring into a bowl: a patter of tiny light clicks.
    out = silence(1.0)
    t = 0.0
    while t < 0.92:
        f = rng.uniform(2500, 5500)
        click = noise_burst(rng, 0.02, "band", f, q=4, attack=0.0005, decay=0.004,
                            level=rng.uniform(0.4, 1.0))
        mix_into(out, click, t)
        density = 0.012 if 0.1 < t < 0.8 else 0.03
        t += rng.uniform(0.3, 1.7) * density
    return shaped(out, envelope(len(out), 0.05, 0.15))


def voice(f0_contour, formants_contour, seconds, breath_rng=None):
    """A small voice: a band-limited buzz at a varying pitch, shaped by three formant filters
    that move (so a vowel can glide, "w" to "a")."""
    n = int(seconds * RATE)
    src = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / n
        f = f0_contour(t, i / RATE)
        phase += TAU * f / RATE
        # A soft sawtooth from its first harmonics: warm rather than buzzy.
        v = 0.0
        for h in range(1, 12):
            if f * h > 5000:
                break
            v += math.sin(phase * h) / h
        src[i] = v
        if breath_rng is not None:
            src[i] += breath_rng.uniform(-0.04, 0.04)
    out = [0.0] * n
    bands = [Biquad("band", 800, q=5), Biquad("band", 1400, q=7), Biquad("band", 3000, q=9)]
    gains = (1.0, 0.6, 0.25)
    for i, x in enumerate(src):
        if i % 32 == 0:
            fs = formants_contour(i / n)
            for b, f in zip(bands, fs):
                b.set(f)
        out[i] = sum(g * b(x) for g, b in zip(gains, bands))
    return out


def baby_cry(rng):
    # A gentle "waa-aa": a small voice that opens from "w" to "a", wavers (vibrato) and
    # falls away; sad, not distressing. It is restarted while the baby keeps crying.
    seconds = 1.15

    def f0(t, s):
        rise = 430 + 90 * math.sin(math.pi * min(1.0, t * 1.6))
        fall = 1 - 0.22 * max(0.0, t - 0.55) / 0.45
        return rise * fall * (1 + 0.03 * math.sin(TAU * 6.0 * s))

    def formants(t):
        open_ = min(1.0, t / 0.18)
        f1 = 350 + (1050 - 350) * open_
        f2 = 900 + (1650 - 900) * open_
        return (f1, f2, 3100)

    v = voice(f0, formants, seconds, rng)
    env = envelope(len(v), 0.06, 0.3)
    # A little sob in the middle, so it reads as crying and not as singing.
    sob = [1 - 0.55 * math.exp(-((i / RATE - 0.5) ** 2) / 0.002) for i in range(len(v))]
    return shaped(shaped(v, env), sob)


def giggle(rng):
    # Baby giggles: short bright "he-he-he" syllables stepping down.
    out = silence(0.8)
    for k in range(4):
        base = 620 - 40 * k

        def f0(t, s, base=base):
            return base * (1 + 0.15 * math.sin(math.pi * t))

        def formants(t):
            return (600, 2300, 3200)

        syl = voice(f0, formants, 0.11)
        mix_into(out, shaped(syl, envelope(len(syl), 0.015, 0.05)), 0.15 * k)
    return out


def blanket(rng):
    # A soft blanket sliding: a gentle swish of cloth.
    n = filtered(noise(0.6, rng), "low", 1500, sweep_to=2500)
    n = filtered(n, "high", 200)
    return shaped(n, envelope(len(n), 0.2, 0.3))


def light_switch(rng):
    # Click-clack of a lamp switch: two small, rounded ticks.
    out = silence(0.18)
    for k, f in enumerate([2600, 1900]):
        tick = add(noise_burst(rng, 0.025, "band", f, q=3, attack=0.0008, decay=0.004),
                   bell(f * 0.5, 0.04, decay=0.008, level=0.4))
        mix_into(out, tick, 0.06 * k)
    return out


def cradle_swing(rng):
    # The cradle swings: a soft airy "whoosh" that rises and settles, with a low wooden hum.
    n = filtered(noise(0.8, rng), "band", 500, q=1.0, sweep_to=1100)
    swell = [math.sin(math.pi * i / (0.8 * RATE)) ** 2 for i in range(len(n))]
    hum = tone(196, 0.8, SOFT, attack=0.25, release=0.3, glide_to=233)
    return add(shaped(n, swell), scale(hum, 0.25))


def show_item(rng):
    # "Ta-da!": a quick twinkly run up to a bell.
    out = silence(0.6)
    for k, n in enumerate(["G5", "B5", "D6"]):
        mix_into(out, bell(note_freq(n), 0.15, decay=0.05, level=0.35), 0.04 * k)
    mix_into(out, bell(note_freq("G6"), 0.45, decay=0.14, level=0.55), 0.13)
    return out


def chimes(rng):
    # Wind chimes over the cradle: light tubes struck one after another, ringing together.
    out = silence(1.5)
    notes = ["E5", "G5", "A5", "C6", "D6", "E6"]
    t = 0.0
    for k in range(7):
        n = notes[rng.randrange(len(notes))]
        mix_into(out, bell(note_freq(n), 1.5 - t, decay=0.35, level=0.3, partials=CHIME), t)
        t += rng.uniform(0.08, 0.16)
    return out


def rattle_toy(rng):
    # A baby's rattle: beads shaken three times.
    out = silence(0.7)
    for shake in range(3):
        start = 0.2 * shake
        for _ in range(18):
            f = rng.uniform(3000, 6500)
            bead = noise_burst(rng, 0.015, "band", f, q=5, attack=0.0005, decay=0.003,
                               level=rng.uniform(0.3, 1.0))
            mix_into(out, bead, start + abs(rng.gauss(0, 0.025)))
    return out


def mixing_food(rng):
    # Stirring a bowl of food: a soft squelchy swirl and a light spoon "clink".
    n = filtered(noise(0.8, rng), "band", 700, q=2.0)
    swirl = [0.4 + 0.6 * math.sin(TAU * 2.5 * i / RATE) ** 2 for i in range(len(n))]
    body = shaped(shaped(n, swirl), envelope(len(n), 0.08, 0.2))
    clink = bell(2900, 0.2, decay=0.04, level=0.12, partials=CHIME)
    return add(scale(body, 1.4), clink)


def triangle(rng):
    # A little triangle struck once: a clear, high, long-ringing "ting".
    ting = bell(1760, 1.3, decay=0.45, level=0.6,
                partials=((1, 1.0), (2.76, 0.3), (4.1, 0.15), (6.3, 0.06)))
    return add(ting, bell(1760 * 1.005, 1.3, decay=0.45, level=0.25))


def mosquito_buzz(rng):
    # A mosquito's buzz, small and a little comical rather than a whine; it loops.
    seconds = 1.3
    wing = tone(520, seconds, ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08)),
                attack=0.001, release=0.001, vibrato=0.03, vibrato_rate=9)
    am = [0.8 + 0.2 * math.sin(TAU * 23 * i / RATE) for i in range(len(wing))]
    soft = filtered(shaped(wing, am), "low", 2500)
    return loop_crossfade(soft, 0.25)


# ---------------------------------------------------------------- the music

# A lullaby in waltz time, F major, 16 bars (A A' B A''), at 100 beats a minute: 28.8 s, loop.
BEAT = 0.6
BAR = 3 * BEAT
CHORDS = ["F", "Bb", "C", "F", "F", "Bb", "C", "F", "Dm", "Bb", "Gm", "C", "F", "Bb", "C7", "F"]
CHORD_TONES = {
    "F": ("F3", "A3", "C4", "F4"),
    "Bb": ("Bb2", "D4", "F4", "Bb3"),
    "C": ("C3", "E4", "G4", "C4"),
    "C7": ("C3", "E4", "Bb4", "G4"),
    "Dm": ("D3", "F4", "A4", "D4"),
    "Gm": ("G2", "Bb3", "D4", "G3"),
}
# (note, beats) per bar.
MELODY = [
    [("C5", 2), ("A4", 1)],
    [("D5", 1), ("C5", 1), ("Bb4", 1)],
    [("G4", 1.5), ("A4", 0.5), ("Bb4", 1)],
    [("A4", 3)],
    [("C5", 2), ("F5", 1)],
    [("D5", 2), ("Bb4", 1)],
    [("C5", 1), ("Bb4", 1), ("G4", 1)],
    [("F4", 3)],
    [("A4", 1), ("D5", 1), ("F5", 1)],
    [("F5", 2), ("D5", 1)],
    [("Bb4", 1), ("D5", 1), ("G5", 1)],
    [("E5", 2), ("C5", 1)],
    [("C5", 2), ("A4", 1)],
    [("D5", 1), ("C5", 1), ("Bb4", 1)],
    [("G4", 2), ("E4", 1)],
    [("F4", 3)],
]


def gameplay_music(rng):
    length = BAR * len(CHORDS)
    out = [0.0] * int(round(length * RATE))
    for bar, chord in enumerate(CHORDS):
        t0 = bar * BAR
        root, third, fifth, upper = CHORD_TONES[chord]
        # Bass on the first beat: a warm, round note.
        mix_into(out, pluck(note_freq(root), 1.7, decay=0.7, level=0.34), t0, wrap=True)
        # "Oom-pah-pah" softly: chord tones plucked on beats two and three.
        for beat in (1, 2):
            for n in (third, fifth):
                mix_into(out, pluck(note_freq(n), 0.9, decay=0.3, level=0.11),
                         t0 + beat * BEAT, wrap=True)
        # A quiet pad holds the harmony, breathing in and out with the bar.
        for n in (upper, third, fifth):
            pad = tone(note_freq(n), BAR + 0.3, SOFT, attack=0.5, release=0.6)
            mix_into(out, pad, t0, gain=0.035, wrap=True)
        # The melody on a music box, doubled an octave lower by a soft, slow hum.
        t = t0
        for n, beats in MELODY[bar]:
            f = note_freq(n)
            ring = max(1.2, beats * BEAT + 0.6)
            mix_into(out, bell(f, ring, decay=0.55, level=0.32, partials=MUSIC_BOX), t,
                     wrap=True)
            hum = tone(f / 2, beats * BEAT + 0.25, SOFT, attack=0.08, release=0.25,
                       vibrato=0.004, vibrato_rate=4.5)
            mix_into(out, hum, t, gain=0.09, wrap=True)
            t += beats * BEAT
    return out


# ---------------------------------------------------------------- output

def drop_refused(rng):
    # A gentle "uh-uh" for a drop that does not count: two soft low notes, the second lower.
    first = blip(440, 400, 0.12, level=0.7, attack=0.01, decay=0.06)
    second = blip(360, 300, 0.16, level=0.7, attack=0.01, decay=0.08)
    out = silence(0.34)
    mix_into(out, first, 0.0)
    mix_into(out, second, 0.16)
    return out


def swat_counted(rng):
    # A swatted mosquito joins the row along the progress bar: a round little "bloop" into a
    # bell. The game plays it a scale step higher for each swat, so it stays low (C5) here.
    pop = blip(330, 700, 0.07, level=0.6, decay=0.04)
    ding = bell(note_freq("C5"), 0.42, decay=0.12, level=0.7)
    out = silence(0.46)
    mix_into(out, pop, 0.0)
    mix_into(out, ding, 0.035)
    return out


SOUNDS = [
    ("gameplayMusic", gameplay_music, "music-loop"),
    ("ButtonClick", button_click, "tonal"),
    ("ButtonClick2", button_click2, "tonal"),
    ("PopUpShow", popup_show, "tonal"),
    ("PopUpHide", popup_hide, "tonal"),
    ("ActionCompleted", action_completed, "tonal"),
    ("MinigameCompleted", minigame_completed, "tonal"),
    ("Coins", coins, "tonal"),
    ("MoquitoSmack", mosquito_smack, "noisy"),
    ("CreamTube", cream_tube, "noisy"),
    ("DropInWater", drop_in_water, "noisy"),
    ("Bubble", bubble, "tonal"),
    ("Shower", shower, "noisy-loop"),
    ("BathtubPlug", bathtub_plug, "tonal"),
    ("Towel", towel, "noisy"),
    ("NoseClean", nose_clean, "noisy"),
    ("Teeth", teeth, "noisy"),
    ("Blender", blender, "noisy-loop"),
    ("BabyChew", baby_chew, "tonal"),
    ("Liquid", liquid, "tonal"),
    ("Cereal", cereal, "noisy"),
    ("BabyCry", baby_cry, "tonal"),
    ("Blanket", blanket, "noisy"),
    ("LightSwitch", light_switch, "tonal"),
    ("CradleSwing", cradle_swing, "noisy"),
    ("ShowItem", show_item, "tonal"),
    ("Chimes", chimes, "tonal"),
    ("RattleToy", rattle_toy, "noisy"),
    ("MixingFood", mixing_food, "noisy"),
    # Not fields of the sound service: each mosquito's own source, a laugh for the babies'
    # happy moments, and the lullaby scene's triangle (its rattle and chimes are the ones above).
    ("MosquitoBuzz", mosquito_buzz, "tonal-loop"),
    ("BabyGiggle", giggle, "tonal"),
    ("Triangle", triangle, "tonal"),
    ("DropRefused", drop_refused, "tonal"),
    # The mosquito scene's tally along the progress bar, one a swat.
    ("SwatCounted", swat_counted, "tonal"),
]


def level(sig, kind):
    kind = kind.replace("-loop", "")
    mean = sum(sig) / len(sig)
    sig = [v - mean for v in sig]
    peak = max(map(abs, sig)) or 1.0
    rms = math.sqrt(sum(map(operator.mul, sig, sig)) / len(sig)) or 1.0
    if kind == "music":
        g = MUSIC_PEAK / peak
    else:
        g = PEAK / peak
        g = min(g, (NOISY_RMS if kind == "noisy" else TONAL_RMS) / rms)
    return [v * g for v in sig]


def check(name, sig, loops):
    """What a child's ear would catch: a clipped peak, a click at the start or the end, or a
    seam where a loop comes round."""
    problems = []
    if max(map(abs, sig)) > PEAK * 1.001:
        problems.append("peak above -3 dBFS")
    # The largest step between neighbouring samples inside the sound, for comparison.
    typical = max(map(abs, map(operator.sub, sig[1:], sig)))
    if loops:
        if abs(sig[0] - sig[-1]) > typical:
            problems.append("the loop's seam jumps")
    elif abs(sig[0]) > 0.01 or abs(sig[-1]) > 0.01:
        problems.append("it starts or ends with a click")
    if problems:
        raise SystemExit(f"{name}: " + "; ".join(problems))


def write_wav(path, sig):
    data = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in sig))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main(argv):
    if len(argv) > 1 or (argv and argv[0].startswith("-")):
        raise SystemExit("usage: generate.py [output root]"
                         "   (tools/regenerate --check compares with the committed files)")
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(argv[0] if argv else os.path.join(here, "..", ".."), "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    for seed, (name, make, kind) in enumerate(SOUNDS, start=1):
        rng = random.Random(1000 + seed)
        sig = level(make(rng), kind)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, sig)
        size = os.path.getsize(path)
        total += size
        peak = max(abs(v) for v in sig)
        rms = math.sqrt(sum(v * v for v in sig) / len(sig))
        check(name, sig, kind.endswith("-loop"))
        print(f"{name:18s} {len(sig) / RATE:6.2f} s  peak {20 * math.log10(peak):6.1f} dBFS"
              f"  rms {20 * math.log10(rms):6.1f} dBFS  {size / 1024:7.1f} KiB")
    print(f"total {total / 1024 / 1024:.2f} MiB in {len(SOUNDS)} files")


if __name__ == "__main__":
    main(sys.argv[1:])
