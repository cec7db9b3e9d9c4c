/*
 * Runs the home tab: the game buttons, the coin, grade and level read-outs, and the card fan
 * between title and buttons. Creation binds the widgets and shifts the buttons for the screen's
 * shape, which fixes the places they return to. Each show then refreshes the texts, decides
 * whether a continue button is offered, and fits the fan into the room that is left. The new and
 * level game buttons set the shared mode flag before they start a game, while events keep the
 * coins and the level line current in between.
 */
#include "screens/home/PQMainHomePanel.h"

#include <limits>

#include <algorithm>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/manager/PQGameSaver.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Screen.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

// How far the level game button moves down, by screen width over height. The steps do not rise
// evenly: 1080x2400 (0.45) gives 0, a ratio of 0.5 gives 250, 1080x1920 (0.5625) gives 200 and 3:4
// (0.75) gives 180.
float PQMainHomePanel::LayoutOffset(float ratio) {
    if (ratio < 0.49f) return 0.0f;
    if (ratio < 0.56f) return 250.0f;
    if (ratio < 0.63f) return 200.0f;
    return 180.0f;
}

// Pictures count from 1, and each serves kGradesPerPicture grades in a row: grade 0 gives 1, grade
// kGradesPerPicture gives 2. Grades past the last step keep the last picture.
int PQMainHomePanel::GradePictureIndex(int grade) {
    return std::min(grade / kGradesPerPicture + 1, kGradePictureCount);
}

std::string PQMainHomePanel::GradePicturePath(int grade) {
    return std::string(kGradePictureFolder) + "lv" + std::to_string(GradePictureIndex(grade));
}

// --- creation -------------------------------------------------------------------------

void PQMainHomePanel::OnAwake() {
    // The widgets are bound before the texts and the layout, which reach them through the handles
    // set there and skip those still empty.
    BaseUI::OnAwake();
    RegisterEvents();
    BindWidgets();
    FillTexts();
    AdaptLayout(eng::Screen::width(), eng::Screen::height());
}

void PQMainHomePanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_SettingBtn = widgets.Click("m_SettingBtn", this, [] { OpenScreen(PQUIEventDefine::PQ_UI_Settingpanel); });
    m_ContinueBtn = widgets.Click("m_ContinueBtn", this, [this] { OnContinue(); });
    m_NewGameBtn = widgets.Click("m_NewGameBtn", this, [this] { OnNewGame(); });
    m_TravelGameBtn = widgets.Click("m_TravelGameBtn", this, [this] { OnTravelGame(); });
    m_ShoppingBtn = widgets.Click("m_ShoppingBtn", this, [] { OpenScreen(PQUIEventDefine::PQ_UI_ShopPanel); });
    m_ActivityBtn = widgets.Click("m_ActivityBtn", this, [] { OpenScreen(PQUIEventDefine::PQ_UI_ActivityPanel); });
    m_GradeImg = widgets.Get<eng::Image>("m_GradeImg");
    m_CoinNumText = widgets.Get<eng::Text>("m_CoinNumText");
    m_GradeText = widgets.Get<eng::Text>("m_GradeText");
    m_LevelGameText = widgets.Get<eng::Text>("m_LevelGameText");
    // These places hold if AdaptLayout returns early; otherwise it replaces them with the shifted
    // ones.
    if (eng::Button* newGame = m_NewGameBtn.Get()) m_NewGameAt = newGame->gameObject()->localPosition();
    if (eng::Button* travel = m_TravelGameBtn.Get()) m_TravelAt = travel->gameObject()->localPosition();
}

void PQMainHomePanel::RegisterEvents() {
    m_Listeners.Listen(PQEventDefine::UpdateUserInfo, this, "UpdateUserInfo",
                       [this](const std::any&) { RefreshCoins(); });
    m_Listeners.Listen(PQEventDefine::PQFreshTopTextEvent, this, "FreshTopText",
                       [this](const std::any&) { RefreshCoins(); });
    // Only the level line goes through localization; the coins and the "Lv." text read the same in
    // every language.
    m_Listeners.Listen(PQEventDefine::PQUpdateLanguageEvent, this, "UpdateLanguage",
                       [this](const std::any&) { RefreshLevelLine(); });
}

// The callbacks capture this panel, so they are cancelled before it goes.
void PQMainHomePanel::OnDestroy() { m_Listeners.CancelAll(); }

// Moves the buttons relative to where they stand, so a second call would lower them again; OnAwake
// calls it once. The new game button keeps its x and takes its height from the level game button.
void PQMainHomePanel::AdaptLayout(int screenWidth, int screenHeight) {
    eng::Button* travel = m_TravelGameBtn.Get();
    eng::Button* newGame = m_NewGameBtn.Get();
    if (!travel || !newGame || screenHeight <= 0) return;
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    eng::GameObject* travelObject = travel->gameObject();
    const eng::Vec2 travelAt = travelObject->localPosition() - eng::Vec2{0, LayoutOffset(ratio)};
    travelObject->SetLocalPosition(travelAt);
    eng::GameObject* newGameObject = newGame->gameObject();
    newGameObject->SetLocalPosition({newGameObject->localPosition().x, travelAt.y + kNewGameAboveTravel});
    m_NewGameAt = newGameObject->localPosition();
    m_TravelAt = travelAt;
}

// Starts from the recorded places at each call, so the lift above the tab bar never adds up from
// show to show. The continue button goes as far above the new game button as that one was set
// above the level game button.
void PQMainHomePanel::PlaceGameButtons(bool withContinue) {
    eng::Button* travel = m_TravelGameBtn.Get();
    eng::Button* newGame = m_NewGameBtn.Get();
    eng::Button* resume = m_ContinueBtn.Get();
    if (!travel || !newGame) return;
    if (resume) {
        resume->gameObject()->SetActive(withContinue);
        resume->gameObject()->SetLocalPosition(m_NewGameAt + eng::Vec2{0, kNewGameAboveTravel});
    }
    newGame->gameObject()->SetLocalPosition(m_NewGameAt);
    travel->gameObject()->SetLocalPosition(m_TravelAt);
    KeepButtonsAboveTabBar();
}

// The tab bar is the menu screen's own, beside the tabs (the themes tab has a bar of
// its own at its top).
void PQMainHomePanel::KeepButtonsAboveTabBar() {
    const eng::GameObject* menu = gameObject()->parent();
    const eng::GameObject* tabBar = menu ? menu->FindChild(kTabBarName) : nullptr;
    eng::Button* travel = m_TravelGameBtn.Get();
    if (!tabBar || !tabBar->activeSelf() || !travel) return;
    const float scale = static_cast<float>(eng::Screen::width()) / kLayoutWidth;
    // World y grows upwards. With the bar's top at 200, a scaled gap of 20 and the level game
    // button's bottom at 190, the overlap is 30 and all three buttons rise by 30, which keeps
    // their spacing.
    const float overlap =
        WorldSpanY(tabBar).high + kButtonsGapAboveTabBar * scale - WorldSpanY(travel->gameObject()).low;
    if (overlap <= 0) return;
    for (eng::Button* button : {m_ContinueBtn.Get(), m_NewGameBtn.Get(), travel}) {
        if (button) button->gameObject()->SetPosition(button->gameObject()->position() + eng::Vec2{0, overlap});
    }
}

void PQMainHomePanel::RefreshContinue() {
    // Reading the record judges it: a broken one is set aside and offers nothing.
    PlaceGameButtons(PQGameSaver::instance()->SavedGameToContinue().has_value());
}

// The lowest and highest world y of the object and all its descendants, hidden ones included.
// Nodes without an area are skipped; if none has one, low stays above high.
PQMainHomePanel::Span PQMainHomePanel::WorldSpanY(const eng::GameObject* object) {
    Span span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    const auto visit = [&span](const auto& self, const eng::GameObject* node) -> void {
        const eng::Rect rect = node->localRect();
        if (rect.w > 0 && rect.h > 0) {
            // All four corners are measured, since on a turned or flipped node any of them can be
            // the extreme.
            for (const eng::Vec2 corner : {eng::Vec2{rect.x, rect.y}, eng::Vec2{rect.x + rect.w, rect.y},
                                           eng::Vec2{rect.x, rect.y + rect.h}, eng::Vec2{rect.x + rect.w, rect.y + rect.h}}) {
                const float y = node->TransformPoint(corner).y;
                span.low = std::min(span.low, y);
                span.high = std::max(span.high, y);
            }
        }
        for (const auto& child : node->children()) self(self, child.get());
    };
    visit(visit, object);
    return span;
}

void PQMainHomePanel::KeepFanBelowLogo(float scale) {
    eng::GameObject* logo = gameObject()->FindDescendant("Logo");
    eng::GameObject* fan = gameObject()->FindDescendant("CardFan");
    if (!logo || !fan) return;
    // On short screens the title comes down onto the fan: the fan moves down under it,
    // into the room above the buttons.
    const float overlap = WorldSpanY(fan).high + kFanGapBelowLogo * scale - WorldSpanY(logo).low;
    if (overlap <= 0) return;
    fan->SetPosition(fan->position() - eng::Vec2{0, overlap});
}

// --- show -----------------------------------------------------------------------------

eng::GameObject* PQMainHomePanel::TopGameButton() const {
    if (eng::Button* resume = m_ContinueBtn.Get(); resume && resume->gameObject()->activeSelf()) {
        return resume->gameObject();
    }
    eng::Button* newGame = m_NewGameBtn.Get();
    return newGame ? newGame->gameObject() : nullptr;
}

void PQMainHomePanel::FitFanAboveButtons(float scale) {
    eng::GameObject* logo = gameObject()->FindDescendant("Logo");
    eng::GameObject* fan = gameObject()->FindDescendant("CardFan");
    eng::GameObject* top = TopGameButton();
    if (!logo || !fan || !top) return;
    // The fan keeps clear of the topmost button (the continue button when there is
    // one), made smaller when the room between the title and the buttons is short.
    const float gap = kFanGapBelowLogo * scale;
    const Span room{WorldSpanY(top).high + gap, WorldSpanY(logo).low - gap};
    Span span = WorldSpanY(fan);
    // Nothing to do when the fan already clears the button, no room is left at all, or the fan has
    // no measurable height.
    if (span.low >= room.low || room.high <= room.low || span.high <= span.low) return;
    if (span.high - span.low > room.high - room.low) {
        // With the button's top at 400, the title's bottom at 900 and a gap of 20, the room runs
        // from 420 to 880. A fan spanning 380 to 880 is 500 high and is scaled by 460 / 500 =
        // 0.92.
        fan->SetLocalScale(fan->localScale() * ((room.high - room.low) / (span.high - span.low)));
        // Measured again because scaling moves the edges about the fan's pivot; the shift below
        // centres the fan by its new span.
        span = WorldSpanY(fan);
    }
    const float shift = (room.low + room.high) / 2 - (span.low + span.high) / 2;
    fan->SetPosition(fan->position() + eng::Vec2{0, shift});
}

void PQMainHomePanel::OnShowEnable() {
    BaseUI::OnShowEnable();
    FillTexts();
    // Comes before the fan is fitted: the continue button, when shown, is the topmost one and
    // decides how much room the fan has.
    RefreshContinue();
    // Only a shown panel lies in the canvas, where the title and the fan can be measured.
    // The fan starts from its laid-out place at every show: the buttons above it vary.
    if (eng::GameObject* fan = gameObject()->FindDescendant("CardFan")) {
        // Recorded once, before the fan is first moved or shrunk. Without that, each show would
        // start from the last result and the shrinking would add up.
        if (!m_FanLaidOut) {
            m_FanLaidOut = true;
            m_FanAt = fan->localPosition();
            m_FanScale = fan->localScale();
        }
        fan->SetLocalPosition(m_FanAt);
        fan->SetLocalScale(m_FanScale);
    }
    const float scale = static_cast<float>(eng::Screen::width()) / kLayoutWidth;
    KeepFanBelowLogo(scale);
    FitFanAboveButtons(scale);
    if (eng::Text* coins = m_CoinNumText.Get()) PlayerInfoData::instance().defineEndPos = coins->gameObject()->position();
    LoadGradePicture();
}

void PQMainHomePanel::FillTexts() {
    RefreshCoins();
    if (eng::Text* grade = m_GradeText.Get()) {
        grade->SetText("Lv." + std::to_string(PQLocalDataManager::instance().PQPlayerGrade()));
    }
    RefreshLevelLine();
}

void PQMainHomePanel::RefreshCoins() {
    if (eng::Text* coins = m_CoinNumText.Get()) coins->SetText(std::to_string(PQLocalDataManager::instance().PQCoins()));
}

void PQMainHomePanel::RefreshLevelLine() {
    eng::Text* line = m_LevelGameText.Get();
    if (!line) return;
    const std::string level = std::to_string(PQLocalDataManager::instance().PQGameLevel());
    line->SetText(eng::Localization::Instance().GetString(eng::Localization::kDefaultTable, Game_level, {level}));
}

// Called at show only; none of the events registered above reloads the picture.
void PQMainHomePanel::LoadGradePicture() {
    eng::Image* badge = m_GradeImg.Get();
    if (!badge) return;
    badge->SetSpritePath(GradePicturePath(PQLocalDataManager::instance().PQPlayerGrade()));
    badge->SetNativeSize();
}

// --- buttons --------------------------------------------------------------------------

void PQMainHomePanel::OnContinue() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // The record went bad since the button was shown: there is nothing to continue.
    if (!PQGameManager::instance()->ContinueSavedGame()) RefreshContinue();
}

void PQMainHomePanel::OnNewGame() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // The flag is shared and outlives a game, so it is cleared here: left set by a level game, it
    // would make a win in this one advance the level.
    PQGameConst::IsLevelGame = false;
    GameCoreServices::ShowInterstitialAd();
    StartGame();
}

void PQMainHomePanel::OnTravelGame() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GameCoreServices::ShowInterstitialAd();
    PQGameConst::IsLevelGame = true;
    StartGame();
}

// The game screen is opened before GameStart, since it binds the board to its slots when it is
// created. Callers set the mode flag first.
void PQMainHomePanel::StartGame() {
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
    PQGameManager::instance()->GameStart();
}

// Only asks for the other screen to open; the home panel is not hidden, unlike in StartGame.
void PQMainHomePanel::OpenScreen(int panelEvent) {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    EventSystem::Broadcast(panelEvent, true);
}
