#pragma once
// The five advert unit identifiers the game asks the network for, read from the
// configuration table "Config/pq_admob". A unit identifier has the network's shape,
// "ca-app-pub-" then sixteen digits, a slash and ten digits; an identifier that is
// missing, empty or of another shape makes the whole table unusable, since a game
// that asks for adverts from a unit that does not exist only earns failed requests.
#include <optional>
#include <string>
#include <string_view>

struct AdUnitConfig {
    static constexpr const char* kTablePath = "Config/pq_admob";

    std::string bannerId;
    std::string intersFeatureId;
    std::string intersFeaturEnterId;
    std::string rewardVideoId;
    std::string openingId;

    // Whether `id` has the shape of a unit identifier.
    static bool IsValidUnitId(std::string_view id);
    // The table's text read into identifiers; nothing, with the reason, when it is bad.
    static std::optional<AdUnitConfig> Parse(std::string_view text, std::string& error);
    // The game's table; nothing, with the reason, when it is missing or bad.
    static std::optional<AdUnitConfig> Load(std::string& error);
};
