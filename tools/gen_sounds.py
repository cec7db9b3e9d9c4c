#!/usr/bin/python3
"""Synthesises every sound of the game into Sounds/: fifteen short effects
(44.1 kHz) and the two looping music tracks (22.05 kHz), all mono. A sound of at
least half a second is stored as Ogg Vorbis (<name>.ogg, through oggenc when it
is installed), a shorter one as 16-bit PCM (<name>.wav), where compression would
gain next to nothing.

    gen_sounds.py --out CONTENT_DIR [--only NAME] [--report]

The same bytes come out on every run: all noise is seeded, WAV files carry no
time stamps and every Ogg stream gets the same serial number."""

import argparse
import os
import shutil
import subprocess
import sys
import time

# The build runs this from the source tree; keep that tree free of bytecode caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import deps  # noqa: E402

np = deps.require("numpy")

from artlib import audio, music, sfx  # noqa: E402


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the content folder to write into")
    parser.add_argument("--only", help="make only this sound")
    parser.add_argument("--report", action="store_true", help="print length, peak and loudness of each sound")
    return parser.parse_args(argv)


# Effects are short so they never pile up under quick play; only the win
# fanfare, heard once per game, may run longer.
LONGEST_EFFECT = 0.98
LONGEST = {"win": 1.9}


def render_effect(name):
    synth, peak_db = sfx.EFFECTS[name]
    rate = audio.EFFECT_RATE
    signal = audio.trim_silence(synth(), rate, threshold_db=-50.0)
    signal = signal[:int(LONGEST.get(name, LONGEST_EFFECT) * rate)]
    # The fade-out also tames a reverb tail cut by the length limit.
    signal = audio.fade(signal, rate, 0.002, min(0.08, len(signal) / float(rate) * 0.3))
    return audio.normalise(signal, peak_db), rate


def render_music(name):
    # No fades here: the loop's ends already join, and a fade would put a dip
    # at the loop point.
    signal, rate = music.SONGS[name]()
    check_seam(name, signal)
    return signal, rate


def check_seam(name, signal):
    """Stop the build if the loop would click: the step from the last sample
    back to the first must look like any other step of the music."""
    seam = abs(signal[0] - signal[-1])
    typical = np.percentile(np.abs(np.diff(signal)), 99.9)
    if seam > typical:
        sys.stderr.write("error: the %s loop jumps by %.4f at its seam (most steps are below %.4f)\n"
                         % (name, seam, typical))
        sys.exit(1)


def describe(name, signal, rate):
    rms = np.sqrt(np.mean(signal ** 2))
    joint = abs(signal[0] - signal[-1])
    typical = np.percentile(np.abs(np.diff(signal)), 99.9)
    return "%-12s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  end-to-start step %.4f (99.9%% of steps < %.4f)" % (
        name, len(signal) / float(rate), 20 * np.log10(np.max(np.abs(signal))), 20 * np.log10(rms), joint, typical)


OGG_MIN_SECONDS = 0.5
OGG_QUALITY = "4"  # oggenc's -1..10 scale; 4 keeps the synthesised tones clean
OGG_SERIAL = "1"   # a fixed stream serial keeps the bytes the same on every run


def write_sound(folder, name, signal, rate):
    """Writes the sound as Ogg Vorbis or WAV (see the module's notes) and removes the
    file of the other kind an older build may have left, which would be found first."""
    wav = os.path.join(folder, name + ".wav")
    ogg = os.path.join(folder, name + ".ogg")
    audio.write_wav(wav, signal, rate)
    if len(signal) < OGG_MIN_SECONDS * rate or not shutil.which("oggenc"):
        if os.path.exists(ogg):
            os.remove(ogg)
        return wav
    subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "--serial", OGG_SERIAL, "-o", ogg, wav], check=True)
    os.remove(wav)
    return ogg


def main(argv):
    args = parse_args(argv)
    started = time.time()
    folder = os.path.join(args.out, "Sounds")
    os.makedirs(folder, exist_ok=True)
    jobs = [(name, render_effect) for name in sorted(sfx.EFFECTS)] + \
           [(name, render_music) for name in sorted(music.SONGS)]
    made = 0
    for name, render in jobs:
        if args.only and name != args.only:
            continue
        signal, rate = render(name)
        write_sound(folder, name, signal, rate)
        made += 1
        if args.report:
            print(describe(name, signal, rate))
    print("gen_sounds: %d sounds in %.1f s" % (made, time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
