#!/usr/bin/env python3
"""Writes the prepared deals of the card library table.

Each deal is one shuffled deck written as 52 comma-separated card names. The
first 28 names fill the seven tableau columns (column k takes k + 1 cards,
bottom card first, the last one is turned face up); the other 24 form the
stock, its last name being the first card drawn.

The shuffle uses its own small generator instead of Python's, so the file is
the same byte for byte whatever Python runs the script. Run it once and commit
the JSON; it is not part of the build.

    python3 tools/make_cardlibrary.py [--count N] [--seed S] [--out FILE]
"""

import argparse
import json
import os

SUITS = ("C", "D", "H", "S")
RANKS = range(1, 14)
MASK64 = (1 << 64) - 1


class SplitMix64:
    """A tiny 64-bit generator with a well-known, fixed output sequence."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, bound):
        """A uniform integer in [0, bound), without modulo bias."""
        limit = MASK64 - (MASK64 + 1) % bound
        while True:
            value = self.next()
            if value <= limit:
                return value % bound


def canonical_deck():
    return [suit + str(rank) for suit in SUITS for rank in RANKS]


def shuffled_deck(rng):
    deck = canonical_deck()
    for m in range(len(deck) - 1, 0, -1):
        k = rng.below(m + 1)
        deck[k], deck[m] = deck[m], deck[k]
    return deck


def make_records(count, seed):
    rng = SplitMix64(seed)
    return [
        {
            "TemplateId": index + 1,
            "Weight": 1,
            "Difficulty": "Simple",
            "CardGroup": ",".join(shuffled_deck(rng)),
        }
        for index in range(count)
    ]


def write_table(records, path):
    # One record per line keeps the file readable and its diffs small.
    lines = [json.dumps(record, ensure_ascii=False) for record in records]
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("[\n" + ",\n".join(lines) + "\n]\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "content", "Config", "pq_cardlibrary.json")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=500, help="number of deals")
    parser.add_argument("--seed", type=int, default=20240611, help="shuffle seed")
    parser.add_argument("--out", default=default_out, help="output JSON file")
    args = parser.parse_args()
    write_table(make_records(args.count, args.seed), args.out)


if __name__ == "__main__":
    main()
