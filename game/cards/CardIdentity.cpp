/*
 * Converts between card names, suits, ranks and deck positions without keeping any state.
 * CanonicalIndex builds on ParseCardName, and CheckFullDeck uses that index to tick off cards.
 * ParseRank is the looser reader: it takes face letters and leaves the range unchecked, while
 * ParseCardName accepts only the numbers 1 to 13.
 */
#include "game/cards/CardIdentity.h"

#include <charconv>

namespace CardIdentity {

bool IsRed(std::string_view suit) { return suit == "D" || suit == "H"; }

bool DifferentColors(std::string_view suitA, std::string_view suitB) { return IsRed(suitA) != IsRed(suitB); }

int SuitIndex(std::string_view suit) {
    for (int i = 0; i < static_cast<int>(kSuits.size()); ++i) {
        if (suit == kSuits[i]) return i;
    }
    return -1;
}

std::optional<int> ParseRank(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text, so "12x" yields nothing, as does a number too large
    // for int. "0" and "99" are returned as they are; callers must check the range.
    if (error == std::errc() && stop == end && !text.empty()) return value;
    if (text == "A") return 1;
    if (text == "J") return 11;
    if (text == "Q") return 12;
    if (text == "K") return 13;
    return std::nullopt;
}

std::optional<CardName> ParseCardName(std::string_view name) {
    // Keeps the substr and front calls below within the text.
    if (name.size() < 2) return std::nullopt;
    const std::string_view suit = name.substr(0, 1);
    if (SuitIndex(suit) < 0) return std::nullopt;
    const std::string_view rankText = name.substr(1);
    int rank = 0;
    const char* end = rankText.data() + rankText.size();
    const auto [stop, error] = std::from_chars(rankText.data(), end, rank);
    if (error != std::errc() || stop != end || rank < 1 || rank > kRanksPerSuit) return std::nullopt;
    // "H05" would read as 5 but is not a name the deck uses.
    if (rankText.front() == '0') return std::nullopt;
    return CardName{std::string(suit), rank};
}

int CanonicalIndex(std::string_view name) {
    const auto parsed = ParseCardName(name);
    if (!parsed) return -1;
    // "H12" gives 2 * 13 + 12 - 1 = 37; results run from 0 for "C1" to 51 for "S13".
    return SuitIndex(parsed->suit) * kRanksPerSuit + parsed->rank - 1;
}

std::string NameOf(std::string_view suit, int rank) { return std::string(suit) + std::to_string(rank); }

std::vector<std::string> CanonicalDeck() {
    std::vector<std::string> deck;
    deck.reserve(kDeckSize);
    for (const char* suit : kSuits) {
        for (int rank = 1; rank <= kRanksPerSuit; ++rank) deck.push_back(NameOf(suit, rank));
    }
    return deck;
}

std::string CheckFullDeck(const std::vector<std::string>& names) {
    if (names.size() != static_cast<std::size_t>(kDeckSize)) {
        return "holds " + std::to_string(names.size()) + " names, not 52";
    }
    // With exactly 52 valid names and no repeats, every card must be present, so missing cards
    // need no search of their own.
    std::array<bool, kDeckSize> seen{};
    for (const std::string& name : names) {
        const int index = CanonicalIndex(name);
        if (index < 0) return "\"" + name + "\" is not a card name";
        if (seen[index]) return "\"" + name + "\" appears twice";
        seen[index] = true;
    }
    return {};
}

}  // namespace CardIdentity
