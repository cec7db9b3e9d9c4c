#pragma once
// A clean world for the screen tests: the engine with the game's component types, the
// game's real content (layouts, tables, pictures), an in-memory preference store, fresh
// holders and flags, and a root canvas named "Canvas" to put screens under. The game
// manager is the quiet kind (no start-up sequence).
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <string>
#include <vector>

#include "framework/events/EventSystem.h"
#include "framework/timers/TimerSystem.h"
#include "framework/ui/BaseUI.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/InputQueue.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CanvasGroup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/setup/BuiltinComponents.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/skins/PQCardSkinManager.h"
#include "progress/tables/StaticDataProcess.h"
#include "progress/tasks/PQTaskManager.h"
#include "app/GameScene.h"

namespace screentest {

class ScreenFixture : public ::testing::Test {
public:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        ResetWorld();
        eng::Screen::SetSize(1080, 2340);
        eng::RegisterBuiltinComponents();
        GameScene::RegisterGameComponents();
        eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
        eng::PlayerPrefs::Store().OpenInMemory();
        PQGameManager::s_StartUpOnCreate = false;
        // No clips are loaded here: the screens' clicks play nothing.
        PQGameConst::IsRadioOn = false;
        PQGameConst::IsVoice = false;
        eng::Random::Seed(20240601);
        canvas = eng::GameObject::Create(PQGameDefine::Canvas);
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasGroup>();
    }

    void TearDown() override {
        ResetWorld();
        eng::PlayerPrefs::Store().OpenInMemory();
        PQGameManager::s_StartUpOnCreate = true;
    }

    static void ResetWorld() { GameScene::ResetWorld(); }

    // A copy of a layout of the game's content under the canvas, made hidden: it comes to
    // life when it is first shown, as it does inside the root panel.
    template <class T>
    T* LoadScreen(const std::string& layout) {
        const eng::GameObject* original = eng::Resources::LoadTemplate(layout);
        EXPECT_NE(original, nullptr) << layout;
        if (!original) return nullptr;
        std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*original);
        copy->SetActive(false);
        eng::GameObject* made = copy.get();
        canvas->AdoptDetachedChild(std::move(copy));
        return made->GetComponent<T>();
    }

    // --- time ---
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    static void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // --- input through the engine's dispatch ---
    static void TapAt(eng::Vec2 world) {
        const eng::Vec2 screen = eng::Canvas::WorldToScreen(world);
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, screen});
        Frames(1);
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, screen});
        Frames(1);
    }
    static void Tap(const eng::GameObject* object) { TapAt(object->position()); }
    static void PressBackKey() {
        eng::InputQueue::PushBackKey();
        Frames(1);
    }

    // --- the board ---
    // Makes the next deal this template (52 names, as in the card library table).
    static void UseDeal(const std::string& names) {
        PQGameDifficultyManager::instance().LoadFromText(
            "[{\"TemplateId\":1,\"Weight\":1,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + names + "\"}]", "deal");
    }
    // Starts a game and waits until the deal has been laid out.
    static void StartGame() {
        PQGameManager::instance()->GameStart();
        Settle();
    }
    static void Settle(float seconds = 5.0f) {
        Frames(2);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            PQGamePlayer* player = PQGamePlayer::instance();
            if (!player->IsBusy() && CardMotion::RunningCount() == 0 && !PQCardLibraryManager::instance()->IsDealing()) break;
            Frames(1);
        }
        Frames(1);
    }

    // The card backs the skin manager would load at start-up (the stock shows one).
    static void LoadCardBacks() {
        PQCardSkinManager* skins = PQCardSkinManager::instance();
        skins->m_CardBcakSkinList.clear();
        for (const char* name : PQCardSkinManager::cardbacknamelist) {
            skins->m_CardBcakSkinList.push_back(eng::Resources::LoadTexture(PQCardSkinManager::CardBackPath(name)));
        }
    }

    static PlayerInfoData& Info() { return PlayerInfoData::instance(); }
    static StaticDataProcess& Stats() { return StaticDataProcess::instance(); }
    static GameState State() { return PQGameManager::CurrentState(); }

    eng::GameObject* canvas = nullptr;
};

// Counts the broadcasts of chosen events while it lives.
class EventCounter {
public:
    explicit EventCounter(std::vector<int> ids) : ids_(std::move(ids)) {
        for (int id : ids_) {
            Framework::EventSystem::Register(id, Framework::EventHandler::Bind(this, std::to_string(id), [this, id](const std::any& msg) {
                ++counts_[id];
                if (const bool* value = std::any_cast<bool>(&msg)) last_[id] = *value;
            }));
        }
    }
    ~EventCounter() {
        for (int id : ids_) Framework::EventSystem::Cancel(id, Framework::EventHandler::Bind(this, std::to_string(id), [](const std::any&) {}));
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int operator[](int id) const {
        auto found = counts_.find(id);
        return found == counts_.end() ? 0 : found->second;
    }
    // The boolean payload of the last broadcast of `id` (false when none carried one).
    bool LastFlag(int id) const {
        auto found = last_.find(id);
        return found != last_.end() && found->second;
    }

private:
    std::vector<int> ids_;
    std::map<int, int> counts_;
    std::map<int, bool> last_;
};

}  // namespace screentest
