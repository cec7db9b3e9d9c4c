/*
 * Draws from the engine's generator and shuffles in place; lists of zero or one name stay as they
 * are.
 */
#include "game/deal/DeckRandom.h"

#include <utility>

#include "platform/device/Random.h"

int DeckRandom::Range(int low, int high) { return eng::Random::Range(low, high); }

void DeckRandom::Shuffle(std::vector<std::string>& list) {
    int m = static_cast<int>(list.size());
    while (m > 1) {
        const int k = Range(0, m);
        m -= 1;
        std::swap(list[k], list[m]);
    }
}
