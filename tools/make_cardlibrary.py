#!/usr/bin/env python3
"""Writes the prepared deals of the card library table, each one proven winnable.

Each deal is one shuffled deck written as 52 comma-separated card names. The
first 28 names fill the seven tableau columns (column k takes k + 1 cards,
bottom card first, the last one is turned face up); the other 24 form the
stock, its last name being the first card drawn.

The shuffling and the proving are done by the deal solver (tools/solver): it
shuffles decks from a fixed seed with its own small generator and keeps, in
shuffle order, the first deals it can win in draw-one within the move limit.
The limit counts what the game's move counter shows at the end of a free game
won with auto-complete: every stock tap and every card or run moved, plus one
move per card that auto-complete collects. The search has fixed budgets, so
the file is the same byte for byte on every machine and only changes when the
solver or these settings change. Run it once and commit the JSON; it is not
part of the build.

    python3 tools/make_cardlibrary.py [--count N] [--seed S] [--max-moves M]
                                      [--solver PROGRAM] [--out FILE] [--check]

Without --solver it uses a solver built in build/ or build-solver/, and builds
one in build-solver/ when there is none.
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOLVER_SOURCES = os.path.join(HERE, "solver")
SOLVER_BUILD = os.path.join(ROOT, "build-solver")
CANDIDATES = (
    os.path.join(ROOT, "build", "tools", "solver", "klondike_solver"),
    os.path.join(SOLVER_BUILD, "klondike_solver"),
)


def find_or_build_solver():
    for candidate in CANDIDATES:
        if os.access(candidate, os.X_OK):
            return candidate
    subprocess.run(["cmake", "-S", SOLVER_SOURCES, "-B", SOLVER_BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DKLONDIKE_BUILD_TESTS=OFF"], check=True)
    subprocess.run(["cmake", "--build", SOLVER_BUILD, "--target", "klondike_solver", "-j4"], check=True)
    return os.path.join(SOLVER_BUILD, "klondike_solver")


def main():
    default_out = os.path.join(ROOT, "content", "Config", "pq_cardlibrary.json")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=500, help="number of deals")
    parser.add_argument("--seed", type=int, default=20240611, help="shuffle seed")
    parser.add_argument("--max-moves", type=int, default=130, help="longest accepted solution")
    parser.add_argument("--solver", help="the klondike_solver program to use")
    parser.add_argument("--out", default=default_out, help="output JSON file")
    parser.add_argument("--check", action="store_true", help="afterwards prove every written deal again")
    args = parser.parse_args()

    solver = args.solver or find_or_build_solver()
    limit = ["--max-moves", str(args.max_moves)]
    subprocess.run([solver, "--generate", str(args.count), "--seed", str(args.seed), *limit, "--out", args.out],
                   check=True)
    if args.check:
        result = subprocess.run([solver, "--deals", args.out, *limit], stdout=subprocess.PIPE, text=True)
        sys.stdout.write("\n".join(result.stdout.splitlines()[-4:]) + "\n")
        return result.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
