#pragma once
// The layer the simulated services draw on: one scene root above everything else
// ("ServiceOverlay"), fitted to the screen in layout units (1080 wide, y up) the way
// the root canvas is, plus small builders for the panels, labels and buttons of their
// dialogs. The root survives scene changes; after a scene is cleared the next call
// makes it again. Main thread only.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace eng {

class Button;
class GameObject;
class Text;

class OverlayLayer {
public:
    static constexpr const char* kRootName = "ServiceOverlay";

    // The colours every service dialog shares: the dimmed screen behind it, its card,
    // its text and its quiet button (decline, later).
    static constexpr Color kDim{0, 0, 0, 0.6f};
    static constexpr Color kDialog{0.96f, 0.96f, 0.97f, 1};
    static constexpr Color kInk{0.12f, 0.13f, 0.16f, 1};
    static constexpr Color kQuiet{0.55f, 0.57f, 0.62f, 1};

    // The root, made when missing, fitted to the screen and moved above the other roots
    // (only when something else is on top, so an idle screen stays idle).
    static GameObject* Root();

    // A flat coloured rectangle of `size` placed at `anchor` of the parent with the same
    // pivot, offset by `offset`. Hit-testable, so it takes the taps that land on it.
    static GameObject* Panel(GameObject* parent, const std::string& name, Vec2 size, Color color,
                             Vec2 anchor = {0.5f, 0.5f}, Vec2 offset = {});
    // A panel that fills the parent.
    static GameObject* Cover(GameObject* parent, const std::string& name, Color color);
    // A centred, wrapping label of `size` at `offset` from the parent's centre.
    static Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       Vec2 size, Vec2 offset, Color color = Color::White());
    // A button with a centred caption.
    static Button* TextButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 size,
                              Vec2 offset, Color fill, std::function<void()> onClick);
};

}  // namespace eng
