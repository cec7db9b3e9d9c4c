#pragma once
// The keyboard's focus on the table: an outline drawn over everything around the card
// or pile the arrow keys chose (BoardFocusTargets), which Return taps as a finger would
// (KeyTap). It appears with the first arrow key and hides again at a mouse or touch
// press, while no game is on the table, and while something covers its target (a
// dialog). The focus stays with its card as the card moves; a card that can no longer
// take it (drawn over on the waste, say) hands it to the nearest target. Main thread only.
#include <array>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class FocusRing : public eng::ComponentOf<FocusRing> {
public:
    static constexpr const char* kTypeName = "FocusRing";
    static constexpr float kThickness = 6.0f;  // layout units
    static constexpr eng::Color kColour{1.0f, 0.85f, 0.2f, 1.0f};
    static constexpr const char* kScreenName = "PQGamePanel";  // the screen its targets are on

    void Awake() override;
    void Update() override;

    // An arrow: shows the ring (on the target nearest the screen's middle at first) or
    // moves it one target that way (screen axes, y down).
    void Move(eng::Vec2 direction);
    // Return: taps the focused target; false when the ring is hidden or a tap would not
    // reach it.
    bool Press();
    void Hide();
    bool shown() const { return shown_; }
    // The object the focus rests on, or null.
    eng::GameObject* focused() const { return focused_.Get(); }

private:
    void Place(const eng::Rect& outline);
    void SetEdgesActive(bool active);

    std::array<eng::Handle<eng::Image>, 4> edges_;
    eng::Handle<eng::GameObject> focused_;
    eng::Vec2 lastPoint_;  // where the focus last was, screen pixels
    bool shown_ = false;
};
