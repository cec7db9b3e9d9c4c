#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/rules/KlondikeRules.h"

namespace {

// A full table in mid-game: every column holds face-down cards under a face-up run,
// three foundations have begun, the waste shows cards and the stock is not empty.
KlondikeBoard MidGameBoard() {
    const std::vector<std::vector<std::string>> columns = {
        {"S13", "H12", "C11", "D10", "S9"},
        {"#D5", "#C9", "H13", "S12"},
        {"#C13", "#H9", "#S6", "D8", "C7", "H6"},
        {"#D12", "#S11", "#H3", "#C4", "C10", "H9"},
        {"#H11", "#D9", "#C6", "#S8", "#H7", "D13", "C12", "H11"},
        {"#S5", "#D6", "#H10", "#C5", "#S7", "#D7", "S10"},
        {"#C8", "#D11", "#H8", "#S4", "#D4", "#H5", "#S3", "C3"},
    };
    KlondikeBoard board;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (const std::string& name : columns[c]) board.columns[c].push_back(RulesCard::FromName(name));
    }
    board.foundations[0] = {RulesCard::FromName("C1"), RulesCard::FromName("C2")};
    board.foundations[1] = {RulesCard::FromName("D1"), RulesCard::FromName("D2"), RulesCard::FromName("D3")};
    board.foundations[2] = {RulesCard::FromName("H1"), RulesCard::FromName("H2")};
    board.reserved = {true, true, true, false};
    board.waste = {RulesCard::FromName("S1"), RulesCard::FromName("S2")};
    board.stockCount = 8;
    return board;
}

// "Where does this card go": the tap's destination for every card that can be picked
// up on a full table, one query per card.
void BM_TapDestinationOfEveryMovableCard(benchmark::State& state) {
    const KlondikeBoard board = MidGameBoard();
    std::vector<CardRef> movable;
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        for (int depth = 0; depth < static_cast<int>(board.columns[c].size()); ++depth) {
            if (KlondikeRules::CanPickUp(board, {PileRef::Column(c), depth})) movable.push_back({PileRef::Column(c), depth});
        }
    }
    movable.push_back(board.TopRef(PileRef::Waste()));
    for (auto _ : state) {
        for (const CardRef& ref : movable) benchmark::DoNotOptimize(KlondikeRules::TapDestination(board, ref));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(movable.size()));
    state.counters["cards"] = static_cast<double>(movable.size());
}
BENCHMARK(BM_TapDestinationOfEveryMovableCard);

// The hint's search over the same table.
void BM_HintOnAFullTable(benchmark::State& state) {
    const KlondikeBoard board = MidGameBoard();
    for (auto _ : state) benchmark::DoNotOptimize(KlondikeRules::Hint(board));
}
BENCHMARK(BM_HintOnAFullTable);

}  // namespace
