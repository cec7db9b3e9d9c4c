// The stored JSON records: the player's statistics and settings read whole, then field
// by field, and written back; what is written must read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/json/JsonRecord.h"
#include "progress/settings/PQSettingStatuJson.h"
#include "progress/tables/StaticJsonData.h"

namespace {

template <class R>
void ReadBothWays(std::string_view text) {
    R whole{};
    eng::json::ReadRecord(text, whole);
    R kept{};
    std::vector<std::string> badFields;
    if (!eng::json::ReadRecordKeepingGood(text, kept, badFields)) return;
    R again{};
    if (!eng::json::ReadRecord(eng::json::WriteRecord(kept), again)) std::abort();  // a written record reads back
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text = fuzz::Text(data, size);
    ReadBothWays<StaticJsonData>(text);
    ReadBothWays<PQSettingStatuJson>(text);
    eng::Log::ClearRecent();
    return 0;
}
