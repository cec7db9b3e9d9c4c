// Deal composition (templates and shuffles), the card library's validation, the deal
// animation, and the stock and waste.
#include <set>

#include "game/cards/CardIdentity.h"
#include "game/deal/DealPlan.h"
#include "tests/game/BoardFixture.h"

namespace gametest {
namespace {

// Deals cards from rotated copies of the canonical deck, from broken library text or from a
// shuffle, then reads the board back to check where every card went. Small text builders turn a
// deck into a library, the difficulty manager loads it, and the board's OnInit deals from what was
// kept. Because the difficulty manager and the log are reached through shared access points, tests
// load their own text and count or clear log lines before judging them. The stock tests skip the
// deal: they lay out named cards, call Play, and follow cards between the deck, the waste objects
// and discardPile.
std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

// The canonical deck rotated by `shift`: a valid template that differs per shift.
std::string TemplateText(int shift) {
    std::vector<std::string> names = CardIdentity::CanonicalDeck();
    // A shift of 1 moves C1 from the front to the back and leaves C2 first. The result is still 52
    // different cards, so it passes validation. The shift must lie between 0 and 52, or the middle
    // iterator leaves the vector.
    std::rotate(names.begin(), names.begin() + shift, names.end());
    return Join(names);
}

std::string LibraryJson(const std::vector<std::string>& groups) {
    std::string text = "[";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Ids start at 1 while i starts at 0. The comma choice yields a plain char pointer, so the
        // next piece has to be a std::string for + to join text.
        text += (i ? "," : "") + std::string("{\"TemplateId\":") + std::to_string(i + 1) +
                ",\"Weight\":1,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + groups[i] + "\"}";
    }
    return text + "]";
}

// Counts error lines among the 200 most recent log entries. Each comparison adds 0 or 1, and
// warnings holding the same text do not count.
int ErrorsContaining(const std::string& text) {
    int count = 0;
    for (const auto& line : eng::Log::Recent(200)) {
        count += line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos;
    }
    return count;
}

class CardCoreDealTest : public BoardFixture {
public:
    void DealAndSettle() {
        board->OnInit();
        Settle();
    }
    // Lists the columns left to right, each from its first card, then the stock from front to
    // back. That is the order in which a template is written, so the joined result can be compared
    // directly with a template's text.
    std::vector<std::string> DealtOrder() const {
        std::vector<std::string> names;
        for (int i = 0; i < 7; ++i) {
            for (CardBase* card : board->ColumnCards(i)) names.push_back(card->gameObject()->name());
        }
        names.insert(names.end(), board->deck.begin(), board->deck.end());
        return names;
    }
};

TEST_F(CardCoreDealTest, TemplateFillsColumnsInOrderAndStockFromTheEnd) {
    const std::vector<std::string> names = SplitCardGroup(TemplateText(0));
    PQGameDifficultyManager::instance().LoadFromText(LibraryJson({TemplateText(0)}), "lib");
    DealAndSettle();
    EXPECT_EQ(manager->currentState, GameState::GamePlay);
    const auto column6 = board->ColumnCards(6);
    ASSERT_EQ(column6.size(), 7u);
    // Columns 0 to 5 take 1+2+3+4+5+6 = 21 cards, so column 6 starts at names[21] and ends at
    // names[27].
    for (int k = 0; k < 7; ++k) EXPECT_EQ(column6[k]->gameObject()->name(), names[21 + k]);
    EXPECT_TRUE(column6.back()->faceUp);
    EXPECT_FALSE(column6.front()->faceUp);
    EXPECT_EQ(board->deck.size(), 24u);
    // _trips is the index of the next stock card to draw: 24 cards give 23. Drawing takes the back
    // of the deck, which is why names[51], the template's last card, reaches the waste first.
    EXPECT_EQ(board->_trips, 23);
    board->DealFromDeck();
    EXPECT_EQ(WasteText(), names[51]);
}

TEST_F(CardCoreDealTest, DealtCardsLieThirtyTwoApartWithTopsFaceUp) {
    DealAndSettle();
    for (int i = 0; i < 7; ++i) {
        const auto cards = board->ColumnCards(i);
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(i + 1));
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // Screen y grows upwards here, so lower cards have smaller y. The card at k = 3 lies
            // 96 below its column slot.
            const eng::Vec2 expected = board->ColumnSlot(i)->position() - eng::Vec2{0, 32.0f * k};
            EXPECT_EQ(cards[k]->gameObject()->position(), expected);
            EXPECT_EQ(cards[k]->faceUp, k + 1 == cards.size());
            EXPECT_EQ(cards[k]->touchable(), k + 1 == cards.size());
            EXPECT_EQ(cards[k]->row, i);
        }
    }
}

TEST_F(CardCoreDealTest, EachTemplateIsDealtOnceThenShuffles) {
    PQGameDifficultyManager::instance().LoadFromText(LibraryJson({TemplateText(1), TemplateText(2)}), "lib");
    std::set<std::string> deals;
    for (int round = 0; round < 2; ++round) {
        DealAndSettle();
        EXPECT_NE(board->GenerationNum, -1);
        deals.insert(Join(DealtOrder()));
    }
    // Comparing sets leaves the order of the two templates open. Had one been dealt twice, the set
    // would hold a single entry and the test would fail.
    EXPECT_EQ(deals, (std::set<std::string>{Join(SplitCardGroup(TemplateText(1))), Join(SplitCardGroup(TemplateText(2)))}));
    // Dealing uses up the list: after two deals nothing is left, and the third deal falls back to
    // a shuffle, marked by a GenerationNum of -1.
    EXPECT_TRUE(PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple).empty());
    eng::Log::ClearRecent();
    DealAndSettle();
    EXPECT_EQ(board->GenerationNum, -1);
    // CheckFullDeck answers with an empty string when the cards form one complete deck, so a card
    // left from the earlier deals or a missing one shows up as text.
    EXPECT_EQ(CardIdentity::CheckFullDeck(DealtOrder()), "");
}

TEST_F(CardCoreDealTest, ShuffledDealsDifferAndAreLogged) {
    std::set<std::string> deals;
    for (int round = 0; round < 5; ++round) {
        // Cleared in every round so that a line logged by an earlier shuffle cannot satisfy the
        // check below.
        eng::Log::ClearRecent();
        const DealPlan plan = ComposeDeal(PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple));
        std::vector<std::string> all;
        for (const auto& column : plan.columns) all.insert(all.end(), column.begin(), column.end());
        all.insert(all.end(), plan.stock.begin(), plan.stock.end());
        EXPECT_EQ(CardIdentity::CheckFullDeck(all), "");
        EXPECT_EQ(plan.stock.size(), 24u);
        for (int j = 0; j < 7; ++j) EXPECT_EQ(plan.columns[j].size(), static_cast<std::size_t>(j + 1));
        deals.insert(Join(all));
        bool logged = false;
        for (const auto& line : eng::Log::Recent(10)) {
            // The prefix is 15 characters long, hence substr(15). The rest must parse back into a
            // full deck, which makes a logged shuffle usable as a card group.
            logged |= line.text.rfind("shuffled deck: ", 0) == 0 &&
                      CardIdentity::CheckFullDeck(SplitCardGroup(line.text.substr(15))).empty();
        }
        EXPECT_TRUE(logged);
    }
    EXPECT_EQ(deals.size(), 5u);
}

// Reseeding before each deal makes the shuffle repeatable. Comparing the 24 stock cards is enough,
// because they come from the same shuffled deck as the columns.
TEST_F(CardCoreDealTest, SameSeedDealsTheSameGame) {
    auto dealWith = [](std::uint64_t seed) {
        eng::Random::Seed(seed);
        std::vector<std::string> none;
        return ComposeDeal(none).stock;
    };
    EXPECT_EQ(dealWith(7), dealWith(7));
    EXPECT_NE(dealWith(7), dealWith(8));
}

TEST_F(CardCoreDealTest, BrokenLibraryRowsAreSkippedWithOneSummary) {
    std::vector<std::string> short51 = CardIdentity::CanonicalDeck();
    short51.pop_back();
    std::vector<std::string> twice = CardIdentity::CanonicalDeck();
    // Leaves 52 entries, with C7 present twice and C6 gone. Counting the cards would not reveal
    // this; the loader has to look for duplicates.
    twice[5] = twice[6];
    std::vector<std::string> badName = CardIdentity::CanonicalDeck();
    badName[0] = "X1";
    const std::string text = "[" +
        std::string("{\"TemplateId\":1,\"Difficulty\":\"Simple\",\"CardGroup\":\"") + Join(short51) + "\"}," +
        "{\"TemplateId\":2,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + Join(twice) + "\"}," +
        "{\"TemplateId\":3,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + TemplateText(3) + "\"}," +
        "{\"TemplateId\":4,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + Join(badName) + "\"}," +
        "{\"TemplateId\":\"five\",\"Difficulty\":\"Simple\",\"CardGroup\":\"" + TemplateText(5) + "\"}," +
        "{\"TemplateId\":6,\"Difficulty\":\"Hard\",\"CardGroup\":\"C1\"}," +
        "{\"TemplateId\":7,\"CardGroup\":\"" + TemplateText(7) + "\"}," +
        "{\"TemplateId\":8,\"Difficulty\":\"simple \",\"CardGroup\":\"" + TemplateText(8) + "\"}]";
    PQGameDifficultyManager::instance().LoadFromText(text, "Config/pq_cardlibrary");
    const auto& kept = PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple);
    // Row 3 alone reaches the Simple list. Six of the other seven rows are counted as unreadable
    // below, so one is passed over without counting as an error.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], TemplateText(3));
    EXPECT_EQ(ErrorsContaining("pq_cardlibrary"), 1) << "one line for the whole file";
    // The message numbers rows from 0, so row 0 is the one with TemplateId 1. Only the first bad
    // row is described; the others appear just in the count.
    EXPECT_EQ(ErrorsContaining("6 rows of Config/pq_cardlibrary could not be read; first: row 0 (TemplateId 1), "
                               "field CardGroup"),
              1);
}

// A library whose rows all lack their difficulty would leave only shuffled, unproven
// deals; that must not happen without a word.
TEST_F(CardCoreDealTest, ALibraryWithNoUsableDealSaysSo) {
    std::string text = "[";
    for (int id = 1; id <= 3; ++id) {
        // The key differs from the Difficulty that the loader looks for, while the card groups are
        // valid. The difficulty is therefore the sole reason for refusing these rows.
        text += std::string(id > 1 ? "," : "") + "{\"TemplateId\":" + std::to_string(id) + ",\"Dificulty\":\"Simple\"," +
                "\"CardGroup\":\"" + TemplateText(id) + "\"}";
    }
    PQGameDifficultyManager::instance().LoadFromText(text + "]", "Config/pq_cardlibrary");
    EXPECT_TRUE(PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple).empty());
    EXPECT_EQ(ErrorsContaining("3 rows of Config/pq_cardlibrary could not be read; first: row 0 (TemplateId 1), "
                               "field Difficulty"),
              1);
    EXPECT_EQ(ErrorsContaining("no row is a Simple deal"), 1);
}

TEST_F(CardCoreDealTest, ShippedLibraryLoadsWhole) {
    // OnInit reads the library that the game itself uses. The count of 500 must be changed along
    // with that data, and a single bad row would log an error and fail the second check.
    PQGameDifficultyManager::instance().OnInit();
    EXPECT_EQ(PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple).size(), 500u);
    EXPECT_EQ(ErrorsContaining("pq_cardlibrary"), 0);
}

TEST_F(CardCoreDealTest, InputWaitsForTheDealAndStockTapsAreRefused) {
    board->OnInit();
    // Five frames leave the deal animation unfinished, so both kinds of draw must return false.
    // The same DealFromDeck call succeeds once Settle has let the deal end.
    Frames(5);
    EXPECT_TRUE(board->IsDealing());
    EXPECT_FALSE(board->DealFromDeck());
    EXPECT_FALSE(board->DealThreeFromDeck());
    EXPECT_NE(manager->currentState, GameState::GamePlay);
    Settle();
    EXPECT_EQ(manager->currentState, GameState::GamePlay);
    EXPECT_TRUE(board->DealFromDeck());
}

TEST_F(CardCoreDealTest, TopsAreFaceUpTheMomentPlayBegins) {
    // The game is saved as soon as play begins, while the tops are still being turned.
    board->OnInit();
    // Steps one frame at a time to stop on the first frame of GamePlay. Settle would also let the
    // turning animation finish and hide a top that was still face down. The limit of 600 keeps a
    // stuck deal from looping forever.
    for (int frame = 0; frame < 600 && manager->currentState != GameState::GamePlay; ++frame) Frames(1);
    ASSERT_EQ(manager->currentState, GameState::GamePlay);
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(board->ColumnTop(i), nullptr);
        EXPECT_TRUE(board->ColumnTop(i)->faceUp) << "column " << i;
    }
}

TEST_F(CardCoreDealTest, ReplayMidDealLeavesOneFullBoard) {
    board->OnInit();
    Frames(10);
    manager->RePlayGame();
    Settle();
    // Ten frames in, some cards of the first deal are already out. Any of them surviving the
    // replay would appear as a duplicate here.
    EXPECT_EQ(CardIdentity::CheckFullDeck(DealtOrder()), "");
    EXPECT_EQ(board->MovingCards().size(), 0u);
    EXPECT_EQ(manager->currentState, GameState::GamePlay);
}

// --- stock and waste -------------------------------------------------------------------

class CardCoreStockTest : public BoardFixture {
public:
    // Local x of the waste cards from the bottom of the pile to the top, so the last value belongs
    // to the playable card.
    std::vector<float> FanX() const {
        std::vector<float> xs;
        for (CardBase* card : board->WasteCards()) xs.push_back(card->gameObject()->localPosition().x);
        return xs;
    }
    std::vector<bool> Touchable() const {
        std::vector<bool> on;
        for (CardBase* card : board->WasteCards()) on.push_back(card->touchable());
        return on;
    }
};

TEST_F(CardCoreStockTest, DrawOneFansTheLastThree) {
    Stock("C1 C2 C3 C4 C5");
    Play();
    struct Step {
        std::vector<float> fan;
    };
    // The top card sits at -158 and the two beneath it step left by 50. From the fourth card on,
    // older ones share -258, so the fan stays three positions wide.
    const Step steps[] = {{{-158}}, {{-208, -158}}, {{-258, -208, -158}}, {{-258, -258, -208, -158}}};
    for (const Step& step : steps) {
        ASSERT_TRUE(board->DealFromDeck());
        Settle();
        EXPECT_EQ(FanX(), step.fan);
        std::vector<bool> touch(step.fan.size(), false);
        touch.back() = true;
        EXPECT_EQ(Touchable(), touch);
    }
    EXPECT_EQ(WasteText(), "C5 C4 C3 C2");
    EXPECT_EQ(board->deck, (std::vector<std::string>{"C1"}));
    EXPECT_EQ(board->_trips, 0);
    // discardPile holds the names of the waste cards in the same order as the card objects. Both
    // must change together.
    EXPECT_EQ(board->discardPile, (std::vector<std::string>{"C5", "C4", "C3", "C2"}));
}

TEST_F(CardCoreStockTest, DrawThreeWithTwoLeftThenRecycle) {
    Stock("C1 C2 C3 C4 C5");
    Play();
    ASSERT_TRUE(board->DealThreeFromDeck());
    Settle();
    EXPECT_EQ(FanX(), (std::vector<float>{-258, -208, -158}));
    ASSERT_TRUE(board->DealThreeFromDeck());
    Settle();
    // The second draw asks for three and finds two: C2 and C1 are taken and the call still
    // succeeds. Only a draw from an empty stock is refused.
    EXPECT_EQ(WasteText(), "C5 C4 C3 C2 C1");
    EXPECT_EQ(FanX(), (std::vector<float>{-258, -258, -258, -208, -158}));
    EXPECT_EQ(Touchable(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(board->DealThreeFromDeck());
    ASSERT_TRUE(board->RestackTopDeck());
    Frames(1);
    EXPECT_EQ(WasteText(), "");
    // Recycling reverses the waste: its bottom card C5 goes to the back of the deck, where the
    // next draw takes it. Five cards put _trips at 4.
    EXPECT_EQ(board->deck, (std::vector<std::string>{"C1", "C2", "C3", "C4", "C5"}));
    EXPECT_EQ(board->_trips, 4);
    board->DealFromDeck();
    EXPECT_EQ(WasteText(), "C5");  // the first card of the last pass comes first again
}

TEST_F(CardCoreStockTest, DrawThreeOfTheLastCardsKeepsTheFanWhole) {
    struct Case {
        const char* stock;
        std::vector<float> fan;
    };
    // Three drawn first, then the one or two left.
    const Case cases[] = {{"C1 C2 C3 C4", {-258, -258, -208, -158}},
                          {"C1 C2 C3 C4 C5", {-258, -258, -258, -208, -158}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        board->ClearAllCards();
        Frames(1);
        Stock(c.stock);
        Play();
        ASSERT_TRUE(board->DealThreeFromDeck());
        Settle();
        ASSERT_TRUE(board->DealThreeFromDeck());
        Settle();
        EXPECT_EQ(FanX(), c.fan);
    }
}

TEST_F(CardCoreStockTest, RecycleRefusedWhileStockHasCards) {
    Stock("C1 C2");
    Play();
    board->DealFromDeck();
    EXPECT_FALSE(board->RestackTopDeck());
    EXPECT_EQ(board->deck, (std::vector<std::string>{"C1"}));
    EXPECT_EQ(WasteText(), "C2");
}

TEST_F(CardCoreStockTest, PlayingTheTopWasteCardClosesTheFan) {
    Column(0, "S10");
    Waste("C1 C2 C3 H9");
    Play();
    Card("H9")->OnCardBtnClick();
    Settle();
    EXPECT_EQ(ColumnText(0), "S10 H9");
    EXPECT_EQ(WasteText(), "C1 C2 C3");
    // With H9 gone, C1, C2 and C3 spread over the three fan positions again and C3 becomes the
    // touchable one.
    EXPECT_EQ(FanX(), (std::vector<float>{-258, -208, -158}));
    EXPECT_EQ(Touchable(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(board->discardPile, (std::vector<std::string>{"C1", "C2", "C3"}));
}

TEST_F(CardCoreStockTest, RemoveFromDeckIgnoresCardsNotOnTheWaste) {
    Column(0, "S10");
    Waste("C1 C2");
    board->RemoveFromDeck(Card("S10"));
    EXPECT_EQ(WasteText(), "C1 C2");
}

TEST_F(CardCoreStockTest, OnlyTheTopWasteCardPlays) {
    Column(0, "S10");
    Waste("H9 C2");
    Play();
    // H9 would fit on S10, so the card lying on it is what stops the tap.
    Card("H9")->OnCardBtnClick();
    Settle();
    EXPECT_EQ(ColumnText(0), "S10");
    EXPECT_EQ(WasteText(), "H9 C2");
}

TEST_F(CardCoreStockTest, AutoCollectTakesEveryStockAndWasteCard) {
    Stock("C5 C6");
    Waste("C7 C8");
    const auto cards = board->GetAllCardsFromDeck();
    // Waste cards come first, bottom to top, then the stock from front to back. The call also
    // empties deck, discardPile and the waste, so the caller receives the cards and the board no
    // longer lists them.
    EXPECT_EQ(Names(cards), "C7 C8 C5 C6");
    EXPECT_TRUE(board->deck.empty());
    EXPECT_TRUE(board->discardPile.empty());
    EXPECT_TRUE(board->WasteCards().empty());
}

}  // namespace
}  // namespace gametest
