#pragma once
// How the simulated advertising network behaves: the --ads settings of the automation
// driver ("consent=required,fill=0.5,latency=1"), also changeable while it runs.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

enum class ConsentScenario {
    NotRequired,  // no form; adverts may be requested
    Obtained,     // answered in an earlier run; adverts may be requested
    Required,     // the form shows and waits for the player's answer
    Denied,       // answered "no" earlier; adverts may not be requested
    Error,        // the consent information update fails
};

struct AdsSimSettings {
    ConsentScenario consent = ConsentScenario::NotRequired;
    double fill = 1.0;         // chance that a load succeeds, 0..1
    double latency = 0.5;      // seconds from a load request to its result
    double init = 0.2;         // seconds initialisation takes
    double collapsible = 1.0;  // chance that a collapsible request gets a collapsible banner
    double rewardAfter = 5.0;  // seconds a rewarded advert must be watched to pay

    // A comma-separated list of key=value settings applied over the defaults. An empty
    // spec gives the defaults. On a bad key or value returns nothing and says why.
    static std::optional<AdsSimSettings> Parse(std::string_view spec, std::string& error);
    // Applies one "key=value"; false (with the reason) leaves the settings as they were.
    bool Apply(std::string_view assignment, std::string& error);

    nlohmann::json ToJson() const;
};

const char* ConsentScenarioName(ConsentScenario scenario);

}  // namespace eng
