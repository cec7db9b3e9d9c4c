#pragma once
// The random draws of the deal: which template is dealt and how a fresh deck is
// shuffled. They come from the engine's one generator of the run (eng::Random), seeded
// once (from --seed, or from the clock and the random device), so two deals made in the
// same millisecond still differ and a seeded run deals the same games again.
#include <string>
#include <vector>

class DeckRandom {
public:
    // A uniform integer in [low, high); `low` when the range is empty.
    static int Range(int low, int high);

    // Fisher–Yates: m = size; while m > 1: k = uniform in [0, m); m -= 1; swap k and m.
    static void Shuffle(std::vector<std::string>& list);
};
