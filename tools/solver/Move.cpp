/*
 * Writes a move as one short piece of text: the card, its source, then '>' and its target, while a
 * stock tap is just "stock".
 */
#include "Move.h"

namespace solver {
namespace {

std::string ColumnName(int column)
{
    std::string name = "c";
    name += static_cast<char>('0' + column);
    return name;
}

std::string Target(int to) { return to == kFoundationTarget ? std::string("foundation") : ColumnName(to); }

}  // namespace

std::string Move::Describe() const
{
    std::string text;
    switch (kind) {
    case MoveKind::StockTap: return "stock";
    case MoveKind::WasteTap:
        text = CardName(card);
        text += " waste>";
        break;
    case MoveKind::ToFoundation:
    case MoveKind::ColumnToColumn:
        text = CardName(card);
        // The card named is the lowest of the run, so a run of four reads as that card and "+3".
        if (count > 1) {
            text += '+';
            text += std::to_string(count - 1);
        }
        text += ' ';
        text += ColumnName(from);
        text += '>';
        break;
    case MoveKind::FoundationToColumn:
        text = CardName(card);
        text += " foundation>";
        break;
    }
    text += Target(to);
    return text;
}

}  // namespace solver
