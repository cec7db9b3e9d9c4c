/*
 * Connects the game to the application: it registers the component types, builds the start scene
 * and gives the automation driver its view of the game. The application calls RegisterComponents
 * before a layout is loaded, then Start, which installs the driver hooks and builds the scene.
 * When the driver asks for `state`, the providers call the small helpers below, which read the
 * live scene, the static flags and the singletons afresh and keep nothing between calls.
 * ResetWorld drops that scene and shared data so that another run can begin from start values.
 */
#include "app/GameScene.h"

#include "app/DriverRegistry.h"
#include "ads/FirebaseAnalyticsManager.h"
#include "ads/GoogleAdMobManager.h"
#include "ads/PQAdLoadingPanel.h"
#include "framework/audio/SoundSystem.h"
#include "framework/events/EventSystem.h"
#include "framework/resources/ResMgr.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/FUIManager.h"
#include "game/cards/GameCoreComponents.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/BoardReport.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/manager/PQGameSaver.h"
#include "game/props/HintProp.h"
#include "game/props/JokerProp.h"
#include "game/props/MagicProp.h"
#include "game/props/UndoProp.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/device/InputQueue.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/render/CanvasGroup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progress/levels/PQGradeManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/tables/StaticDataProcess.h"
#include "progress/tasks/PQTaskManager.h"
#include "screens/dialogs/PQExitPanel.h"
#include "screens/dialogs/PQGameMenuPanel.h"
#include "screens/dialogs/PQGameoverPanel.h"
#include "screens/dialogs/PQGameplayPanel.h"
#include "screens/dialogs/PQPausePanel.h"
#include "screens/game/LostGameToast.h"
#include "screens/game/FocusRing.h"
#include "screens/game/KeyboardPlay.h"
#include "screens/game/PQGamePanel.h"
#include "screens/game/SolverIndicator.h"
#include "screens/home/PQLoadingPanel.h"
#include "screens/home/PQMainHomePanel.h"
#include "screens/home/PQMainPanel.h"
#include "screens/home/PQUIPanel.h"
#include "screens/rate/PQActivityPanel.h"
#include "screens/rate/PQRatePanel.h"
#include "screens/rate/PQTaskGroup.h"
#include "screens/rewards/PQAdvertisPanel.h"
#include "screens/rewards/PQCoinRewardPanel.h"
#include "app/RewardDriverCommands.h"
#include "screens/shop/PQShopPanel.h"
#include "screens/widgets/WidgetComponents.h"
#include "screens/stats/PQStatisticsPanel.h"
#include "screens/stats/PQTaskPanel.h"
#include "screens/settings/BrightnessSet.h"
#include "screens/settings/PQSettingPanel.h"
#include "screens/settings/Volume.h"
#include "screens/themes/PQMainThemePanel.h"
#include "screens/themes/PQThemeBackGroundPanel.h"
#include "screens/themes/PQThemeCardBackPanel.h"
#include "screens/themes/PQThemeCardFacePanel.h"
#include "screens/themes/PQThemeParticleSelectPanel.h"
#include "screens/travel/CellGroup.h"
#include "screens/travel/PQMainTravelPanel.h"

using nlohmann::ordered_json;

void GameScene::RegisterGameComponents() {
    // The card core reaches advertising and analytics only through these four functions. Each one
    // looks its manager up when it is called, so installing them does not touch the managers yet.
    GameCoreServices::InstallAdvertising({
        .init = [] { GoogleAdMobManager::Instance()->Init(nullptr); },
        .initAnalytics = [] { FirebaseAnalyticsManager::Instance()->Init(); },
        .showAppOpen = [] { return GoogleAdMobManager::Instance()->ShowOpeningView(); },
        .showInterstitial = [] { GoogleAdMobManager::Instance()->ShowIntersFeatureView(); },
    });
    RegisterGameCoreComponents();
    Framework::SoundSystem::StartWithMain();
    // Layouts refer to components by type, so a new screen's type has to be registered here before
    // its layout is loaded.
    eng::ComponentRegistry::Register<Framework::FUIManager>();
    eng::ComponentRegistry::Register<PQUIPanel>();
    eng::ComponentRegistry::Register<PQMainPanel>();
    eng::ComponentRegistry::Register<PQMainHomePanel>();
    eng::ComponentRegistry::Register<PQMainThemePanel>();
    eng::ComponentRegistry::Register<PQThemeBackGroundPanel>();
    eng::ComponentRegistry::Register<PQThemeCardFacePanel>();
    eng::ComponentRegistry::Register<PQThemeCardBackPanel>();
    eng::ComponentRegistry::Register<PQThemeParticleSelectPanel>();
    eng::ComponentRegistry::Register<PQSettingPanel>();
    eng::ComponentRegistry::Register<BrightnessSet>();
    eng::ComponentRegistry::Register<Volume>();
    eng::ComponentRegistry::Register<PQMainTravelPanel>();
    eng::ComponentRegistry::Register<CellGroup>();
    eng::ComponentRegistry::Register<PQGamePanel>();
    eng::ComponentRegistry::Register<SolverIndicator>();
    eng::ComponentRegistry::Register<LostGameToast>();
    eng::ComponentRegistry::Register<UndoProp>();
    eng::ComponentRegistry::Register<HintProp>();
    eng::ComponentRegistry::Register<JokerProp>();
    eng::ComponentRegistry::Register<MagicProp>();
    eng::ComponentRegistry::Register<PQLoadingPanel>();
    eng::ComponentRegistry::Register<PQGameoverPanel>();
    eng::ComponentRegistry::Register<PQPausePanel>();
    eng::ComponentRegistry::Register<PQGameMenuPanel>();
    eng::ComponentRegistry::Register<PQExitPanel>();
    eng::ComponentRegistry::Register<PQGameplayPanel>();
    eng::ComponentRegistry::Register<PQStatisticsPanel>();
    eng::ComponentRegistry::Register<PQTaskPanel>();
    eng::ComponentRegistry::Register<PQActivityPanel>();
    eng::ComponentRegistry::Register<PQTaskGroup>();
    eng::ComponentRegistry::Register<PQRatePanel>();
    eng::ComponentRegistry::Register<PQAdLoadingPanel>();
    eng::ComponentRegistry::Register<PQAdvertisPanel>();
    eng::ComponentRegistry::Register<PQCoinRewardPanel>();
    eng::ComponentRegistry::Register<PQShopPanel>();
    RegisterWidgetComponents();
    eng::ComponentRegistry::Register<KeyboardPlay>();
    eng::ComponentRegistry::Register<FocusRing>();
    // call site: the dialogs, prop buttons, reward, shop, theme, settings, rating,
    // statistics and travel-map screens register their types here as they are added.
}

eng::GameObject* GameScene::Build() {
    eng::GameObject* canvas = eng::GameObject::Create(PQGameDefine::Canvas);
    // Added before the manager is set up, because m_MainCanvas is read back from this object
    // further down.
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasGroup>();

    // The order in which children are created under the canvas is their drawing order: the UI root
    // first, the loading screen over it, the focus ring on top. Moving one of these blocks changes
    // what covers what.
    eng::GameObject* uiRoot = eng::GameObject::Create(kUIRootName, canvas);
    uiRoot->SetStretch(true);
    uiRoot->AddComponent<Framework::FUIManager>();

    // Over the UI root, so it hides the screens until the root panel is up.
    if (const eng::GameObject* loading = eng::Resources::LoadTemplate(PQLoadingPanel::kLayout)) {
        // Makes a copy under the canvas; the loaded template itself is const and stays as it was.
        eng::Instantiate(*loading, canvas);
    } else {
        // A missing layout is only logged: the rest of the scene is still built, just without a
        // cover over the screens.
        eng::Log::Error(std::string("The loading screen \"") + PQLoadingPanel::kLayout + "\" is missing");
    }

    // Last on the canvas: the keyboard's focus ring draws over every screen.
    KeyboardPlay::CreateOn(canvas);

    // Comes after the UI root and the loading screen, since creating the manager runs the start-up
    // sequence that opens the root panel.
    PQGameManager* manager = PQGameManager::instance();
    manager->m_MainCanvas = canvas->GetComponent<eng::Canvas>();
    // call site: the start-up object (Main) brings the resource loader up during the game
    // manager's start-up; until it does, the scene makes its own.
    if (!Framework::ResMgr::Instance()) eng::GameObject::Create(Framework::ResMgr::kTypeName)->AddComponent<Framework::ResMgr>();
    return canvas;
}

// --- the automation driver ------------------------------------------------------------

namespace {

ordered_json ActivePanels() {
    // Made an array explicitly, so that with no panel open the answer holds [] and not null.
    ordered_json panels = ordered_json::array();
    eng::Scene::Current().ForEachObject(
        [&panels](eng::GameObject* object) {
            // Checks the whole chain of parents: a panel that is switched on itself but sits under
            // a hidden parent is not listed. Panels are recognised by their BaseUI component, not
            // by name.
            if (object->activeInHierarchy() && object->GetComponent<Framework::BaseUI>()) panels.push_back(object->name());
        },
        false);
    return panels;
}

ordered_json Flags() {
    // Each inner pair starts with a string, which makes the JSON library build an object instead
    // of an array of arrays. The ordered type keeps the keys as written here.
    return {{"IsLevelGame", PQGameConst::IsLevelGame},
            {"Is3CardMode", PQGameConst::Is3CardMode},
            {"IsJoker", PQGameConst::IsJoker},
            {"IsRadioOn", PQGameConst::IsRadioOn},
            {"IsVoice", PQGameConst::IsVoice},
            {"IsShake", PQGameConst::IsShake},
            {"IsUseEn", PQGameConst::IsUseEn},
            {"IsCanUseJoker", PQGameConst::IsCanUseJoker},
            {"CardFaceSkinIndex", PQGameConst::CardFaceSkinIndex},
            {"CardBackSkinIndex", PQGameConst::CardBackSkinIndex},
            {"PQBackGroundIconIndex", PQGameConst::PQBackGroundIconIndex},
            {"PQThemeParticleIconIndex", PQGameConst::PQThemeParticleIconIndex}};
}

ordered_json PlayerData() {
    const PQLocalDataManager& data = PQLocalDataManager::instance();
    // "undo" here is the number of undo props the player owns; the "undo" at the top level of the
    // state answer is the length of the undo history from UndoEntries.
    return {{"coins", data.PQCoins()},        {"experience", data.PQExperience()}, {"grade", data.PQPlayerGrade()},
            {"level", data.PQGameLevel()},    {"joker", data.JokerPropNum()},      {"hint", data.HintPropNum()},
            {"magic", data.MagicPropNum()},   {"undo", data.UndoPropNum()},        {"rated", data.PQIsRate()}};
}

// Entries in the undo history; 0 while no game screen holds an undo button.
// {"state": "winnable" | "lost" | "thinking" | "unknown", "movesToWin": N | null}; off
// the table "unknown" and null.
ordered_json SolverState() {
    const SolverIndicator* indicator = SolverIndicator::OnTable();
    // Without an indicator on the table a default reading stands in, so the code below needs no
    // separate case for being off the table.
    const LiveReading reading = indicator ? indicator->reading() : LiveReading{};
    ordered_json moves = nullptr;
    // A count is given only for a winnable deal with a known length: winnable with 12 gives 12,
    // winnable with 0 gives 0, and winnable with a negative count stays null, as does every other
    // verdict.
    if (reading.verdict == LiveVerdict::Winnable && reading.movesToWin >= 0) moves = reading.movesToWin;
    return {{"state", LiveVerdictName(reading.verdict)}, {"movesToWin", moves}};
}

int UndoEntries() {
    // Asked first, so that instance() is used only when a player already exists.
    if (!PQGamePlayer::exists()) return 0;
    // The cast gives null both for an empty reference and for a prop of another type, and either
    // case counts as 0 entries.
    const auto* undo = dynamic_cast<const UndoProp*>(PQGamePlayer::instance()->m_UndoProp.Get());
    return undo ? undo->historySize() : 0;
}

// The name of what the keyboard's focus ring is on, or null while it is hidden.
ordered_json FocusName() {
    // Goes through all active objects with this name and takes the first whose ring is shown and
    // has something focused; an object without the component or without a ring is passed over.
    for (eng::GameObject* object : eng::Scene::Current().FindAll(KeyboardPlay::kObjectName, false)) {
        const KeyboardPlay* keys = object->GetComponent<KeyboardPlay>();
        const FocusRing* ring = keys ? keys->ring() : nullptr;
        if (ring && ring->shown() && ring->focused()) return ring->focused()->name();
    }
    return nullptr;
}

}  // namespace

// Meant to run once for a filled registry: a second call would replace the resolvers, which are
// keyed by kind, but append the state providers again, because their ids are not kept for removal.
void GameScene::RegisterDriverHooks() {
    klondike::DriverRegistry& registry = klondike::DriverRegistry::Instance();
    for (const char* kind : klondike::DriverRegistry::kBoardKinds) {
        const std::string name = kind;
        // One BoardReport function serves all the board kinds and tells them apart by the captured
        // name: "card:H14" arrives as "card" and "H14". The name is captured as a string of its
        // own, so the stored resolver does not depend on the loop variable.
        registry.SetTargetResolver(name, [name](std::string_view argument, std::string& error) {
            return BoardReport::ResolveTarget(name, argument, error);
        });
    }
    // Providers run in the order they are added, so the board report fills the answer first and
    // the fields set after it win if a name is the same.
    registry.AddStateProvider([](ordered_json& state) {
        BoardReport::FillState(state);
        state["panels"] = ActivePanels();
        state["flags"] = Flags();
        state["data"] = PlayerData();
        state["undo"] = UndoEntries();
        state["focus"] = FocusName();
    });
    // Whether an unfinished game is saved and can be continued.
    registry.AddStateProvider([](ordered_json& state) { state["saved"] = PQGameSaver::HasSavedGame(); });
    registry.AddStateProvider([](ordered_json& state) { state["solver"] = SolverState(); });
    RegisterRewardDriverCommands();
}

// --- the application's hook -----------------------------------------------------------

void GameScene::RegisterComponents() { RegisterGameComponents(); }

// The application has set up the engine, the preference store, localisation and the
// simulated services already.
void GameScene::Start(klondike::Application& /*app*/) {
    // The hooks look at the scene only when a command calls them, so they can be installed before
    // it exists.
    RegisterDriverHooks();
    Build();
}

void GameScene::ResetWorld() {
    // The scene goes first, while the event bus and the data holders that its components use still
    // exist.
    eng::Engine::Instance().Reset();
    eng::PointerDispatcher::Instance().Reset();
    // Takes the queued input and drops it, so that a press left over from one run cannot reach the
    // next.
    eng::InputQueue::Take();
    Framework::EventSystem::DestroyInstance();
    PlayerInfoData::DestroyInstance();
    StaticDataProcess::DestroyInstance();
    PQLocalDataManager::DestroyInstance();
    PQSettingManager::DestroyInstance();
    PQTaskManager::DestroyInstance();
    PQGradeManager::DestroyInstance();
    PQGameDifficultyManager::DestroyInstance();
    // The flags are static values with no instance to destroy, so they are set back in place.
    PQGameConst::ResetToStartValues();
    // Left until the scene that used the loaded resources has been reset.
    eng::Resources::ClearCache();
}
