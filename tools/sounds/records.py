#!/usr/bin/env python3
"""Generates the five gramophone records of the lullaby scene: Record1.wav ... Record5.wav.

Each record is a short, gentle lullaby in waltz time (a melody over a soft "oom-pah-pah"),
played by a different instrument so that the records sound apart: a music box, a harp, a
flute, a celesta and a soft marimba. Each is four bars long and loops without a seam (the
last notes ring on into the first bar), since a record keeps playing until another one is
put on or the scene is left.

Small on purpose: 22050 Hz, 16-bit mono, about 9 s each, under 2 MB for all five. Pure
Python standard library with a fixed seed per record, so running it again gives
byte-identical files. The records sit at the music's level (peaks about -6 dBFS).

Usage: records.py [output root]   writes below the root's assets/sounds/ (default: the
       repository's); tools/regenerate runs it
"""

import array
import math
import os
import random
import sys
import wave

RATE = 22050
TAU = 2 * math.pi
PEAK = 10 ** (-6 / 20)  # the records take the music's place, so they sit at its level
BEAT = 0.75  # 80 beats a minute
BAR_BEATS = 3
BARS = 4
LENGTH = BEAT * BAR_BEATS * BARS  # 9 s

# Scale degrees of a major scale, in semitones; degree 7 is the octave.
MAJOR = (0, 2, 4, 5, 7, 9, 11)


def midi_of(key, degree):
    """A scale degree (0 = tonic, negative below, 7 = octave) in the key's major scale."""
    octave, step = divmod(degree, 7)
    return key + 12 * octave + MAJOR[step]


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---------------------------------------------------------------- instruments
# Each takes a frequency, the held time in seconds and the record's random stream, and
# returns samples that begin softly (no click) and fade to silence.


def soft_attack(i, n_attack):
    if i >= n_attack:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * i / n_attack)


def music_box(f, held, rng):
    n = int(2.2 * RATE)
    partials = ((1.0, 1.0, 1.1), (2.0, 0.35, 0.6), (3.0, 0.12, 0.35), (5.4, 0.05, 0.2))
    out = [0.0] * n
    for ratio, amp, tau in partials:
        w = TAU * f * ratio / RATE
        decay = math.exp(-1 / (tau * RATE))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= decay
    na = int(0.006 * RATE)
    return [v * soft_attack(i, na) for i, v in enumerate(out)]


def harp(f, held, rng):
    """A plucked string (Karplus-Strong), softened so the pluck is round, not sharp."""
    n = int(2.4 * RATE)
    period = max(2, int(round(RATE / f)))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    for _ in range(3):  # smooth the initial noise: a finger, not a plectrum
        buf = [(buf[i - 1] + 2 * buf[i] + buf[(i + 1) % period]) / 4 for i in range(period)]
    out = [0.0] * n
    k = 0
    for i in range(n):
        j = k % period
        nxt = (j + 1) % period
        v = buf[j]
        buf[j] = 0.4985 * (v + buf[nxt])
        out[i] = v
        k += 1
    na = int(0.004 * RATE)
    return [v * soft_attack(i, na) * 1.6 for i, v in enumerate(out)]


def flute(f, held, rng):
    """A breathy held tone with a slow vibrato."""
    release = 0.25
    n = int((held + release) * RATE)
    na, nr = int(0.09 * RATE), int(release * RATE)
    nh = n - nr
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        vib = 1 + 0.004 * math.sin(TAU * 5.0 * t) * min(1.0, t / 0.3)
        phase += TAU * f * vib / RATE
        v = math.sin(phase) + 0.18 * math.sin(2 * phase) + 0.06 * math.sin(3 * phase)
        v += 0.02 * rng.uniform(-1, 1)
        env = soft_attack(i, na)
        if i >= nh:
            env *= 0.5 + 0.5 * math.cos(math.pi * (i - nh) / nr)
        out[i] = v * env * 0.8
    return out


def celesta(f, held, rng):
    n = int(1.8 * RATE)
    partials = ((1.0, 1.0, 0.8), (4.0, 0.18, 0.15), (2.0, 0.2, 0.4))
    out = [0.0] * n
    for ratio, amp, tau in partials:
        w = TAU * f * ratio / RATE
        decay = math.exp(-1 / (tau * RATE))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= decay
    na = int(0.008 * RATE)
    return [v * soft_attack(i, na) for i, v in enumerate(out)]


def marimba(f, held, rng):
    n = int(1.4 * RATE)
    partials = ((1.0, 1.0, 0.45), (3.93, 0.25, 0.08), (9.2, 0.05, 0.03))
    out = [0.0] * n
    for ratio, amp, tau in partials:
        w = TAU * f * ratio / RATE
        decay = math.exp(-1 / (tau * RATE))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= decay
    na = int(0.01 * RATE)
    return [v * soft_attack(i, na) for i, v in enumerate(out)]


def pad(f, held, rng):
    """The accompaniment: a warm, quiet tone with a slow swell and fade."""
    release = 0.35
    n = int((held + release) * RATE)
    na, nr = int(0.12 * RATE), int(release * RATE)
    nh = n - nr
    w = TAU * f / RATE
    out = [0.0] * n
    for i in range(n):
        env = soft_attack(i, na)
        if i >= nh:
            env *= 0.5 + 0.5 * math.cos(math.pi * (i - nh) / nr)
        out[i] = (math.sin(w * i) + 0.25 * math.sin(2 * w * i)) * env
    return out


# ---------------------------------------------------------------- the records
# A melody is (scale degree, beats) pairs filling four bars of three beats; None is a rest.
# The chords name the bass degree of each bar; the accompaniment plays it on beat 1 and the
# third and fifth above it on beats 2 and 3.

RECORDS = (
    # key (MIDI of the tonic), melody instrument, melody, bass degree per bar
    (72, music_box, ((4, 2), (2, 1), (4, 2), (2, 1), (3, 1), (4, 1), (5, 1), (4, 3)),
     (0, 4, 3, 0)),
    (67, harp, ((0, 1), (2, 1), (4, 1), (5, 2), (4, 1), (3, 1), (2, 1), (1, 1), (0, 3)),
     (0, 3, 4, 0)),
    (74, flute, ((2, 2), (1, 1), (0, 2), (2, 1), (4, 2), (3, 1), (2, 3)),
     (0, 4, 5, 0)),
    (77, celesta, ((4, 1), (4, 1), (5, 1), (4, 2), (2, 1), (1, 1), (2, 1), (3, 1), (2, 3)),
     (0, 5, 3, 0)),
    (69, marimba, ((0, 1), (4, 1), (4, 1), (5, 2), (4, 1), (2, 2), (1, 1), (0, 3)),
     (0, 3, 4, 0)),
)


def mix_into(buf, part, start, gain):
    """Adds part into the loop from a time; what runs past the end comes in at the start, so
    the record's last notes ring on into its first bar when it loops."""
    s = int(round(start * RATE))
    n = len(buf)
    for i, v in enumerate(part):
        buf[(s + i) % n] += v * gain


def make(key, instrument, melody, bass, rng):
    n = int(round(LENGTH * RATE))
    buf = [0.0] * n
    beats = sum(b for _, b in melody)
    assert beats == BAR_BEATS * BARS, beats
    t = 0.0
    for degree, b in melody:
        if degree is not None:
            # a touch of timing and loudness life, the same every run
            gain = 0.9 + 0.1 * rng.random()
            mix_into(buf, instrument(freq(midi_of(key, degree)), b * BEAT * 0.92, rng), t, gain)
        t += b * BEAT
    low = key - 24
    for bar, root in enumerate(bass):
        t0 = bar * BAR_BEATS * BEAT
        mix_into(buf, pad(freq(midi_of(low, root)), BEAT * 0.9, rng), t0, 0.55)
        for beat, up in ((1, 2), (2, 4)):
            for deg in (root + up,):
                f = freq(midi_of(low + 12, deg))
                mix_into(buf, pad(f, BEAT * 0.6, rng), t0 + beat * BEAT, 0.22)
    return buf


def level(sig):
    mean = sum(sig) / len(sig)
    sig = [v - mean for v in sig]
    peak = max(abs(v) for v in sig) or 1.0
    return [v * PEAK / peak for v in sig]


def check(name, sig):
    """A clipped peak, or a seam where the loop comes round, would be heard."""
    if max(abs(v) for v in sig) > PEAK * 1.001:
        raise SystemExit(f"{name}: peak above -6 dBFS")
    typical = max(abs(sig[i + 1] - sig[i]) for i in range(len(sig) - 1))
    if abs(sig[0] - sig[-1]) > typical:
        raise SystemExit(f"{name}: the loop's seam jumps")


def write_wav(path, sig):
    data = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in sig))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def write(out_dir, verbose=False):
    os.makedirs(out_dir, exist_ok=True)
    names = []
    total = 0
    for number, (key, instrument, melody, bass) in enumerate(RECORDS, start=1):
        rng = random.Random(7000 + number)
        sig = level(make(key, instrument, melody, bass, rng))
        name = f"Record{number}"
        check(name, sig)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, sig)
        names.append(name + ".wav")
        total += os.path.getsize(path)
        if verbose:
            print(f"{name}  {len(sig) / RATE:5.2f} s  {instrument.__name__:10s}"
                  f"  {os.path.getsize(path) / 1024:6.1f} KiB")
    if verbose:
        print(f"total {total / 1024 / 1024:.2f} MiB in {len(names)} files")
    return names


def main(argv):
    if len(argv) > 1 or (argv and argv[0].startswith("-")):
        raise SystemExit("usage: records.py [output root]"
                         "   (tools/regenerate --check compares with the committed files)")
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(argv[0] if argv else os.path.join(here, "..", ".."), "assets", "sounds"),
          verbose=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
