/*
 * Checks how a locale is picked for the player. PreferredLocales turns an override or the
 * environment into an ordered list of locale names, and Choose matches such a list against the
 * codes the content offers, with a fallback if nothing fits. Both get their input as arguments,
 * the environment through a lookup function, so the tests do not depend on the machine's settings.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/localization/LocaleSelector.h"

namespace {

using eng::LocaleSelector;

const std::vector<std::string> kAvailable = {"en", "zh-Hans", "es", "de", "fr", "pt", "ja"};

TEST(LocaleSelectorTest, DeviceLocalesMapToTheContentsCodes) {
    struct Case {
        std::vector<std::string> preferred;
        std::string expected;
    };
    // Encoding and modifier suffixes are ignored, as are letter case and the choice of - or _, so
    // EN_gb.utf8 gives en.
    const Case cases[] = {
        {{"zh_CN.UTF-8"}, "zh-Hans"},
        {{"zh_TW.UTF-8"}, "zh-Hans"},  // no traditional script in the content: the same language
        {{"zh-Hans"}, "zh-Hans"},
        {{"pt_BR"}, "pt"},
        {{"de_DE"}, "de"},
        {{"de_AT@euro"}, "de"},
        {{"EN_gb.utf8"}, "en"},
        {{"it_IT.UTF-8", "fr_CA"}, "fr"},  // the first that is available wins
        {{"it_IT", "nl_NL"}, "en"},         // none: the fallback
        {{"C", "POSIX"}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocaleSelector::Choose(c.preferred, kAvailable, "en"), c.expected)
            << (c.preferred.empty() ? std::string("(none)") : c.preferred.front());
    }
}

TEST(LocaleSelectorTest, TraditionalChineseIsChosenWhenTheContentHasIt) {
    const std::vector<std::string> available = {"en", "zh-Hans", "zh-Hant"};
    // These names carry no script, so the region decides: TW and HK lead to Hant, SG to Hans.
    EXPECT_EQ(LocaleSelector::Choose({"zh_TW"}, available, "en"), "zh-Hant");
    EXPECT_EQ(LocaleSelector::Choose({"zh_HK.UTF-8"}, available, "en"), "zh-Hant");
    EXPECT_EQ(LocaleSelector::Choose({"zh_SG"}, available, "en"), "zh-Hans");
}

TEST(LocaleSelectorTest, EnvironmentGivesTheLanguageListThenTheLocaleVariables) {
    // LANGUAGE is split at the colons, giving de-DE and fr; the gap and the repeated de_DE add
    // nothing. C names no language, so LANG supplies the last entry, pt-BR.
    const std::map<std::string, std::string> env = {
        {"LANGUAGE", "de_DE:fr::de_DE"}, {"LC_ALL", ""}, {"LC_MESSAGES", "C"}, {"LANG", "pt_BR.UTF-8"}};
    const auto getEnv = [&](const char* name) -> const char* {
        // An unset variable gives nullptr, as std::getenv does. The returned pointers stay valid
        // because env is const and outlives the calls.
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LocaleSelector::PreferredLocales(std::nullopt, getEnv),
              (std::vector<std::string>{"de-DE", "fr", "pt-BR"}));
    EXPECT_EQ(LocaleSelector::PreferredLocales(std::string("ja_JP"), getEnv), std::vector<std::string>{"ja-JP"})
        << "--locale replaces the environment";
    const auto nothing = [](const char*) -> const char* { return nullptr; };
    EXPECT_TRUE(LocaleSelector::PreferredLocales(std::nullopt, nothing).empty());
}

}  // namespace
