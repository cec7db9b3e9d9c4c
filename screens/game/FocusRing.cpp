/*
 * Draws a frame around the target that has keyboard focus and passes key presses on to it. The
 * focus is kept as an object and its last tap point, not as an index, because the list of targets
 * is collected anew on each use. Move changes the focus, Update finds it again and places the four
 * bars, and Press taps it. When the focused object is no longer a target, the nearest one to the
 * last point takes over.
 */
#include "screens/game/FocusRing.h"

#include "platform/core/Screen.h"
#include "platform/device/InputQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/game/BoardFocusTargets.h"
#include "screens/game/KeyTap.h"

void FocusRing::Awake() {
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        eng::GameObject* edge = eng::GameObject::Create("FocusEdge" + std::to_string(i), gameObject());
        auto* image = edge->AddComponent<eng::Image>();
        image->SetColor(kColour);
        image->SetRaycastTarget(false);  // the ring never takes a tap
        edges_[i] = image;
    }
    SetEdgesActive(false);
}

void FocusRing::SetEdgesActive(bool active) {
    for (const auto& edge : edges_) {
        // Update comes through here again and again, so SetActive is called just when the state
        // really changes.
        if (edge && edge->gameObject()->activeSelf() != active) edge->gameObject()->SetActive(active);
    }
}

void FocusRing::Hide() {
    shown_ = false;
    SetEdgesActive(false);
}

// The outline in screen pixels becomes four bars around it, just outside it.
void FocusRing::Place(const eng::Rect& outline) {
    const float screenHeight = static_cast<float>(eng::Screen::height());
    // The bars are sized in local units but placed in screen pixels, so the scale is divided out
    // below; 1 stands in for a scale that is not positive.
    const float scale = gameObject()->lossyScale().x > 0 ? gameObject()->lossyScale().x : 1.0f;
    const float t = kThickness * scale;
    const eng::Rect r{outline.x - t, outline.y - t, outline.w + 2 * t, outline.h + 2 * t};
    // Top, bottom, left, right. For an outline at (100, 200) of 50 by 80 and t = 4, r is (96, 196,
    // 58, 88); the bottom bar starts at y 280, exactly where the outline ends.
    const std::array<eng::Rect, 4> bars{{{r.x, r.y, r.w, t}, {r.x, r.y + r.h - t, r.w, t},
                                         {r.x, r.y, t, r.h}, {r.x + r.w - t, r.y, t, r.h}}};
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        eng::GameObject* edge = edges_[i] ? edges_[i]->gameObject() : nullptr;
        if (!edge) continue;
        const eng::Rect& bar = bars[i];
        edge->SetPivot({0.5f, 0.5f});
        edge->SetSize({bar.w / scale, bar.h / scale});
        // Outlines count y downwards and positions upwards, hence the subtraction: on a screen
        // 1000 high, a bar centred at y 198 goes to 802.
        edge->SetPosition({bar.x + bar.w * 0.5f, screenHeight - (bar.y + bar.h * 0.5f)});
    }
}

void FocusRing::Update() {
    // Using the pointer puts the ring away, but focused_ and lastPoint_ stay, so the next arrow
    // key brings it back to the same place.
    if (eng::InputQueue::pointerPressed()) Hide();
    if (!shown_) return;
    const std::vector<FocusTarget> targets = BoardFocusTargets::Collect();
    if (targets.empty()) {
        Hide();
        return;
    }
    // Tested before Find, which could hand the focus to a neighbour if the moving card is not
    // among the targets.
    if (BoardFocusTargets::InFlight(focused_.Get())) {
        SetEdgesActive(false);  // back on the card where it lands
        return;
    }
    const int index = BoardFocusTargets::Find(targets, focused_.Get(), lastPoint_);
    const FocusTarget& target = targets[static_cast<std::size_t>(index)];
    // Stores what Find chose, so a focus passed to a neighbour stays there, and the point follows
    // a target that has moved.
    focused_ = target.object;
    lastPoint_ = target.tapPoint;
    // Over a dialog, or while its card flies, the ring waits out of sight.
    const bool visible = target.object && KeyTap::Uncovered(*target.object.Get(), target.tapPoint, kScreenName);
    SetEdgesActive(visible);
    if (visible) Place(target.outline);
}

void FocusRing::Move(eng::Vec2 direction) {
    const std::vector<FocusTarget> targets = BoardFocusTargets::Collect();
    if (targets.empty()) return;
    // The first arrow key just shows the ring and moves nothing. It starts at the remembered
    // object, or at the target nearest the middle of the screen if there is none.
    if (!shown_) {
        shown_ = true;
        const eng::Vec2 middle{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f};
        const int start = BoardFocusTargets::Find(targets, focused_.Get(), focused_ ? lastPoint_ : middle);
        focused_ = targets[static_cast<std::size_t>(start)].object;
        lastPoint_ = targets[static_cast<std::size_t>(start)].tapPoint;
        Update();
        return;
    }
    const int from = BoardFocusTargets::Find(targets, focused_.Get(), lastPoint_);
    // With -1 nothing lies that way, and the focus stays where it is.
    if (const int to = BoardFocusTargets::Step(targets, from, direction); to >= 0) {
        focused_ = targets[static_cast<std::size_t>(to)].object;
        lastPoint_ = targets[static_cast<std::size_t>(to)].tapPoint;
    }
    // Places the ring at once instead of waiting for the next regular update.
    Update();
}

bool FocusRing::Press() {
    // False tells the caller that the key was not used: the ring is hidden, no target is left, or
    // KeyTap refused the tap.
    if (!shown_) return false;
    const std::vector<FocusTarget> targets = BoardFocusTargets::Collect();
    const int index = BoardFocusTargets::Find(targets, focused_.Get(), lastPoint_);
    if (index < 0) return false;
    const FocusTarget& target = targets[static_cast<std::size_t>(index)];
    return target.object && KeyTap::Press(*target.object.Get(), target.tapPoint);
}
