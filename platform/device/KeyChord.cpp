/*
 * Converts between written chords and KeyChord values. Parsing lowers the text, splits it at the
 * plus signs, sets a modifier for each leading word and lets the last word choose the key.
 * Printing uses the same name table in the other direction.
 */
#include "platform/device/KeyChord.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {
namespace {

// Order matters for the aliases: KeyChordName takes the first match, so Escape prints as "escape"
// and Return as "return".
constexpr std::array<std::pair<std::string_view, KeyCode>, 10> kNamedKeys{{
    {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"space", KeyCode::Space},
    {"left", KeyCode::Left},
    {"right", KeyCode::Right},
    {"up", KeyCode::Up},
    {"down", KeyCode::Down},
    {"f11", KeyCode::F11},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the unsigned cast first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Sets the modifier `word` names; false when it is no modifier or is held already.
bool AddModifier(std::string_view word, KeyChord& chord) {
    bool* flag = nullptr;
    if (word == "ctrl" || word == "control") flag = &chord.ctrl;
    if (word == "shift") flag = &chord.shift;
    if (word == "alt") flag = &chord.alt;
    if (!flag || *flag) return false;
    *flag = true;
    return true;
}

bool SetKey(std::string_view word, KeyChord& chord) {
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') {
        chord.code = KeyCode::Letter;
        chord.letter = word[0];
        return true;
    }
    for (const auto& [name, code] : kNamedKeys) {
        if (word == name) {
            chord.code = code;
            chord.letter = 0;
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view name) {
    const std::string text = Lower(name);
    KeyChord chord;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = text.find('+', start);
        // For "ctrl+z" the first pass finds the plus at 4 and takes "ctrl"; the next starts at 5,
        // finds none and takes "z".
        const std::string_view word = std::string_view(text).substr(start, plus == std::string::npos ? plus : plus - start);
        // A trailing plus leaves an empty last word, which SetKey refuses.
        if (plus == std::string::npos) return SetKey(word, chord) ? std::optional<KeyChord>(chord) : std::nullopt;
        if (!AddModifier(word, chord)) return std::nullopt;
        start = plus + 1;
    }
}

std::string KeyChordName(const KeyChord& chord) {
    std::string name;
    if (chord.ctrl) name += "ctrl+";
    if (chord.alt) name += "alt+";
    if (chord.shift) name += "shift+";
    if (chord.code == KeyCode::Letter) return name + std::string(1, chord.letter);
    for (const auto& [word, code] : kNamedKeys) {
        if (code == chord.code) return name + std::string(word);
    }
    return name;
}

}  // namespace eng
