#include "CardLibraryFile.h"
#include "DealBuilder.h"
#include "DealShuffler.h"
#include "PositionSet.h"
#include "ExhaustiveSearch.h"
#include "RulesBoard.h"
#include "SearchRules.h"
#include "SeenTable.h"
#include "LossProof.h"
#include "Solver.h"

#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <gtest/gtest.h>

namespace solver {
namespace {

using testing::C;
using testing::CorpusSize;
using testing::MakeDeal;
using testing::SmallDealCorpus;

// Every column is its own suit climbing to the top card, so foundation plays
// alone turn every card up; the stock is never needed.
Deal StairsDeal()
{
    return MakeDeal({"D9", "D8 D7", "C10 C9 C8", "S4 S3 S2 S1", "H5 H4 H3 H2 H1", "D6 D5 D4 D3 D2 D1",
                        "C7 C6 C5 C4 C3 C2 C1"},
        "C11 C12 C13 D10 D11 D12 D13 H6 H7 H8 H9 H10 H11 H12 H13 S5 S6 S7 S8 S9 S10 S11 S12 S13");
}

// The ace of hearts lies under its own two. Every ace, every four (what the
// face-up fives take) and every queen (what the kings take) is face down, so
// nothing on the table can ever move; the stock offers no card that fits.
Deal FrozenDeal()
{
    return MakeDeal({"D5", "H1 H2", "C4 S4 C5", "D4 H4 C1 C13", "S1 D1 C12 D12 D13", "H12 S12 C2 C3 D2 H13",
                        "D3 H3 S2 S3 C9 S9 S13"},
        "C6 C7 C8 C10 C11 D6 D7 D8 D9 D10 D11 H5 H6 H7 H8 H9 H10 H11 S5 S6 S7 S8 S10 S11");
}

// As frozen, but D9 stands alone and the stock can build a long run on it:
// there is plenty to do, yet no card ever turns up.
Deal BusyButStuckDeal()
{
    return MakeDeal({"D9", "H1 H2", "C4 S4 C5", "D4 H4 C1 C13", "S1 D1 C12 D12 D13", "H12 S12 C2 C3 D2 H13",
                        "D3 H3 S2 S3 C9 S9 S13"},
        "C6 C7 C8 C10 C11 D5 D6 D7 D8 D10 D11 H5 H6 H7 H8 H9 H10 H11 S5 S6 S7 S8 S10 S11");
}

// Replays the moves on a fresh board, the way a player would tap them in.
void ExpectReplayWins(const Deal& deal, int drawCount, const Solution& solution, GameMode mode = GameMode::Level)
{
    RulesBoard board(deal, drawCount, mode);
    std::string error;
    for (const Move& move : solution.moves) ASSERT_TRUE(board.Play(move, error)) << move.Describe() << ": " << error;
    EXPECT_TRUE(board.Won());
    EXPECT_EQ(board.StepsAtWin(), solution.steps);
    EXPECT_EQ(board.MovesWithAutoComplete(), solution.movesWithAutoComplete);
}

TEST(Solver, ConstructedDealsGetTheRightVerdict)
{
    struct Case {
        const char* name;
        Deal deal;
        int drawCount;
        Verdict expected;
    };
    const Case cases[] = {
        {"stairs, draw one", StairsDeal(), 1, Verdict::Solvable},
        {"stairs, draw three", StairsDeal(), 3, Verdict::Solvable},
        {"frozen", FrozenDeal(), 1, Verdict::Unsolvable},
        {"frozen, draw three", FrozenDeal(), 3, Verdict::Unsolvable},
        {"busy but stuck", BusyButStuckDeal(), 1, Verdict::Unsolvable},
    };
    Solver solver(SolverLimits{.maxNodes = 200'000});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_EQ(each.deal.ToDeck().size(), 52u);
        const Solution solution = solver.Solve(each.deal, each.drawCount);
        EXPECT_EQ(solution.verdict, each.expected) << VerdictName(solution.verdict);
        EXPECT_EQ(solution.error, "");
        if (each.expected == Verdict::Solvable) ExpectReplayWins(each.deal, each.drawCount, solution);
    }
}

// The four of spades can only leave the five of diamonds for the five of
// hearts, which shows once the four has moved off it; the five of diamonds
// must then go home to turn up the card under it. The verdict search treats
// the two fives as alike, so it must still find that way home.
TEST(Solver, TwinShedsItsCardsToGoHome)
{
    const Deal deal = MakeDeal({"S3 D5", "H5 S4", "", "", "", "", ""}, "D4 D3 D2 D1");
    for (const SearchMode search : {SearchMode::Verdict, SearchMode::Shortest}) {
        for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
            SCOPED_TRACE(std::string(search == SearchMode::Verdict ? "depth first" : "best first") +
                         (mode == GameMode::Free ? ", free game" : ", level game"));
            Solver solver(SolverLimits{.searchMode = search});
            const Solution solution = solver.Solve(deal, 1, mode);
            ASSERT_EQ(solution.verdict, Verdict::Solvable) << VerdictName(solution.verdict);
            ExpectReplayWins(deal, 1, solution, mode);
        }
    }
}

// The two of spades must step onto the three of hearts, which only the stock
// has, to turn up its ace; the ace and the two then go home by themselves,
// in the same step, and leave the three bare again. That step covered the
// three all the same, so a stock card waiting for a cover may be followed by it.
TEST(Solver, StockCardCoveredOnlyForAMomentWasNeeded)
{
    const Deal deal = MakeDeal({"C4", "S1 S2", "H1 S3", "", "", "", ""}, "H3");
    Solver solver(SolverLimits{.searchMode = SearchMode::Verdict});
    const Solution solution = solver.Solve(deal, 1);
    ASSERT_EQ(solution.verdict, Verdict::Solvable) << VerdictName(solution.verdict);
    ExpectReplayWins(deal, 1, solution);
}

// Prepared deals (rows 9, 285 and 410 of the shipped table) that the search
// once called lost in draw three: it sent waste cards home by itself, which in
// draw three changes which stock cards ever come up.
TEST(Solver, DrawThreeDealsOnceCalledLostAreWon)
{
    const char* const groups[] = {
        "D5,S10,D13,D11,D2,S6,H10,S5,H11,S9,S7,D3,S13,C8,D4,C13,C5,S12,C10,S2,H8,D9,S4,C2,S8,H6,"
        "H3,H13,C6,H9,S3,C3,H7,C7,H12,C4,D12,S1,S11,H2,D1,C1,D6,C11,D7,D8,D10,C9,H5,H4,H1,C12",
        "H12,C3,S7,H3,S3,H4,D10,H13,S12,H9,S10,S8,D9,D5,D13,C12,H8,C5,D4,H2,C2,C11,S4,D6,H1,H11,"
        "H10,C6,D3,C9,D12,D11,S9,D7,C8,C1,H7,S11,C4,S13,S2,D2,S1,S6,H6,D1,D8,C13,C10,C7,S5,H5",
        "H9,C9,C6,D6,S5,H2,C5,H5,S2,S6,C12,C8,S11,D9,C1,H7,H6,S3,H8,S9,H1,C2,C4,D2,H11,H10,D5,"
        "H12,S12,H4,C3,D13,D7,D1,H13,C10,H3,S13,D11,S10,D3,S4,C13,S7,D12,C11,D10,D4,C7,S8,S1,D8",
    };
    for (const SearchMode search : {SearchMode::Verdict, SearchMode::Shortest}) {
        Solver solver(SolverLimits{.searchMode = search, .maxNodes = 2'000'000});
        for (const char* group : groups) {
            SCOPED_TRACE(std::string(group) + (search == SearchMode::Verdict ? ", depth first" : ", best first"));
            Deal deal;
            std::string error;
            ASSERT_TRUE(Deal::Parse(group, deal, error)) << error;
            const Solution solution = solver.Solve(deal, 3);
            ASSERT_EQ(solution.verdict, Verdict::Solvable) << VerdictName(solution.verdict);
            ExpectReplayWins(deal, 3, solution);
        }
    }
}

// Every verdict either search gives on the corpus agrees with the plain search,
// in both ways of playing: a deal it calls lost has no win at all, and one it
// calls won has one. The second corpus has runs long enough for twins (the
// two cards of a rank and colour) to trade what lies on them, and cards that
// must wait for a twin to be cleared before they can go home.
TEST(Solver, AgreesWithThePlainSearchOnSmallDeals)
{
    Solver depthFirst(SolverLimits{.searchMode = SearchMode::Verdict, .memoryBytes = 16u << 20});
    Solver bestFirst(SolverLimits{.searchMode = SearchMode::Shortest, .maxNodes = 2'000'000});
    testing::ExhaustiveSearch plain(60'000);
    struct Corpus {
        const char* name;
        std::vector<int> ranks;
    };
    const Corpus corpora[] = {{"aces to threes and kings", {1, 2, 3, 13}}, {"aces to fives", {1, 2, 3, 4, 5}}};
    for (const Corpus& corpus : corpora) {
        const std::vector<Deal> deals = SmallDealCorpus(CorpusSize(), {1, 2, 3, 4, 0, 0, 0}, corpus.ranks);
        for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
            for (const int drawCount : {1, 3}) {
                const std::string setting = std::string(corpus.name) + ", " +
                                            (mode == GameMode::Free ? "free" : "level") + " game, draw " +
                                            std::to_string(drawCount);
                int decided = 0;
                int won = 0;
                for (const Deal& deal : deals) {
                    const std::optional<bool> winnable = plain.Winnable(RulesBoard(deal, drawCount, mode));
                    if (!winnable) continue;
                    ++decided;
                    won += *winnable;
                    SCOPED_TRACE(deal.ToCardGroup() + ", " + setting);
                    for (Solver* solver : {&depthFirst, &bestFirst}) {
                        SCOPED_TRACE(solver == &depthFirst ? "depth first" : "best first");
                        const Solution solution = solver->Solve(deal, drawCount, mode);
                        EXPECT_EQ(solution.verdict, *winnable ? Verdict::Solvable : Verdict::Unsolvable)
                            << VerdictName(solution.verdict);
                        if (solution.verdict == Verdict::Solvable) ExpectReplayWins(deal, drawCount, solution, mode);
                    }
                }
                SCOPED_TRACE(setting);
                EXPECT_GE(decided, static_cast<int>(deals.size()) * 2 / 3);
                EXPECT_GT(won, 0);
                EXPECT_LT(won, decided) << "the corpus needs lost deals too";
            }
        }
    }
}

// After the ace of diamonds goes home, the free game sends the first fitting
// top card home by itself, left to right: the two of diamonds in column 1, not
// the ace of hearts in column 4. The play turns up the card under it and counts
// no move; a level game does nothing of the kind.
TEST(RulesBoard, FreeGamePlaysOneCardHomeAfterAnAce)
{
    const Deal deal = MakeDeal({"S4", "S6 D2", "S7 C1", "S5 D1", "S8 H1", "", ""}, "H2 C2");
    for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
        const bool free = mode == GameMode::Free;
        SCOPED_TRACE(free ? "free game" : "level game");
        RulesBoard board(deal, 1, mode);
        std::string error;
        ASSERT_TRUE(board.Play({MoveKind::ToFoundation, C("D1"), 3, kFoundationTarget, 1}, error)) << error;
        EXPECT_EQ(board.FoundationRank(1), free ? 2 : 1);
        EXPECT_EQ(board.FoundationRank(2), 0);
        EXPECT_EQ(board.Table().columns[1].size(), free ? 1u : 2u);
        EXPECT_TRUE(board.Table().columns[1].back().faceUp);
        EXPECT_EQ(board.Steps(), 1);
    }
}

// The search starts from a table in play: part of a plan is played, the waste is
// put in another order (as undo can leave it), and the search goes on from there
// in both kinds of game; its plan replays from that very table.
TEST(Solver, StartsFromATableInPlay)
{
    Deal deal;
    std::string error;
    ASSERT_TRUE(Deal::Parse("H12,C3,S7,H3,S3,H4,D10,H13,S12,H9,S10,S8,D9,D5,D13,C12,H8,C5,D4,H2,C2,C11,S4,D6,H1,"
                            "H11,H10,C6,D3,C9,D12,D11,S9,D7,C8,C1,H7,S11,C4,S13,S2,D2,S1,S6,H6,D1,D8,C13,C10,C7,S5,H5",
        deal, error));
    Solver solver(SolverLimits{.maxNodes = 2'000'000});
    for (const GameMode mode : {GameMode::Level, GameMode::Free}) {
        SCOPED_TRACE(mode == GameMode::Free ? "free game" : "level game");
        const Solution whole = solver.Solve(deal, 3, mode);
        ASSERT_EQ(whole.verdict, Verdict::Solvable);
        RulesBoard board(deal, 3, mode);
        for (std::size_t index = 0; index < whole.moves.size() / 2; ++index) {
            ASSERT_TRUE(board.Play(whole.moves[index], error)) << error;
        }
        KlondikeBoard table = board.Table();
        ASSERT_GE(table.waste.size(), 2u);
        std::swap(table.waste.front(), table.waste.back());

        const Solution rest = solver.SolveTable(table, board.Stock(), 3, mode);
        ASSERT_EQ(rest.verdict, Verdict::Solvable) << rest.error;
        RulesBoard replay(table, board.Stock(), 3, mode);
        for (const Move& move : rest.moves) ASSERT_TRUE(replay.Play(move, error)) << move.Describe() << ": " << error;
        EXPECT_TRUE(replay.Won());
    }
}

TEST(Solver, RefusesATableItCannotTake)
{
    Deal deal;
    std::string error;
    ASSERT_TRUE(Deal::Parse(StairsDeal().ToCardGroup(), deal, error));
    const RulesBoard fresh(deal, 1);
    struct Case {
        const char* name;
        void (*change)(KlondikeBoard&);
        const char* reason;
    };
    const Case cases[] = {
        {"a card missing", [](KlondikeBoard& table) { table.columns[0].clear(); }, "51 cards"},
        {"the joker on the waste", [](KlondikeBoard& table) { table.waste.push_back(RulesCard::Joker()); }, "joker"},
        {"top card face down", [](KlondikeBoard& table) { table.columns[1].back().faceUp = false; }, "face down"},
        {"run out of order", [](KlondikeBoard& table) { table.columns[1].front().faceUp = true; }, "alternating"},
    };
    Solver solver(SolverLimits{.maxNodes = 10'000});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        KlondikeBoard table = fresh.Table();
        each.change(table);
        const Solution solution = solver.SolveTable(table, fresh.Stock(), 1);
        EXPECT_EQ(solution.verdict, Verdict::Unknown);
        EXPECT_NE(solution.error.find(each.reason), std::string::npos) << solution.error;
    }
}

TEST(Solver, StairsNeedNoMoveBeyondTheFoundationPlays)
{
    Solver solver(SolverLimits{.searchMode = SearchMode::Shortest, .maxNodes = 200'000});
    const Solution solution = solver.Solve(StairsDeal(), 1);
    // No stock tap and no column move: the counter ends at one move per card.
    EXPECT_EQ(solution.movesWithAutoComplete, 52);
    for (const Move& move : solution.moves) EXPECT_EQ(move.kind, MoveKind::ToFoundation) << move.Describe();

    // A limit below one move per card leaves nothing to find.
    Solver limited(SolverLimits{.maxNodes = 200'000, .maxMoves = 51});
    EXPECT_EQ(limited.Solve(StairsDeal(), 1).verdict, Verdict::TooLong);
}

TEST(Solver, ShuffledDealSolutionsReplayAndKeepTheLimit)
{
    Solver solver(SolverLimits{.maxNodes = 50'000, .maxMoves = 130, .improveNodes = 10'000});
    for (const int drawCount : {1, 3}) {
        DealShuffler shuffler(7);
        int solved = 0;
        for (int index = 0; index < 8; ++index) {
            const Deal deal = Deal::FromDeck(shuffler.NextDeck());
            const Solution solution = solver.Solve(deal, drawCount);
            SCOPED_TRACE(deal.ToCardGroup() + ", draw " + std::to_string(drawCount));
            EXPECT_EQ(solution.error, "");
            if (solution.verdict != Verdict::Solvable) continue;
            ++solved;
            EXPECT_LE(solution.movesWithAutoComplete, 130);
            ExpectReplayWins(deal, drawCount, solution);
        }
        EXPECT_GT(solved, 2) << "most shuffled deals are winnable, draw " << drawCount;
    }
}

TEST(SearchRules, PositionsEqualUpToColumnOrderShareAKey)
{
    const SearchRules rules(StairsDeal(), 1);
    Position position = rules.Start();
    // Empty the face-down part of columns 0 and 2 by hand and give them runs.
    const auto setRun = [](Position& target, int column, std::initializer_list<const char*> cards) {
        target.down[column] = 0;
        target.runLength[column] = 0;
        for (const char* card : cards) target.run[column][target.runLength[column]++] = C(card);
    };
    setRun(position, 0, {"S13", "H12"});
    setRun(position, 2, {"D9"});
    Position swapped = position;
    setRun(swapped, 0, {"D9"});
    setRun(swapped, 2, {"S13", "H12"});
    EXPECT_EQ(rules.Key(position), rules.Key(swapped));

    // Columns with face-down cards are tied to their place: the cards under them differ.
    Position other = position;
    std::swap(other.down[3], other.down[4]);
    std::swap(other.run[3], other.run[4]);
    std::swap(other.runLength[3], other.runLength[4]);
    EXPECT_NE(rules.Key(position), rules.Key(other));

    // The waste's size is part of the position.
    Position drawn = position;
    drawn.drawn = 3;
    EXPECT_NE(rules.Key(position), rules.Key(drawn));
}

// Where the stock stands only matters to the verdict as far as it changes
// which waste cards the taps can bring up.
TEST(SearchRules, VerdictKeyIgnoresStockPlacesTheTapsCanReachEitherWay)
{
    const SearchRules drawOne(StairsDeal(), 1);
    const SearchRules drawThree(StairsDeal(), 3);
    struct Case {
        const char* name;
        const SearchRules& rules;
        int drawn;
        int otherDrawn;
        bool same;
    };
    const Case cases[] = {
        {"draw one, any two places", drawOne, 0, 7, true},
        {"draw three, two groups of three", drawThree, 3, 12, true},
        {"draw three, start and end of the stock", drawThree, 0, 24, true},
        {"draw three, between groups", drawThree, 1, 4, false},
        {"draw three, on and off the groups", drawThree, 3, 4, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Position position = each.rules.Start();
        Position other = position;
        position.drawn = static_cast<std::uint8_t>(each.drawn);
        other.drawn = static_cast<std::uint8_t>(each.otherDrawn);
        EXPECT_EQ(each.rules.VerdictKey(position) == each.rules.VerdictKey(other), each.same);
        EXPECT_NE(each.rules.Key(position), each.rules.Key(other)) << "the taps still differ";
    }
}

TEST(PositionSet, KeepsEveryKeyAsItGrowsAndSaysWhenFull)
{
    constexpr std::size_t kLimit = 4u << 20;
    PositionSet set(kLimit);
    const std::size_t startBytes = set.Bytes();
    EXPECT_LT(startBytes, 100'000u) << "a quick search must not pay for the whole limit";
    const auto keyOf = [](std::uint64_t index) { return index * 0x9E3779B97F4A7C15ULL; };  // index 0 gives key 0
    std::uint64_t added = 0;
    while (set.Add(keyOf(added)) == PositionSet::Added::New) ++added;
    EXPECT_GT(added, 100'000u);
    EXPECT_EQ(set.Size(), added);
    EXPECT_LE(set.PeakBytes(), kLimit) << "growing holds both tables at once";
    for (std::uint64_t index = 0; index < added; ++index) {
        ASSERT_EQ(set.Add(keyOf(index)), PositionSet::Added::Known) << index;
    }
    EXPECT_EQ(set.Add(keyOf(added)), PositionSet::Added::Full) << "full stays full";

    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_EQ(set.Bytes(), startBytes);
    EXPECT_EQ(set.Add(keyOf(7)), PositionSet::Added::New);
}

// A search cut short proves nothing: it ends undecided, never lost. Shuffled
// deal 12 of seed 1 is lost, but only after some hundred thousand positions.
TEST(Solver, SearchCutShortIsUndecided)
{
    DealShuffler shuffler(1);
    Deal lost;
    for (int index = 0; index < 12; ++index) lost = Deal::FromDeck(shuffler.NextDeck());
    ASSERT_EQ(Solver(SolverLimits{}).Solve(lost, 1).verdict, Verdict::Unsolvable);

    const std::atomic<bool> cancelled{true};
    struct Case {
        const char* name;
        SolverLimits limits;
    };
    const Case cases[] = {
        {"depth first, little memory", {.searchMode = SearchMode::Verdict, .memoryBytes = 1u << 18}},
        {"depth first, cancelled", {.searchMode = SearchMode::Verdict, .cancel = &cancelled}},
        {"best first, few nodes", {.searchMode = SearchMode::Shortest, .maxNodes = 20'000}},
        {"best first, cancelled", {.searchMode = SearchMode::Shortest, .cancel = &cancelled}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Solution solution = Solver(each.limits).Solve(lost, 1);
        EXPECT_EQ(solution.verdict, Verdict::Unknown) << VerdictName(solution.verdict);
        if (each.limits.searchMode == SearchMode::Verdict) {
            EXPECT_LE(solution.peakBytes, each.limits.memoryBytes);
        }
    }
}

TEST(SeenTable, StartsSmallAndKeepsEveryKeyAsItGrows)
{
    SeenTable table(1'000'000);
    const std::size_t startCapacity = table.Capacity();
    EXPECT_LT(startCapacity, 100'000u) << "a quick search must not pay for the whole budget";
    constexpr std::uint64_t kKeys = 50'000;
    const auto keyOf = [](std::uint64_t index) { return index * 0x9E3779B97F4A7C15ULL; };  // index 0 gives key 0
    for (std::uint64_t index = 0; index < kKeys; ++index) {
        ASSERT_TRUE(table.Improve(keyOf(index), static_cast<std::uint16_t>(index % 1000)));
    }
    EXPECT_GT(table.Capacity(), startCapacity);
    EXPECT_GE(table.Capacity(), 2 * kKeys);
    for (std::uint64_t index = 0; index < kKeys; ++index) {
        ASSERT_EQ(table.Cost(keyOf(index)), static_cast<int>(index % 1000)) << index;
    }
    EXPECT_FALSE(table.Improve(keyOf(7), 7)) << "not cheaper than what is known";
    EXPECT_TRUE(table.Improve(keyOf(7), 3));
    EXPECT_EQ(table.Cost(keyOf(7)), 3);

    table.Clear();
    EXPECT_EQ(table.Cost(keyOf(7)), -1);
    EXPECT_EQ(table.Cost(keyOf(kKeys - 1)), -1);

    // The budget bounds the growth.
    SeenTable small(3000);
    for (std::uint64_t index = 1; index <= 3000; ++index) small.Improve(keyOf(index), 1);
    EXPECT_LE(small.Capacity(), 8192u);
}

TEST(Position, PacksEveryRunShape)
{
    const std::vector<std::vector<const char*>> runs = {
        {},
        {"H13"},
        {"S13", "H12", "C11", "D10", "S9", "D8", "C7", "H6", "S5", "H4", "C3", "D2", "S1"},
        {"D13", "C12", "H11", "S10"},
    };
    for (const auto& names : runs) {
        std::array<Card, kMaxRun> cards{};
        for (std::size_t index = 0; index < names.size(); ++index) cards[index] = C(names[index]);
        std::array<Card, kMaxRun> unpacked{};
        const int length = UnpackRun(PackRun(cards.data(), static_cast<int>(names.size())), unpacked.data());
        ASSERT_EQ(length, static_cast<int>(names.size()));
        for (int index = 0; index < length; ++index) EXPECT_EQ(CardName(unpacked[index]), names[index]);
    }
}

TEST(Deal, ParseRefusesWhatIsNoFullDeck)
{
    const std::string full = StairsDeal().ToCardGroup();
    const auto joined = [](std::initializer_list<std::string> parts) {
        std::string text;
        for (const auto& part : parts) text.append(part);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"full deck", full, true},
        {"blanks around names", joined({" ", full.substr(0, 2), " ,", full.substr(3)}), true},
        {"card missing", full.substr(0, full.rfind(',')), false},
        {"card twice", joined({full.substr(0, full.rfind(',')), ",D9"}), false},
        {"not a card", joined({"X1", full.substr(2)}), false},
        {"rank out of range", joined({"D14", full.substr(2)}), false},
    };
    for (const auto& each : cases) {
        Deal deal;
        std::string error;
        EXPECT_EQ(Deal::Parse(each.text, deal, error), each.valid) << each.name << ": " << error;
    }
    Deal deal;
    std::string error;
    ASSERT_TRUE(Deal::Parse(full, deal, error));
    EXPECT_EQ(CardName(deal.columns[6].back()), "C1") << "name 27 is column 6's face-up card";
    EXPECT_EQ(CardName(deal.stock.back()), "S13") << "name 51 is drawn first";
}

TEST(DealShuffler, SameSeedSameDecks)
{
    // Pinned so that the generated table only changes when the generator does.
    DealShuffler shuffler(20240611);
    const std::string first = Deal::FromDeck(shuffler.NextDeck()).ToCardGroup();
    EXPECT_EQ(first.substr(0, 23), "S2,H13,H9,S1,S4,H2,S12,");
    DealShuffler again(20240611);
    EXPECT_EQ(Deal::FromDeck(again.NextDeck()).ToCardGroup(), first);
}

TEST(CardLibraryFile, WritesOneRowPerLineAndReadsItBack)
{
    const std::vector<CardLibraryRow> rows = {{1, 1, "Simple", "S2,H13"}, {2, 1, "Simple", "C1,D1"}};
    const std::string text = CardLibraryFile::Format(rows);
    EXPECT_EQ(text,
        "[\n"
        "{\"TemplateId\": 1, \"Weight\": 1, \"Difficulty\": \"Simple\", \"CardGroup\": \"S2,H13\"},\n"
        "{\"TemplateId\": 2, \"Weight\": 1, \"Difficulty\": \"Simple\", \"CardGroup\": \"C1,D1\"}\n"
        "]\n");
    const std::string path = ::testing::TempDir() + "solver_library.json";
    {
        std::ofstream(path) << text;
    }
    std::vector<CardLibraryRow> read;
    std::string error;
    ASSERT_TRUE(CardLibraryFile::Read(path, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].templateId, 2);
    EXPECT_EQ(read[1].cardGroup, "C1,D1");
}

// A table with every tableau card face up is won: auto-complete plays the rest home,
// whatever the stock and the foundations still hold.
TEST(Solver, ATableWithEveryCardFaceUpIsWon)
{
    struct Case {
        const char* name;
        bool heartsOut;  // hearts one to six in the stock, seven to king face up in the columns
        bool joker;      // the joker on the king of spades
    };
    const Case cases[] = {
        {"one king left on the table", false, false},
        {"cards left in the stock too", true, false},
        {"the joker on the table", false, true},
    };
    constexpr int kHearts = 2;
    constexpr int kSpades = 3;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        KlondikeBoard table;
        std::vector<Card> stock;
        for (int suit = 0; suit < 4; ++suit) {
            if (suit == kHearts && each.heartsOut) continue;
            const int home = suit == kSpades ? 12 : 13;
            for (int rank = 1; rank <= home; ++rank) table.foundations[suit].push_back(RulesCard::Of(suit, rank));
        }
        table.columns[6].push_back(RulesCard::Of(kSpades, 13));
        if (each.heartsOut) {
            for (int rank = 6; rank >= 1; --rank) stock.push_back(CardOf(RulesCard::Of(kHearts, rank)));
            for (int rank = 7; rank <= 11; ++rank) table.columns[rank - 7].push_back(RulesCard::Of(kHearts, rank));
            table.columns[5].push_back(RulesCard::Of(kHearts, 13));
            table.columns[6].push_back(RulesCard::Of(kHearts, 12));
        }
        if (each.joker) table.columns[6].push_back(RulesCard::Joker());
        table.stockCount = static_cast<int>(stock.size());
        for (const int draw : {1, 3}) {
            const Solution solution = Solver(SolverLimits{.maxNodes = 10'000}).SolveTable(table, stock, draw);
            EXPECT_EQ(solution.verdict, Verdict::Solvable) << "draw " << draw << ": " << solution.error;
            if (!each.joker) {
                EXPECT_FALSE(LossProof::Lost(table, stock, draw)) << "draw " << draw;
            }
        }
    }
}

}  // namespace
}  // namespace solver
