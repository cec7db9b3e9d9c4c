#include "screens/game/SolverIndicator.h"

#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/GameStatus.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "screens/game/LostGameToast.h"
#include "screens/widgets/WidgetBinder.h"

namespace {

bool TableInPlay() {
    const GameState state = GameStatus::State();
    return state == GameState::GamePlay || state == GameState::Paused;
}

}  // namespace

SolverIndicator* SolverIndicator::OnTable() {
    for (eng::GameObject* object : eng::Scene::Current().FindAll(kTypeName, false)) {
        if (!object->activeInHierarchy()) continue;
        if (auto* indicator = object->GetComponent<SolverIndicator>()) return indicator;
    }
    return nullptr;
}

LiveReading SolverIndicator::reading() const {
    if (!m_Solver || !m_Posted) return {};
    if (m_Finished) return {LiveVerdict::Winnable, 0};
    return m_Solver->reading();
}

void SolverIndicator::Awake() {
    m_SolverText = WidgetBinder(gameObject()).Get<eng::Text>("m_SolverText");
    for (const eng::GameObject* around = gameObject()->parent(); around && !m_LostToast; around = around->parent()) {
        if (eng::GameObject* toast = around->FindDescendant(kToastName)) {
            m_LostToast = eng::Handle<LostGameToast>(toast->GetComponent<LostGameToast>());
        }
    }
    if (!m_LostToast) eng::Log::Warning("SolverIndicator on " + gameObject()->Path() + " finds no " + kToastName);
    m_Solver = std::make_unique<LiveSolver>(s_SolverOptions);
    eng::Handle<SolverIndicator> self(this);
    m_Solver->SetOnReading([self](const LiveReading& reading) {
        if (SolverIndicator* indicator = self.Get()) indicator->OnReading(reading);
    });
    // A new game may be told once more that it is lost; what was told of the game before
    // goes, even when it still waits for a dialog to close.
    for (const int id : {PQEventDefine::PQRePlayGame, PQEventDefine::PQClearHistory}) {
        m_Listeners.Listen(id, this, "SolverIndicatorNewGame", [this](const std::any&) {
            m_LostTold = false;
            if (LostGameToast* toast = m_LostToast.Get()) toast->Hide(true);
        });
    }
    ShowKey(nullptr);
}

void SolverIndicator::Update() { Watch(); }

// Reads the table once it is at rest and hands it over when it differs from the one
// the solver has; the read is a copy of 52 cards, cheap enough for every frame.
void SolverIndicator::Watch() {
    // A table being dealt (a new game, or the same kind dealt again) is no position yet.
    if (!m_Solver || !PQCardLibraryManager::exists() || !PQGamePlayer::exists() || !TableInPlay() ||
        PQCardLibraryManager::instance()->IsDealing()) {
        Leave();
        return;
    }
    std::optional<SolverTable> table =
        SolverTable::ReadSettled(*PQCardLibraryManager::instance(), *PQGamePlayer::instance());
    if (table && (!m_Posted || !(*m_Posted == *table))) {
        m_Posted = *table;
        m_PostedAt = eng::Time::unscaledTime();
        // Such a table offers auto-complete: won whatever the stock holds, no search.
        m_Finished = table->board.EveryColumnCardFaceUp();
        if (m_Finished) {
            m_Solver->Stop();
        } else {
            m_Solver->Post(std::move(*table));
        }
    }
    ShowReading();
}

// Off the table: no search runs and the line is empty.
void SolverIndicator::Leave() {
    if (m_Posted && m_Solver) m_Solver->Stop();
    m_Posted.reset();
    m_Finished = false;
    ShowKey(nullptr);
}

void SolverIndicator::OnReading(const LiveReading& reading) {
    if (m_Finished) return;
    if (reading.verdict == LiveVerdict::Lost && !m_LostTold) {
        m_LostTold = true;
        if (LostGameToast* toast = m_LostToast.Get()) toast->Show();
    }
    ShowReading();
}

void SolverIndicator::ShowReading() {
    switch (reading().verdict) {
    case LiveVerdict::Winnable: ShowKey(kWinnableKey); break;
    case LiveVerdict::Lost: ShowKey(kLostKey); break;
    case LiveVerdict::Thinking:
        if (eng::Time::unscaledTime() - m_PostedAt >= kThinkingShownAfter) ShowKey(kThinkingKey);
        break;
    case LiveVerdict::Unknown: ShowKey(nullptr); break;
    }
}

void SolverIndicator::ShowKey(const char* key) {
    eng::Text* label = m_SolverText.Get();
    if (!label || (key == m_ShownKey && label->gameObject()->activeSelf() == (key != nullptr))) return;
    m_ShownKey = key;
    eng::GameObject* line = label->gameObject();
    line->SetActive(key != nullptr);
    if (!key) return;
    if (auto* binding = line->GetComponent<eng::LocalizedText>()) binding->SetKey(key);
}

void SolverIndicator::OnDisable() { Leave(); }

void SolverIndicator::OnDestroy() {
    m_Listeners.CancelAll();
    // Cancels the search and joins the worker.
    m_Solver.reset();
}
