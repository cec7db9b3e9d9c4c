#pragma once
// Keyboard play for a player at a desk, with the habits of desktop solitaire:
//
//   Ctrl+Z        the undo button          H           the hint button
//   Space or D    the stock                Ctrl+N      the new-game button of the home
//                                                      tab, or new deal in the pause or
//                                                      game-over dialog
//   arrows        move the focus ring      Return      taps what the ring is on
//   Escape        the back key (made so where keys come in, see InputQueue)
//
// Each key taps the button or card it stands for through the pointer dispatcher
// (KeyTap), so it acts exactly where that tap would, and is refused where the tap
// would be: the button hidden, not interactable or under a dialog, a card in flight.
// F11 (full screen) belongs to the window and is handled there. The component sits on
// an object above every screen, which also carries the focus ring. Main thread only.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class FocusRing;

class KeyboardPlay : public eng::ComponentOf<KeyboardPlay> {
public:
    static constexpr const char* kTypeName = "KeyboardPlay";
    static constexpr const char* kObjectName = "KeyboardPlay";

    // Makes the object with the ring as the last child of `canvas`, so it draws on top.
    static KeyboardPlay* CreateOn(eng::GameObject* canvas);

    void Awake() override;
    void Update() override;

    FocusRing* ring() const { return ring_.Get(); }

private:
    eng::Handle<FocusRing> ring_;
};
