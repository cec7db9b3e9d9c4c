// PQGamePanel: the win sequence with its animation, and the lost level.
#include "screens/game/PQGamePanel.h"

#include <algorithm>
#include <string>

#include "framework/events/EventSystem.h"
#include "framework/timers/TimerSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "progress/tasks/PQTaskManager.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/playerdata/PQStoredCount.h"
#include "progress/tables/StaticDataProcess.h"

using Framework::EventSystem;

// --- win ------------------------------------------------------------------------------

void PQGamePanel::RunWinSequence() {
    PQGameManager::instance()->currentState = GameState::GameWin;
    // A pause dialog or game menu opened while the last card was still flying would
    // offer to leave or deal again a game that is already won (and count it as lost).
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_PausePanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GameMenuPanel, false);
    // The board is finished: nothing is left to complete.
    if (eng::Button* autoComplete = m_AutoCompleteBtn.Get()) {
        eng::TweenManager::Instance().KillTweensOf(autoComplete->gameObject());
        autoComplete->gameObject()->SetLocalScale({0, 0});
    }
    if (eng::GameObject* banner = m_GameoverAnimationObj.Get()) banner->SetActive(true);
    StartWinAnimation();
    eng::Handle<PQGamePanel> self(this);
    const int serial = m_WinSerial;
    Framework::TimerSystem::Start([self, serial](std::any) {
        if (PQGamePanel* panel = self.Get()) panel->OpenGameOverDialog(serial);
    }, false, kGameOverDialogDelay, 0, 0, {});
    RecordTaskCounters();
    RecordWinStatistics();
    BankWin();
}

// What the win earns for the task period and the level is stored at once: a player who
// closes the game during the win animation keeps the level reached. Once per game.
void PQGamePanel::BankWin() {
    PlayerInfoData& info = PlayerInfoData::instance();
    if (m_BankedGame == info.GameSerial()) return;
    m_BankedGame = info.GameSerial();
    PQTaskManager& tasks = PQTaskManager::instance();
    tasks.m_GameWinNum += 1;
    tasks.m_GameTotalScore += info.m_GameScore;
    if (PQGameConst::IsLevelGame) {
        info.wonLevel = PQLocalDataManager::instance().PQGameLevel();
        PQLevelGameManager::instance()->OnNextLevel();
    }
    tasks.SaveLastTaskChangeTime();
}

// The period keeps its fastest and its shortest win.
void PQGamePanel::RecordTaskCounters() {
    const PlayerInfoData& info = PlayerInfoData::instance();
    PQTaskManager& tasks = PQTaskManager::instance();
    if (tasks.m_GameTimeCount > info.curGameTime) tasks.m_GameTimeCount = info.curGameTime;
    if (tasks.m_GameMoveStep > info.m_MoveStep) tasks.m_GameMoveStep = info.m_MoveStep;
}

void PQGamePanel::RecordWinStatistics() {
    const PlayerInfoData& info = PlayerInfoData::instance();
    StaticDataProcess& stats = StaticDataProcess::instance();
    StaticJsonData& record = stats._StaticJsonData;
    if (PQGameConst::Is3CardMode) {
        stats.SetThreeCardWinNum(pq_count::SaturatingAdd(stats.ThreeCardWinNum(), 1));
        if (!stats.IsUseUndo) record.ThreeCardNotUndoNum += 1;
        stats.ThreeCardGetScoreData(info.m_GameScore);
        stats.ThreeCardGetStepAndTimeData(info.m_MoveStep, info.curGameTime);
    } else {
        stats.SetWinNum(pq_count::SaturatingAdd(stats.WinNum(), 1));
        if (!stats.IsUseUndo) record.NotUndoNum += 1;
        stats.GetScoreData(info.m_GameScore);
        stats.GetStepAndTimeData(info.m_MoveStep, info.curGameTime);
    }
    stats.SaveData();
}

void PQGamePanel::OpenGameOverDialog(int winSerial) {
    // A game dealt again since the win has no dialog left to open.
    if (winSerial != m_WinSerial) return;
    GameCoreServices::ShowInterstitialAd();
    if (eng::GameObject* banner = m_GameoverAnimationObj.Get()) banner->SetActive(false);
    GameCoreServices::PlaySound(PQGameDefine::win);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GameoverPanel, true);
}

void PQGamePanel::StartWinAnimation() {
    eng::GameObject* root = m_WinAniObj.Get();
    if (!root) return;
    root->SetActive(true);
    const std::size_t count = std::min(root->childCount(), m_WinAniPosList.size());
    for (std::size_t i = 0; i < count; ++i) {
        eng::GameObject* slot = root->child(i);
        slot->SetLocalPosition(m_WinAniPosList[i]);
        slot->SetName(std::to_string(i));
        eng::TweenManager::Instance().KillTweensOf(slot);
        // The closed round of every recorded point, starting from the slot's own.
        std::vector<eng::Vec2> path;
        for (std::size_t k = 1; k < m_WinAniPosList.size(); ++k) path.push_back(m_WinAniPosList[(i + k) % m_WinAniPosList.size()]);
        eng::PathOptions options;
        options.closed = true;
        options.local = true;
        options.resolution = kWinPathResolution;
        eng::Tweens::Path(slot, std::move(path), kWinPathSeconds, options).SetEase(eng::Ease::Linear);
    }
    StartRoutine(FlyFoundationsToSlots());
}

eng::Routine PQGamePanel::FlyFoundationsToSlots() {
    std::size_t slotIndex = 0;
    for (int foundation = 0; foundation < PQCardLibraryManager::kFoundations; ++foundation) {
        PQCardLibraryManager* board = PQCardLibraryManager::instance();
        const std::vector<CardBase*> cards = board->FoundationCards(foundation);
        const std::string suit = cards.empty() ? std::string() : cards.front()->gameObject()->name().substr(0, 1);
        for (int rank = PQCardLibraryManager::kSuitSize; rank >= 1 && !suit.empty(); --rank) {
            eng::GameObject* slot = m_WinAniObj.Get() ? m_WinAniObj.Get()->child(slotIndex) : nullptr;
            CardBase* card = nullptr;
            for (CardBase* candidate : PQCardLibraryManager::instance()->FoundationCards(foundation)) {
                if (candidate->gameObject()->name() == suit + std::to_string(rank)) card = candidate;
            }
            if (!card || !slot) continue;
            eng::GameObject* object = card->gameObject();
            CardMotion::Kill(object);
            object->SetParent(slot, true);
            CardMotion::LocalMove(object, {0, 0}, kCardToSlotSeconds);
            ++slotIndex;
            co_await eng::WaitSeconds{kCardFlightGap};
        }
        co_await eng::WaitSeconds{kFoundationFlightGap};
    }
}

// --- a level lost for lack of moves ---------------------------------------------------

void PQGamePanel::OnLevelLose() { StartRoutine(LoseLevelOnceSettled(m_WinSerial)); }

// The move that spends the last of the budget may be the one that finishes the board:
// the verdict waits until that move has landed, and a won game is no loss.
eng::Routine PQGamePanel::LoseLevelOnceSettled(int gameSerial) {
    while (!BoardAtRest()) co_await eng::NextFrame{};
    if (gameSerial != m_WinSerial || PQGameManager::CurrentState() == GameState::GameWin) co_return;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdvertisPanel, true);
    EventSystem::Broadcast(PQEventDefine::PQAddMoveStep);
    StaticDataProcess& stats = StaticDataProcess::instance();
    if (PQGameConst::Is3CardMode) {
        stats.SetThreeCardLossesNum(pq_count::SaturatingAdd(stats.ThreeCardLossesNum(), 1));
    } else {
        stats.SetLossesNum(pq_count::SaturatingAdd(stats.LossesNum(), 1));
    }
    stats.SaveData();
}

bool PQGamePanel::BoardAtRest() const {
    const PQGamePlayer* player = PQGamePlayer::instance();
    const PQCardLibraryManager* board = PQCardLibraryManager::instance();
    return !iscardmoving && (!player || !player->IsBusy()) &&
           (!board || (!board->IsDealing() && board->MovingCards().empty()));
}
