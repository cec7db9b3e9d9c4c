/*
 * Decides the layout of a deal as lists of names, without touching the scene. ComposeDeal draws
 * templates until one proves to be a full deck and lets PlanFromTemplate split it; with none left,
 * PlanFromShuffle deals a fresh deck. The caller's template list shrinks with each draw, so a
 * template is not dealt twice from the same list.
 */
#include "game/deal/DealPlan.h"

#include "game/cards/CardIdentity.h"
#include "game/deal/DeckRandom.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "platform/core/Log.h"

namespace {

constexpr int kTableauCards = 28;

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ",";
        text += name;
    }
    return text;
}

}  // namespace

DealPlan PlanFromTemplate(const std::vector<std::string>& names) {
    DealPlan plan;
    std::size_t next = 0;
    for (int column = 0; column < DealPlan::kColumns; ++column) {
        // A short list fills the columns as far as it goes and leaves the stock empty.
        for (int k = 0; k <= column && next < names.size(); ++k) plan.columns[column].push_back(names[next++]);
    }
    plan.stock.assign(names.begin() + static_cast<long>(std::min<std::size_t>(next, names.size())), names.end());
    return plan;
}

DealPlan PlanFromShuffle() {
    DealPlan plan;
    plan.stock = CardIdentity::CanonicalDeck();
    DeckRandom::Shuffle(plan.stock);
    eng::Log::Info("shuffled deck: " + Join(plan.stock));
    for (int row = 0; row < DealPlan::kColumns; ++row) {
        // Row 0 deals seven cards, row 1 six, down to one: 28 in all, leaving 24 in the stock.
        for (int column = row; column < DealPlan::kColumns; ++column) {
            plan.columns[column].push_back(plan.stock.back());
            plan.stock.pop_back();
        }
    }
    return plan;
}

DealPlan ComposeDeal(std::vector<std::string>& templates) {
    while (!templates.empty()) {
        // Range excludes its upper end, so the index is valid. It counts in the list as it stands
        // now, after earlier removals.
        const int index = DeckRandom::Range(0, static_cast<int>(templates.size()));
        const std::vector<std::string> names = SplitCardGroup(templates[index]);
        templates.erase(templates.begin() + index);
        const std::string problem = CardIdentity::CheckFullDeck(names);
        if (!problem.empty()) {
            eng::Log::Error("deal template skipped: it " + problem);
            continue;
        }
        DealPlan plan = PlanFromTemplate(names);
        plan.templateIndex = index;
        static_assert(kTableauCards == 1 + 2 + 3 + 4 + 5 + 6 + 7);
        return plan;
    }
    return PlanFromShuffle();
}
