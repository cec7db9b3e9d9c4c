#pragma once
// Which card goes where in a new deal, before any card object exists.
//
// From a template: names 0..27 fill the columns (column 0 takes one name, column 1 the
// next two, ... column 6 the last seven; bottom card first, the last one will be turned
// face up) and names 28..51 are the stock, bottom first (name 51 is drawn first).
// Without templates: a canonical deck is shuffled and dealt row by row from the stock's
// top, column j receiving j + 1 cards.
#include <array>
#include <string>
#include <vector>

struct DealPlan {
    static constexpr int kColumns = 7;
    std::array<std::vector<std::string>, kColumns> columns;
    std::vector<std::string> stock;  // bottom first; the last is drawn first
    int templateIndex = -1;          // the template dealt, or -1 for a shuffle
};

// Picks a template at random and removes it from `templates`, or shuffles a fresh deck
// when none is left. A template that is not a full deck is dropped with an error and
// another one is picked.
DealPlan ComposeDeal(std::vector<std::string>& templates);

DealPlan PlanFromTemplate(const std::vector<std::string>& names);
DealPlan PlanFromShuffle();
