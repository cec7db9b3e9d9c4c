#pragma once
// The localisation service: the available locales (Localization/locales.json, English
// first), the selected one, and string tables looked up by table and entry key.
//
// Start-up: Initialize(preferred) with the device's locales (LocaleSelector). Like any
// asynchronous system it completes in a later frame, during its input-phase step of the
// frame loop (registered on first use): the locale list is read, the first preferred
// locale that is available is selected ("en" when none is), the initialised callbacks
// run, then the selected-locale callbacks.
//
// Lookups never fail: an entry missing from the selected locale shows the English text,
// or the key itself when English lacks it too, with one warning per table and key. A
// damaged table file is reported once (StringTable) and its locale shows English.
// Lookups before initialisation has completed use English. Main thread only; callbacks
// may select locales and add or remove callbacks.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/localization/StringTable.h"
#include "platform/scene/Engine.h"

namespace eng {

struct Locale {
    std::string code;  // "en", "zh-Hans"
    std::string name;  // in its own language: "English", "简体中文"
};

class Localization final : public EngineModule {
public:
    static constexpr const char* kDefaultTable = "PQGameLuaguageTable";
    static constexpr const char* kEnglish = "en";

    static Localization& Instance();
    ~Localization() override;

    // --- initialisation ---
    // `preferred`: the device's locales, most wanted first. Calling it again starts over.
    void Initialize(std::vector<std::string> preferredLocales);
    bool isInitialized() const { return initialized_; }
    // Runs once when initialisation completes; at once when it already has.
    void OnInitialized(std::function<void()> callback);

    // --- locales ---
    const std::vector<Locale>& availableLocales();
    const Locale* FindLocale(std::string_view code);
    // Null until initialisation has completed (or a locale was selected).
    const Locale* selectedLocale() const { return selected_ ? &*selected_ : nullptr; }
    // The selected code, "en" while none is.
    const std::string& selectedCode() const;
    // False, changing nothing, for a code that is not available.
    bool SelectLocale(std::string_view code);
    // Told after every change of the selected locale. Returns an id for removal.
    int AddSelectedLocaleChanged(std::function<void(const Locale&)> callback);
    void RemoveSelectedLocaleChanged(int id);

    // --- strings ---
    std::string GetString(std::string_view table, std::string_view key);
    // The same with "{0}".."{n}" replaced by args[0]..args[n].
    std::string GetString(std::string_view table, std::string_view key, const std::vector<std::string>& args);
    std::string GetString(std::string_view key) { return GetString(kDefaultTable, key); }
    // Replaces "{i}" with args[i]; placeholders without an argument stay as they are.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);

    // Forgets every table, locale, selection and callback (tests, content reloads).
    void Reset();

    void Tick(float deltaSeconds) override;

private:
    Localization();
    const StringTable& Table(std::string_view code, std::string_view table);
    void LoadLocales();
    void CompleteInitialization();
    void NotifySelected();
    void WarnMissingOnce(std::string_view table, std::string_view key, bool englishFound);

    std::vector<std::string> preferred_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::int64_t initFrame_ = 0;
    std::vector<std::function<void()>> initCallbacks_;

    std::optional<std::vector<Locale>> locales_;
    std::optional<Locale> selected_;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void(const Locale&)>>> localeListeners_;

    // locale code -> table name -> table
    std::map<std::string, std::map<std::string, StringTable, std::less<>>, std::less<>> tables_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
