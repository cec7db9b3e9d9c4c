/*
 * Checks the shared Localization object and the LocalizedText component that keeps a label in step
 * with it. The fixture writes a small set of locale files into a temporary folder and makes it the
 * resource root. Initialize only starts the work; a later Frame completes it, selects a locale and
 * runs the callbacks. Lookups then go to the selected locale's table, next to the English one, and
 * finally give back the key itself. Several tests count log lines to show that a problem is
 * reported once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/localization/Localization.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::Localization;
using eng::LocalizedText;
using services_test::Frame;

// Doubles as the file name: the German table is Localization/de/PQGameLuaguageTable.json, so the
// paths written in SetUp have to match it.
constexpr const char* kTable = "PQGameLuaguageTable";

// Gives each test fresh files and a reset Localization, but leaves initialisation to the test,
// since some need to look at the state before it completes.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        content.Write("Localization/locales.json",
                      R"([{"code":"en","name":"English"},{"code":"de","name":"Deutsch"},)"
                      R"({"code":"zh-Hans","name":"简体中文"}])");
        // The tables differ on purpose of the lookups: only_en exists in English alone, and
        // zh-Hans has nothing but hello, so the fallbacks have keys to miss.
        content.Write("Localization/en/PQGameLuaguageTable.json",
                      R"({"hello":"Hello","Game_level":"Level {0}","only_en":"English only","pair":"{1} and {0}"})");
        content.Write("Localization/de/PQGameLuaguageTable.json",
                      R"({"hello":"Hallo","Game_level":"Stufe {0}","pair":"{1} und {0}"})");
        content.Write("Localization/zh-Hans/PQGameLuaguageTable.json", R"({"hello":"你好"})");
        eng::Resources::SetRoots({content.root()});
        localization().Reset();
    }
    // The engine, the localization and the resource roots outlive the fixture, so they are put
    // back here. This runs before content is destroyed, while the folder the roots name still
    // exists.
    void TearDown() override {
        eng::Engine::Instance().Reset();
        localization().Reset();
        eng::Resources::SetRoots({});
    }
    static Localization& localization() { return Localization::Instance(); }
    // Runs the one frame that initialisation needs, so lookups made after this call already use
    // the chosen locale.
    void StartIn(std::vector<std::string> preferred) {
        localization().Initialize(std::move(preferred));
        Frame();
    }
    static std::vector<eng::LogLine> Lines(eng::LogLevel level) {
        std::vector<eng::LogLine> found;
        // Asks for the last 200 lines, so a count covers what was logged since the latest
        // ClearRecent as long as no more than that came in.
        for (auto& line : eng::Log::Recent(200)) {
            if (line.level == level) found.push_back(line);
        }
        return found;
    }
    services_test::TempFolder content;
};

TEST_F(LocalizationTest, InitialisationCompletesInALaterFrameWithTheDevicesLocale) {
    std::vector<std::string> journal;
    localization().AddSelectedLocaleChanged([&](const eng::Locale& l) { journal.push_back("changed " + l.code); });
    localization().Initialize({"it_IT", "de_DE.UTF-8"});
    // Added before the frame has run, so the callback has to wait; the journal is still empty
    // below.
    localization().OnInitialized([&] { journal.push_back("initialised " + localization().selectedCode()); });
    EXPECT_FALSE(localization().isInitialized());
    EXPECT_FALSE(localization().selectedLocale());
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_TRUE(localization().isInitialized());
    ASSERT_TRUE(localization().selectedLocale());
    EXPECT_EQ(localization().selectedLocale()->name, "Deutsch");
    // Initialisation callbacks run ahead of the change listeners, although the listener was added
    // first, and the locale is already selected when they run.
    EXPECT_EQ(journal, (std::vector<std::string>{"initialised de", "changed de"}));
    int late = 0;
    localization().OnInitialized([&] { ++late; });
    EXPECT_EQ(late, 1) << "a callback added afterwards runs at once";
    ASSERT_EQ(localization().availableLocales().size(), 3u);
    EXPECT_EQ(localization().availableLocales().front().code, "en");
}

TEST_F(LocalizationTest, NoAvailableDeviceLocaleFallsBackToEnglish) {
    StartIn({"ko_KR", "it_IT"});
    EXPECT_EQ(localization().selectedCode(), "en");
    EXPECT_EQ(localization().GetString(kTable, "hello"), "Hello");
}

TEST_F(LocalizationTest, LookupsUseTheSelectedLocaleAndFillArguments) {
    StartIn({"de"});
    EXPECT_EQ(localization().GetString(kTable, "hello"), "Hallo");
    EXPECT_EQ(localization().GetString(kTable, "Game_level", {"12"}), "Stufe 12");
    // The German text is "{1} und {0}", so arguments go by index, not by the order in which the
    // placeholders appear.
    EXPECT_EQ(localization().GetString(kTable, "pair", {"A", "B"}), "B und A");
    EXPECT_TRUE(localization().SelectLocale("zh-Hans"));
    EXPECT_EQ(localization().GetString(kTable, "hello"), "你好");
}

TEST_F(LocalizationTest, FormatReplacesOnlyPlaceholdersThatHaveArguments) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // Placeholder numbers may have several digits: {10} takes the eleventh argument and is not {1}
    // followed by a 0. One without an argument stays as written, so "{1} of {0}" with just "a"
    // gives "{1} of a".
    const Case cases[] = {
        {"Level {0}", {"3"}, "Level 3"},
        {"{0}{0}", {"x"}, "xx"},
        {"{1} of {0}", {"a"}, "{1} of a"},
        {"{0}", {"{1}", "no"}, "{1}"},  // a filled-in text is not read again
        {"{x} {} {", {"a"}, "{x} {} {"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Format(c.text, c.args), c.expected) << c.text;
}

TEST_F(LocalizationTest, UnknownLocaleIsRefusedAndChangesNothing) {
    StartIn({"de"});
    int changes = 0;
    localization().AddSelectedLocaleChanged([&](const eng::Locale&) { ++changes; });
    EXPECT_FALSE(localization().SelectLocale("xx"));
    EXPECT_EQ(localization().selectedCode(), "de");
    // True tells that the locale is available, not that the selection changed.
    EXPECT_TRUE(localization().SelectLocale("de"));
    EXPECT_EQ(changes, 0) << "selecting the locale already selected is no change";
    EXPECT_TRUE(localization().SelectLocale("en"));
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, MissingKeyWarnsOnceAndFallsBackToEnglishThenToTheKey) {
    StartIn({"de"});
    eng::Log::ClearRecent();
    EXPECT_EQ(localization().GetString(kTable, "only_en"), "English only");
    EXPECT_EQ(localization().GetString(kTable, "only_en"), "English only");
    EXPECT_EQ(localization().GetString(kTable, "nowhere"), "nowhere");
    EXPECT_EQ(localization().GetString(kTable, "nowhere"), "nowhere");
    const auto warnings = Lines(eng::LogLevel::Warning);
    // Four lookups, two warnings: each key warns on its first miss, and only_en does so even
    // though English supplies a text.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].text.find("only_en"), std::string::npos);
    EXPECT_NE(warnings[1].text.find("nowhere"), std::string::npos);
    // zh-Hans lacks only_en as well, so a warning kept per locale would appear a third time.
    localization().SelectLocale("zh-Hans");
    localization().GetString(kTable, "only_en");
    EXPECT_EQ(Lines(eng::LogLevel::Warning).size(), 2u) << "one warning per table and key, whatever the locale";
}

TEST_F(LocalizationTest, DamagedTableIsReportedOnceAndItsLocaleShowsEnglish) {
    struct Case {
        const char* name;
        const char* fileText;
        const char* expectedHello;
    };
    // The first three spoil the whole file: in the third, hello is a good entry, yet the number
    // beside it costs the table. In the last, only the entry that is not a text is dropped.
    const Case cases[] = {
        {"not JSON", R"({"hello": "Hallo",)", "Hello"},
        {"not an object", R"(["Hallo"])", "Hello"},
        {"a number too large for a double", R"({"hello": "Hallo", "n": 1e999})", "Hello"},
        {"one entry not a text", R"({"hello": 5, "Game_level": "Stufe {0}"})", "Hello"},
    };
    for (const Case& c : cases) {
        // Each case starts uninitialised and with an empty log, so the rewritten file is read
        // again and the single error counted below belongs to this case.
        localization().Reset();
        eng::Log::ClearRecent();
        content.Write("Localization/de/PQGameLuaguageTable.json", c.fileText);
        StartIn({"de"});
        EXPECT_EQ(localization().GetString(kTable, "hello"), c.expectedHello) << c.name;
        // A second lookup must not log the file's error again.
        localization().GetString(kTable, "hello");
        const auto errors = Lines(eng::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].text.find("de/PQGameLuaguageTable.json"), std::string::npos) << errors[0].text;
        EXPECT_TRUE(Lines(eng::LogLevel::Warning).empty()) << c.name << ": the file's error says it all";
    }
    // Relies on the last case above, whose file is still loaded; its order in the list matters.
    EXPECT_EQ(localization().GetString(kTable, "Game_level", {"2"}), "Stufe 2") << "good entries still count";
}

TEST_F(LocalizationTest, DamagedLocaleListLeavesEnglishOnly) {
    // An entry without a code, a number beyond the range of a double, and a cut-off text. The
    // second names de properly, but the list is rejected as a whole, so de cannot be chosen.
    for (const char* text : {"[{\"name\":\"no code\"}]", "[{\"code\":\"de\",\"rank\":1e400}]", "[{\"code\":"}) {
        localization().Reset();
        eng::Log::ClearRecent();
        content.Write("Localization/locales.json", text);
        StartIn({"de"});
        EXPECT_EQ(localization().selectedCode(), "en") << text;
        EXPECT_EQ(localization().availableLocales().size(), 1u) << text;
        const auto errors = Lines(eng::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].text.find("locales.json"), std::string::npos) << errors[0].text;
    }
}

// Adds a label and its binding to the fixture. Tests may build them before or after
// initialisation, since the binding follows later locale changes by itself.
class LocalizedTextTest : public LocalizationTest {
protected:
    // A label with its binding, as a layout would make it.
    eng::GameObject* MakeLabel(const char* key, std::vector<std::string> args = {}) {
        eng::GameObject* object = eng::GameObject::Create(key);
        label = object->AddComponent<eng::Text>();
        // With no setter given, the binding writes into the Text of its own object.
        binding = object->AddComponent<LocalizedText>();
        binding->SetEntry(kTable, key);
        binding->SetArguments(std::move(args));
        return object;
    }
    // Both belong to the object made by MakeLabel and must not be used once that object is
    // destroyed. A second MakeLabel call repoints them.
    eng::Text* label = nullptr;
    LocalizedText* binding = nullptr;
};

TEST_F(LocalizedTextTest, LabelFollowsTheSelectedLocale) {
    localization().Initialize({"de_DE"});
    MakeLabel("Game_level", {"4"});
    EXPECT_EQ(label->text(), "Level 4") << "English until initialisation completes";
    Frame();
    EXPECT_EQ(label->text(), "Stufe 4");
    localization().SelectLocale("en");
    EXPECT_EQ(label->text(), "Level 4");
    // New arguments are filled in at once, without a locale change or a frame.
    binding->SetArguments({"5"});
    EXPECT_EQ(label->text(), "Level 5");
}

TEST_F(LocalizedTextTest, DisabledBindingWaitsAndCatchesUpWhenEnabledAgain) {
    StartIn({"en"});
    eng::GameObject* object = MakeLabel("hello");
    // While inactive the binding does not react to the change, so the label keeps its old text;
    // activating it looks the text up again.
    object->SetActive(false);
    localization().SelectLocale("de");
    EXPECT_EQ(label->text(), "Hello");
    object->SetActive(true);
    EXPECT_EQ(label->text(), "Hallo");
}

TEST_F(LocalizedTextTest, DestroyedBindingIsNotCalledOnALocaleChange) {
    StartIn({"en"});
    eng::GameObject* object = MakeLabel("hello");
    eng::Destroy(object);
    // Lets the destruction take effect before the locale changes.
    Frame();
    EXPECT_TRUE(localization().SelectLocale("de"));  // would touch freed memory if still listed
    int setterCalls = 0;
    eng::GameObject* other = eng::GameObject::Create("Other");
    auto* custom = other->AddComponent<LocalizedText>();
    // This object has no Text, so the setter is the only place the text goes. It is set before the
    // key so that it receives the first lookup.
    custom->SetTextSetter([&](const std::string& text) {
        ++setterCalls;
        EXPECT_EQ(text, "Hallo");
    });
    // No table is named, so the component's default one is used, and setting the key triggers
    // exactly one update.
    custom->SetKey("hello");
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(custom->text(), "Hallo");
}

TEST_F(LocalizedTextTest, LayoutFieldsBindTheLabel) {
    // The layout names its components by type, so both types have to be registered before it is
    // loaded and instantiated.
    eng::RegisterLocalizationComponents();
    eng::ComponentRegistry::Register<eng::Text>();
    StartIn({"de"});
    const auto layout = eng::LayoutLoader::FromText(
        R"({"name":"m_LevelGameText","components":[{"type":"Text"},)"
        R"({"type":"LocalizedText","key":"Game_level","args":["9"]}]})",
        "test layout");
    ASSERT_TRUE(layout);
    eng::GameObject* copy = eng::Instantiate(*layout);
    EXPECT_EQ(copy->GetComponent<eng::Text>()->text(), "Stufe 9");
    // The layout gives a key and arguments but no table, so this is the default.
    EXPECT_EQ(copy->GetComponent<LocalizedText>()->table(), kTable);
}

}  // namespace
