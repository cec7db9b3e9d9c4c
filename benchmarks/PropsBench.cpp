// The props' searches on a full table as the game holds it (card objects in their
// slots): the hint's and the wand's, each read from the scene and asked of the rules,
// and the cost of recording one undo entry.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "benchmarks/AllocationCount.h"
#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/GameCoreComponents.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQGameDefine.h"
#include "game/props/HintProp.h"
#include "game/props/MagicProp.h"
#include "game/props/UndoProp.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/Canvas.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/setup/SdlBackends.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace {

// The same mid-game table as the rules' benchmarks, with every card an object.
const std::vector<std::vector<std::string>> kColumns = {
    {"S13", "H12", "C11", "D10", "S9"},
    {"#D5", "#C9", "H13", "S12"},
    {"#C13", "#H9", "#S6", "D8", "C7", "H6"},
    {"#D12", "#S11", "#H3", "#C4", "C10", "H9"},
    {"#H11", "#D9", "#C6", "#S8", "#H7", "D13", "C12", "H11"},
    {"#S5", "#D6", "#H10", "#C5", "#S7", "#D7", "S10"},
    {"#C8", "#D11", "#H8", "#S4", "#D4", "#H5", "#S3", "C3"},
};
// The position in the outer list is the foundation's slot index and each inner list runs from the
// ace up. The empty fourth list leaves that slot without cards.
const std::vector<std::vector<std::string>> kFoundations = {{"C1", "C2"}, {"D1", "D2", "D3"}, {"H1", "H2"}, {}};

// Builds the table as live scene objects and keeps it for the length of one benchmark. The
// constructor and the destructor both reset the one shared engine, so two of these must not be
// alive at once: the second would reset the engine under the first.
class TableWorld {
public:
    TableWorld() {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::Screen::SetSize(1080, 2340);
        eng::InstallSdlBackends();
        eng::RegisterBuiltinComponents();
        eng::RegisterUiComponents();
        RegisterGameCoreComponents();
        eng::GameObject* canvas = eng::GameObject::Create(PQGameDefine::Canvas);
        canvas->AddComponent<eng::Canvas>();
        PQBoardSlots slots;
        // Columns step 150 units from x = -450 (i = 0) to 450 (i = 6), so the last one lies under
        // the deck button. The foundations use the same step on the row at y = 800 and end at x =
        // 0.
        for (int i = 0; i < 7; ++i) slots.columns[i] = Slot(canvas, std::to_string(i), PQGameDefine::Battom, {-450.0f + 150.0f * i, 300});
        for (int i = 0; i < 4; ++i) slots.foundations[i] = Slot(canvas, std::to_string(i), PQGameDefine::Top, {-450.0f + 150.0f * i, 800});
        slots.deckButton = Slot(canvas, "m_DeckCardBtn", PQGameDefine::Deck, {450, 800});
        slots.cardMoveTrans = eng::GameObject::Create(PQCardLibraryManager::kMoveLayerName, canvas);
        board = PQCardLibraryManager::instance();
        // The slots are bound before any card is made, because the loops below ask the board for
        // its column and foundation slots.
        board->BindBoard(slots);
        PQGamePlayer::instance();
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            // Null for the first card of a column, then the card just placed. Each resting point
            // is worked out from the card beneath, so a column has to be built from the bottom up.
            const CardBase* below = nullptr;
            for (const std::string& token : kColumns[c]) {
                const bool up = token[0] != '#';
                // "#D5" gives up = false and the name "D5"; "S12" is passed on unchanged and lies
                // face up.
                CardBase* card = board->CreateCard(up ? token : token.substr(1), board->ColumnSlot(static_cast<int>(c)),
                                                   board->RestingPointOn(static_cast<int>(c), below), up);
                below = card;
            }
        }
        for (std::size_t f = 0; f < kFoundations.size(); ++f) {
            for (const std::string& name : kFoundations[f]) {
                eng::GameObject* slot = board->FoundationSlot(static_cast<int>(f));
                board->CreateCard(name, slot, slot->position(), true);
                // Set once a foundation holds a card. The empty fourth list never enters this
                // loop, so its flag is left as it was.
                board->topHasFlag[f] = true;
            }
        }
        eng::GameObject* bar = eng::GameObject::Create("Bar", canvas);
        hint = Prop<HintProp>(bar, "HintProp");
        undo = Prop<UndoProp>(bar, "UndoProp");
    }
    // The engine is reset before the two singletons are destroyed, so whatever the reset tears
    // down can still reach them.
    ~TableWorld() {
        eng::Engine::Instance().Reset();
        Framework::EventSystem::DestroyInstance();
        PlayerInfoData::DestroyInstance();
    }

    static eng::GameObject* Slot(eng::GameObject* parent, const std::string& name, const char* tag, eng::Vec2 at) {
        eng::GameObject* slot = eng::GameObject::Create(name, parent);
        slot->SetTag(tag);
        slot->SetSize({140, 196});
        slot->SetLocalPosition(at);
        return slot;
    }

    // The three named children are made before the component is added, so they are already in
    // place when T is attached to the parent object.
    template <class T>
    static T* Prop(eng::GameObject* bar, const char* name) {
        eng::GameObject* object = eng::GameObject::Create(name, bar);
        eng::GameObject::Create("m_PropBtn", object)->AddComponent<eng::Button>();
        eng::GameObject::Create("m_PropNumText", object)->AddComponent<eng::Text>();
        eng::GameObject::Create("m_AdvertisingBtn", object)->AddComponent<eng::Button>();
        return object->AddComponent<T>();
    }

    // Borrowed pointers: the struct deletes none of them, and they are not to be used once the
    // engine has been reset.
    PQCardLibraryManager* board = nullptr;
    HintProp* hint = nullptr;
    UndoProp* undo = nullptr;
};

void BM_HintPropSearchOnAFullTable(benchmark::State& state) {
    TableWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(world.hint->GetHintCard());
    // Runs the search once more after the timed loop, so filling the counter adds nothing to the
    // measured time.
    state.counters["found"] = world.hint->GetHintCard() ? 1 : 0;
}
BENCHMARK(BM_HintPropSearchOnAFullTable)->Unit(benchmark::kMicrosecond);

void BM_WandPropSearchOnAFullTable(benchmark::State& state) {
    // Looks unused but has to stay: ChooseCards takes no table as an argument and works on the
    // scene that this object sets up.
    TableWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(MagicProp::ChooseCards());
    state.counters["chosen"] = static_cast<double>(MagicProp::ChooseCards().size());
}
BENCHMARK(BM_WandPropSearchOnAFullTable)->Unit(benchmark::kMicrosecond);

// Recording a move's undo entry: the history keeps its room, so an entry allocates
// nothing beyond its own place in it.
void BM_UndoRecordsAMove(benchmark::State& state) {
    TableWorld world;
    // The same card is recorded on every pass; nothing is moved, so the table stays as built.
    CardBase* card = world.board->ColumnTop(0);
    long long allocations = 0;
    long long entries = 0;
    for (auto _ : state) {
        // Keeps the history from growing with the iteration count. At 200 entries it is emptied
        // with the timer paused, so the clearing is not charged to the entry that follows.
        if (world.undo->historySize() >= 200) {
            state.PauseTiming();
            world.undo->m_CardHistory.clear();
            state.ResumeTiming();
        }
        // The count is read directly around the save, so allocations made anywhere else in the
        // loop are left out.
        const long long before = AllocationCount();
        world.undo->SaveCardState(card, false, 0, 0, 0);
        allocations += AllocationCount() - before;
        ++entries;
    }
    // Divided as doubles to keep fractions: 3 allocations over 200 entries give 0.015, where
    // integer division would report 0.
    state.counters["allocsPerEntry"] = static_cast<double>(allocations) / static_cast<double>(entries);
}
BENCHMARK(BM_UndoRecordsAMove);

}  // namespace
