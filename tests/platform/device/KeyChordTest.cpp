// Key names as the driver and the keyboard write them, and Escape doubling as the back key.
#include <gtest/gtest.h>

#include "platform/device/InputQueue.h"
#include "platform/device/KeyChord.h"

namespace {

using eng::KeyChord;
using eng::KeyCode;

// One row of the table: a name and the chord it must give, or nullopt where the name must be
// refused.
struct NameCase {
    const char* name;
    std::optional<KeyChord> chord;
};

class KeyChordNames : public ::testing::TestWithParam<NameCase> {};

// Optionals are compared as a whole, so a refused name and a wrongly read one both fail here, with
// the name in the message.
TEST_P(KeyChordNames, ParseToTheirChord) {
    const NameCase& c = GetParam();
    EXPECT_EQ(eng::ParseKeyChord(c.name), c.chord) << c.name;
}

// In the braces the key code and letter come first, then the ctrl flag, then the flags for the
// other two modifiers. Case does not matter on input: "Ctrl+N" gives the lower-case letter 'n'.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyChordNames,
    ::testing::Values(NameCase{"ctrl+z", KeyChord{KeyCode::Letter, 'z', true, false, false}},
                      NameCase{"Ctrl+N", KeyChord{KeyCode::Letter, 'n', true, false, false}},
                      NameCase{"h", eng::LetterKey('h')},
                      NameCase{"space", eng::NamedKey(KeyCode::Space)},
                      NameCase{"return", eng::NamedKey(KeyCode::Return)},
                      NameCase{"escape", eng::NamedKey(KeyCode::Escape)},
                      NameCase{"left", eng::NamedKey(KeyCode::Left)},
                      NameCase{"f11", eng::NamedKey(KeyCode::F11)},
                      NameCase{"shift+alt+up", KeyChord{KeyCode::Up, 0, false, true, true}},
                      NameCase{"", std::nullopt},
                      NameCase{"ctrl", std::nullopt},           // a modifier alone
                      NameCase{"ctrl+", std::nullopt},
                      NameCase{"ctrl+ctrl+z", std::nullopt},    // a modifier twice
                      NameCase{"z+ctrl", std::nullopt},         // the key must come last
                      NameCase{"f12", std::nullopt},
                      NameCase{"7", std::nullopt},
                      NameCase{"hyper+z", std::nullopt}));

TEST(KeyChordName, SpellsAChordTheWayItIsParsed) {
    // Modifiers are written in the order ctrl, alt, shift. A name added here must follow that
    // order, or it would parse but be spelled back differently.
    for (const char* name : {"ctrl+z", "h", "space", "return", "escape", "down", "f11", "ctrl+alt+shift+q"}) {
        const auto chord = eng::ParseKeyChord(name);
        ASSERT_TRUE(chord) << name;
        EXPECT_EQ(eng::KeyChordName(*chord), name);
    }
}

TEST(KeyInput, EscapeAloneIsAlsoTheBackKey) {
    // The queue is static, so keys left by an earlier test are taken out first.
    eng::InputQueue::Take();
    eng::InputQueue::PushKey(eng::NamedKey(KeyCode::Space));
    EXPECT_FALSE(eng::InputQueue::Take().backKey);
    eng::InputQueue::PushKey({KeyCode::Escape, 0, true, false, false});
    EXPECT_FALSE(eng::InputQueue::Take().backKey) << "ctrl+escape is not the back key";
    eng::InputQueue::PushKey(eng::NamedKey(KeyCode::Escape));
    const eng::InputQueue::Frame frame = eng::InputQueue::Take();
    EXPECT_TRUE(frame.backKey);
    // Escape is reported both as the back key and as an ordinary key, and the keys taken earlier
    // do not come back.
    ASSERT_EQ(frame.keys.size(), 1u);
    EXPECT_EQ(frame.keys[0], eng::NamedKey(KeyCode::Escape));
}

}  // namespace
