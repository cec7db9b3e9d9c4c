/*
 * Gives a test a fresh board, ways to fill it, and ways to play on it and read it back. SetUp
 * clears the engine and the singletons and builds the empty board; the test then lays piles with
 * Column, Foundation, Stock and Waste and calls Play last. From there Frames, Wait and Settle move
 * time on, and Tap and Drag send pointer events through the input queue. Piles read back as text
 * in the notation they were written in, so an expected board is a plain string.
 */
#pragma once
// A board built in code under a root canvas, for the card core's tests: seven columns,
// four foundations, the stock button and the card move layer, bound to the board
// manager. Prepared boards are written as text: "#S5 H4 C3" puts a face-down five of
// spades under a face-up four of hearts and three of clubs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/GameCoreComponents.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/InputQueue.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/ui/UiComponents.h"
#include "progress/tables/StaticDataProcess.h"

namespace gametest {

// Board layout, in canvas units from its centre.
inline eng::Vec2 ColumnPoint(int i) { return {-450.0f + 150.0f * static_cast<float>(i), 300.0f}; }
// Foundations stand 500 units above columns 0 to 3 at the same x: foundation 3 is at -450 + 450 =
// 0. The stock, at x = 450, stands above column 6.
inline eng::Vec2 FoundationPoint(int i) { return {-450.0f + 150.0f * static_cast<float>(i), 800.0f}; }
inline eng::Vec2 StockPoint() { return {450.0f, 800.0f}; }

class BoardFixture : public ::testing::Test {
public:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        eng::PointerDispatcher::Instance().Reset();
        eng::Screen::SetSize(1080, 2340);
        eng::RegisterBuiltinComponents();
        eng::RegisterUiComponents();
        RegisterGameCoreComponents();
        ResetSingletons();
        PQGameConst::ResetToStartValues();
        // Must be set before BuildBoard, which calls PQGameManager::instance(). The flag is static
        // and outlives the test, so TearDown puts it back to true.
        PQGameManager::s_StartUpOnCreate = false;
        // A fixed seed makes random draws the same in each run.
        eng::Random::Seed(20240601);
        BuildBoard();
    }

    void TearDown() override {
        eng::Engine::Instance().Reset();
        eng::PointerDispatcher::Instance().Reset();
        ResetSingletons();
        PQGameConst::ResetToStartValues();
        PQGameManager::s_StartUpOnCreate = true;
    }

    // These singletons live outside the scene, so Engine::Reset alone would let one test's event
    // handlers and player state reach the next.
    static void ResetSingletons() {
        Framework::EventSystem::DestroyInstance();
        PlayerInfoData::DestroyInstance();
        PQGameDifficultyManager::DestroyInstance();
    }

    void BuildBoard() {
        canvasObject = eng::GameObject::Create(PQGameDefine::Canvas);
        canvasObject->AddComponent<eng::Canvas>();
        canvasObject->AddComponent<eng::CanvasGroup>();
        eng::GameObject* boardRoot = eng::GameObject::Create("Board", canvasObject);
        PQBoardSlots slots;
        // Columns and foundations are both named by index, so "0" to "3" occur twice. The tag
        // tells the two kinds of slot apart.
        for (int i = 0; i < 7; ++i) slots.columns[i] = Slot(boardRoot, std::to_string(i), PQGameDefine::Battom, ColumnPoint(i));
        for (int i = 0; i < 4; ++i) slots.foundations[i] = Slot(boardRoot, std::to_string(i), PQGameDefine::Top, FoundationPoint(i));
        slots.deckButton = Slot(boardRoot, "m_DeckCardBtn", PQGameDefine::Deck, StockPoint());
        eng::GameObject* layer = eng::GameObject::Create(PQCardLibraryManager::kMoveLayerName, canvasObject);
        layer->SetStretch(true);
        slots.cardMoveTrans = layer;
        board = PQCardLibraryManager::instance();
        board->BindBoard(slots);
        manager = PQGameManager::instance();
        player = PQGamePlayer::instance();
    }

    static eng::GameObject* Slot(eng::GameObject* parent, const std::string& name, const char* tag, eng::Vec2 at) {
        eng::GameObject* slot = eng::GameObject::Create(name, parent);
        slot->SetTag(tag);
        slot->SetSize({140, 196});
        slot->SetLocalPosition(at);
        return slot;
    }

    // --- prepared boards ---
    static std::vector<std::string> Tokens(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> tokens;
        for (std::string token; in >> token;) tokens.push_back(token);
        return tokens;
    }

    // Lays cards from the slot upwards, each placed at the resting point on the one before.
    // Neighbours are linked when both are face up: in "#S5 H4 C3", H4 gets no link to the
    // face-down S5, while C3 and H4 point to each other through beforeCard and nextCard.
    void Column(int column, const std::string& text) {
        CardBase* below = nullptr;
        for (const std::string& token : Tokens(text)) {
            const bool up = token[0] != '#';
            const std::string name = up ? token : token.substr(1);
            const eng::Vec2 at = board->RestingPointOn(column, below);
            CardBase* card = board->CreateCard(name, board->ColumnSlot(column), at, up);
            card->row = column;
            card->SetTouchable(up);
            if (up && below && below->faceUp) {
                card->beforeCard = below;
                below->nextCard = card;
            }
            below = card;
        }
    }

    // Cards are named from the bottom up and all lie at the slot's position. The foundation is
    // flagged as taken inside the loop, so an empty text leaves it free.
    void Foundation(int foundation, const std::string& text) {
        CardBase* below = nullptr;
        for (const std::string& name : Tokens(text)) {
            eng::GameObject* slot = board->FoundationSlot(foundation);
            CardBase* card = board->CreateCard(name, slot, slot->position(), true);
            card->SetTouchable(true);
            card->top = true;
            card->topId = foundation;
            card->beforeCard = below;
            board->topHasFlag[foundation] = true;
            below = card;
        }
    }

    // Replaces the whole deck, so call it before Waste, which appends. _trips becomes the index of
    // the last entry, or -1 for an empty deck.
    void Stock(const std::string& text) {
        board->deck = Tokens(text);
        board->_trips = static_cast<int>(board->deck.size()) - 1;
    }

    // Draws the named cards onto the waste (the last is on top).
    void Waste(const std::string& text) {
        std::vector<std::string> names = Tokens(text);
        // Drawing starts at the end of the deck, so the names go in reversed: "C1 D2 H3" is stored
        // as H3 D2 C1, C1 is drawn first and H3 ends on top.
        board->deck.insert(board->deck.end(), names.rbegin(), names.rend());
        board->_trips = static_cast<int>(board->deck.size()) - 1;
        for (std::size_t i = 0; i < names.size(); ++i) board->DealFromDeck();
        Settle();
    }

    // Call this once the piles are laid. OnAwake comes last, so the player starts with the mode,
    // the step limit and the game state already set.
    void Play(bool levelGame = false, int steps = 0) {
        PQGameConst::IsLevelGame = levelGame;
        PlayerInfoData::instance().m_MaxStep = steps;
        manager->currentState = GameState::GamePlay;
        player->OnAwake();
    }

    // --- time ---
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    // Rounds a part of a frame up: 0.26 s is 15.6 frames, plus 0.999 gives 16.599, so 16 frames
    // run.
    static void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.999f)); }
    // Runs frames until nothing moves (at most `seconds`).
    void Settle(float seconds = 5.0f) {
        // Gives work requested just before the call two frames to begin; otherwise the idle check
        // could pass before anything has moved.
        Frames(2);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Moves, deals and scheduled routines can each run while the others are idle, so all
            // must be finished. If the time runs out first, Settle returns without failing the
            // test.
            if (!player->IsBusy() && CardMotion::RunningCount() == 0 && !board->IsDealing() &&
                eng::Engine::Instance().scheduler().RoutineCount() == 0) {
                break;
            }
            Frames(1);
        }
        Frames(1);
    }

    // --- looking ---
    CardBase* Card(const std::string& name) const {
        for (eng::GameObject* object : eng::Scene::Current().FindAll(name)) {
            // A card being destroyed can still be found by name, so it is passed over for a live
            // one. Objects without a CardBase are skipped too. With no match the result is null,
            // which TapCard and DragCardTo do not check, so their card must be on the board.
            if (object->isDestroying()) continue;
            if (CardBase* card = object->GetComponent<CardBase>()) return card;
        }
        return nullptr;
    }
    static std::string Names(const std::vector<CardBase*>& cards) {
        std::string text;
        for (const CardBase* card : cards) {
            if (!text.empty()) text += " ";
            // Marks a face-down card with "#", as Column expects it, so the same string can lay a
            // board and check it.
            text += (card->faceUp ? "" : "#") + card->gameObject()->name();
        }
        return text;
    }
    std::string ColumnText(int i) const { return Names(board->ColumnCards(i)); }
    std::string FoundationText(int i) const { return Names(board->FoundationCards(i)); }
    std::string WasteText() const { return Names(board->WasteCards()); }

    PlayerInfoData& Info() const { return PlayerInfoData::instance(); }

    // --- pointer input through the engine's dispatch ---
    static eng::Vec2 ScreenOf(eng::Vec2 world) { return eng::Canvas::WorldToScreen(world); }
    // A point on the card's visible upper edge (the cards above cover its middle).
    static eng::Vec2 Grip() { return {0, 80 * PQGameManager::ScreenRatio()}; }
    static eng::Vec2 GripOf(const CardBase* card) { return card->gameObject()->position() + Grip(); }
    static void Tap(eng::Vec2 world) {
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, ScreenOf(world)});
        // Press and release are sent in separate frames, so the press is handled before the
        // release arrives.
        Frames(1);
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, ScreenOf(world)});
        Frames(1);
    }
    void TapCard(const std::string& name) { Tap(GripOf(Card(name))); }
    // Presses at `from`, moves to `to` in `steps` frames, releases.
    static void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, ScreenOf(from)});
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Goes from 1/steps up to exactly 1, so the last move reaches `to` before the release.
            // With the default 10 steps a drag takes 12 frames.
            const eng::Vec2 at = eng::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            eng::InputQueue::PushPointer({eng::PointerPhase::Move, ScreenOf(at)});
            Frames(1);
        }
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, ScreenOf(to)});
        Frames(1);
    }
    // Drags a card so that its grip point ends at `world`.
    void DragCardTo(const std::string& name, eng::Vec2 world) {
        CardBase* card = Card(name);
        // Both ends carry the same Grip offset, so the pointer travels exactly from the card's
        // centre to `world`, shifted by the grip. A card that follows the pointer thus ends with
        // its centre at `world`.
        Drag(GripOf(card), world + Grip());
    }

    // Not owned by the fixture: BuildBoard sets these pointers, and they must not be used after
    // TearDown has reset the engine.
    eng::GameObject* canvasObject = nullptr;
    PQCardLibraryManager* board = nullptr;
    PQGameManager* manager = nullptr;
    PQGamePlayer* player = nullptr;
};

}  // namespace gametest
