// Drag and drop through the engine's pointer dispatch: nearest target, the king's
// reach, the joker, returns and the counting of drops.
#include <functional>

#include "game/manager/BoardReport.h"
#include "tests/game/BoardFixture.h"

namespace gametest {
namespace {

// Drags cards over small hand-made boards and checks where they land, how they are linked and what
// the drop costs or earns. Most tests send a whole gesture through DragCardTo, while a few call
// OnBeginDrag, OnDrag and OnEndDrag themselves to look at the board between the steps. A drop is
// decided by the nearest target: if that one refuses the card, it returns to its origin and no
// other target is tried. Checks wait for Settle, since a released card still has to travel. In the
// board texts, # marks a face-down card.
class CardCoreDragDropTest : public BoardFixture {
public:
    // Needs a column that holds a card, because the top is used without a check. SlotOf serves for
    // empty columns.
    eng::Vec2 TopOf(int column) const { return board->ColumnTop(column)->gameObject()->position(); }
    eng::Vec2 SlotOf(int column) const { return board->ColumnSlot(column)->position(); }
};

TEST_F(CardCoreDragDropTest, CardFollowsThePointerAndLandsExactlyAtAnyScreenScale) {
    for (int width : {1080, 540}) {
        SCOPED_TRACE(width);
        board->ClearAllCards();
        // Integer arithmetic gives 1080 by 2340 and 540 by 1170, the same shape at scales 1 and
        // 0.5.
        eng::Screen::SetSize(width, width * 13 / 6);
        Frames(1);
        const float scale = static_cast<float>(width) / 1080.0f;
        Column(0, "#C2 D7");
        Column(3, "S8");
        Play();
        CardBase* card = Card("D7");
        const eng::Vec2 start = card->gameObject()->position();
        const eng::Vec2 grip = GripOf(card);
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, ScreenOf(grip)});
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            // Eight moves of 12.5 and -20 add up to 100 and -160. The pointer starts at the grip
            // point, so the card must shift by the same amount at either screen size.
            eng::InputQueue::PushPointer({eng::PointerPhase::Move, ScreenOf(grip + eng::Vec2{12.5f * i, -20.0f * i})});
            Frames(1);
        }
        EXPECT_EQ(player->selectedCard.Get(), card);
        const eng::Vec2 moved = card->gameObject()->position() - start;
        EXPECT_NEAR(moved.x, 100, 0.01);  // under the finger, in screen pixels
        EXPECT_NEAR(moved.y, -160, 0.01);
        const eng::Vec2 target = Card("S8")->gameObject()->position();
        eng::InputQueue::PushPointer({eng::PointerPhase::Move, ScreenOf(target + Grip() + eng::Vec2{5, 0})});
        Frames(1);
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, ScreenOf(target + Grip() + eng::Vec2{5, 0})});
        Settle();
        EXPECT_EQ(ColumnText(3), "S8 D7");
        // Spacing between cards follows the canvas scale: 70 at width 1080, 35 at width 540. The
        // release was 5 to the side, so the exact match shows that the card snaps into place.
        EXPECT_EQ(card->gameObject()->position(), (target - eng::Vec2{0, 70 * scale}));
        // The card changes parents during a drag, and its local scale must come out as 1
        // afterwards.
        EXPECT_EQ(card->gameObject()->localScale(), (eng::Vec2{1, 1}));
    }
}

TEST_F(CardCoreDragDropTest, DropGoesOnTheNearestTopWhenItFitsHoweverFar) {
    Column(0, "#C2 D7");
    Column(3, "S8");
    Play();
    // The release point is 300 to the side of S8 and 600 below it. S8 still wins as the nearest
    // top, since a card dropped on a top has no distance limit.
    DragCardTo("D7", TopOf(3) + eng::Vec2{300, -600});
    Settle();
    EXPECT_EQ(ColumnText(3), "S8 D7");
    EXPECT_EQ(ColumnText(0), "C2");
    EXPECT_EQ(Card("D7")->gameObject()->position(), (Card("S8")->gameObject()->position() - eng::Vec2{0, 70}));
    EXPECT_EQ(Card("D7")->beforeCard.Get(), Card("S8"));
    EXPECT_EQ(Info().GameScore(), 10);
    EXPECT_EQ(Info().MoveStep(), 1);
}

TEST_F(CardCoreDragDropTest, NearestTopThatDoesNotFitSendsTheCardBack) {
    Column(0, "#C2 D7");
    Column(2, "H8");
    Column(5, "S8");
    Play();
    // H8 is the nearest top but is red like D7. S8 would take the card, yet it is further away and
    // must not be used as a second choice.
    DragCardTo("D7", TopOf(2) + eng::Vec2{10, 0});
    Settle();
    EXPECT_EQ(ColumnText(0), "#C2 D7");
    EXPECT_EQ(ColumnText(5), "S8");
    // A card lies 32 below a face-down card and 70 below a face-up one. Its beforeCard stays empty
    // here because C2 is face down.
    EXPECT_EQ(Card("D7")->gameObject()->position(), (SlotOf(0) - eng::Vec2{0, 32}));
    EXPECT_FALSE(Card("D7")->beforeCard);
    EXPECT_EQ(Info().MoveStep(), 0);
}

TEST_F(CardCoreDragDropTest, PuttingACardBackWhereItWasCountsNothing) {
    Column(0, "#C2 S9 H8");
    Column(1, "DK");
    Play();
    const eng::Vec2 start = Card("H8")->gameObject()->position();
    // Released close to its own place, H8 finds the S9 it came from, and DK likewise stays in its
    // own column. Neither may count as a move, or a player could collect points by wiggling a
    // card.
    DragCardTo("H8", start + eng::Vec2{30, -40});
    DragCardTo("DK", SlotOf(1) + eng::Vec2{0, -60});
    Settle();
    EXPECT_EQ(ColumnText(0), "#C2 S9 H8");
    EXPECT_EQ(ColumnText(1), "DK");
    EXPECT_EQ(Card("H8")->gameObject()->position(), start);
    EXPECT_EQ(Info().MoveStep(), 0);
    EXPECT_EQ(Info().GameScore(), 0);
}

TEST_F(CardCoreDragDropTest, KingReachesAnEmptyColumnWithinTwoHundred) {
    struct Case {
        float distance;
        bool placed;
    };
    for (const Case& c : {Case{150, true}, Case{250, false}}) {
        SCOPED_TRACE(c.distance);
        board->ClearAllCards();
        Frames(1);
        // Face-down cards in columns 0 to 5 leave column 6 as the only empty one. The king is then
        // added on top of column 0's card.
        for (int i = 0; i < 6; ++i) Column(i, "#D" + std::to_string(i + 2));
        Column(0, "SK");
        Play();
        // 150 is inside the king's reach of 200 and 250 is outside it. A refused king returns to
        // 32 below the face-down card in column 0.
        DragCardTo("SK", SlotOf(6) + eng::Vec2{0, -c.distance});
        Settle();
        EXPECT_EQ(ColumnText(6), c.placed ? "SK" : "");
        EXPECT_EQ(Card("SK")->gameObject()->position(), (c.placed ? SlotOf(6) : SlotOf(0) - eng::Vec2{0, 32}));
    }
}

TEST_F(CardCoreDragDropTest, JokerTakesANearerEmptyColumnAtAnyDistance) {
    Column(0, "#D2 Joker");
    Column(1, "S9");
    for (int i = 2; i < 6; ++i) Column(i, "#C" + std::to_string(i + 2));
    Play();
    // Nearer to the empty column 6 than to any face-up top, and far from it.
    DragCardTo("Joker", SlotOf(6) + eng::Vec2{0, -500});
    Settle();
    EXPECT_EQ(ColumnText(6), "Joker");
    EXPECT_EQ(Info().GameScore(), 10);
    EXPECT_EQ(Info().MoveStep(), 1);
}

TEST_F(CardCoreDragDropTest, JokerWithACardOnItGoesBack) {
    Column(0, "#D2 Joker H5");
    Column(1, "S9");
    for (int i = 2; i < 6; ++i) Column(i, "#C" + std::to_string(i + 2));
    Play();
    // Dropped right on the empty slot, so distance plays no part: the H5 on the joker is the
    // reason for the refusal, and both cards go back together.
    DragCardTo("Joker", SlotOf(6));
    Settle();
    EXPECT_EQ(ColumnText(0), "#D2 Joker H5");
    EXPECT_EQ(ColumnText(6), "");
}

TEST_F(CardCoreDragDropTest, ReturnOntoFaceUpCardIsLinkedSeventyBelow) {
    Column(0, "#C2 S9 H8");
    Column(1, "C5");
    Play();
    DragCardTo("H8", TopOf(1));
    Settle();
    EXPECT_EQ(ColumnText(0), "#C2 S9 H8");
    EXPECT_EQ(Card("H8")->gameObject()->position(), (Card("S9")->gameObject()->position() - eng::Vec2{0, 70}));
    // The return has to restore the link in both directions. Otherwise S9 would no longer carry H8
    // along when it is dragged later.
    EXPECT_EQ(Card("H8")->beforeCard.Get(), Card("S9"));
    EXPECT_EQ(Card("S9")->nextCard.Get(), Card("H8"));
}

TEST_F(CardCoreDragDropTest, RunTravelsWithTheDraggedCard) {
    Column(0, "#C2 S9 H8 C7");
    Column(1, "D10");
    Play();
    DragCardTo("S9", TopOf(1));
    Settle();
    EXPECT_EQ(ColumnText(1), "D10 S9 H8 C7");
    EXPECT_EQ(ColumnText(0), "C2");
    for (const char* name : {"S9", "H8", "C7"}) {
        // Each card of the run needs its own new parent and row; updating the dragged card alone
        // would leave H8 and C7 belonging to column 0.
        EXPECT_EQ(Card(name)->gameObject()->parent(), board->ColumnSlot(1)) << name;
        EXPECT_EQ(Card(name)->row, 1) << name;
    }
    // C7 is the third card below D10, and 3 times 70 is 210.
    EXPECT_EQ(Card("C7")->gameObject()->position(), (Card("D10")->gameObject()->position() - eng::Vec2{0, 210}));
}

TEST_F(CardCoreDragDropTest, DropOverAFoundationCountsAsTheTapWould) {
    struct Case {
        const char* name;
        std::function<void(BoardFixture&)> prepare;
        const char* dragged;
        int foundation;
        const char* foundationAfter;
        int score;
        int moves;
    };
    const Case cases[] = {
        {"LoneCardGoesUp", [](BoardFixture& b) { b.Foundation(1, "H1"); b.Column(2, "#S9 H2"); }, "H2", 1, "H1 H2", 15, 1},
        {"AceIntoAnEmptyFoundation", [](BoardFixture& b) { b.Column(2, "#S9 C1"); }, "C1", 2, "C1", 15, 1},
        {"CardWithARunOnItFliesBack", [](BoardFixture& b) { b.Foundation(1, "H1"); b.Column(2, "#S9 H2 S1"); }, "H2", 1, "H1", 0, 0},
        {"WrongSuitFliesBack", [](BoardFixture& b) { b.Foundation(1, "D1"); b.Column(2, "#S9 H2"); }, "H2", 1, "D1", 0, 0},
        {"FoundationCardDoesNotHop", [](BoardFixture& b) { b.Foundation(0, "S1"); }, "S1", 1, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->ClearAllCards();
        // Resets the reserved marks by hand so that a foundation used in one case does not look
        // occupied in the next.
        for (int f = 0; f < 4; ++f) board->topHasFlag[f] = false;
        Frames(1);
        c.prepare(*this);
        Play();
        // Zeroes score and moves after the board is ready, so that each case is judged on its own
        // drop.
        Info().InitData();
        DragCardTo(c.dragged, board->FoundationSlot(c.foundation)->position() + eng::Vec2{20, -30});
        Settle();
        EXPECT_EQ(FoundationText(c.foundation), c.foundationAfter);
        EXPECT_EQ(Info().GameScore(), c.score);
        EXPECT_EQ(Info().MoveStep(), c.moves);
    }
    EXPECT_FALSE(player->IsBusy());
}

TEST_F(CardCoreDragDropTest, FoundationPointsComeOncePerCard) {
    Foundation(0, "H1 H2");
    Column(2, "S3");
    Play();
    DragCardTo("H2", TopOf(2));  // down: +10
    Settle();
    ASSERT_EQ(ColumnText(2), "S3 H2");
    Card("H2")->OnCardBtnClick();  // and up again: no second 15
    Settle();
    EXPECT_EQ(FoundationText(0), "H1 H2");
    // The 10 comes from the drop on S3. A second award for the foundation would make it 25, and
    // repeating the trip would earn points without end. The moves still count, so MoveStep is 2.
    EXPECT_EQ(Info().GameScore(), 10);
    EXPECT_EQ(Info().MoveStep(), 2);
}

TEST_F(CardCoreDragDropTest, WasteTopCardDragsLikeItsTap) {
    Column(4, "#D3 C10");
    Waste("S2 H9");
    Play(true, 10);
    DragCardTo("H9", TopOf(4));
    Settle();
    EXPECT_EQ(ColumnText(4), "#D3 C10 H9");
    EXPECT_EQ(WasteText(), "S2");
    // counted as the tap: points, a move and a step even in a level game
    EXPECT_EQ(Info().GameScore(), 10);
    EXPECT_EQ(Info().MoveStep(), 1);
    EXPECT_EQ(Info().MaxStep(), 9);
    // dropped where nothing takes it, the waste card goes back on the waste
    const eng::Vec2 before = Card("S2")->gameObject()->position();
    DragCardTo("S2", SlotOf(6));
    Settle();
    EXPECT_EQ(WasteText(), "S2");
    // S2 is no king, so the empty column refuses it. It has to return to its exact waste position
    // without using up a move.
    EXPECT_EQ(Card("S2")->gameObject()->position(), before);
    EXPECT_EQ(Info().MoveStep(), 1);
}

TEST_F(CardCoreDragDropTest, LevelDropOntoCardOnlySpendsAStep) {
    Column(0, "#C2 D7");
    Column(3, "S8");
    Play(true, 10);
    DragCardTo("D7", TopOf(3));
    Settle();
    EXPECT_EQ(ColumnText(3), "S8 D7");
    EXPECT_EQ(Info().MaxStep(), 9);
    // In a level game a move from column to column uses one of the ten steps but adds no move and
    // no points. Drops from the waste and kings into empty columns count in full.
    EXPECT_EQ(Info().MoveStep(), 0);
    EXPECT_EQ(Info().GameScore(), 0);
}

TEST_F(CardCoreDragDropTest, LevelKingIntoEmptyColumnCountsFully) {
    Column(0, "#C2 DK");
    Play(true, 10);
    DragCardTo("DK", SlotOf(1));
    Settle();
    EXPECT_EQ(ColumnText(1), "DK");
    EXPECT_EQ(Info().MaxStep(), 9);
    EXPECT_EQ(Info().MoveStep(), 1);
    EXPECT_EQ(Info().GameScore(), 10);
}

TEST_F(CardCoreDragDropTest, FoundationTopDroppedOnFittingCardReleasesTheFoundation) {
    Foundation(0, "H1");
    Column(2, "S2");
    Play();
    DragCardTo("H1", TopOf(2));
    Settle();
    EXPECT_EQ(ColumnText(2), "S2 H1");
    EXPECT_EQ(FoundationText(0), "");
    // Besides the card itself, the foundation's reserved mark and the card's top and topId must be
    // cleared, or the empty foundation would still look taken.
    EXPECT_FALSE(board->topHasFlag[0]);
    EXPECT_FALSE(Card("H1")->top);
    EXPECT_EQ(Card("H1")->topId, -1);
}

TEST_F(CardCoreDragDropTest, FoundationTopDroppedOnNothingComesBackReserved) {
    Foundation(0, "H1 H2");
    Column(2, "H9");
    Play();
    DragCardTo("H2", TopOf(2));
    Settle();
    EXPECT_EQ(FoundationText(0), "H1 H2");
    EXPECT_TRUE(board->topHasFlag[0]);
    EXPECT_EQ(Card("H2")->beforeCard.Get(), Card("H1"));
    // Foundation cards lie exactly on the slot with no offset, so the returned H2 covers H1.
    EXPECT_EQ(Card("H2")->gameObject()->position(), board->FoundationSlot(0)->position());
}

// The driver's board report names every card on the move layer, the run riding on the
// dragged card included.
TEST_F(CardCoreDragDropTest, TheBoardReportListsTheWholeRunOnTheMove) {
    Column(0, "#C2 S9 H8 C7");
    Column(1, "D10");
    Play();
    CardBase* card = Card("S9");
    eng::PointerEventData data;
    card->OnBeginDrag(data);
    data.delta = {40, 0};
    card->OnDrag(data);
    // The dragged card comes first, followed by its run in order. The report is read between
    // OnDrag and OnEndDrag, while the cards are still on the move layer.
    EXPECT_EQ(BoardReport::BoardState()["moving"], nlohmann::ordered_json::array({"S9", "H8", "C7"}));
    card->OnEndDrag(data);
    Settle();
    EXPECT_TRUE(BoardReport::BoardState()["moving"].empty());
}

TEST_F(CardCoreDragDropTest, CoveredWasteAndFaceDownCardsDoNotDrag) {
    Column(0, "#C2 #H3");
    Column(1, "S10");
    Waste("H9 C4");
    Play();
    CardBase* covered = Card("H9");
    eng::PointerEventData press;
    covered->OnBeginDrag(press);
    EXPECT_FALSE(player->selectedCard);
    // Ending a drag that never began must change nothing. H9 would fit on S10, so a drop carried
    // out here would show in the column text.
    covered->OnEndDrag(press);
    Settle();
    EXPECT_EQ(WasteText(), "H9 C4");
    EXPECT_EQ(ColumnText(1), "S10");
    CardBase* down = Card("H3");
    eng::PointerEventData data;
    down->OnBeginDrag(data);
    EXPECT_FALSE(player->selectedCard);
}

TEST_F(CardCoreDragDropTest, DropAfterPauseStillLandsTheCard) {
    Column(0, "#C2 D7");
    Column(3, "S8");
    Play();
    CardBase* card = Card("D7");
    eng::PointerEventData data;
    card->OnBeginDrag(data);
    data.delta = {50, 0};
    card->OnDrag(data);
    // The pause arrives between drag and release. The release must still finish the drop, or D7
    // would stay on the move layer; S8 is the only other face-up top and takes it.
    manager->GamePause();
    card->OnEndDrag(data);
    Settle();
    EXPECT_EQ(ColumnText(3), "S8 D7");
    EXPECT_TRUE(board->MovingCards().empty());
}

}  // namespace
}  // namespace gametest
