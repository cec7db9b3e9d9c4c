/*
 * Reads the simulated advertising network's settings from text such as "fill=0.5,consent=denied"
 * and writes them out as JSON. Parse cuts the text at commas and hands each item to Apply, which
 * finds the field by its key and checks the value against the scenario table or a numeric range. A
 * rejected item leaves its field as it was and explains itself in `error`, which success does not
 * touch.
 */
#include "platform/services/AdsSimSettings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Used in both directions, by Apply and by ConsentScenarioName, so a name written out can be read
// back. A scenario without an entry would be reported as "notrequired".
constexpr std::array<std::pair<ConsentScenario, const char*>, 5> kScenarios{{
    {ConsentScenario::NotRequired, "notrequired"},
    {ConsentScenario::Obtained, "obtained"},
    {ConsentScenario::Required, "required"},
    {ConsentScenario::Denied, "denied"},
    {ConsentScenario::Error, "error"},
}};

// Returns a view into the caller's text, so that text must outlive it. Only spaces and tabs are
// removed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "0.5x". The finite check matters because
    // from_chars accepts "nan", which would slip past both range comparisons in SetNumber.
    if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool SetNumber(double& field, std::string_view key, std::string_view value, double max,
               std::string& error) {
    const std::optional<double> number = ParseNumber(value);
    // Both ends are allowed, so a fill of exactly 0 or 1 is accepted.
    if (!number || *number < 0 || *number > max) {
        const char* range = max == 1.0 ? " needs a number from 0 to 1" : " needs a number of 0 or more";
        error = "ads setting " + std::string(key) + range + ", not \"" + std::string(value) + "\"";
        return false;
    }
    field = *number;
    return true;
}

}  // namespace

const char* ConsentScenarioName(ConsentScenario scenario) {
    for (const auto& [value, name] : kScenarios) {
        if (value == scenario) return name;
    }
    return "notrequired";
}

bool AdsSimSettings::Apply(std::string_view assignment, std::string& error) {
    // Only the first equals sign splits, so "fill=1=2" has the value "1=2" and fails as a number.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        error = "ads setting \"" + std::string(assignment) + "\" is not key=value";
        return false;
    }
    const std::string_view key = Trim(assignment.substr(0, equals));
    const std::string_view value = Trim(assignment.substr(equals + 1));
    constexpr double kAny = 1e9;
    if (key == "consent") {
        for (const auto& [scenario, name] : kScenarios) {
            // The match is exact and case matters: "Denied" is refused.
            if (value == name) {
                consent = scenario;
                return true;
            }
        }
        error = "ads setting consent needs notrequired, obtained, required, denied or error, not \"" +
                std::string(value) + "\"";
        return false;
    }
    if (key == "fill") return SetNumber(fill, key, value, 1.0, error);
    if (key == "latency") return SetNumber(latency, key, value, kAny, error);
    if (key == "init") return SetNumber(init, key, value, kAny, error);
    if (key == "collapsible") return SetNumber(collapsible, key, value, 1.0, error);
    if (key == "rewardafter") return SetNumber(rewardAfter, key, value, kAny, error);
    error = "unknown ads setting \"" + std::string(key) + "\"";
    return false;
}

std::optional<AdsSimSettings> AdsSimSettings::Parse(std::string_view spec, std::string& error) {
    AdsSimSettings settings;
    while (!Trim(spec).empty()) {
        const std::size_t comma = spec.find(',');
        // Without a comma the count is npos, which takes the rest of the text as the last item.
        const std::string_view item = Trim(spec.substr(0, comma));
        spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
        // Doubled or trailing commas are harmless: "fill=1,,init=0," sets two fields.
        if (item.empty()) continue;
        // The first bad item ends the parse, and the settings gathered so far are discarded. When
        // a key is repeated the later value wins: "fill=0.2,fill=0.9" ends at 0.9.
        if (!settings.Apply(item, error)) return std::nullopt;
    }
    return settings;
}

nlohmann::json AdsSimSettings::ToJson() const {
    // The keys are the ones Apply accepts, so a new setting needs adding in both places.
    return {{"consent", ConsentScenarioName(consent)}, {"fill", fill},     {"latency", latency},
            {"init", init},  {"collapsible", collapsible}, {"rewardafter", rewardAfter}};
}

}  // namespace eng
