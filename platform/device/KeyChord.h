#pragma once
// A key press from the keyboard or the automation driver, with the modifiers held: the
// named keys a desktop player uses (Escape, Return, Space, the arrows, F11) and the
// letters. Chords are written the way the driver takes them: "ctrl+z", "h", "space",
// "left", "return", "escape", "f11"; modifiers first, joined by "+", any case.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class KeyCode { Escape, Return, Space, Left, Right, Up, Down, F11, Letter };

struct KeyChord {
    KeyCode code = KeyCode::Letter;
    char letter = 0;  // 'a'..'z' for a letter, else 0
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    bool operator==(const KeyChord&) const = default;
};

// The chord a name stands for; none for a name that is not one (an unknown key, a
// modifier alone, a modifier twice).
std::optional<KeyChord> ParseKeyChord(std::string_view name);
// The chord's name in the driver's spelling ("ctrl+z").
std::string KeyChordName(const KeyChord& chord);

// A letter with no modifier, as a plain key press.
inline KeyChord LetterKey(char letter) { return {KeyCode::Letter, letter, false, false, false}; }
inline KeyChord NamedKey(KeyCode code) { return {code, 0, false, false, false}; }

}  // namespace eng
