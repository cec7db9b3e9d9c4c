/*
 * Turns one-byte cards into short names and back; the two directions agree for the 52 suited
 * cards, while the joker can be written but not read.
 */
#include "Card.h"

#include <charconv>

namespace solver {
namespace {

constexpr std::string_view kSuitLetters = "CDHS";

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string CardName(Card card)
{
    // The joker's value equals kDeckSize, so it must be picked out before the range check below.
    if (card == kJoker) return "Joker";
    if (card >= kDeckSize) return "??";
    return std::string(1, kSuitLetters[SuitOf(card)]) + std::to_string(RankOf(card));
}

std::optional<Card> ParseCardName(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() < 2) return std::nullopt;
    const auto suit = kSuitLetters.find(text.front());
    if (suit == std::string_view::npos) return std::nullopt;
    int rank = 0;
    const auto digits = text.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
    // The number must use up the rest of the text, so "H7x" is no card.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (rank < 1 || rank > kRanks) return std::nullopt;
    // "H7" has suit 2 and rank 7, giving 2 * 13 + 7 - 1 = 32.
    return MakeCard(static_cast<int>(suit), rank);
}

}  // namespace solver
