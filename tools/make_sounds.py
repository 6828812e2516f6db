#!/usr/bin/env python3
"""Synthesises the game's twelve sound cues as 16-bit mono WAV files.

Run from the project root:  python3 tools/make_sounds.py [Data/Sound]

Standard library only; the noise generator has a fixed seed, so every run
writes the same bytes.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi
rng = random.Random(1729)


# --- building blocks ---------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(target, source, at=0.0, gain=1.0):
    """Adds source into target starting at `at` seconds, growing target if needed."""
    start = int(round(at * RATE))
    end = start + len(source)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, v in enumerate(source):
        target[start + i] += v * gain
    return target


def oscillator(seconds, freq, partials=((1.0, 1.0),), vibrato=(0.0, 0.0)):
    """A tone whose pitch may glide: freq is a number or a function of time.

    partials: (multiple of the pitch, amplitude) pairs.
    vibrato: (rate in Hz, depth as a fraction of the pitch).
    """
    n = int(round(seconds * RATE))
    freq_at = freq if callable(freq) else (lambda _t: freq)
    vib_rate, vib_depth = vibrato
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        f = freq_at(t)
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TWO_PI * vib_rate * t)
        phase += TWO_PI * f / RATE
        # Partials above the Nyquist limit would fold back as harsh whistles.
        out.append(sum(a * math.sin(m * phase) for m, a in partials if m * f < 0.45 * RATE))
    return out


def envelope(samples, attack=0.005, decay=None, release=0.01, hold=None):
    """Shapes a sound: linear attack, optional exponential decay (time
    constant in seconds) and a linear release at the end (or after `hold`)."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    stop = n if hold is None else min(n, int(hold * RATE) + r)
    out = []
    for i, v in enumerate(samples):
        t = i / RATE
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-t / decay)
        if i >= stop:
            g = 0.0
        elif i >= stop - r:
            g *= (stop - i) / r
        out.append(v * g)
    return out


def noise(seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def band_pass(samples, centre, q):
    """RBJ band-pass biquad; centre may be a function of time for sweeps."""
    centre_at = centre if callable(centre) else (lambda _t: centre)
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for i, x in enumerate(samples):
        w = TWO_PI * min(centre_at(i / RATE), RATE * 0.45) / RATE
        alpha = math.sin(w) / (2.0 * q)
        b0, a0 = alpha, 1.0 + alpha
        a1, a2 = -2.0 * math.cos(w), 1.0 - alpha
        y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def low_pass(samples, cutoff):
    """One-pole low-pass: takes the edge off buzzy waveforms."""
    k = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def glide(f_from, f_to, seconds):
    """Exponential pitch glide from f_from to f_to over `seconds`, then holds."""
    ratio = f_to / f_from

    def f(t):
        return f_from * ratio ** min(1.0, t / seconds)
    return f


def finish(samples, peak, fade_in=0.002, fade_out=0.012):
    """Normalises to `peak` and fades both ends so nothing clicks."""
    top = max(abs(v) for v in samples) or 1.0
    n = len(samples)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    out = []
    for i, v in enumerate(samples):
        g = peak / top
        if i < fi:
            g *= i / fi
        if i >= n - fo:
            g *= (n - 1 - i) / fo
        out.append(v * g)
    return out


def write_wav(path, samples):
    frames = struct.pack('<%dh' % len(samples),
                         *(max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# --- the cues ----------------------------------------------------------------

def pencil_tick():
    # A dry scratch of paper and graphite, kept quiet: it plays on every press.
    s = silence(0.1)
    scratch = envelope(band_pass(noise(0.1), 3600.0, 1.4), attack=0.001, decay=0.011)
    mix_into(s, scratch)
    tap = envelope(oscillator(0.1, 1900.0), attack=0.0005, decay=0.006)
    mix_into(s, tap, gain=0.35)
    return finish(s, 0.35, fade_in=0.0005, fade_out=0.01)


def pop(base, brightness, length):
    """A round bubble pop: a fast downward chirp onto `base`, then a quick decay.
    brightness adds upper partials and a little bell on top."""
    def chirp(t):
        return base * (1.0 + 0.9 * math.exp(-t / 0.012))
    partials = [(1.0, 1.0), (2.0, 0.18 + 0.22 * brightness), (3.0, 0.12 * brightness)]
    s = envelope(oscillator(length, chirp, partials), attack=0.002, decay=0.07)
    click = envelope(band_pass(noise(0.02), 2500.0 + 2500.0 * brightness, 1.0),
                     attack=0.0005, decay=0.004)
    mix_into(s, click, gain=0.5)
    if brightness > 0.0:
        bell = envelope(oscillator(length - 0.04, base * 2.0, [(1.0, 1.0), (2.76, 0.3)]),
                        attack=0.003, decay=0.09)
        mix_into(s, bell, at=0.04, gain=0.35 * brightness)
    return finish(s, 0.7)


def dull_buzz():
    # Two low, filtered saw-like grunts: "uh-uh".
    saw = [(float(n), 1.0 / n) for n in range(1, 14)]
    s = silence(0.36)
    for at, length in ((0.0, 0.14), (0.19, 0.16)):
        grunt = oscillator(length, 98.0, saw, vibrato=(11.0, 0.01))
        grunt = envelope(low_pass(grunt, 700.0), attack=0.008, release=0.04)
        mix_into(s, grunt, at=at)
    return finish(s, 0.6)


def bell(freq, length):
    partials = [(1.0, 1.0), (2.76, 0.22), (5.4, 0.08)]
    body = envelope(oscillator(length, freq, partials[:1]), attack=0.005, decay=0.32)
    shimmer = envelope(oscillator(length, freq, partials[1:]), attack=0.005, decay=0.08)
    return mix_into(body, shimmer)


def two_note_chime():
    s = silence(0.9)
    mix_into(s, bell(784.0, 0.9))
    mix_into(s, bell(1174.7, 0.74), at=0.16)
    return finish(s, 0.6, fade_out=0.05)


def descending_blip():
    tone = oscillator(0.18, glide(880.0, 520.0, 0.14), [(1.0, 1.0), (3.0, 0.18)])
    return finish(envelope(tone, attack=0.004, release=0.05), 0.5)


def downward_sweep():
    # Two slightly detuned triangle-ish voices falling together.
    tri = [(1.0, 1.0), (3.0, -1.0 / 9.0), (5.0, 1.0 / 25.0)]
    a = oscillator(0.62, glide(1100.0, 170.0, 0.58), tri)
    b = oscillator(0.62, glide(1107.0, 171.0, 0.58), tri)
    s = [x + y for x, y in zip(a, b)]
    return finish(envelope(s, attack=0.01, decay=0.45, release=0.08), 0.6)


def sad_three_notes():
    # Falling by semitones, the last note drooping and wobbling.
    reed = [(1.0, 1.0), (3.0, 0.33), (5.0, 0.16), (7.0, 0.08)]
    s = silence(1.15)
    for at, freq, length in ((0.0, 392.0, 0.28), (0.3, 370.0, 0.28)):
        note = oscillator(length, freq, reed)
        mix_into(s, envelope(low_pass(note, 1600.0), attack=0.015, release=0.05), at=at)
    last = oscillator(0.54, glide(349.2, 330.0, 0.54), reed, vibrato=(5.5, 0.012))
    mix_into(s, envelope(low_pass(last, 1400.0), attack=0.015, release=0.2), at=0.6)
    return finish(s, 0.6)


def whoosh():
    length = 0.4

    def centre(t):
        return 350.0 * (2600.0 / 350.0) ** math.sin(math.pi * t / length)
    s = band_pass(noise(length), centre, 1.8)
    shaped = [v * math.sin(math.pi * min(1.0, i / RATE / length)) ** 2 for i, v in enumerate(s)]
    return finish(shaped, 0.55)


def reverse_blip():
    # The swell of a sound played backwards: grows, rises, stops short.
    tone = oscillator(0.2, glide(440.0, 760.0, 0.2), [(1.0, 1.0), (2.0, 0.2)])
    n = len(tone)
    swell = [v * math.exp(-(n - 1 - i) / RATE / 0.05) for i, v in enumerate(tone)]
    return finish(swell, 0.55, fade_out=0.008)


def fanfare():
    brass = [(1.0, 1.0), (2.0, 0.5), (3.0, 0.35), (4.0, 0.2), (5.0, 0.12), (6.0, 0.08)]
    s = silence(1.2)
    for k, freq in enumerate((523.25, 659.26, 783.99)):
        note = envelope(oscillator(0.3, freq, brass), attack=0.01, decay=0.16, release=0.05)
        mix_into(s, low_pass(note, 3500.0), at=0.09 * k, gain=0.8)
    top = oscillator(0.93, 1046.5, brass, vibrato=(6.0, 0.006))
    mix_into(s, envelope(low_pass(top, 4000.0), attack=0.012, decay=0.6, release=0.25), at=0.27)
    for freq in (1318.5, 1568.0):
        chord = oscillator(0.9, freq, brass[:3])
        mix_into(s, envelope(chord, attack=0.03, decay=0.5, release=0.25), at=0.3, gain=0.3)
    mix_into(s, bell(2093.0, 0.6), at=0.3, gain=0.25)
    return finish(s[:int(1.2 * RATE)], 0.7, fade_out=0.06)


CUES = {
    'write.wav': pencil_tick,
    'Destroy.wav': lambda: pop(520.0, 0.0, 0.3),
    'Destroy2.wav': lambda: pop(690.0, 0.5, 0.34),
    'Destroy3.wav': lambda: pop(920.0, 1.0, 0.42),
    'NonDestroy.wav': dull_buzz,
    'Hint.wav': two_note_chime,
    'non_down.wav': descending_blip,
    'down.wav': downward_sweep,
    'Game_over.wav': sad_three_notes,
    'Del_line.wav': whoosh,
    'back.wav': reverse_blip,
    'Win.wav': fanfare,
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join('Data', 'Sound')
    os.makedirs(out_dir, exist_ok=True)
    for name, make in CUES.items():
        samples = make()
        write_wav(os.path.join(out_dir, name), samples)
        print('%-16s %.2f s' % (name, len(samples) / RATE))


if __name__ == '__main__':
    main()
