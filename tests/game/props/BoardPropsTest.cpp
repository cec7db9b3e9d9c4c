// The hint, the joker and the wand on prepared boards, and what every prop does with an
// empty stock.
#include "game/cards/CardIdentity.h"
#include "tests/game/props/PropFixture.h"

namespace gametest {
namespace {

// Plays the four props on small prepared boards through their buttons and compares the board, the
// prop stocks and the undo history afterwards. Columns are laid first, Play starts the game, Press
// uses a prop, and the clock runs on before its result is read. Parameter tables cover the hint,
// the wand and the empty stocks; single tests cover the joker and what a prop does to earlier undo
// steps. A new game's stock of 5, 5, 2 and 2 is the base for the later counts, such as 4 after one
// hint.
void Lay(PropFixture& f, const std::vector<const char*>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) f.Column(static_cast<int>(i), columns[i]);
}

struct HintCase {
    const char* name;
    std::vector<const char*> columns;
    const char* foundation0;
    const char* waste;
    const char* card;    // "" for no hint
    const char* target;  // "f0", "c3", ...
};

class HintPropTest : public PropFixture, public ::testing::WithParamInterface<HintCase> {
public:
    // An object being destroyed can still be found by name, so such a copy is passed over and
    // counts as gone.
    static eng::GameObject* Ghost() {
        for (eng::GameObject* object : eng::Scene::Current().FindAll(HintProp::kGhostName)) {
            if (!object->isDestroying()) return object;
        }
        return nullptr;
    }
};

TEST_P(HintPropTest, PointsAtTheFirstMovableCard) {
    const HintCase& c = GetParam();
    Lay(*this, c.columns);
    Foundation(0, c.foundation0);
    Waste(c.waste);
    Play();
    EventTally events({PQEventDefine::PQHighlightHint});
    const std::string before = ColumnText(0) + "|" + ColumnText(1) + "|" + ColumnText(2) + "|" + ColumnText(3);
    Press(hint);
    Frames(1);
    // One hint is spent in each row, also when there is nothing to point at and the highlight
    // event is sent instead.
    EXPECT_EQ(Data().HintPropNum(), 4);
    eng::GameObject* ghost = Ghost();
    if (std::string(c.card).empty()) {
        EXPECT_EQ(events.counts[PQEventDefine::PQHighlightHint], 1);
        EXPECT_EQ(ghost, nullptr);
    } else {
        EXPECT_EQ(events.counts[PQEventDefine::PQHighlightHint], 0);
        ASSERT_NE(ghost, nullptr);
        const std::string target = c.target;
        const int index = target[1] - '0';
        // A foundation target is the slot itself; a column target is the place the card would take
        // on the present top card, for instance on C6 in column 3 for H5.
        const eng::Vec2 expected = target[0] == 'f' ? board->FoundationSlot(index)->position()
                                                    : board->RestingPointOn(index, board->ColumnTop(index));
        EXPECT_EQ(hint->m_TargetPostion, expected);
        EXPECT_NE(Card(c.card)->m_CardIcon->color(), eng::Color::White()) << "the card blinks";
        Wait(HintProp::kGlideSeconds + 0.1f);
        EXPECT_EQ(Ghost(), nullptr) << "the copy is gone on arrival";
        Wait(2.0f);
        const eng::Color after = Card(c.card)->m_CardIcon->color();
        EXPECT_EQ(std::vector<float>({after.r, after.g, after.b}), std::vector<float>({1, 1, 1})) << "the blink ends where it began";
    }
    // The hint moves nothing.
    EXPECT_EQ(ColumnText(0) + "|" + ColumnText(1) + "|" + ColumnText(2) + "|" + ColumnText(3), before);
}

// H5 shows that a covered card can be pointed at when its run goes along. H11 on the waste would
// fit on S12 or C12, yet no hint comes, so the waste is left out of the search.
const HintCase kHints[] = {
    {"AceAtTheBottomOfColumnThreeGoesHome", {"#D9 S12", "#H8 C12", "#S2 D12", "C1", "#C8 H12"}, "", "", "C1", "f0"},
    {"CoveredFiveGoesOntoASixWithItsRun", {"#D9 S12", "#H8 H5 S4", "#S2 D12", "C6"}, "", "", "H5", "c3"},
    {"OnlyTheWasteCouldMove", {"#D9 S12", "#H8 C12"}, "", "H11", "", ""},
    {"NextOfItsSuitOnAFoundation", {"#D9 S12", "C2"}, "C1", "", "C2", "f0"},
};

INSTANTIATE_TEST_SUITE_P(Hint, HintPropTest, ::testing::ValuesIn(kHints),
                         [](const auto& info) { return std::string(info.param.name); });

struct EmptyStockCase {
    const char* name;
    int prop;  // 0 undo, 1 hint, 2 joker, 3 magic
    int request;
};

class EmptyStockTest : public PropFixture, public ::testing::WithParamInterface<EmptyStockCase> {};

TEST_P(EmptyStockTest, TapAsksTheRewardDialogAndSpendsNothing) {
    const EmptyStockCase& c = GetParam();
    // Once H4 lies on C5 each prop would have work: undo that move, point at C1, lay the joker, or
    // dig S3 out onto H4. What holds it back is the empty stock alone.
    Lay(*this, {"#D9 H4", "C5", "#S3 C1"});
    Play();
    TapCard("H4");
    Settle();
    // The order has to match the prop numbers in EmptyStockCase.
    PropBase* props[] = {undo, hint, joker, magic};
    PropBase* prop = props[c.prop];
    prop->SetStockCount(0);
    EXPECT_EQ(CountText(prop), "");
    EXPECT_EQ(BadgeScale(prop), 1.0f);
    const std::string columns = ColumnText(0) + "|" + ColumnText(1) + "|" + ColumnText(2);
    EventTally events({PQUIEventDefine::PQ_UI_AdvertisPanel, c.request});
    Press(prop);
    Settle();
    EXPECT_EQ(events.order, std::to_string(PQUIEventDefine::PQ_UI_AdvertisPanel) + " " + std::to_string(c.request) + " ");
    EXPECT_TRUE(events.flags[PQUIEventDefine::PQ_UI_AdvertisPanel]);
    EXPECT_EQ(Info().definePropEndPos, prop->m_PropBtn->gameObject()->position());
    EXPECT_EQ(prop->StockCount(), 0);
    EXPECT_EQ(ColumnText(0) + "|" + ColumnText(1) + "|" + ColumnText(2), columns);
    EXPECT_EQ(undo->historySize(), 1);
    // Refilling brings the number back and shrinks the badge, which stands at full size while the
    // stock is 0.
    prop->SetStockCount(3);
    EXPECT_EQ(CountText(prop), "3");
    EXPECT_EQ(BadgeScale(prop), 0.0f);
}

const EmptyStockCase kEmptyStocks[] = {
    {"Undo", 0, PQEventDefine::PQAddUndoProp},
    {"Hint", 1, PQEventDefine::PQAddHintProp},
    {"Joker", 2, PQEventDefine::PQAddJokerProp},
    {"Magic", 3, PQEventDefine::PQAddMagicProp},
};

INSTANTIATE_TEST_SUITE_P(Props, EmptyStockTest, ::testing::ValuesIn(kEmptyStocks),
                         [](const auto& info) { return std::string(info.param.name); });

using BoardPropsTest = PropFixture;

TEST_F(BoardPropsTest, FreshStockShowsOnTheButtons) {
    EXPECT_EQ(CountText(undo), "5");
    EXPECT_EQ(CountText(hint), "5");
    EXPECT_EQ(CountText(joker), "2");
    EXPECT_EQ(CountText(magic), "2");
    for (PropBase* prop : std::initializer_list<PropBase*>{undo, hint, joker, magic}) EXPECT_EQ(BadgeScale(prop), 0.0f);
}

TEST_F(BoardPropsTest, JokerLiesOnColumnZeroOncePerGame) {
    struct Case {
        const char* column0;
        const char* expect;
    };
    for (const Case& c : {Case{"", "Joker"}, Case{"#S5 H9", "#S5 H9 Joker"}}) {
        SCOPED_TRACE(c.column0);
        // The joker comes once per game, so the second layout needs a new one. googletest sets the
        // fixture up once per test, hence the calls by hand.
        TearDown();
        SetUp();
        Column(0, c.column0);
        Column(1, "#D9 H4");
        Column(2, "C5");
        Play();
        TapCard("H4");
        Settle();
        ASSERT_EQ(undo->historySize(), 1);
        Press(joker);
        Settle();
        EXPECT_EQ(ColumnText(0), c.expect);
        CardBase* card = Card("Joker");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->IsJoker);
        EXPECT_TRUE(card->touchable());
        EXPECT_EQ(card->row, 0);
        // With H9 in the column the list is S5, H9, Joker, and index 1 is H9. In an empty column
        // the joker is alone and has nothing below it.
        CardBase* below = board->ColumnCards(0).size() > 1 ? board->ColumnCards(0)[1] : nullptr;
        EXPECT_EQ(card->gameObject()->position(), board->RestingPointOn(0, below));
        EXPECT_EQ(card->beforeCard.Get(), below);
        if (below) {
            EXPECT_EQ(below->nextCard.Get(), card);
        }
        EXPECT_TRUE(PQGameConst::IsJoker);
        EXPECT_EQ(Data().JokerPropNum(), 1);
        EXPECT_EQ(undo->historySize(), 0);
        EXPECT_FLOAT_EQ(UndoAlpha(), UndoProp::kDimmedAlpha);
        // One joker is still in stock, so the refusal comes from the rule and not from an empty
        // stock, and none is spent.
        Press(joker);
        Settle();
        EXPECT_EQ(Data().JokerPropNum(), 1) << "a second joker in one game is refused";
        EXPECT_EQ(ColumnText(0), c.expect);
        // The wild card takes the next move like any card.
        TapCard("C5");
        Settle();
        EXPECT_EQ(ColumnText(0), std::string(c.expect) + " C5 H4");
    }
}

struct WandCase {
    const char* name;
    std::vector<const char*> columns;
    const char* foundation0;
    std::vector<const char*> expectColumns;
    const char* expectFoundation0;
    // Checked for as many foundations as are listed; an empty list checks none.
    std::vector<bool> reserved;
};

class WandPropTest : public PropFixture, public ::testing::WithParamInterface<WandCase> {};

TEST_P(WandPropTest, DigsUpToTwoPlayableFaceDownCards) {
    const WandCase& c = GetParam();
    Lay(*this, c.columns);
    Foundation(0, c.foundation0);
    Play();
    EXPECT_TRUE(magic->m_MaskIconObj && !magic->m_MaskIconObj->activeSelf());
    Press(magic);
    EXPECT_TRUE(magic->isProcessing || c.expectColumns == c.columns);
    // While the wand works the board takes no other prop and no drag.
    Frames(5);
    // A row in which the wand finds nothing has no work to interrupt, so the block is checked only
    // while it runs.
    if (magic->isProcessing) {
        EXPECT_TRUE(player->IsInputBlocked());
        Press(hint);
        EXPECT_EQ(Data().HintPropNum(), 5);
    }
    Settle(8.0f);
    EXPECT_FALSE(magic->isProcessing);
    EXPECT_FALSE(magic->m_MaskIconObj->activeSelf());
    for (std::size_t i = 0; i < c.expectColumns.size(); ++i) {
        EXPECT_EQ(ColumnText(static_cast<int>(i)), c.expectColumns[i]) << "column " << i;
        const auto cards = board->ColumnCards(static_cast<int>(i));
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // The bottom card has none below it and must lie where a first card rests; each
            // further card is measured from the one under it.
            EXPECT_EQ(cards[k]->gameObject()->position(), board->RestingPointOn(static_cast<int>(i), k ? cards[k - 1] : nullptr));
            EXPECT_EQ(cards[k]->gameObject()->localScale(), (eng::Vec2{1, 1}));
            if (k && cards[k]->faceUp && cards[k - 1]->faceUp) {
                EXPECT_EQ(cards[k]->beforeCard.Get(), cards[k - 1]);
            }
        }
    }
    EXPECT_EQ(FoundationText(0), c.expectFoundation0);
    for (std::size_t f = 0; f < c.reserved.size(); ++f) EXPECT_EQ(board->topHasFlag[f], c.reserved[f]) << "foundation " << f;
    EXPECT_EQ(Data().MagicPropNum(), 1) << "the wand is spent even when it finds nothing";
    EXPECT_TRUE(board->MovingCards().empty());
    EXPECT_FALSE(Info().isCardMove);
}

// H6 goes onto S7 and so covers it, which leaves D6 no place. In the third row S2 goes home on S1
// and D8 goes onto C9, the first column that takes it; H8 would fit on S9 but is the third card.
// In the last row no black seven and no red four lies open, and the wand is still spent.
const WandCase kWands[] = {
    {"TwoSixesForOneSevenTakeOnlyTheFirst", {"#H6 S2", "#D6 C3", "S7"}, "", {"S2", "#D6 C3", "S7 H6"}, "", {}},
    {"FaceDownAceReservesTheFirstFreeFoundation", {"#D1 S9", "#H1 S8"}, "C1", {"S9", "#H1 S8"}, "C1", {true, true, false, false}},
    {"OnlyTheFirstTwoOfThree", {"#S2 D9", "#D8 H9", "#H8 C9", "S9"}, "S1", {"D9", "H9", "#H8 C9 D8", "S9"}, "S1 S2", {}},
    {"NothingPlayableLeavesTheBoard", {"#H6 S2", "#C3 S4"}, "", {"#H6 S2", "#C3 S4"}, "", {false}},
};

INSTANTIATE_TEST_SUITE_P(Wand, WandPropTest, ::testing::ValuesIn(kWands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardPropsTest, AWandUseEndsTheUndoHistory) {
    Column(0, "#D9 H4");
    Column(1, "C5");
    Column(2, "#H6 S2");
    Column(3, "S7");
    Play();
    TapCard("H4");
    Settle();
    ASSERT_EQ(undo->historySize(), 1);
    Press(magic);
    Settle(8.0f);
    EXPECT_EQ(ColumnText(3), "S7 H6");
    EXPECT_EQ(undo->historySize(), 0);
    EXPECT_FLOAT_EQ(UndoAlpha(), UndoProp::kDimmedAlpha);
    // Pressing undo with an empty history costs nothing: H4 stays on C5 and the stock stays at 5.
    Press(undo);
    Settle();
    EXPECT_EQ(ColumnText(1), "C5 H4") << "nothing before the wand can be undone";
    EXPECT_EQ(Data().UndoPropNum(), 5);
}

TEST_F(BoardPropsTest, PropsRefuseWhileTheBoardIsBeingFinished) {
    Column(0, "#D9 H4");
    Column(1, "C5");
    Play();
    TapCard("H4");
    Settle();
    // The earlier move leaves undo a step to take back, and a hint or wand is spent even without a
    // result, so an accepted press would show in the stocks.
    Info().gameiswin = true;
    for (PropBase* prop : std::initializer_list<PropBase*>{undo, hint, joker, magic}) Press(prop);
    Settle(6.0f);
    EXPECT_EQ(Data().UndoPropNum(), 5);
    EXPECT_EQ(Data().HintPropNum(), 5);
    EXPECT_EQ(Data().JokerPropNum(), 2);
    EXPECT_EQ(Data().MagicPropNum(), 2);
    EXPECT_EQ(Card("Joker"), nullptr);
}

}  // namespace
}  // namespace gametest
