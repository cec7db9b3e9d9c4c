// Thousands of random taps, drags, stock taps and prop uses (undo, hint, joker, wand)
// over many seeded deals, at any speed, with several fingers, pauses and replays in the
// middle: after every action has settled the board must still hold each card once (and
// the joker at most once), in legal piles, at rest.
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "game/cards/CardIdentity.h"
#include "game/defines/PQEventDefine.h"
#include "tests/game/props/PropFixture.h"

namespace gametest {
namespace {

// Input and checks for the random run, on top of the prop fixture. Actions leave the board in
// whatever state they reach; the test settles it and then calls CheckBoard. The greedy player
// further down inherits the same stock tap, checks and win handling.
class CardCoreMonkeyTest : public PropFixture {
public:
    // Reseeded with 1000 + deal at the start of each random deal. It is separate from eng::Random,
    // which gets its own seed, so adding a draw here does not shift that other sequence.
    std::mt19937 rng;

    // Gives 0 to count - 1. A count of zero or less gives 0 without drawing, because the
    // distribution needs low <= high; a caller that uses the result as an index must rule out an
    // empty list itself.
    int Pick(int count) { return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(rng); }
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); }

    // A snapshot of pointers, so loops over it stay valid while handlers move cards between piles.
    // The stock is not in it: undealt cards exist in board->deck as names, and CheckBoard counts
    // them separately.
    std::vector<CardBase*> LiveCards() const {
        std::vector<CardBase*> cards;
        for (int i = 0; i < 7; ++i) for (CardBase* c : board->ColumnCards(i)) cards.push_back(c);
        for (int i = 0; i < 4; ++i) for (CardBase* c : board->FoundationCards(i)) cards.push_back(c);
        for (CardBase* c : board->WasteCards()) cards.push_back(c);
        return cards;
    }
    // Face-down and covered cards are as likely as the top ones, so input also lands on cards that
    // may not be played. Null when columns, foundations and waste are all empty.
    CardBase* AnyCard() {
        const auto cards = LiveCards();
        return cards.empty() ? nullptr : cards[static_cast<std::size_t>(Pick(static_cast<int>(cards.size())))];
    }
    eng::Vec2 AnyPoint() {
        const eng::Vec2 centre = canvasObject->position();
        return centre + eng::Vec2{Uniform(-540, 540), Uniform(-600, 1000)};
    }
    // Aims a third of the drops near a column's last card, a third near a column slot and a third
    // anywhere, so that many drags end close to a possible target.
    eng::Vec2 AnyDropPoint() {
        switch (Pick(3)) {
            case 0: {
                CardBase* top = board->ColumnTop(Pick(7));
                if (top) return top->gameObject()->position() + eng::Vec2{Uniform(-40, 40), Uniform(-40, 40)};
                // An empty column has no card to aim at. The next case picks a column afresh, so
                // the drop may go to a different one.
                [[fallthrough]];
            }
            case 1: return board->ColumnSlot(Pick(7))->position() + eng::Vec2{Uniform(-150, 150), Uniform(-250, 150)};
            default: return AnyPoint();
        }
    }

    // Calls the board directly instead of sending a pointer event. It does not settle, so a caller
    // can draw while other cards are still flying.
    void StockTap() {
        if (board->deck.empty()) {
            board->RestackTopDeck();
        } else if (PQGameConst::Is3CardMode) {
            board->DealThreeFromDeck();
        } else {
            board->DealFromDeck();
        }
    }

    static void Pointer(eng::PointerPhase phase, eng::Vec2 world, int id) {
        eng::InputQueue::PushPointer({phase, ScreenOf(world), id});
    }

    // `frames` is the most frames that may pass after each move. With 2, each move is followed by
    // 0 to 2 frames; with 0, Pick(1) is always 0 and all the moves and the release are queued with
    // no frame between them.
    void RandomDrag(int id, int frames) {
        CardBase* card = AnyCard();
        if (!card) return;
        const eng::Vec2 from = GripOf(card);
        const eng::Vec2 to = AnyDropPoint();
        Pointer(eng::PointerPhase::Down, from, id);
        Frames(1);
        const int steps = 1 + Pick(12);
        for (int i = 1; i <= steps; ++i) {
            // The last step has i == steps, a fraction of 1, so the finger arrives exactly at `to`
            // before it lifts there. With 4 steps the fractions are 0.25, 0.5, 0.75 and 1.
            Pointer(eng::PointerPhase::Move, eng::Vec2::Lerp(from, to, static_cast<float>(i) / steps), id);
            Frames(Pick(frames + 1));
        }
        Pointer(eng::PointerPhase::Up, to, id);
        Frames(Pick(2));
    }

    void ManyFingers() {
        CardBase* first = AnyCard();
        CardBase* second = AnyCard();
        if (!first || !second) return;
        const eng::Vec2 from = GripOf(first);
        Pointer(eng::PointerPhase::Down, from, 0);
        Frames(1);
        Pointer(eng::PointerPhase::Move, from + eng::Vec2{60, -80}, 0);
        Frames(1);
        Tap(GripOf(second));  // the held pointer pressed again, as a bouncing finger does
        Pointer(eng::PointerPhase::Down, GripOf(second), 1);
        Pointer(eng::PointerPhase::Move, GripOf(second) + eng::Vec2{-90, -50}, 1);
        Frames(1);
        // Half the time the game is paused while both pointers are down.
        if (Pick(2)) manager->GamePause();
        Pointer(eng::PointerPhase::Move, AnyDropPoint(), 0);
        Frames(1);
        // Lifts one of the two pointers at random. Both are lifted again below, so one of them
        // gets two releases, and neither stays pressed into the next action.
        Pointer(eng::PointerPhase::Up, AnyDropPoint(), Pick(2));
        Frames(1);
        manager->GameContinue();
        Pointer(eng::PointerPhase::Up, AnyDropPoint(), 0);
        Pointer(eng::PointerPhase::Up, AnyDropPoint(), 1);
        Frames(1);
    }

    // Calls the card handlers and broadcasts card events in any order, so a drag may end that
    // never began, or begin twice. One to six calls are made, each followed by 0 to 2 frames.
    void HandlerChaos() {
        for (int i = 0, n = 1 + Pick(6); i < n; ++i) {
            CardBase* card = AnyCard();
            if (!card) return;
            eng::PointerEventData data;
            data.delta = {Uniform(-80, 80), Uniform(-80, 80)};
            switch (Pick(6)) {
                case 0: card->OnCardBtnClick(); break;
                case 1: card->OnBeginDrag(data); break;
                case 2: card->OnDrag(data); break;
                case 3: card->OnEndDrag(data); break;
                case 4: Framework::EventSystem::Broadcast(PQEventDefine::PointerExitCard, card); break;
                default: Framework::EventSystem::Broadcast(PQEventDefine::CardClickEvent, card); break;
            }
            Frames(Pick(3));
        }
        // Whatever drag the chaos left open ends, as a lifted finger would end it.
        for (CardBase* card : LiveCards()) {
            eng::PointerEventData data;
            card->OnEndDrag(data);
        }
        // The loop above reaches just the cards in columns, foundations and waste. A card the
        // player still holds is therefore asked for by itself, and released by both the drag end
        // and the pointer exit.
        if (CardBase* held = player->selectedCard.Get()) {
            eng::PointerEventData data;
            held->OnEndDrag(data);
            Framework::EventSystem::Broadcast(PQEventDefine::PointerExitCard, held);
        }
    }

    // A prop button pressed, alone or in the middle of other input.
    void RandomProp() {
        // Undo stands three times in six, so half the presses are undos and each other prop gets a
        // sixth.
        PropBase* props[] = {undo, undo, undo, hint, joker, magic};
        PropBase* prop = props[Pick(6)];
        // Refilled before it can run out, so long runs keep using the props instead of pressing
        // empty buttons.
        if (prop->StockCount() < 3) prop->SetStockCount(50);
        Press(prop);
        switch (Pick(4)) {
            case 0: Frames(Pick(30)); if (CardBase* card = AnyCard()) Tap(GripOf(card)); break;
            case 1: Frames(Pick(20)); RandomDrag(0, 1); break;
            case 2: Press(undo); break;
            default: break;
        }
    }

    // Weights out of 13: three each for props and card taps, two for plain drags, and one each for
    // a tap at any point, a stock tap, many fingers, handler chaos and the fast mix, which is the
    // remaining value 9.
    void RandomAction() {
        switch (Pick(13)) {
            case 10:
            case 11:
            case 12: RandomProp(); break;
            case 0:
            case 1:
            case 2: if (CardBase* card = AnyCard()) Tap(GripOf(card)); break;
            case 3: Tap(AnyPoint()); break;
            case 4:
            case 5: RandomDrag(0, 2); break;
            case 6: StockTap(); break;
            case 7: ManyFingers(); break;
            case 8: HandlerChaos(); break;
            default:
                // Fast: a tap right after a drag, before anything lands.
                RandomDrag(0, 0);
                if (CardBase* card = AnyCard()) card->OnCardBtnClick();
                StockTap();
                break;
        }
    }

    // --- the invariants ---
    void CheckBoard(const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(board->MovingCards().empty());
        EXPECT_FALSE(Info().isCardMove);
        EXPECT_FALSE(player->IsBusy()) << "flights " << player->flightsInProgress() << " selected "
                                       << (player->selectedCard ? player->selectedCard->gameObject()->name() : "-")
                                       << " collecting " << player->isCollecting();
        std::map<std::string, int> seen;
        int jokers = 0;
        for (CardBase* card : LiveCards()) {
            // Jokers are counted apart because the canonical deck has none; in `seen` one would
            // make 53 names.
            if (card->IsJoker) {
                ++jokers;
                continue;
            }
            ++seen[card->gameObject()->name()];
        }
        EXPECT_LE(jokers, PQGameConst::IsJoker ? 1 : 0) << Describe();
        for (const std::string& name : board->deck) ++seen[name];
        for (const std::string& name : CardIdentity::CanonicalDeck()) {
            // Looking up a missing name inserts it with 0, so a lost card fails here with 0 and a
            // doubled one with 2. After the loop `seen` holds all 52 canonical names, and a larger
            // size below means a card with an unknown name.
            ASSERT_EQ(seen[name], 1) << name << " on board: " << Describe();
        }
        ASSERT_EQ(seen.size(), 52u) << Describe();
        for (CardBase* card : LiveCards()) {
            EXPECT_EQ(card->gameObject()->localScale(), (eng::Vec2{1, 1})) << card->gameObject()->name();
        }
        for (int f = 0; f < 4; ++f) CheckFoundation(f);
        for (int c = 0; c < 7; ++c) CheckColumn(c);
        CheckWaste();
    }

    // Any suit may own any foundation: cards are compared with the first card, not with `f`. The
    // card at index 2 must have value 3, and all lie exactly on the slot, with no fan.
    void CheckFoundation(int f) {
        const auto cards = board->FoundationCards(f);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k]->value, static_cast<int>(k) + 1) << "foundation " << f << ": " << Describe();
            EXPECT_EQ(cards[k]->suit, cards[0]->suit) << "foundation " << f;
            EXPECT_EQ(cards[k]->gameObject()->position(), board->FoundationSlot(f)->position());
            EXPECT_TRUE(cards[k]->top);
            EXPECT_EQ(cards[k]->topId, f);
        }
    }

    void CheckColumn(int c) {
        const auto cards = board->ColumnCards(c);
        bool faceUpSeen = false;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            CardBase* card = cards[k];
            // The card this one lies on, as index 0 is the bottom of the column. It is null for
            // the first card, whose resting point is then asked for with no card beneath.
            CardBase* below = k ? cards[k - 1] : nullptr;
            EXPECT_EQ(card->gameObject()->parent(), board->ColumnSlot(c)) << "run left nested: " << Describe();
            EXPECT_EQ(card->gameObject()->position(), board->RestingPointOn(c, below)) << card->gameObject()->name();
            EXPECT_EQ(card->row, c);
            EXPECT_FALSE(card->top);
            if (!card->faceUp) {
                EXPECT_FALSE(faceUpSeen) << "face-down card above a face-up one in column " << c;
                continue;
            }
            faceUpSeen = true;
            EXPECT_TRUE(card->touchable());
            // Links join face-up neighbours and must agree in both directions. A red 7 on a black
            // 8 passes, since 8 == 7 + 1. The first face-up card over a face-down one must have no
            // beforeCard.
            if (below && below->faceUp) {
                // The joker takes any card and lies on any card.
                if (!below->IsJoker && !card->IsJoker) {
                    EXPECT_EQ(below->value, card->value + 1) << "column " << c << ": " << Describe();
                    EXPECT_TRUE(CardIdentity::DifferentColors(below->suit, card->suit)) << "column " << c << ": " << Describe();
                }
                EXPECT_EQ(card->beforeCard.Get(), below);
                EXPECT_EQ(below->nextCard.Get(), card);
            } else {
                EXPECT_FALSE(card->beforeCard) << card->gameObject()->name();
            }
        }
        if (!cards.empty()) {
            EXPECT_TRUE(cards.back()->faceUp) << "column " << c << " ends face down: " << Describe();
            EXPECT_FALSE(cards.back()->nextCard);
        }
    }

    void CheckWaste() {
        const auto waste = board->WasteCards();
        std::vector<std::string> names;
        for (CardBase* card : waste) names.push_back(card->gameObject()->name());
        EXPECT_EQ(names, board->discardPile);
        for (std::size_t i = 0; i < waste.size(); ++i) {
            const bool isTop = i + 1 == waste.size();
            const float x = waste[i]->gameObject()->localPosition().x;
            // The fan has three places 50 apart, with the top card at -158. These whole numbers
            // are exact as floats, so a card that stopped even slightly off its place fails.
            EXPECT_TRUE(x == -158 || x == -208 || x == -258) << x;
            if (isTop) {
                EXPECT_EQ(x, -158);
            }
            EXPECT_EQ(waste[i]->touchable(), isTop);
            EXPECT_TRUE(waste[i]->faceUp);
        }
    }

    std::string Describe() const {
        std::string text;
        for (int i = 0; i < 7; ++i) text += "\n col" + std::to_string(i) + ": " + ColumnText(i);
        for (int i = 0; i < 4; ++i) text += "\n fnd" + std::to_string(i) + ": " + FoundationText(i);
        text += "\n waste: " + WasteText();
        for (CardBase* card : board->MovingCards()) {
            text += "\n moving: " + card->gameObject()->name() + (CardMotion::IsAnimating(card->gameObject()) ? " animating" : " still");
        }
        return text;
    }

    // Does nothing while a column still holds a face-down card; empty columns count as face up.
    // The collect must also bring home whatever is left in stock and waste, because each
    // foundation has to reach 13.
    void FinishIfWon(int& wins) {
        bool allUp = true;
        for (int i = 0; i < 7 && allUp; ++i) {
            for (CardBase* card : board->ColumnCards(i)) allUp &= card->faceUp;
        }
        if (!allUp) return;
        manager->currentState = GameState::GameWin;
        Framework::EventSystem::Broadcast(PQEventDefine::AutoCollectCard);
        Wait(1.0f);
        // Stops after 1800 frames, so a collect that never ends shows up as a failed check and not
        // as a hang.
        for (int i = 0; i < 60 * 30 && player->isCollecting(); ++i) Frames(1);
        Settle();
        for (int f = 0; f < 4; ++f) EXPECT_EQ(board->FoundationCards(f).size(), 13u);
        ++wins;
    }
};

// A positive count from the environment variable `name`, else `fallback`.
int CountFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number: "12x", "0", "-5" and an empty text all give the fallback.
    // The upper limit keeps the cast to int in range, and also refuses the clamped value strtol
    // returns on overflow.
    return end != text && *end == '\0' && value > 0 && value <= 100000000 ? static_cast<int>(value) : fallback;
}

TEST_F(CardCoreMonkeyTest, RandomPlayNeverBreaksTheBoard) {
    int wins = 0;
    int winEvents = 0;
    Framework::EventSystem::Register(PQEventDefine::PQGameOverWin,
                                     Framework::EventHandler::Bind(this, "win", [&](const std::any&) { ++winEvents; }));
    PQGameDifficultyManager::instance().OnInit();
    // Long runs raise both from the environment; the default stays quick.
    const int kDeals = CountFromEnvironment("KLONDIKE_MONKEY_DEALS", 60);
    const int kActions = CountFromEnvironment("KLONDIKE_MONKEY_ACTIONS", 150);
    for (int deal = 0; deal < kDeals; ++deal) {
        rng.seed(1000 + deal);
        eng::Random::Seed(5000 + deal);
        PQGameConst::Is3CardMode = deal % 3 == 2;
        if (deal % 4 == 0) PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple).clear();
        manager->GameStart();
        Settle();
        CheckBoard("deal " + std::to_string(deal));
        for (int action = 0; action < kActions; ++action) {
            // About one action in 200 follows a replay directly, with no settling between, so it
            // meets the board while it is being laid out again.
            if (Pick(200) == 0) manager->RePlayGame();
            RandomAction();
            Settle();
            // An action may leave the game in another state. It is put back so that the following
            // actions are still played.
            if (manager->currentState != GameState::GamePlay) manager->currentState = GameState::GamePlay;
            CheckBoard("deal " + std::to_string(deal) + " action " + std::to_string(action));
            // Stops at the first broken board, as later actions would just repeat the same
            // failure.
            if (HasFatalFailure() || ::testing::Test::HasFailure()) return;
        }
        FinishIfWon(wins);
        manager->GameOver();
        Frames(2);
    }
    // Each collected deal must announce its win exactly once, and random play must announce none.
    EXPECT_EQ(winEvents, wins);
    for (const auto& line : eng::Log::Recent(500)) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
}

// A player who always makes a move that helps, to reach the end game and the collect.
class CardCoreGreedyPlayer : public CardCoreMonkeyTest {
public:
    // Predicts the move without making it. A covered card cannot go; an empty foundation takes an
    // ace, and otherwise the top must be the same suit and one lower, as H4 is for H5.
    bool GoesHome(const CardBase* card) const {
        if (card->nextCard) return false;
        for (int f = 0; f < 4; ++f) {
            const CardBase* top = board->FoundationTop(f);
            if (top ? top->suit == card->suit && top->value == card->value - 1 : card->value == 1) return true;
        }
        return false;
    }
    // Taps `card` and tells whether anything moved.
    bool TryTap(CardBase* card) {
        // The move counter tells whether the tap did anything. It is read again after settling, so
        // a move counted late is still seen.
        const int before = Info().MoveStep();
        card->OnCardBtnClick();
        Settle();
        return Info().MoveStep() != before;
    }
    // Tries cards that can go home first, then runs whose move uncovers a card, then the waste
    // card wherever it fits. False means none of these moved, and the caller draws from the stock.
    bool OneHelpfulMove() {
        std::vector<CardBase*> tops;
        for (int i = 0; i < 7; ++i) {
            if (CardBase* top = board->ColumnTop(i)) tops.push_back(top);
        }
        if (CardBase* waste = board->WasteTop()) tops.push_back(waste);
        for (CardBase* card : tops) {
            if (GoesHome(card) && TryTap(card)) return true;
        }
        for (int i = 0; i < 7; ++i) {
            const auto cards = board->ColumnCards(i);
            // Starting at 1 skips columns with nothing face down, where moving the run would
            // reveal nothing. Each column gets one try, as it has one such boundary.
            for (std::size_t k = 1; k < cards.size(); ++k) {
                // The lowest face-up card over a face-down one: moving it reveals a card.
                if (cards[k]->faceUp && !cards[k - 1]->faceUp) {
                    if (TryTap(cards[k])) return true;
                    break;
                }
            }
        }
        CardBase* waste = board->WasteTop();
        return waste && TryTap(waste);
    }
};

TEST_F(CardCoreGreedyPlayer, ReachesAutoCollectAndWins) {
    int wins = 0;
    PQGameDifficultyManager::instance().OnInit();
    for (int deal = 0; deal < 12; ++deal) {
        eng::Random::Seed(77 + deal);
        manager->GameStart();
        Settle();
        int idleDraws = 0;
        // Sixty fruitless draws in a row give the deal up. Drawing singly, 24 stock cards and a
        // restack take 25 taps, so that is over two full passes; any helpful move starts the count
        // again.
        for (int action = 0; action < 600 && idleDraws < 60; ++action) {
            if (OneHelpfulMove()) {
                idleDraws = 0;
            } else {
                StockTap();
                Settle();
                ++idleDraws;
            }
            CheckBoard("greedy deal " + std::to_string(deal));
            if (::testing::Test::HasFailure()) return;
            bool allUp = true;
            for (int i = 0; i < 7; ++i) {
                for (CardBase* c : board->ColumnCards(i)) allUp &= c->faceUp;
            }
            if (allUp) break;
        }
        FinishIfWon(wins);
        manager->GameOver();
        Frames(2);
    }
    // Not every deal can be won by this simple play, so one win in the twelve is enough.
    EXPECT_GT(wins, 0);
}

}  // namespace
}  // namespace gametest
