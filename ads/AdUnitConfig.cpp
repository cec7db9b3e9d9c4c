/*
 * Fetches the advert unit table as text, parses it as JSON and checks each identifier's shape,
 * stopping at the first problem with a reason in error, so a caller gets five well-formed
 * identifiers or none.
 */
#include "ads/AdUnitConfig.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"

bool AdUnitConfig::IsValidUnitId(std::string_view id) {
    static const std::regex shape("ca-app-pub-[0-9]{16}/[0-9]{10}");
    // regex_match has to cover the whole text, so a stray space or extra digit at either end
    // fails.
    return std::regex_match(id.begin(), id.end(), shape);
}

std::optional<AdUnitConfig> AdUnitConfig::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // either, so the test below catches both cases.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object()) {
        error = std::string(kTablePath) + " is not a JSON object";
        return std::nullopt;
    }
    AdUnitConfig config;
    // Each key is paired with the member it fills, so a new identifier needs a row here as well as
    // a member.
    const std::pair<const char*, std::string*> fields[] = {
        {"bannerId", &config.bannerId},           {"intersFeatureId", &config.intersFeatureId},
        {"intersFeaturEnterId", &config.intersFeaturEnterId}, {"rewardVideoId", &config.rewardVideoId},
        {"openingId", &config.openingId},
    };
    for (const auto& [key, field] : fields) {
        const auto found = table.find(key);
        if (found == table.end() || !found->is_string()) {
            error = std::string(kTablePath) + " has no text for \"" + key + "\"";
            return std::nullopt;
        }
        *field = found->get<std::string>();
        if (!IsValidUnitId(*field)) {
            error = std::string(kTablePath) + ": \"" + key + "\" is not a unit identifier: \"" + *field + "\"";
            return std::nullopt;
        }
    }
    return config;
}

std::optional<AdUnitConfig> AdUnitConfig::Load(std::string& error) {
    const std::optional<std::string> text = eng::Resources::LoadText(kTablePath);
    if (!text) {
        error = std::string(kTablePath) + " is missing";
        return std::nullopt;
    }
    return Parse(*text, error);
}
