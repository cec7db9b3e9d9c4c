#pragma once

#include "Deal.h"
#include "Move.h"
#include "Position.h"
#include "RulesBoard.h"

#include <optional>
#include <string>

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

// A step of the search. Playing from the stock is one step however many taps
// it takes to bring the card to the top of the waste: taps change nothing else
// on the table, so they can always be saved up until just before the play.
struct SearchMove {
    // TwinToFoundation is two moves made as one: the cards on a face-up card
    // move onto its twin (the other card of its rank and colour, a column's
    // top), and the card goes to its foundation.
    enum class Kind : std::uint8_t { ToFoundation, ColumnToColumn, FromTalon, FoundationToColumn, TwinToFoundation };

    Kind kind = Kind::ToFoundation;
    std::uint8_t from = 0;   // column; suit for FoundationToColumn
    std::uint8_t index = 0;  // ColumnToColumn: first moved card's place in the run; FromTalon: the
                             // waste size at which the card is on top; TwinToFoundation: the
                             // place in the run of the card that goes home
    std::uint8_t to = 0;     // destination column

    std::uint32_t Encode() const;
    static SearchMove Decode(std::uint32_t code);
};

struct Candidate {
    SearchMove move;
    int cost = 0;  // what the step adds to the finished game's move counter beyond the 52 foundation plays
};

// The game's rules over compact positions: the moves a position offers, what
// they cost, and playing them. Every card reaches a foundation exactly once
// (auto-complete counts one move per card), so a play to a foundation costs
// nothing extra, a stock tap or a move within the tableau costs one, and a card
// taken back from its foundation costs two, because it must be played there again.
class SearchRules {
public:
    SearchRules(const Deal& deal, int drawCount, GameMode mode = GameMode::Level);
    // Starts from a table in play: the board value (face-down cards included)
    // and the stock's cards, top last. Only tables that pass Accepts.
    SearchRules(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode);
    // Whether the search can start from the table; says why not in `error`.
    static bool Accepts(const KlondikeBoard& table, const std::vector<Card>& stock, std::string& error);
    // A fresh replay board at the start.
    RulesBoard ReplayBoard() const;

    Position Start() const;
    // Every step worth trying. For a verdict (`forVerdict`), steps whose
    // table has the verdict key of the table before are left out (see
    // VerdictKey): in a level game that is every move of part of a run, for
    // which a step that moves the cards off a twin and sends it home stands in.
    void Candidates(const Position& position, std::vector<Candidate>& out, bool forVerdict = false) const;
    // Plays a step; `record`, when given, receives the game's moves it is made of.
    // Returns how many cards the free game then played home by itself (those
    // plays are the game's, so they are not recorded and count no move).
    int Apply(Position& position, const SearchMove& move, MoveList* record) const;
    // Plays every foundation move that can never be regretted: a card whose
    // possible tableau followers (the next lower rank of the other colour) are
    // both already on their foundations, and every ace and two (but no ace in a
    // free game). The waste's top card goes too, but only in draw one.
    // Returns the free game's own plays it set off, as Apply does.
    int AutoPlay(Position& position, MoveList* record) const;
    // Equal for positions that differ only in the order of their columns; in a
    // free game the play after an ace looks at the columns left to right, so
    // there the order counts.
    std::uint64_t Key(const Position& position) const;
    // As Key, but equal also for positions that differ only in where the
    // stock stands, as long as the taps bring up the same waste cards from
    // either: both then lead to the very same positions, so they win or lose
    // alike, though the taps to get there differ. In draw one that is every
    // place (the stock cycles through every card); in draw three, every place
    // at the start of a group of three or at the end of the stock. For a
    // verdict, not for counting moves.
    //
    // In a level game the verdict key is also equal for tables that differ
    // only in which of two twins (the two cards of one rank and colour, both
    // face up) holds which of the cards on them. Whatever can be done with one
    // such table can be done with the other, move for move: the same cards fit
    // on either twin, a run that moves carries whatever lies on it, and a
    // tapped waste card can only go on the twin that shows. The one move that
    // needs the twin itself is sending it home, and there the other table
    // first moves the cards on it onto the other twin (TwinToFoundation). The
    // free game's own play after an ace looks at the columns left to right,
    // so there the twins keep their cards apart.
    std::uint64_t VerdictKey(const Position& position) const;
    // The verdict key from the sum of the columns' verdict hashes, for a
    // caller that keeps the sum up to date as columns change.
    std::uint64_t VerdictKeyFrom(std::uint64_t columnHashes, const Position& position) const;
    std::uint64_t ColumnHash(const Position& position, int column) const;
    std::uint64_t VerdictColumnHash(const Position& position, int column) const;

    // The stock card a FromTalon step with this waste size plays.
    Card TalonCard(const Position& position, int drawnWhenOnTop) const;
    // Whether a verdict may hold back stock cards until they are needed: in
    // draw one every stock card can be brought up at any time, whichever
    // others are gone, so a stock card laid on the tableau need not lie there
    // before something is laid on it. Not in draw three, where taking a card
    // off the waste shifts which cards come up later, nor in a free game,
    // whose play after an ace reads the columns' tops left to right.
    bool StockCardsWait() const { return drawCount_ == 1 && mode_ == GameMode::Level; }

    int DrawCount() const { return drawCount_; }
    GameMode Mode() const { return mode_; }
    const Deal& DealtCards() const { return deal_; }

private:
    struct Talon {
        std::array<Card, kStockCards> cards;         // remaining stock and waste, in draw order
        std::array<std::uint8_t, kStockCards> slot;  // each card's place in the dealt draw order
        int size = 0;
    };

    Talon TalonOf(const Position& position) const;
    // Taps needed until the waste holds `size` cards, for every reachable size;
    // -1 where none reaches.
    std::array<int, kStockCards + 1> TapCosts(int drawn, int talonSize) const;
    int TapTarget(const Position& position, Card card) const;
    bool IsSafeForFoundation(const Position& position, Card card) const;
    bool GoesHomeUnasked(const Position& position, Card card) const;
    void Reveal(Position& position, int column) const;
    void Place(Position& position, int column, Card card) const;
    void AddColumnMoves(const Position& position, bool wholeRunsOnly, std::vector<Candidate>& out) const;
    void AddTwinsHome(const Position& position, std::vector<Candidate>& out) const;
    bool TwinsAlike() const { return mode_ == GameMode::Level; }
    void AddTalonMoves(const Position& position, std::vector<Candidate>& out) const;
    void AddFoundationReturns(const Position& position, std::vector<Candidate>& out) const;
    int PlayTalon(Position& position, int drawnWhenOnTop, MoveList* record) const;
    int PlayAfterAce(Position& position, Card moved) const;
    std::uint64_t KeyWithWaste(const Position& position, int drawn) const;
    std::uint64_t Combine(std::uint64_t columnHashes, const Position& position, int drawn) const;

    Deal deal_;  // for a table in play: every column's cards, bottom first
    Position start_;
    std::optional<KlondikeBoard> table_;
    std::vector<Card> tableStock_;
    std::array<Card, kStockCards> drawOrder_{};
    int talonSize_ = 0;
    int drawCount_ = 1;
    GameMode mode_ = GameMode::Level;
};

}  // namespace solver
