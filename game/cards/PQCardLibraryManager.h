#pragma once
// The board: the thirteen piles and their bookkeeping, the deal, the stock and the waste.
//
// A pile is a slot object whose children are its cards, bottom card first: seven column
// slots named "0".."6" (tag "Battom"), four foundation slots "0".."3" (tag "Top") and
// the stock button (tag "Deck"), whose card children are the waste. The stock holds
// names only; its cards get objects when they are drawn. Cards that are dragged or fly
// lie on the card move layer meanwhile.
//
// The game screen hands its slots over with BindBoard (or BindBoardUnder, which finds
// them by tag and name under a root). Positions are world points; the fixed offsets
// (32 between dealt cards, 70 between face-up cards, the waste fan at -158/-208/-258)
// are layout units, scaled to the world by ScreenRatio.
#include <array>
#include <string>
#include <vector>

#include "framework/core/MonoSingleton.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

class CardBase;
struct DealPlan;

// What the game screen hands to the board.
struct PQBoardSlots {
    std::array<eng::GameObject*, 7> columns{};
    std::array<eng::GameObject*, 4> foundations{};
    eng::GameObject* deckButton = nullptr;
    eng::GameObject* cardMoveTrans = nullptr;
    // The card template; null takes the layout "Prefabs/Card".
    const eng::GameObject* cardPrefab = nullptr;
};

class PQCardLibraryManager : public Framework::MonoSingleton<PQCardLibraryManager> {
public:
    static constexpr const char* kTypeName = "PQCardLibraryManager";
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kSuitSize = 13;
    static constexpr int kStartTrips = 23;
    static constexpr float kDealtOffset = 32.0f;
    static constexpr float kRunOffset = 70.0f;
    static constexpr float kFanStep = 50.0f;
    static constexpr float kDealSpeed = 2000.0f;
    static constexpr float kRevealHalfSeconds = 0.1f;
    static constexpr float kFlipBackHalfSeconds = 0.2f;
    static constexpr const char* kCardPrefabPath = "Prefabs/Card";
    static constexpr const char* kMoveLayerName = "cardMoveTrans";
    static constexpr std::array<const char*, 4> suits = {"C", "D", "H", "S"};
    static constexpr std::array<const char*, 13> values = {"1", "2", "3", "4",  "5",  "6", "7",
                                                           "8", "9", "10", "11", "12", "13"};

    // --- board slots ---
    std::array<eng::Handle<eng::GameObject>, kColumns> bottomPos;
    std::array<eng::Handle<eng::GameObject>, kFoundations> topPos;
    eng::Handle<eng::GameObject> deckButton;
    eng::Handle<eng::GameObject> cardMoveTrans;
    eng::Handle<eng::GameObject> cardPrefab;
    std::vector<eng::TexturePtr> cardFaces;

    // --- pile bookkeeping ---
    std::vector<std::string> deck;         // the stock; the last is drawn next
    std::vector<std::string> discardPile;  // the waste, oldest first
    std::vector<eng::Handle<CardBase>> m_discardPileObjList;
    std::array<std::vector<std::string>, kColumns> bottoms;  // the columns as dealt
    std::array<bool, kFoundations> topHasFlag{};             // foundation reserved
    int _trips = kStartTrips;
    float xOffset = 158.0f;

    // --- deal state ---
    std::vector<std::string>* m_difficulCardList = nullptr;
    bool m_IsAssignm = false;
    int GenerationNum = -1;
    std::vector<std::string> m_CardOrderList;

    // --- binding ---
    void BindBoard(const PQBoardSlots& slots);
    // Finds the slots under `root`: tag "Battom" named "0".."6", tag "Top" named
    // "0".."3", tag "Deck", and the object named "cardMoveTrans". Logs what is missing.
    bool BindBoardUnder(eng::GameObject* root, const eng::GameObject* prefab = nullptr);
    bool IsBound() const;

    // --- board queries (cards being destroyed are left out) ---
    eng::GameObject* ColumnSlot(int index) const;
    eng::GameObject* FoundationSlot(int index) const;
    // Every card under the slot, depth first: bottom card first.
    std::vector<CardBase*> ColumnCards(int index) const;
    std::vector<CardBase*> FoundationCards(int index) const;
    CardBase* ColumnTop(int index) const;
    CardBase* FoundationTop(int index) const;
    std::vector<CardBase*> WasteCards() const;
    CardBase* WasteTop() const;
    // Cards now on the card move layer (top level only; their runs ride along).
    std::vector<CardBase*> MovingCards() const;
    // The column or foundation index of a slot, or -1.
    int ColumnIndexOf(const eng::GameObject* slot) const;
    int FoundationIndexOf(const eng::GameObject* slot) const;
    // The pile the card lies in (a slot or the stock button), or null.
    eng::GameObject* PileOf(const CardBase* card) const;
    bool LiesOnWaste(const CardBase* card) const;

    // World offsets of the layout constants.
    float RunOffset() const;
    float DealtOffset() const;
    // Where a card resting on `below` in a column lies (`below` null: the slot itself).
    eng::Vec2 RestingPointOn(int column, const CardBase* below) const;
    // The waste fan's local x for the card `fromTop` places below the top one.
    float WasteFanX(int fromTop) const;

    // --- pile operations ---
    void OnCardMoved(int fromBottomIndex);
    void RevealBottomCard(int bottomIndex);
    void FlipCardAnimation(int bottomIndex);
    void CheckAllBottomCardsFaceUp();
    void CheckForGameEnd();
    std::vector<CardBase*> GetFaceUpCardsFromBottom() const;
    std::vector<CardBase*> GetFaceDownCards() const;
    // Destroys every card object (piles, waste and move layer), empties every list,
    // stops a deal under way and resets the draw index.
    void ClearAllCards();

    // A card object from the template, named `name`, under `parent` at `worldPos`.
    // "Joker" makes the joker (tag "Joker", no suit, rank 0).
    CardBase* CreateCard(const std::string& name, eng::GameObject* parent, eng::Vec2 worldPos, bool faceUp);

    // --- the deal, stock and waste ---
    void OnInit();
    void PlayCards();
    static std::vector<std::string> GenerateDeck();
    static void Shuffle(std::vector<std::string>& list);
    // Each returns whether it changed anything: nothing happens on an empty stock, while
    // the deal is still being laid out, or (recycle) while the stock still has cards.
    bool DealFromDeck();
    bool DealThreeFromDeck();
    bool RestackTopDeck();
    void RemoveFromDeck(CardBase* cardToRemove);
    void AddInDeck(CardBase* cardBase);
    std::vector<CardBase*> GetAllCardsFromDeck();
    // Deals the same cards again, with the deal animation: `dealt` lists the column
    // cards column by column (bottom first), then the stock bottom first, as
    // m_CardOrderList holds them.
    void DealAgain(const std::vector<std::string>& dealt);
    // Takes the face pictures of the selected face set for the cards made from now on.
    void RefillFaces();
    bool IsDealing() const { return m_Dealing; }
    // Moves on at every clearing of the board, so late callbacks know their board is gone.
    int boardEpoch() const { return m_Epoch; }

    void OnDestroy() override;

private:
    eng::GameObject* DeckButton() const { return deckButton.Get(); }
    const eng::GameObject* CardTemplate();
    std::vector<CardBase*> CardsUnder(const eng::GameObject* slot) const;
    eng::Routine DealAnimation(int epoch);
    void FlipDealtTops();
    CardBase* DrawOneObject();
    void LayOutWaste(bool includeTop, float seconds);
    void ApplyPlan(const DealPlan& plan);
    void StartDeal();

    bool m_Dealing = false;
    int m_DealRoutine = 0;
    int m_Epoch = 0;
    std::unique_ptr<eng::GameObject> m_BuiltInPrefab;
};
