/*
 * Keeps one process-wide map from tier coins to task count.
 */
#include "progress/tables/PQTaskTierSizes.h"

std::map<int, int>& PQTaskTierSizes::Sizes() {
    static std::map<int, int> sizes;
    return sizes;
}

int PQTaskTierSizes::Of(int tierCoins) {
    // Uses find because operator[] would add an entry for an uncounted tier.
    const auto found = Sizes().find(tierCoins);
    return found == Sizes().end() ? 0 : found->second;
}

void PQTaskTierSizes::Set(int tierCoins, int size) { Sizes()[tierCoins] = size; }

void PQTaskTierSizes::Clear() { Sizes().clear(); }
