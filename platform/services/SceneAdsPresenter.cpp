/*
 * Draws the simulated advertising network's state as scene objects and passes the player's taps
 * back through callbacks. Present is given the whole wanted screen each time; it builds the
 * consent form, banner and full-screen advert once, all hidden, and afterwards only switches and
 * updates them. It compares the wanted screen with the one shown last and stops early when they
 * are equal. The objects are held through handles, because a scene change can destroy them between
 * calls, in which case the next Present with something to show builds them again.
 */
#include "platform/services/SceneAdsPresenter.h"

#include "platform/scene/GameObject.h"
#include "platform/services/OverlayLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

constexpr Color kAccept{0.16f, 0.45f, 0.85f, 1};
constexpr Color kBannerFill{0.18f, 0.22f, 0.30f, 1};
constexpr Color kAdvertFill{0.05f, 0.06f, 0.09f, 0.97f};

const char* KindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Rewarded: return "Rewarded video";
        case AdKind::AppOpen: return "App open";
    }
    return "";
}

// The order of the checks matters: only rewarded adverts count down, and an earned reward replaces
// the remaining seconds.
std::string CountdownText(const AdsScreen::FullScreen& fullScreen) {
    if (fullScreen.kind != AdKind::Rewarded) return "Close the advert to go back to the game";
    if (fullScreen.rewardEarned) return "Reward earned: you may close the advert";
    return "Reward in " + std::to_string(fullScreen.secondsToReward) + " s";
}

}  // namespace

// The handle may already be empty if the scene took the group down first.
SceneAdsPresenter::~SceneAdsPresenter() {
    if (GameObject* group = group_.Get()) Destroy(group);
}

void SceneAdsPresenter::Present(const AdsScreen& screen, const AdsPlayerActions& actions) {
    const bool nothingToShow = !screen.consentForm && !screen.banner.visible && !screen.fullScreen.visible;
    if (!group_ && nothingToShow) return;  // no overlay until the network has something to show
    // The buttons copy the callbacks they are given here, so the actions of later calls go unused
    // until the next rebuild.
    if (!group_ || group_->isDestroying()) {
        Build(actions);
        // New objects start hidden and without current texts. Forgetting the last screen makes the
        // comparison below fail, so the full state is applied to them.
        shown_.reset();
    }
    // Comes before the early return, since the window size or the order of the roots can change
    // while the adverts stay the same.
    OverlayLayer::Root();  // keeps the layer on top and fitted
    // A rewarded advert's countdown is part of the screen, so each new second counts as a
    // difference and refreshes the text.
    if (shown_ == screen) return;
    if (GameObject* form = consentForm_.Get()) form->SetActive(screen.consentForm);
    ShowBanner(screen.banner);
    ShowFullScreen(screen.fullScreen);
    shown_ = screen;
}

void SceneAdsPresenter::Build(const AdsPlayerActions& actions) {
    GameObject* group = GameObject::Create(kGroupName, OverlayLayer::Root());
    group->SetStretch(true);
    group_ = group;
    BuildBanner(group, actions);
    BuildFullScreen(group, actions);
    BuildConsentForm(group, actions);
}

void SceneAdsPresenter::BuildConsentForm(GameObject* group, const AdsPlayerActions& actions) {
    GameObject* form = OverlayLayer::Cover(group, "ConsentForm", OverlayLayer::kDim);
    GameObject* dialog = OverlayLayer::Panel(form, "ConsentDialog", {920, 760}, OverlayLayer::kDialog);
    OverlayLayer::Label(dialog, "Title", "Test consent form", 64, {840, 100}, {0, 270}, OverlayLayer::kInk);
    OverlayLayer::Label(dialog, "Message",
                        "This is the simulated advertising network. May it show you test adverts "
                        "chosen with your data?",
                        42, {820, 260}, {0, 70}, OverlayLayer::kInk);
    // Captured by value, because the buttons outlive the reference to the actions. Either callback
    // may be empty, and the tap then does nothing.
    auto answer = actions.answerConsent;
    OverlayLayer::TextButton(dialog, "ConsentAccept", "Consent", {380, 120}, {-200, -250}, kAccept,
                             [answer] { if (answer) answer(true); });
    OverlayLayer::TextButton(dialog, "ConsentDecline", "Do not consent", {380, 120}, {200, -250}, OverlayLayer::kQuiet,
                             [answer] { if (answer) answer(false); });
    form->SetActive(false);
    consentForm_ = form;
}

void SceneAdsPresenter::BuildBanner(GameObject* group, const AdsPlayerActions& actions) {
    // The size and the bottom anchor are only a start; ShowBanner replaces both before the banner
    // is seen.
    GameObject* banner = OverlayLayer::Panel(group, "AdBanner", {1080, 160}, kBannerFill, {0.5f, 0.0f});
    Text* label = OverlayLayer::Label(banner, "Label", "Test advert", 44, {1000, 120}, {}, Color::White());
    // The whole strip is the button, and its label lets taps through, so a tap anywhere on the
    // banner counts as a click.
    banner->AddComponent<Button>()->onClick.Add([click = actions.clickBanner] { if (click) click(); });
    banner->SetActive(false);
    banner_ = banner;
    bannerLabel_ = label;
}

void SceneAdsPresenter::BuildFullScreen(GameObject* group, const AdsPlayerActions& actions) {
    GameObject* advert = OverlayLayer::Cover(group, "FullScreenAd", kAdvertFill);
    OverlayLayer::Label(advert, "Title", "Test advert", 120, {1000, 160}, {0, 320});
    kindLabel_ = OverlayLayer::Label(advert, "Kind", "", 60, {1000, 90}, {0, 170}, {0.8f, 0.85f, 0.95f, 1});
    countdownLabel_ = OverlayLayer::Label(advert, "Countdown", "", 48, {1000, 90}, {0, 20}, {1, 0.85f, 0.4f, 1});
    OverlayLayer::TextButton(advert, "LearnMore", "Learn more", {460, 130}, {0, -260}, kAccept,
                             [click = actions.clickFullScreen] { if (click) click(); });
    Button* close =
        OverlayLayer::TextButton(advert, "CloseAdvert", "Close", {240, 110}, {-40, -60}, OverlayLayer::kQuiet,
                                 [onClose = actions.closeFullScreen] { if (onClose) onClose(); });
    // TextButton places things from the parent's centre. With anchor and pivot moved to the top
    // right, the offset {-40, -60} puts the button's corner 40 units in from the right edge and 60
    // down from the top.
    close->gameObject()->SetAnchor({1, 1});
    close->gameObject()->SetPivot({1, 1});
    advert->SetActive(false);
    fullScreen_ = advert;
}

void SceneAdsPresenter::ShowBanner(const AdsScreen::Banner& banner) {
    GameObject* strip = banner_.Get();
    if (!strip) return;
    strip->SetActive(banner.visible);
    // A hidden banner keeps its old place and text, which are set afresh when it next shows.
    if (!banner.visible) return;
    // Every position other than Top ends up at the bottom. Using the same point as pivot keeps the
    // strip flush with its edge whatever its height.
    const Vec2 anchor = banner.position == AdPosition::Top ? Vec2{0.5f, 1.0f} : Vec2{0.5f, 0.0f};
    strip->SetAnchor(anchor);
    strip->SetPivot(anchor);
    strip->SetSize({static_cast<float>(banner.size.width), static_cast<float>(banner.size.height)});
    if (Text* label = bannerLabel_.Get()) {
        label->SetText(banner.collapsible ? "Test advert: collapsible banner" : "Test advert: banner");
        // Leaves 20 units free on each side: a banner 1080 wide gets a label of 1040.
        label->gameObject()->SetSize({static_cast<float>(banner.size.width) - 40, static_cast<float>(banner.size.height)});
    }
}

void SceneAdsPresenter::ShowFullScreen(const AdsScreen::FullScreen& fullScreen) {
    GameObject* advert = fullScreen_.Get();
    if (!advert) return;
    advert->SetActive(fullScreen.visible);
    if (!fullScreen.visible) return;
    // The labels are looked up on each update and skipped when gone, like the other objects held
    // here.
    if (Text* kind = kindLabel_.Get()) kind->SetText(KindTitle(fullScreen.kind));
    if (Text* countdown = countdownLabel_.Get()) countdown->SetText(CountdownText(fullScreen));
}

}  // namespace eng
