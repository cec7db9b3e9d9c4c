/*
 * Collects start-up settings in one mutex-guarded record, then turns them into an immutable set of
 * strings on the first read. Both setters go through Store and the getters through Computed, so
 * the frozen flag and the values it protects are touched under the same lock. The getters return
 * references into that set, not copies.
 */
#include "framework/core/Config.h"

#include <filesystem>
#include <mutex>

#include "platform/core/Log.h"

namespace {

struct Settings {
    std::mutex mutex;
    bool frozen = false;
    std::string dataFolder;  // empty: the working directory
    std::string resourceUrl{Config::DEFAULT_URL_RESOURCE};
};

// Built on first use, so a setter called from another file's static initialiser still finds it
// constructed.
Settings& PendingSettings() {
    static Settings settings;
    return settings;
}

// "data/" and "data" name the same folder; keep a lone "/" as it is.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// `field` must be a member of PendingSettings(), since that record's mutex is the one taken here.
bool Store(std::string& field, std::string_view value, const char* what) {
    Settings& settings = PendingSettings();
    {
        std::lock_guard lock(settings.mutex);
        if (!settings.frozen) {
            field = std::string(value);
            return true;
        }
    }
    // Logged after the lock's block has ended, so no other thread waits on the settings while the
    // line is written.
    eng::Log::Warning(std::string("Config: ") + what + " is fixed once read; ignored: " + std::string(value));
    return false;
}

}  // namespace

struct Config::Values {
    std::string pathLog;
    std::string pathTxtLog;
    std::string pathDownload;
    std::string pathCache;
    std::string platform;
    std::string urlResource;
    std::string urlAssetBundle;
};

bool Config::SetDataFolder(std::string_view folder) {
    return Store(PendingSettings().dataFolder, folder, "the data folder");
}

bool Config::SetResourceUrl(std::string_view url) {
    return Store(PendingSettings().resourceUrl, url, "the resource address");
}

const Config::Values& Config::Computed() {
    // If several threads read first at once, the language lets one run this and holds the others
    // until it finishes.
    static const Values values = [] {
        Settings& settings = PendingSettings();
        std::lock_guard lock(settings.mutex);
        // Set under the lock that also covers the copying: a concurrent setter is either included
        // in full or refused.
        settings.frozen = true;
        std::string folder = settings.dataFolder.empty() ? std::filesystem::current_path().string()
                                                         : WithoutTrailingSlash(settings.dataFolder);
        const std::string url = WithoutTrailingSlash(settings.resourceUrl);
        // Filled by position, so the order must match the fields of Values; they are all strings,
        // and a swap would still compile.
        return Values{folder + "/Log", folder + "/Txt", folder + "/Download", folder + "/Cache",
                      "Android", url, url + "/AssetBundle/Android"};
    }();
    return values;
}

const std::string& Config::PATH_LOG() { return Computed().pathLog; }
const std::string& Config::PATH_TXT_LOG() { return Computed().pathTxtLog; }
const std::string& Config::PATH_DOWNLOAD() { return Computed().pathDownload; }
const std::string& Config::PATH_CACHE() { return Computed().pathCache; }
const std::string& Config::PLATFORM() { return Computed().platform; }
const std::string& Config::URL_RESOURCE() { return Computed().urlResource; }
const std::string& Config::URL_ASSET_BUNDLE() { return Computed().urlAssetBundle; }
