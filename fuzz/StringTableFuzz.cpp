// The string tables and the locale list: an input is a locale list and a string table
// (split at the first NUL), loaded by the localisation as at start-up.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Time.h"
#include "platform/localization/Localization.h"
#include "platform/localization/StringTable.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFolder content;
    const auto [locales, table] = fuzz::SplitTwo(fuzz::Text(data, size));
    eng::StringTable::Parse(fuzz::Text(data, size), "Localization/de/PQGameLuaguageTable.json");
    content.Write("Localization/locales.json", locales);
    content.Write("Localization/de/PQGameLuaguageTable.json", table);
    content.Write("Localization/en/PQGameLuaguageTable.json", table);
    fuzz::ContentFolder::Forget();
    eng::Localization& localization = eng::Localization::Instance();
    localization.Reset();
    localization.Initialize({"de"});
    eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    localization.GetString("PQGameLuaguageTable", "Game_level", {"1"});
    for (const eng::Locale& locale : localization.availableLocales()) localization.SelectLocale(locale.code);
    eng::Engine::Instance().Reset();
    return 0;
}
