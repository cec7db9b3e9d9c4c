/*
 * Reads one integer preference and floors it at 0. The damaged value stays in the store until a
 * later save writes over it.
 */
#include "progress/playerdata/PQStoredCount.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace pq_count {

int Read(std::string_view key, int fresh) {
    const int stored = eng::PlayerPrefs::GetInt(key, fresh);
    if (stored >= 0) return stored;
    eng::Log::Warning("The stored count \"" + std::string(key) + "\" is " + std::to_string(stored) +
                      "; a count cannot be negative, so it reads as 0");
    return 0;
}

}  // namespace pq_count
