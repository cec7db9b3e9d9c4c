#pragma once
// The game's one preference store. The app opens it on the data folder at start and
// closes it (which flushes) on a normal quit; everything else reads and writes through
// here. Before Open it is an in-memory store, so code and tests that never open one
// still work (and write nothing to disk).
#include "platform/prefs/PrefStore.h"

namespace eng {

class PlayerPrefs {
public:
    static PrefStore& Store();
    static bool Open(const std::filesystem::path& dataDir) { return Store().Open(dataDir); }
    static void Close() { Store().Close(); }

    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Writes every change since the last save in one transaction.
    static bool Save() { return Store().Flush(); }
};

}  // namespace eng
