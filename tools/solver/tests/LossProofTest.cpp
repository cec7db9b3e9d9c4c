#include "DealBuilder.h"
#include "DealShuffler.h"
#include "ExhaustiveSearch.h"
#include "LossProof.h"
#include "RulesBoard.h"
#include "SearchRules.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace solver {
namespace {

using testing::C;
using testing::MakeDeal;

// Lays out a table by hand: each column bottom first, "#" before a face-down
// card; the foundations as their top cards.
KlondikeBoard MakeTable(const std::array<std::string, kColumns>& columns, const std::vector<std::string>& foundationTops)
{
    KlondikeBoard table;
    for (int column = 0; column < kColumns; ++column) {
        std::istringstream words(columns[column]);
        for (std::string word; words >> word;) table.columns[column].push_back(RulesCard::FromName(word));
    }
    int pile = 0;
    for (const std::string& name : foundationTops) {
        const Card top = C(name.c_str());
        for (int rank = 1; rank <= RankOf(top); ++rank) table.foundations[pile].push_back(RulesCard::Of(SuitOf(top), rank));
        ++pile;
    }
    return table;
}

TEST(LossProof, ProvesDealsLostOnlyWhereCardsWaitOnEachOther)
{
    struct Case {
        const char* name;
        Deal deal;
        bool lostInDrawOne;
        bool lostInDrawThree;
    };
    const Case cases[] = {
        {"a six lies on both its sevens", MakeDeal({"H7 D7 S6", "", "", "", "", "", ""}, ""), true, true},
        {"one seven comes from the stock", MakeDeal({"H7 S6", "S8", "", "", "", "", ""}, "D7"), false, false},
        {"two cards each lie on the other's base", MakeDeal({"D8 C6", "H7 S7", "", "", "", "", ""}, ""), true, true},
        // In draw three only the three and the five of clubs ever show, and
        // neither can be played.
        {"the stock's clubs take one of them home", MakeDeal({"D8 C6", "H7 S7", "", "", "", "", ""}, "C5 C4 C3 C2 C1"),
            false, true},
        {"a stock card that can go home first is built on later",
            MakeDeal({"H9 S4", "C6 H10", "D12", "", "", "", ""}, "D5 D4 D3 D2 D1 C11"), false, true},
        {"the second card of the stock shows once the third is played",
            MakeDeal({"H9 S4", "C6 H10", "D12", "", "", "", ""}, "D4 D3 D5 C11 D2 D1"), false, false},
        {"a king on a face-down card and no column that can empty",
            MakeDeal({"H5 S13", "C13", "D13", "H13", "S4", "C4", "S10"}, ""), true, true},
        {"an ace that empties its column for the king",
            MakeDeal({"H5 S13", "C13", "D13", "H13", "S4", "C4", "D1"}, ""), false, false},
        {"two kings on face-down cards and one column that can empty",
            MakeDeal({"H5 S13", "H6 C13", "D1", "D13", "H13", "C10", "S10"}, ""), true, true},
        {"two kings and two columns that can empty",
            MakeDeal({"H5 S13", "H6 C13", "D1", "D13", "H13", "D2", "S10"}, ""), false, false},
        // The three of hearts can only ever go onto the four of spades; the
        // three of diamonds, which cannot go home first, would cover it there,
        // and the two of spades needs that three of diamonds.
        {"a twin would cover the only base left", MakeDeal({"C4 S1 H2 D2 H3 S2", "S4", "", "", "", "", ""}, "D3 H1 D1"),
            true, true},
        {"the three of hearts has a base of its own", MakeDeal({"D4 S1 H2 D2 H3 S2", "S4", "C4", "", "", "", ""}, "D3 H1 D1"),
            false, false},
        // The same, with the four of clubs under a king that no empty column
        // can take before the three of hearts moves.
        {"the other base stays covered until it is too late",
            MakeDeal({"C1 H2 D2 H3 S2", "S4", "C4 H13", "D13", "C13", "S13", "S5"}, "D3 H1 D1"), true, true},
        {"an empty column frees the other base",
            MakeDeal({"C1 H2 D2 H3 S2", "S4", "C4 H13", "D13", "C13", "S13", ""}, "D3 H1 D1"), false, false},
        // Both black fours can go onto the one red five, but never both at
        // once: the three of diamonds on one would leave the three of hearts
        // no base when it comes up.
        {"the two bases never lie in the columns at once",
            MakeDeal({"C1 H2 D2 H3 S2", "H5", "", "", "", "", ""}, "S4 C4 D3 H1 D1"), true, true},
        {"a second red five holds the other base",
            MakeDeal({"C1 H2 D2 H3 S2", "H5", "D5", "", "", "", ""}, "S4 C4 D3 H1 D1"), false, false},
        // The queen needs the stock's king, which would take the one column
        // that empties before the king under her can move.
        {"two kings and one column that can empty in time",
            MakeDeal({"D5 D13 H12", "C1", "S5", "S6", "S7", "S8", "S9"}, "S13"), true, true},
        {"two kings and two columns that can empty in time",
            MakeDeal({"D5 D13 H12", "C1", "C2", "S6", "S7", "S8", "S9"}, "S13"), false, false},
    };
    testing::ExhaustiveSearch plain(100'000);
    for (const auto& each : cases) {
        for (const int drawCount : {1, 3}) {
            SCOPED_TRACE(std::string(each.name) + ", draw " + std::to_string(drawCount));
            const bool lost = drawCount == 1 ? each.lostInDrawOne : each.lostInDrawThree;
            const SearchRules rules(each.deal, drawCount);
            EXPECT_EQ(LossProof(rules).Lost(rules.Start()), lost);
            const RulesBoard board(each.deal, drawCount);
            EXPECT_EQ(LossProof::Lost(board.Table(), board.Stock(), drawCount), lost);
            EXPECT_EQ(plain.Winnable(board), std::optional<bool>(!lost));
        }
    }
}

TEST(LossProof, FoundationCardsComeBackOnlyOntoAPlace)
{
    struct Case {
        const char* name;
        KlondikeBoard table;
        bool lost;
    };
    const Case cases[] = {
        {"the seven of hearts comes down onto the eight of spades", MakeTable({"#C9 S6", "S8", "", "", "", "", ""}, {"H7"}),
            false},
        {"the seven of hearts has nowhere to come down to", MakeTable({"#C9 S6", "", "", "", "", "", ""}, {"H7"}), true},
        {"the eight of hearts must come down first", MakeTable({"#C9 S6", "", "", "", "", "", ""}, {"H8"}), true},
        {"the joker is not judged", MakeTable({"#C9 S6", "Joker", "", "", "", "", ""}, {"H7"}), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(LossProof::Lost(each.table, {}, 1), each.lost);
    }
}

// The proof reads the search's compact positions (face-down cards by count,
// the talon by slot) as the same table the game shows, in deals and in tables
// in play, along random lines of play.
TEST(LossProof, ReadsTheSearchPositionAsTheBoardShowsIt)
{
    DealShuffler shuffler(7);
    std::mt19937 random(99);
    int lost = 0;
    for (int game = 0; game < 60; ++game) {
        const Deal deal = Deal::FromDeck(shuffler.NextDeck());
        const int drawCount = game % 2 == 0 ? 1 : 3;
        // Every third game starts from a table in play with cards on the waste.
        RulesBoard start(deal, drawCount);
        std::string error;
        for (int tap = 0; game % 3 == 0 && tap < 4; ++tap) ASSERT_TRUE(start.Play({MoveKind::StockTap, kNoCard, 0, 0, 1}, error));
        const SearchRules rules = game % 3 == 0 ? SearchRules(start.Table(), start.Stock(), drawCount, GameMode::Level)
                                                : SearchRules(deal, drawCount);
        const LossProof proof(rules);
        RulesBoard board = rules.ReplayBoard();
        Position position = rules.Start();
        std::vector<Candidate> candidates;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("game " + std::to_string(game) + ", step " + std::to_string(step));
            // A search's positions keep the waits its start showed; the table
            // on its own works them out afresh and finds them too, and maybe
            // more. A search from the table itself reads it as the game shows it.
            const bool boardLost = LossProof::Lost(board.Table(), board.Stock(), drawCount);
            if (proof.Lost(position)) {
                ASSERT_TRUE(boardLost);
            }
            const SearchRules here(board.Table(), board.Stock(), drawCount, GameMode::Level);
            ASSERT_EQ(LossProof(here).Lost(here.Start()), boardLost);
            lost += proof.Lost(position);
            rules.Candidates(position, candidates);
            if (candidates.empty() || board.Won()) break;
            MoveList moves;
            rules.Apply(position, candidates[random() % candidates.size()].move, &moves);
            for (const Move& move : moves) ASSERT_TRUE(board.Play(move, error)) << error;
        }
    }
    EXPECT_GT(lost, 0) << "random play should lose some of these games";
}

// Over every table the plain search meets in the small deals, both draws and
// both kinds of game: a table the proof calls lost has no win left.
TEST(LossProof, NeverCallsATableWithAWinLost)
{
    testing::ExhaustiveSearch plain(15'000);
    int tables = 0;
    int proven = 0;
    struct Shape {
        std::array<int, kColumns> columnSizes;
        std::vector<int> ranks;
    };
    // The last has columns deep enough for a card to lie over a base and a
    // lower card of its suit, where twins and kings wait on each other.
    const Shape shapes[] = {
        {{1, 2, 3, 4, 0, 0, 0}, {1, 2, 3, 13}},
        {{1, 2, 3, 4, 0, 0, 0}, {1, 2, 3, 4}},
        {{0, 0, 3, 4, 5, 0, 0}, {1, 2, 3, 4, 5}},
    };
    for (const Shape& shape : shapes) {
        // A third of the solver's corpus: every table is kept here, not only the way to a win.
        const std::vector<Deal> corpus =
            testing::SmallDealCorpus(std::max(testing::CorpusSize() / 3, 2), shape.columnSizes, shape.ranks);
        for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
            for (const int drawCount : {1, 3}) {
                for (const Deal& deal : corpus) {
                    const auto every = plain.EveryTable(RulesBoard(deal, drawCount, mode));
                    if (!every) continue;
                    for (const auto& [board, winnable] : *every) {
                        ++tables;
                        if (!LossProof::Lost(board.Table(), board.Stock(), drawCount)) continue;
                        ++proven;
                        EXPECT_FALSE(winnable) << deal.ToCardGroup() << ", draw " << drawCount
                                               << (mode == GameMode::Free ? ", free game" : "");
                    }
                }
            }
        }
    }
    EXPECT_GT(tables, 10'000);
    EXPECT_GT(proven, tables / 100) << "the corpus should hold tables the proof can call lost";
}

}  // namespace
}  // namespace solver
