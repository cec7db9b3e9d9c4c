#pragma once
// The game's fixed folders and service addresses.
//
// Every value is computed once, on the first read of any of them, from the persistent data
// folder and the resource address set before. The start-up sets the data folder (from the
// device service) before anything reads; until then the folder is the working directory
// at the time of the first read, and the resource address is a local placeholder.
// A setter called after the first read is refused with a warning and returns false, so
// the folders never move under a file that is already open. Safe on any thread.
#include <string>
#include <string_view>

class Config {
public:
    static bool SetDataFolder(std::string_view folder);
    static bool SetResourceUrl(std::string_view url);

    static const std::string& PATH_LOG();          // data folder + "/Log"
    static const std::string& PATH_TXT_LOG();      // data folder + "/Txt"
    static const std::string& PATH_DOWNLOAD();     // data folder + "/Download"
    static const std::string& PATH_CACHE();        // data folder + "/Cache"
    static const std::string& PLATFORM();          // "Android"
    static const std::string& URL_RESOURCE();      // scheme, host and port
    static const std::string& URL_ASSET_BUNDLE();  // URL_RESOURCE + "/AssetBundle/Android"

    static constexpr std::string_view DEFAULT_URL_RESOURCE = "http://127.0.0.1:8080";

private:
    struct Values;
    static const Values& Computed();
};
