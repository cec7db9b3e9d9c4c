"""Sound synthesis building blocks: oscillators, envelopes, spectral filters,
level handling and 16-bit WAV output.

Signals are float64 numpy arrays in -1..1 at a given sample rate. Filtering is
done in the frequency domain over the whole buffer: offline rendering can
afford it, and for the music loops the circular nature of the FFT is exactly
what makes the end flow into the start."""

import math
import wave

from .deps import require

np = require("numpy")

EFFECT_RATE = 44100
MUSIC_RATE = 22050


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def times(duration, rate):
    return np.arange(int(round(duration * rate))) / float(rate)


def rng(seed):
    # The legacy generator's stream is frozen across numpy versions.
    return np.random.RandomState(seed)


# --- oscillators ------------------------------------------------------------------

def sine(freq, t, phase=0.0):
    """`freq` may be a number or an array (a glide): phase is integrated."""
    if np.ndim(freq) == 0:
        return np.sin(2 * math.pi * freq * t + phase)
    rate = 1.0 / (t[1] - t[0]) if len(t) > 1 else 1.0
    return np.sin(2 * math.pi * np.cumsum(freq) / rate + phase)


def harmonics(freq, t, amplitudes, rate, detune=0.0):
    """Additive tone from a list of harmonic amplitudes, skipping any partial at
    or above Nyquist so nothing aliases."""
    out = np.zeros_like(t)
    for k, amplitude in enumerate(amplitudes, start=1):
        f = freq * k * (1.0 + detune)
        if f >= rate / 2.0:
            break
        out += amplitude * np.sin(2 * math.pi * f * t + k * 0.7)
    return out


def soft_saw(freq, t, rate, count=10, detune=0.0):
    return harmonics(freq, t, [1.0 / k for k in range(1, count + 1)], rate, detune)


def bell(freq, t, partials=((1.0, 1.0, 1.0), (2.0, 0.5, 0.6), (3.0, 0.25, 0.45), (4.2, 0.2, 0.3),
                            (5.4, 0.12, 0.2)), decay=1.0, rate=EFFECT_RATE):
    """Struck-metal tone: (ratio, amplitude, relative decay time) partials, the
    higher ones dying faster, as in real bells and chimes."""
    out = np.zeros_like(t)
    for ratio, amplitude, life in partials:
        f = freq * ratio
        if f >= rate / 2.0:
            continue
        out += amplitude * np.sin(2 * math.pi * f * t) * np.exp(-t / (decay * life))
    return out


def fm_piano(freq, t, brightness=1.6, decay=0.9):
    """A soft electric-piano tone: frequency modulation whose index fades, so
    the attack is bright and the tail mellow."""
    index = brightness * np.exp(-t / 0.25)
    tone = np.sin(2 * math.pi * freq * t + index * np.sin(2 * math.pi * freq * t))
    return tone * np.exp(-t / decay)


def noise(count, seed):
    return rng(seed).uniform(-1.0, 1.0, size=count)


# --- envelopes --------------------------------------------------------------------

def adsr(count, rate, attack, decay, sustain, release, hold=None):
    """Attack-decay-sustain-release over `count` samples; the release takes the
    last `release` seconds unless `hold` gives the key-down time."""
    env = np.zeros(count)
    a = max(1, int(attack * rate))
    d = max(1, int(decay * rate))
    r = max(1, int(release * rate))
    held = count - r if hold is None else min(count, int(hold * rate))
    idx = np.arange(count)
    env = np.where(idx < a, idx / float(a), env)
    decaying = (idx >= a) & (idx < a + d)
    env = np.where(decaying, 1.0 - (1.0 - sustain) * (idx - a) / float(d), env)
    env = np.where((idx >= a + d) & (idx < held), sustain, env)
    level_at_release = env[held - 1] if 0 < held <= count else sustain
    releasing = idx >= held
    env = np.where(releasing, level_at_release * np.clip(1.0 - (idx - held) / float(r), 0, 1), env)
    return env


def perc(t, attack, decay):
    """A fast rise then an exponential fall: plucks, hits and clicks."""
    rise = np.clip(t / max(attack, 1e-6), 0, 1)
    return rise * np.exp(-np.maximum(t - attack, 0) / decay)


def fade(signal, rate, fade_in=0.002, fade_out=0.02):
    """Short raised-cosine fades so no effect starts or stops with a click."""
    out = signal.copy()
    n_in = min(len(out), max(1, int(fade_in * rate)))
    n_out = min(len(out), max(1, int(fade_out * rate)))
    out[:n_in] *= 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, n_in))
    out[-n_out:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, n_out))
    return out


# --- spectral filters -------------------------------------------------------------

def _response(freqs, low, high, order):
    """Butterworth-shaped magnitude: a high-pass at `low` times a low-pass at
    `high` (either may be None)."""
    gain = np.ones_like(freqs)
    if high is not None:
        gain = gain / np.sqrt(1.0 + (freqs / float(high)) ** (2 * order))
    if low is not None:
        safe = np.maximum(freqs, 1e-6)
        gain = gain / np.sqrt(1.0 + (float(low) / safe) ** (2 * order))
    return gain


def band(signal, rate, low=None, high=None, order=2):
    """Zero-phase filtering of a whole buffer (circular: for loops, the tail
    wraps onto the head, which is what a seamless loop needs)."""
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1.0 / rate)
    return np.fft.irfft(spectrum * _response(freqs, low, high, order), len(signal))


def circular_convolve(signal, impulse):
    size = len(signal)
    kernel = np.zeros(size)
    kernel[:min(size, len(impulse))] = impulse[:size]
    return np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(kernel), size)


def reverb_impulse(rate, length=1.6, decay=0.45, seed=5, brightness=5000.0):
    """A synthetic room: exponentially fading noise, darker as it fades."""
    t = times(length, rate)
    tail = noise(len(t), seed) * np.exp(-t / decay)
    early = band(tail, rate, 200, brightness)
    late = band(tail, rate, 200, brightness / 3.0)
    mix = np.clip(t / length * 2.0, 0, 1)
    impulse = early * (1 - mix) + late * mix
    impulse[:int(0.012 * rate)] = 0.0        # a short pre-delay keeps the dry hit clear
    return impulse / np.sqrt(np.sum(impulse ** 2))


def add_reverb(signal, rate, wet=0.25, **room):
    """Reverb on a one-shot effect (with room for its tail appended)."""
    impulse = reverb_impulse(rate, **room)
    padded = np.concatenate([signal, np.zeros(len(impulse))])
    return padded + wet * circular_convolve(padded, impulse)


def place(buffer, signal, start, wrap=False):
    """Mix `signal` into `buffer` at sample `start`; with `wrap`, what runs past
    the end continues at the start (rendering a loop)."""
    start = int(start)
    size = len(buffer)
    if not wrap:
        end = min(size, start + len(signal))
        if end > start:
            buffer[start:end] += signal[:end - start]
        return
    offset = 0
    while offset < len(signal):
        position = (start + offset) % size
        chunk = min(len(signal) - offset, size - position)
        buffer[position:position + chunk] += signal[offset:offset + chunk]
        offset += chunk


# --- levels and output ------------------------------------------------------------

def db(value):
    return 10.0 ** (value / 20.0)


def normalise(signal, peak_db):
    peak = np.max(np.abs(signal))
    return signal if peak == 0 else signal * (db(peak_db) / peak)


def soft_clip(signal, knee=0.8):
    """Gentle saturation above `knee` instead of hard clipping."""
    over = np.abs(signal) > knee
    squashed = np.sign(signal) * (knee + (1 - knee) * np.tanh((np.abs(signal) - knee) / (1 - knee)))
    return np.where(over, squashed, signal)


def trim_silence(signal, rate, threshold_db=-60.0, keep=0.01):
    """Drop the inaudible tail left by reverb and long decays."""
    level = db(threshold_db) * np.max(np.abs(signal))
    loud = np.nonzero(np.abs(signal) > level)[0]
    if len(loud) == 0:
        return signal
    end = min(len(signal), loud[-1] + int(keep * rate))
    return signal[:end]


def write_wav(path, signal, rate):
    """Mono 16-bit PCM. The wave module writes only the format and data, so the
    bytes depend on the samples alone."""
    pcm = np.clip(np.round(signal * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as handle:
        handle.setnchannels(1)
        handle.setsampwidth(2)
        handle.setframerate(rate)
        handle.writeframes(pcm.tobytes())
