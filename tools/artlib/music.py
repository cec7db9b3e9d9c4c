"""The two background music loops.

A song is a chord progression, a melody written bar by bar in eighth notes,
and a set of parts (pad, bass, arpeggio, bells, percussion). Every note is
mixed into a buffer exactly one loop long, and whatever rings past the end
wraps round to the start; the reverb is a circular convolution over the same
buffer. So the loop is seamless by construction: its last sample leads into
its first exactly as any two neighbouring samples do."""

import math

from .audio import (MUSIC_RATE as RATE, band, bell, circular_convolve, fm_piano, midi_hz, noise, perc,
                    place, reverb_impulse, soft_clip, soft_saw, times)
from .deps import require

np = require("numpy")

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7)}


def note_number(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_OFFSETS[letter] + shift


def chord_notes(name):
    """'Am' -> (root pitch class, intervals)."""
    root = name[0]
    rest = name[1:]
    shift = 0
    if rest[:1] in ("#", "b"):
        shift = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return (NOTE_OFFSETS[root] + shift) % 12, CHORD_SHAPES[rest]


def parse_melody(bars):
    """Bars of eight space-separated slots: a note name starts a note, '-'
    holds the one before, '.' is a rest. Returns (start, length) in eighths."""
    events = []
    slot = 0
    current = None
    for bar in bars:
        for token in bar.split():
            if token == "-":
                if current is not None:
                    current[1] += 1
            elif token == ".":
                current = None
            else:
                current = [slot, 1, note_number(token)]
                events.append(current)
            slot += 1
    return [tuple(event) for event in events]


def chord_timeline(progression, beats_per_bar):
    """Each bar holds one chord or two (split at the half bar)."""
    timeline = []
    for bar, text in enumerate(progression):
        names = text.split()
        span = beats_per_bar / float(len(names))
        for i, name in enumerate(names):
            timeline.append((bar * beats_per_bar + i * span, span, name))
    return timeline


class Song:
    def __init__(self, tempo, progression, melody, seed, beats_per_bar=4):
        self.beat = int(round(60.0 / tempo * RATE))        # samples per beat (exact)
        self.beats_per_bar = beats_per_bar
        self.progression = progression
        self.chords = chord_timeline(progression, beats_per_bar)
        self.melody = parse_melody(melody)
        self.length = self.beat * beats_per_bar * len(progression)
        self.seed = seed

    def new_track(self):
        return np.zeros(self.length)

    def at(self, beats):
        return int(round(beats * self.beat))

    def seconds(self, beats):
        return beats * self.beat / float(RATE)


# --- parts ------------------------------------------------------------------------

def pad(song, level, low=52, brightness=1800.0):
    """Sustained chords, voiced close above `low`, slow in and out."""
    track = song.new_track()
    for start, span, name in song.chords:
        root, shape = chord_notes(name)
        hold = song.seconds(span)
        t = times(hold + 1.2, RATE)
        env = np.clip(t / 0.35, 0, 1) * np.where(t < hold, 1.0, np.exp(-(t - hold) / 0.35))
        for interval in shape:
            pitch = low + (root + interval - low) % 12
            for detune in (-0.003, 0.003):
                tone = soft_saw(midi_hz(pitch), t, RATE, count=6, detune=detune)
                place(track, level * tone * env, song.at(start), wrap=True)
    return band(track, RATE, 90, brightness)


def bass(song, level, pattern=((0, 1.5), (2, 1.5)), fifth_on_second=True):
    """Round bass on the chord root (and fifth), two notes a bar by default."""
    track = song.new_track()
    for start, span, name in song.chords:
        root, _ = chord_notes(name)
        for k, (offset, length) in enumerate(pattern):
            if offset >= span:
                continue
            pitch = 36 + (root - 36) % 12
            if fifth_on_second and k % 2 == 1:
                pitch += 7
            t = times(song.seconds(length) + 0.4, RATE)
            f = midi_hz(pitch)
            tone = np.sin(2 * math.pi * f * t) + 0.3 * np.sin(4 * math.pi * f * t) + 0.08 * np.sin(6 * math.pi * f * t)
            env = perc(t, 0.008, 0.45) * np.where(t < song.seconds(length), 1.0,
                                                  np.exp(-(t - song.seconds(length)) / 0.05))
            place(track, level * tone * env, song.at(start + offset), wrap=True)
    return track


def arpeggio(song, level, octave_base=60, pattern=(0, 1, 2, 1, 3, 1, 2, 1)):
    """Soft piano eighths through the chord, for gentle motion."""
    track = song.new_track()
    for start, span, name in song.chords:
        root, shape = chord_notes(name)
        tones = [octave_base + (root + i - octave_base) % 12 for i in shape]
        tones.append(tones[0] + 12)
        steps = int(span * 2)
        for step in range(steps):
            pitch = tones[pattern[step % len(pattern)] % len(tones)]
            t = times(0.9, RATE)
            tone = fm_piano(midi_hz(pitch), t, 0.8, 0.35)
            accent = 1.0 if step % 2 == 0 else 0.75
            place(track, level * accent * tone, song.at(start + step * 0.5), wrap=True)
    return track


def lead(song, level, voice="piano", octave=0):
    """The melody, on a soft electric piano or a celesta-like bell."""
    track = song.new_track()
    for start, length, pitch in song.melody:
        pitch += 12 * octave
        held = song.seconds(length * 0.5)
        t = times(held + 0.8, RATE)
        if voice == "bell":
            tone = bell(midi_hz(pitch), t, ((1, 1, 1), (2, 0.35, 0.5), (3, 0.12, 0.35), (4.2, 0.08, 0.2)),
                        decay=0.55, rate=RATE) * perc(t, 0.003, 10.0)
        else:
            tone = fm_piano(midi_hz(pitch), t, 1.2, 0.7)
        release = np.where(t < held, 1.0, np.exp(-(t - held) / 0.25))
        place(track, level * tone * release, song.at(start * 0.5), wrap=True)
    return track


def _hit(kind, seed):
    t = times(0.3, RATE)
    if kind == "kick":
        return np.sin(2 * math.pi * np.cumsum(50.0 + 80.0 * np.exp(-t / 0.03)) / RATE) * perc(t, 0.002, 0.14)
    if kind == "shaker":
        return band(noise(len(t), seed), RATE, 5000, 10000) * perc(t, 0.004, 0.025)
    if kind == "rim":
        return (0.6 * band(noise(len(t), seed), RATE, 1500, 5000) + 0.4 * np.sin(2 * math.pi * 820 * t)) \
            * perc(t, 0.001, 0.018)
    if kind == "sleigh":
        rng = np.random.RandomState(seed)
        out = np.zeros_like(t)
        for _ in range(5):
            f = rng.uniform(3500, 9500)
            out += np.sin(2 * math.pi * f * t + rng.uniform(0, 6.28)) * np.exp(-t / rng.uniform(0.04, 0.1))
        out += 0.8 * band(noise(len(t), seed + 1), RATE, 6000, 10500)
        return out * perc(t, 0.003, 0.07)
    raise ValueError(kind)


def drums(song, level, steps):
    """`steps`: kind -> (eighth-note positions within a bar, level). Slight,
    fixed timing and level variation keeps the loop from sounding mechanical."""
    track = song.new_track()
    bars = len(song.progression)
    rng = np.random.RandomState(song.seed)
    for kind, (positions, kind_level) in sorted(steps.items()):
        for bar in range(bars):
            for position in positions:
                seed = song.seed + bar * 31 + position
                jitter = rng.uniform(-0.006, 0.006) if kind in ("shaker", "sleigh") else 0.0
                accent = 1.0 if position % 2 == 0 else 0.7
                gain = level * kind_level * accent * rng.uniform(0.85, 1.0)
                start = song.at(bar * song.beats_per_bar + position * 0.5) + int(jitter * RATE)
                place(track, gain * _hit(kind, seed % 997), start % song.length, wrap=True)
    return track


def master(song, tracks, wet=0.22, peak=0.38):
    """Sum the parts, add the loop's own circular reverb, and level it below
    the effects so the music stays a background."""
    mix = np.sum(tracks, axis=0)
    room = reverb_impulse(RATE, length=2.0, decay=0.6, seed=song.seed, brightness=4000.0)
    mix = mix + wet * circular_convolve(mix, room)
    mix = mix / np.max(np.abs(mix)) * 0.95
    return soft_clip(mix, 0.85) * (peak / 0.95)


# --- the songs --------------------------------------------------------------------

def background():
    """Calm and warm: electric piano over pad, a light groove, 100 BPM in C."""
    song = Song(100, ["C", "Am", "F", "G", "C", "Am", "F", "G",
                      "F", "G", "Em", "Am", "Dm", "G", "C", "C"], [
        "G4 - C5 - E5 - D5 C5", "E5 - - - A4 - C5 -", "A4 - C5 - F5 - E5 D5", "D5 - - - B4 - G4 -",
        "G4 - C5 - E5 - G5 -", "A5 - G5 - E5 - C5 -", "D5 - F5 - A5 - G5 F5", "E5 - - - D5 - - -",
        "C5 - A4 - C5 - F5 -", "D5 - B4 - D5 - G5 -", "E5 - G5 - B5 - G5 -", "A5 - - - E5 - - -",
        "F5 - E5 - D5 - A4 -", "B4 - D5 - G5 - F5 -", "E5 - - - C5 - D5 -", "C5 - - - - - . .",
    ], seed=301)
    tracks = [
        pad(song, 0.04),
        bass(song, 0.34),
        arpeggio(song, 0.09),
        lead(song, 0.30),
        drums(song, 0.5, {"kick": ((0, 4), 0.9), "rim": ((2, 6), 0.25), "shaker": (tuple(range(8)), 0.12)}),
    ]
    return master(song, tracks), RATE


def festive():
    """Bright and bouncy: celesta melody, sleigh bells and pizzicato-like bass,
    120 BPM in G."""
    song = Song(120, ["G", "Em", "C", "D", "G", "Em", "Am D", "G",
                      "C", "D", "Bm", "Em", "C", "D", "G", "G"], [
        "D5 - G5 - G5 A5 B5 -", "G5 - E5 - - - B4 -", "C5 - E5 - G5 - E5 -", "F#5 - - - D5 - . .",
        "D5 - G5 - B5 - D6 -", "B5 - G5 - E5 - G5 -", "A5 - G5 - F#5 - E5 -", "G5 - - - . . D5 -",
        "E5 - E5 - G5 - E5 -", "F#5 - F#5 - A5 - F#5 -", "D5 - F#5 - B5 - A5 -", "G5 - - - E5 - . .",
        "E5 - G5 - C6 - B5 -", "A5 - F#5 - D5 - E5 F#5", "G5 - - - D5 - B4 -", "G4 - - - . . D5 -",
    ], seed=401)
    tracks = [
        pad(song, 0.035, low=55, brightness=2200.0),
        bass(song, 0.28, pattern=((0, 0.5), (1, 0.5), (2, 0.5), (3, 0.5))),
        arpeggio(song, 0.06, octave_base=67, pattern=(0, 2, 1, 2)),
        lead(song, 0.34, voice="bell"),
        lead(song, 0.10, voice="piano", octave=-1),
        drums(song, 0.5, {"kick": ((0, 4), 0.8), "rim": ((2, 6), 0.2),
                          "sleigh": (tuple(range(8)), 0.22)}),
    ]
    return master(song, tracks, wet=0.25), RATE


SONGS = {"background": background, "shengdan": festive}
