/*
 * Maps the key chords of a frame to taps on named buttons or to calls on the focus ring. CreateOn
 * adds the component to a stretched object, and Awake puts the ring on a child of it. Update then
 * takes the chords in queue order and gives each to the first branch that matches. Buttons are
 * looked up by name at each press, so no pointer to one is kept between frames.
 */
#include "screens/game/KeyboardPlay.h"

#include "platform/device/InputQueue.h"
#include "platform/scene/GameObject.h"
#include "screens/game/FocusRing.h"
#include "screens/game/KeyTap.h"

namespace {

using eng::KeyChord;
using eng::KeyCode;

KeyChord Ctrl(char letter) { return {KeyCode::Letter, letter, true, false, false}; }

void PressNamed(const char* name, const char* under = "") {
    // When no object of that name can be reached, the key is dropped without effect.
    if (eng::GameObject* button = KeyTap::FindReachable(name, under)) KeyTap::PressCentre(*button);
}

// Ctrl+N: whichever new-game button shows on top.
void PressNewGame() {
    // Each hit returns at once, so one key press taps at most one button: the home button first,
    // then the game-over dialog's, then the pause dialog's.
    if (eng::GameObject* button = KeyTap::FindReachable("m_NewGameBtn", "PQMainHomePanel")) {
        KeyTap::PressCentre(*button);
        return;
    }
    for (const char* dialog : {"PQGameoverPanel", "PQPausePanel"}) {
        if (eng::GameObject* button = KeyTap::FindReachable("m_NewDealBtn", dialog)) {
            KeyTap::PressCentre(*button);
            return;
        }
    }
}

}  // namespace

KeyboardPlay* KeyboardPlay::CreateOn(eng::GameObject* canvas) {
    eng::GameObject* object = eng::GameObject::Create(kObjectName, canvas);
    object->SetStretch(true);
    return object->AddComponent<KeyboardPlay>();
}

void KeyboardPlay::Awake() {
    eng::GameObject* ringObject = eng::GameObject::Create("FocusRing", gameObject());
    ringObject->SetStretch(true);
    ring_ = ringObject->AddComponent<FocusRing>();
}

void KeyboardPlay::Update() {
    // The ring is held by handle and may be null, so each use below checks it; the button keys
    // work without it.
    FocusRing* ring = ring_.Get();
    for (const KeyChord& key : eng::InputQueue::keysDown()) {
        if (key == Ctrl('z')) {
            PressNamed("UndoProp");
        } else if (key == eng::LetterKey('h')) {
            PressNamed("HintProp");
        } else if (key == eng::NamedKey(KeyCode::Space) || key == eng::LetterKey('d')) {
            PressNamed("m_DeckCardBtn", "PQGamePanel");
        } else if (key == Ctrl('n')) {
            PressNewGame();
        } else if (key == eng::NamedKey(KeyCode::Return)) {
            if (ring) ring->Press();
        } else if (ring && !key.ctrl && !key.alt) {
            // Arrows held with Ctrl or Alt never get here, and keys without a meaning end in the
            // default case.
            switch (key.code) {
                case KeyCode::Left: ring->Move({-1, 0}); break;
                case KeyCode::Right: ring->Move({1, 0}); break;
                case KeyCode::Up: ring->Move({0, -1}); break;
                case KeyCode::Down: ring->Move({0, 1}); break;
                default: break;
            }
        }
    }
}
