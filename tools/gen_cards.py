#!/usr/bin/python3
"""Draw the card art: the 52 faces of each of the four face sets, the joker,
the nine card backs, the empty-stock picture and the empty-slot pictures.

  python3 tools/gen_cards.py --out DIR [--contact-sheet FILE.png] [--strip-check FILE.png]

Pictures go under DIR at their resource paths with ".png" added, as palette PNGs
where a palette keeps their look. The output is the same bytes on every run: there
is no randomness without a fixed seed, no time stamp, and font rendering options
are pinned.
"""

import argparse
import os
import struct
import sys
import time

# The build runs this from the source tree; keep it free of bytecode caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import deps  # noqa: E402
from artlib.output import optimise_png  # noqa: E402

deps.require("cairo")

from cardart import canvas, catalogue, review  # noqa: E402


def file_for(out_dir, logical):
    return os.path.join(out_dir, *logical.split("/")) + ".png"


def write_png(out_dir, job):
    surface = catalogue.render(job)
    path = file_for(out_dir, job.logical)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.write_to_png(path)
    optimise_png(path)


def png_size(path):
    with open(path, "rb") as handle:
        header = handle.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def check_written(out_dir, jobs):
    """Every expected picture exists and is a card-sized PNG."""
    problems = []
    for job in jobs:
        path = file_for(out_dir, job.logical)
        if not os.path.exists(path):
            problems.append("missing " + job.logical)
        elif png_size(path) != (canvas.CARD_W, canvas.CARD_H):
            problems.append("wrong size or not a PNG: " + job.logical)
    return problems


def render_all(out_dir, jobs):
    for job in jobs:
        write_png(out_dir, job)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, help="content folder to write into")
    parser.add_argument("--contact-sheet", metavar="FILE", help="also write a review sheet")
    parser.add_argument("--strip-check", metavar="FILE",
                        help="also write the overlapped-card readability check")
    args = parser.parse_args(argv)

    canvas.check_fonts()
    started = time.monotonic()
    jobs = catalogue.all_jobs()
    render_all(args.out, jobs)
    problems = check_written(args.out, jobs)
    if problems:
        sys.stderr.write("error: card art incomplete:\n  " + "\n  ".join(problems) + "\n")
        return 1
    print("gen_cards: %d pictures in %.1f s" % (len(jobs), time.monotonic() - started))
    if args.contact_sheet:
        review.contact_sheet(args.out, args.contact_sheet)
        print("gen_cards: contact sheet " + args.contact_sheet)
    if args.strip_check:
        review.strip_check(args.out, args.strip_check)
        print("gen_cards: strip check " + args.strip_check)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
