/*
 * Converts card names to rule values and back. A name is a suit letter and a rank, or the joker's
 * word; both directions share one letter table, whose index is the stored suit.
 */
#include "game/rules/RulesCard.h"

#include <charconv>

namespace {

constexpr std::string_view kSuitLetters = "CDHS";
constexpr std::string_view kJokerName = "Joker";

}  // namespace

RulesCard RulesCard::FromName(std::string_view name) {
    bool up = true;
    if (!name.empty() && name.front() == '#') {
        up = false;
        name.remove_prefix(1);
    }
    if (name == kJokerName) {
        RulesCard joker = Joker();
        joker.faceUp = up;
        return joker;
    }
    RulesCard card;
    card.faceUp = up;
    if (name.size() < 2) return card;
    const std::size_t suit = kSuitLetters.find(name.front());
    int rank = 0;
    // The number must fill the rest of the name: "#H12" gives suit 2, rank 12, face down, while
    // "H1x" returns a card with no suit or rank set.
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), rank);
    if (suit == std::string_view::npos || error != std::errc{} || end != name.data() + name.size() || rank < kAce ||
        rank > kKing) {
        return card;
    }
    card.suit = static_cast<std::int8_t>(suit);
    card.rank = static_cast<std::int8_t>(rank);
    return card;
}

// The face-down mark is not written, so a face-down card comes back from FromName face up.
std::string RulesCard::Name() const {
    if (joker) return std::string(kJokerName);
    if (suit < 0 || suit >= static_cast<int>(kSuitLetters.size())) return "?";
    char text[4] = {kSuitLetters[suit]};
    const auto [end, error] = std::to_chars(text + 1, text + sizeof text, static_cast<int>(rank));
    return error == std::errc{} ? std::string(text, end) : "?";
}
