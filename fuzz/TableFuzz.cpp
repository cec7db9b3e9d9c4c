// The table readers: the game's tables read through the resource store (task, level and
// theme rows, the resource tables) and the card library read from text.
#include <cstdint>

#include "framework/resources/ResourceInfo.h"
#include "fuzz/FuzzSupport.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "progress/tables/PQLevelJson.h"
#include "progress/tables/PQTableReader.h"
#include "progress/tables/PQTaskJson.h"
#include "progress/tables/PQThemeJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFolder content;
    const std::string_view text = fuzz::Text(data, size);
    content.Write("Config/table.json", text);
    fuzz::ContentFolder::Forget();
    for (const PQTaskJson& task : PQTableReader::Read<PQTaskJson>("Config/table")) (void)task.Key();
    PQTableReader::Read<PQLevelJson>("Config/table");
    PQTableReader::Read<PQThemeJson>("Config/table");
    std::vector<Framework::ResourceInfo> resources;
    eng::json::ReadTable(text, resources);
    PQGameDifficultyManager::DestroyInstance();
    PQGameDifficultyManager::instance().LoadFromText(text, "Config/pq_cardlibrary");
    return 0;
}
