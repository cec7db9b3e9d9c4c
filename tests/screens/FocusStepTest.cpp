// How the arrow keys walk the table: a small board of tap points, the stock, the waste
// and a foundation in the top row, two columns of face-up cards below with two empty
// columns between them.
#include <gtest/gtest.h>

#include "screens/game/BoardFocusTargets.h"

namespace {

//   0 stock (100,100)    1 waste (250,100)                 2 foundation (600,100)
//   3 column 0 (100,400)                  5 column 3 (400,380)
//   4 column 0 (100,470)                  6 column 3 (400,450)
//                                         7 column 3 (400,520)
std::vector<FocusTarget> Board() {
    const std::vector<eng::Vec2> points{{100, 100}, {250, 100}, {600, 100}, {100, 400},
                                        {100, 470}, {400, 380}, {400, 450}, {400, 520}};
    const std::vector<int> lanes{FocusTarget::kTopRow, FocusTarget::kTopRow, FocusTarget::kTopRow, 0, 0, 3, 3, 3};
    std::vector<FocusTarget> targets;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const eng::Vec2 p = points[i];
        targets.push_back({{}, {p.x - 50, p.y - 20, 100, 40}, p, lanes[i]});
    }
    return targets;
}

struct StepCase {
    int from;
    eng::Vec2 direction;
    int to;
};

class FocusStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(FocusStep, GoesToTheNearestTargetThatWay) {
    const StepCase& c = GetParam();
    EXPECT_EQ(BoardFocusTargets::Step(Board(), c.from, c.direction), c.to)
        << "from " << c.from << " by (" << c.direction.x << "," << c.direction.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, FocusStep,
                         ::testing::Values(StepCase{0, {1, 0}, 1},    // along the top row
                                           StepCase{1, {1, 0}, 2},
                                           StepCase{2, {1, 0}, -1},   // nothing further right
                                           StepCase{3, {0, 1}, 4},    // down the column
                                           StepCase{4, {0, 1}, -1},
                                           StepCase{4, {0, -1}, 3},
                                           StepCase{3, {0, -1}, 0},   // out of the column, up to the stock
                                           StepCase{0, {0, -1}, -1},
                                           StepCase{2, {-1, 0}, 1},
                                           StepCase{0, {0, 1}, 3},    // down to the highest card below
                                           StepCase{2, {0, 1}, 5},    // of the nearest column
                                           StepCase{4, {1, 0}, 6},    // over the empty columns, same height
                                           StepCase{7, {-1, 0}, 4},
                                           StepCase{5, {0, -1}, 1},   // the nearer of the top row
                                           StepCase{9, {1, 0}, -1})); // no such target

TEST(FocusFind, KeepsItsObjectElseTakesTheNearest) {
    const std::vector<FocusTarget> targets = Board();
    EXPECT_EQ(BoardFocusTargets::Find(targets, nullptr, {390, 460}), 6);
    EXPECT_EQ(BoardFocusTargets::Find({}, nullptr, {0, 0}), -1);
}

}  // namespace
