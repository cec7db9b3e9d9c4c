#pragma once
// Start-up of the desktop build's outside services in one call: the simulated
// advertising network (configured by --ads), analytics writing into the data folder,
// the store and the crash reporter. The app calls it once, before the game starts.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/SimulatedStoreService.h"

namespace eng {

struct SimulatedServicesSetup {
    std::string dataFolder;  // --data-dir, else the per-user data folder
    std::string adsSpec;     // --ads, empty for the defaults
    // Seeds the advertising network; without it the network seeds itself from the
    // run's random generator (eng::Random), so seed that first.
    std::optional<std::uint64_t> adsSeed;
    // Under the automation driver links are only logged and nothing is drawn: the
    // driver's "ads ..." commands play the player's part.
    bool automationDriver = false;
    // Draw the consent form, banner, test adverts and review dialog on the overlay
    // (default: in the window only).
    std::optional<bool> drawOnScreen;
    std::string packageId = SimulatedStoreService::kDefaultPackageId;
    bool installCrashHandlers = true;
};

// Installs the services into Services. False, with the reason, when the ads spec is
// bad; nothing is installed then.
bool InstallSimulatedServices(const SimulatedServicesSetup& setup, std::string& error);

}  // namespace eng
