// The search of tables with the joker: its verdicts on small tables and on the
// small corpus against the plain breadth-first search, the hand-over from
// SolveTable, and a search cut short.
#include "BoardSearch.h"
#include "DealBuilder.h"
#include "DealShuffler.h"
#include "ExhaustiveSearch.h"
#include "RulesBoard.h"
#include "Solver.h"

#include <atomic>
#include <sstream>
#include <gtest/gtest.h>

namespace solver {
namespace {

using testing::C;
using testing::CorpusSize;
using testing::SmallDealCorpus;

// A table from readable text: each column bottom first, '#' before a face-down
// card, "Joker" for the joker; the stock with its top (drawn first) last.
struct TableText {
    std::array<std::string, kColumns> columns;
    std::string stock;
};

KlondikeBoard BoardOf(const TableText& text)
{
    KlondikeBoard board;
    for (int column = 0; column < kColumns; ++column) {
        std::istringstream words(text.columns[column]);
        for (std::string word; words >> word;) board.columns[column].push_back(RulesCard::FromName(word));
    }
    return board;
}

std::vector<Card> StockOf(const TableText& text)
{
    std::vector<Card> stock;
    std::istringstream words(text.stock);
    for (std::string word; words >> word;) stock.push_back(C(word.c_str()));
    return stock;
}

// Replays the plan on a fresh board from the same table, as a player taps it in.
void ExpectReplayWins(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode,
    const Solution& solution)
{
    RulesBoard board(table, stock, drawCount, mode);
    std::string error;
    for (const Move& move : solution.moves) ASSERT_TRUE(board.Play(move, error)) << move.Describe() << ": " << error;
    EXPECT_TRUE(board.Won());
    EXPECT_EQ(board.StepsAtWin(), solution.steps);
}

const SolverLimits kSmall{.memoryBytes = 16u << 20};

// Each table's verdict is checked against the plain search as well as stated,
// so a table that does not show what its name says fails too.
TEST(BoardSearch, VerdictsOfSmallTablesWithTheJoker)
{
    struct Case {
        const char* name;
        TableText table;
        Verdict verdict;
    };
    const std::string kings[] = {"S13", "C13", "H13", "D13"};
    const Case cases[] = {
        {"the five has nowhere to go", {{"#H1 C5"}, ""}, Verdict::Unsolvable},
        {"the joker in an empty column takes the five", {{"#H1 C5", "Joker"}, ""}, Verdict::Solvable},
        {"the joker takes only one of two fives", {{"#H1 C5", "#D1 S5", "Joker"}, ""}, Verdict::Unsolvable},
        {"a waste card tapped onto the joker takes the five", {{"#H1 C5", "Joker", "S13"}, "D6"}, Verdict::Solvable},
        {"a card below carries the joker in its run", {{"#H1 S9 Joker C4", "H10"}, ""}, Verdict::Solvable},
        // With no column empty the joker may carry the five onto the four; once
        // the four moves first, the ace's column empties and the joker is held.
        {"the joker under a card carries it",
            {{"#H1 Joker C5", "#D1 S4", "D5", kings[0], kings[1], kings[2], kings[3]}, ""}, Verdict::Solvable},
        {"the joker carrying a card is held while a column is empty",
            {{"#H1 Joker C5", "#D1 S4", "D5", kings[0], kings[1], kings[2], ""}, ""}, Verdict::Unsolvable},
    };
    testing::ExhaustiveSearch plain(200'000);
    for (const Case& each : cases) {
        for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
            for (const int drawCount : {1, 3}) {
                SCOPED_TRACE(std::string(each.name) + (mode == GameMode::Free ? ", free game" : ", level game") +
                             ", draw " + std::to_string(drawCount));
                const KlondikeBoard table = BoardOf(each.table);
                const std::vector<Card> stock = StockOf(each.table);
                const std::optional<bool> winnable = plain.Winnable(RulesBoard(table, stock, drawCount, mode));
                ASSERT_TRUE(winnable.has_value());
                EXPECT_EQ(*winnable, each.verdict == Verdict::Solvable) << "the plain search disagrees";
                const Solution solution = BoardSearch(kSmall).Solve(table, stock, drawCount, mode);
                EXPECT_EQ(solution.verdict, each.verdict) << VerdictName(solution.verdict) << " " << solution.error;
                if (solution.verdict == Verdict::Solvable) ExpectReplayWins(table, stock, drawCount, mode, solution);
            }
        }
    }
}

// Every verdict on a corpus of small deals agrees with the plain search: with
// the joker laid on column 0, as the game's prop lays it, and without; without,
// also with the compact search. A table called lost has no win at all.
TEST(BoardSearch, AgreesWithThePlainSearchOnSmallDeals)
{
    Solver compact(SolverLimits{.searchMode = SearchMode::Verdict, .memoryBytes = 16u << 20});
    for (const bool joker : {false, true}) {
        testing::ExhaustiveSearch plain(joker ? 30'000 : 60'000);
        const std::vector<Deal> corpus = joker ? SmallDealCorpus(CorpusSize(), {1, 2, 2, 2, 0, 0, 0}, {1, 2, 3})
                                               : SmallDealCorpus(CorpusSize());
        for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
            for (const int drawCount : {1, 3}) {
                const std::string setting = std::string(mode == GameMode::Free ? "free" : "level") + " game, draw " +
                                            std::to_string(drawCount) + (joker ? ", the joker" : "");
                int decided = 0;
                int won = 0;
                for (const Deal& deal : corpus) {
                    SCOPED_TRACE(deal.ToCardGroup() + ", " + setting);
                    const RulesBoard fresh(deal, drawCount, mode);
                    KlondikeBoard table = fresh.Table();
                    if (joker) table.columns[0].push_back(RulesCard::Joker());
                    const Solution solution = BoardSearch(kSmall).Solve(table, fresh.Stock(), drawCount, mode);
                    if (!joker) {
                        const Verdict fast = compact.Solve(deal, drawCount, mode).verdict;
                        if (fast != Verdict::Unknown) {
                            EXPECT_EQ(solution.verdict, fast) << VerdictName(fast);
                        }
                    }
                    if (solution.verdict == Verdict::Solvable) {
                        ExpectReplayWins(table, fresh.Stock(), drawCount, mode, solution);
                    }
                    const std::optional<bool> winnable = plain.Winnable(RulesBoard(table, fresh.Stock(), drawCount, mode));
                    if (!winnable) continue;
                    ++decided;
                    won += *winnable;
                    EXPECT_EQ(solution.verdict, *winnable ? Verdict::Solvable : Verdict::Unsolvable)
                        << VerdictName(solution.verdict);
                }
                SCOPED_TRACE(setting);
                EXPECT_GE(decided, static_cast<int>(corpus.size()) / 2);
                EXPECT_GT(won, 0);
                // The joker wins nearly every small deal, and the plain search cannot
                // go through one it loses: the joker goes anywhere. The lost tables
                // with the joker are the small tables above.
                if (!joker) {
                    EXPECT_LT(won, decided) << "the corpus needs lost tables too";
                }
            }
        }
    }
}

// A whole deal with the joker added: SolveTable hands it to this search, whose
// plan replays from that table; tables no game shows are refused with the reason.
TEST(BoardSearch, SolveTableHandsOverTablesWithTheJoker)
{
    DealShuffler shuffler(3);
    const Deal deal = Deal::FromDeck(shuffler.NextDeck());
    const RulesBoard fresh(deal, 1);
    KlondikeBoard table = fresh.Table();
    table.columns[0].push_back(RulesCard::Joker());
    Solver solver(SolverLimits{});
    const Solution solution = solver.SolveTable(table, fresh.Stock(), 1);
    ASSERT_EQ(solution.verdict, Verdict::Solvable) << solution.error;
    ExpectReplayWins(table, fresh.Stock(), 1, GameMode::Level, solution);

    struct Case {
        const char* name;
        void (*change)(KlondikeBoard&);
        const char* reason;
    };
    const Case cases[] = {
        {"two jokers", [](KlondikeBoard& board) { board.columns[3].push_back(RulesCard::Joker()); }, "second joker"},
        {"the joker face down", [](KlondikeBoard& board) { board.columns[0].back().faceUp = false; }, "face down"},
        {"the joker on a foundation",
            [](KlondikeBoard& board) { board.foundations[0].push_back(RulesCard::Joker()); }, "foundation"},
        {"the joker in a card's place",
            [](KlondikeBoard& board) {
                board.columns[0].pop_back();
                board.columns[1].back() = RulesCard::Joker();
            },
            "51 cards"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        KlondikeBoard changed = table;
        each.change(changed);
        const Solution refused = solver.SolveTable(changed, fresh.Stock(), 1);
        EXPECT_EQ(refused.verdict, Verdict::Unknown);
        EXPECT_NE(refused.error.find(each.reason), std::string::npos) << refused.error;
    }
}

// A search that runs out of memory, time or leave ends undecided, never lost,
// within its memory bound.
TEST(BoardSearch, SearchCutShortIsUndecided)
{
    // A shuffled deal with the joker whose search goes through far more tables
    // than a mebibyte holds.
    DealShuffler shuffler(1);
    Deal deal;
    for (int index = 0; index < 18; ++index) deal = Deal::FromDeck(shuffler.NextDeck());
    const RulesBoard fresh(deal, 1);
    KlondikeBoard table = fresh.Table();
    table.columns[0].push_back(RulesCard::Joker());

    const std::atomic<bool> cancelled{true};
    struct Case {
        const char* name;
        SolverLimits limits;
    };
    const Case cases[] = {
        {"little memory", {.memoryBytes = 1u << 20}},
        {"cancelled", {.cancel = &cancelled}},
        {"little time", {.maxSeconds = 1e-4}},
        {"a move limit it cannot keep", {.maxMoves = 130}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Solution solution = BoardSearch(each.limits).Solve(table, fresh.Stock(), 1, GameMode::Level);
        EXPECT_EQ(solution.verdict, Verdict::Unknown) << VerdictName(solution.verdict);
        EXPECT_LE(solution.peakBytes, each.limits.memoryBytes);
    }
}

}  // namespace
}  // namespace solver
