/*
 * Puts the review prompt on screen and takes it off again as the caller's flag changes. Present
 * builds the widgets on the first call that wants them shown, and after that only switches the
 * finished group on or off. The buttons keep copies of the callbacks given to the build, so
 * callbacks passed to later calls count only when the group is built anew.
 */
#include "platform/services/SceneReviewPresenter.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/services/OverlayLayer.h"

namespace eng {

namespace {

constexpr Color kStar{0.95f, 0.68f, 0.15f, 1};

}  // namespace

SceneReviewPresenter::~SceneReviewPresenter() {
    if (GameObject* group = group_.Get()) Destroy(group);
}

void SceneReviewPresenter::Present(bool dialogShown, const ReviewPlayerActions& actions) {
    if (!group_ && !dialogShown) return;
    if (!group_ || group_->isDestroying()) Build(actions);
    OverlayLayer::Root();
    GameObject* group = group_.Get();
    if (group && group->activeSelf() != dialogShown) group->SetActive(dialogShown);
}

void SceneReviewPresenter::Build(const ReviewPlayerActions& actions) {
    GameObject* group = OverlayLayer::Cover(OverlayLayer::Root(), kGroupName, OverlayLayer::kDim);
    GameObject* dialog = OverlayLayer::Panel(group, "ReviewDialog", {900, 620}, OverlayLayer::kDialog);
    OverlayLayer::Label(dialog, "Title", "Test review", 64, {820, 100}, {0, 220}, OverlayLayer::kInk);
    OverlayLayer::Label(dialog, "Message", "Rate this game in the simulated store", 42, {820, 120}, {0, 100},
                        OverlayLayer::kInk);
    for (int stars = 1; stars <= 5; ++stars) {
        // Centres lie 160 units apart around star 3: star 1 is at x = -320, star 3 at 0 and star 5
        // at 320, which leaves 20 units between buttons 140 wide.
        OverlayLayer::TextButton(dialog, "ReviewStar" + std::to_string(stars), std::to_string(stars), {140, 140},
                                 {(stars - 3) * 160.0f, -60}, kStar, [rate = actions.rate, stars] {
                                     if (rate) rate(stars);
                                 });
    }
    OverlayLayer::TextButton(dialog, "ReviewLater", "Not now", {360, 110}, {0, -230}, OverlayLayer::kQuiet,
                             [later = actions.later] { if (later) later(); });
    group_ = group;
}

}  // namespace eng
