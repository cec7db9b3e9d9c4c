"""The game's short sound effects, each shaped for the moment it plays in.

Every function returns a float signal at EFFECT_RATE; gen_sounds fades,
levels and writes it. Timbres stay in one family (soft bells, wooden taps,
airy noise) so the effects sound like one game."""

import math

from .audio import (EFFECT_RATE as RATE, adsr, add_reverb, band, bell, fm_piano, midi_hz, noise, perc,
                    sine, soft_saw, times)
from .deps import require

np = require("numpy")


def _tap(duration, seed, low, high, decay):
    """A short filtered noise burst: the body of a card or a wooden knock."""
    t = times(duration, RATE)
    return band(noise(len(t), seed), RATE, low, high) * perc(t, 0.0008, decay)


def _at(buffer, signal, seconds):
    start = int(seconds * RATE)
    end = min(len(buffer), start + len(signal))
    buffer[start:end] += signal[:end - start]


def btnclick():
    """A soft, short click: a tiny pitched blip over a muted tap."""
    t = times(0.07, RATE)
    glide = 1500.0 * np.exp(-t / 0.03) + 900.0
    blip = sine(glide, t) * perc(t, 0.001, 0.012)
    return 0.8 * blip + 0.5 * _tap(0.07, 11, 1500, 6000, 0.006)


def right():
    """A card laid legally: a crisp card tap with a little bright ping on top."""
    out = np.zeros(int(0.32 * RATE))
    _at(out, _tap(0.12, 21, 700, 5000, 0.018), 0.0)
    t = times(0.3, RATE)
    ping = bell(midi_hz(88), t, ((1, 1, 1), (2, 0.3, 0.5), (3, 0.1, 0.3)), decay=0.08)
    _at(out, 0.35 * ping * perc(t, 0.002, 1.0), 0.006)
    return out


def wrong():
    """No legal place: a low, soft two-step 'uh-uh', never harsh."""
    out = np.zeros(int(0.42 * RATE))
    for start, note in ((0.0, 50), (0.15, 46)):
        t = times(0.24, RATE)
        tone = soft_saw(midi_hz(note), t, RATE, count=6)
        tone = band(tone, RATE, 80, 900) * adsr(len(t), RATE, 0.008, 0.06, 0.6, 0.12)
        _at(out, tone, start)
    _at(out, 0.6 * _tap(0.1, 31, 100, 600, 0.03), 0.0)
    return out


def arrangement():
    """A card reaches a foundation: a clear two-note chime."""
    out = np.zeros(int(0.9 * RATE))
    for start, note, level in ((0.0, 84, 0.8), (0.07, 91, 0.7)):
        t = times(0.8, RATE)
        _at(out, level * bell(midi_hz(note), t, decay=0.35) * perc(t, 0.002, 1.0), start)
    _at(out, 0.25 * _tap(0.05, 41, 2000, 9000, 0.008), 0.0)
    return add_reverb(out, RATE, 0.18, length=0.8, decay=0.25)


def recycling():
    """A new deal: a shuffle riffle, fast card flicks under an airy swish."""
    length = 0.85
    out = np.zeros(int(length * RATE))
    t = times(length, RATE)
    swish = band(noise(len(t), 51), RATE, 900, 6000) * np.sin(math.pi * np.clip(t / length, 0, 1)) ** 2
    out += 0.35 * swish
    # Riffle: flicks that speed up then slow, as the halves interleave.
    position, index = 0.04, 0
    while position < length - 0.12:
        flick = _tap(0.03, 60 + index, 1500, 7000, 0.004)
        _at(out, 0.5 * flick * (0.6 + 0.4 * math.sin(math.pi * position / length)), position)
        position += 0.012 + 0.02 * abs(math.cos(math.pi * position / length))
        index += 1
    _at(out, 0.7 * _tap(0.12, 71, 200, 2500, 0.025), length - 0.13)   # the squared-up deck
    return out


def hint():
    """A prop is used: a rising magic shimmer."""
    length = 0.8
    out = np.zeros(int(length * RATE))
    t = times(length, RATE)
    glide = 500.0 * 2.0 ** (t / length * 2.0)
    out += 0.25 * sine(glide, t) * np.sin(math.pi * t / length) ** 2
    notes = [79, 83, 86, 88, 91, 95, 98]
    for i, note in enumerate(notes):
        tt = times(0.45, RATE)
        _at(out, 0.35 * bell(midi_hz(note), tt, decay=0.15) * perc(tt, 0.002, 1.0), 0.05 + i * 0.07)
    air = band(noise(len(t), 81), RATE, 4000, 12000) * np.sin(math.pi * t / length) ** 3
    out += 0.12 * air
    return add_reverb(out, RATE, 0.25, length=0.8, decay=0.3)


def _coin(seed_note, seconds, out, level=1.0):
    t = times(0.35, RATE)
    partials = ((1, 1, 1), (2.4, 0.6, 0.7), (3.9, 0.4, 0.5), (5.3, 0.25, 0.35))
    tone = bell(midi_hz(seed_note), t, partials, decay=0.12) * perc(t, 0.001, 1.0)
    _at(out, level * tone, seconds)


def getcoins():
    """Coins fly to the counter: a quick jingle of bright metal taps."""
    out = np.zeros(int(0.9 * RATE))
    for i, (note, when) in enumerate(((93, 0.0), (96, 0.06), (91, 0.12), (98, 0.18), (95, 0.25),
                                      (100, 0.33), (96, 0.42))):
        _coin(note, when, out, 0.9 - i * 0.06)
    return add_reverb(out, RATE, 0.15, length=0.6, decay=0.2)


def getitem():
    """A prop arrives: a soft pop and a rising two-note bling."""
    out = np.zeros(int(0.7 * RATE))
    t = times(0.08, RATE)
    _at(out, 0.6 * sine(300 + 900 * t / 0.08, t) * perc(t, 0.002, 0.02), 0.0)
    for when, note in ((0.06, 84), (0.16, 91)):
        tt = times(0.5, RATE)
        _at(out, 0.6 * fm_piano(midi_hz(note), tt, 1.2, 0.25), when)
    return add_reverb(out, RATE, 0.2, length=0.7, decay=0.25)


def _arpeggio(notes, step, decay=0.3, voice=fm_piano):
    out = np.zeros(int((len(notes) * step + 0.6) * RATE))
    for i, note in enumerate(notes):
        t = times(0.6, RATE)
        _at(out, 0.55 * voice(midi_hz(note), t, 1.4, decay), i * step)
    return out


def lvup():
    """A grade rises: a quick major arpeggio to a sparkling top."""
    out = _arpeggio([72, 76, 79, 84, 88], 0.075)
    t = times(0.5, RATE)
    _at(out, 0.4 * bell(midi_hz(96), t, decay=0.25), 0.38)
    return add_reverb(out, RATE, 0.22, length=0.9, decay=0.3)[:int(0.98 * RATE)]


def expadd():
    """Experience gained: a light upward blip."""
    t = times(0.25, RATE)
    glide = 700.0 * 2.0 ** (t / 0.25 * 1.2)
    return 0.7 * sine(glide, t) * perc(t, 0.004, 0.08) + 0.3 * fm_piano(midi_hz(91), t, 1.0, 0.1)


def giftopen():
    """A present opens: a paper rustle, a pop, then sparkles."""
    out = np.zeros(int(0.95 * RATE))
    _at(out, 0.5 * _tap(0.15, 91, 1500, 8000, 0.05), 0.0)
    t = times(0.1, RATE)
    _at(out, 0.7 * sine(200 + 600 * t / 0.1, t) * perc(t, 0.002, 0.03), 0.12)
    for i, note in enumerate((88, 91, 95, 100)):
        tt = times(0.4, RATE)
        _at(out, 0.4 * bell(midi_hz(note), tt, decay=0.15), 0.2 + i * 0.08)
    return add_reverb(out, RATE, 0.2, length=0.7, decay=0.25)[:int(0.98 * RATE)]


def spinwin():
    """A lucky prize: a rising run of coin tings ending on a chord."""
    out = np.zeros(int(0.95 * RATE))
    for i, note in enumerate((84, 86, 88, 91, 93, 96)):
        _coin(note, i * 0.06, out, 0.7)
    for note in (84, 88, 91):
        t = times(0.55, RATE)
        _at(out, 0.35 * fm_piano(midi_hz(note), t, 1.3, 0.3), 0.38)
    return add_reverb(out, RATE, 0.2, length=0.7, decay=0.25)[:int(0.98 * RATE)]


def taskboxopen():
    """A task chest opens: a wooden clack and a warm chime."""
    out = np.zeros(int(0.9 * RATE))
    _at(out, 0.9 * _tap(0.1, 101, 150, 2000, 0.02), 0.0)
    _at(out, 0.6 * _tap(0.1, 102, 200, 2500, 0.015), 0.07)
    for when, note in ((0.14, 79), (0.2, 84), (0.26, 88)):
        t = times(0.6, RATE)
        _at(out, 0.45 * bell(midi_hz(note), t, decay=0.3), when)
    return add_reverb(out, RATE, 0.2, length=0.7, decay=0.25)[:int(0.95 * RATE)]


def unlockskin():
    """A theme unlocks: a lock click, then a shimmering sweep up."""
    out = np.zeros(int(0.95 * RATE))
    _at(out, 0.8 * _tap(0.04, 111, 1000, 6000, 0.004), 0.0)
    _at(out, 0.6 * _tap(0.04, 112, 800, 5000, 0.005), 0.05)
    for i, note in enumerate((76, 79, 83, 88, 91, 95)):
        t = times(0.45, RATE)
        _at(out, 0.35 * bell(midi_hz(note), t, decay=0.2), 0.1 + i * 0.05)
    return add_reverb(out, RATE, 0.25, length=0.8, decay=0.3)[:int(0.98 * RATE)]


def _brass(freq, duration, t_total):
    """A warm brass-like voice: a soft saw whose brightness swells in."""
    t = times(duration, RATE)
    tone = soft_saw(freq, t, RATE, count=12) + 0.5 * soft_saw(freq, t, RATE, count=8, detune=0.004)
    tone = band(tone, RATE, 120, 3500)
    return tone * adsr(len(t), RATE, 0.03, 0.1, 0.75, min(0.3, duration * 0.4))


def win():
    """The game is won: a short brass fanfare over a drum hit."""
    length = 1.9
    out = np.zeros(int(length * RATE))
    melody = [(0.0, 0.12, 67), (0.13, 0.12, 72), (0.26, 0.12, 76), (0.39, 0.3, 79), (0.72, 0.14, 76),
              (0.86, 0.9, 84)]
    for when, duration, note in melody:
        _at(out, 0.35 * _brass(midi_hz(note), duration + 0.1, length), when)
    for note in (60, 64, 67, 72):
        _at(out, 0.16 * _brass(midi_hz(note), 1.0, length), 0.86)
    t = times(0.6, RATE)
    drum = sine(90.0 * np.exp(-t / 0.2) + 45.0, t) * perc(t, 0.002, 0.18)
    _at(out, 0.6 * drum, 0.86)
    _at(out, 0.3 * band(noise(len(t), 121), RATE, 3000, 10000) * perc(t, 0.001, 0.25), 0.86)
    for i, note in enumerate((96, 100, 103)):
        tt = times(0.5, RATE)
        _at(out, 0.18 * bell(midi_hz(note), tt, decay=0.2), 1.0 + i * 0.09)
    return add_reverb(out, RATE, 0.25, length=1.2, decay=0.35)[:int(length * RATE)]


EFFECTS = {
    # name: (synthesis, peak level in dBFS). Frequent, small sounds sit lower
    # so a flurry of moves never tires the ear; rewards and the win stand out.
    "arrangement": (arrangement, -5.0),
    "btnclick": (btnclick, -8.0),
    "expadd": (expadd, -6.0),
    "getcoins": (getcoins, -4.0),
    "getitem": (getitem, -4.0),
    "giftopen": (giftopen, -4.0),
    "hint": (hint, -5.0),
    "lvup": (lvup, -3.0),
    "recycling": (recycling, -5.0),
    "right": (right, -7.0),
    "spinwin": (spinwin, -3.0),
    "taskboxopen": (taskboxopen, -4.0),
    "unlockskin": (unlockskin, -4.0),
    "win": (win, -2.0),
    "wrong": (wrong, -6.0),
}
