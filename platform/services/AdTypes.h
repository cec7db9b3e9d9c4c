#pragma once
// Plain values that travel between the game and an advertising service: errors,
// requests, sizes, rewards, paid values and consent answers. They are the same for the
// simulated network and for a real one.
#include <cstdint>
#include <map>
#include <string>

namespace eng {

enum class AdKind { Banner, Interstitial, Rewarded, AppOpen };

// Lower-camel names used in logs and in the driver's answers: "banner", "interstitial",
// "rewarded", "appOpen".
const char* AdKindName(AdKind kind);

// Why a request, a load or a show did not work. `responseInfo` describes the network's
// answer (empty when there was none).
struct AdError {
    int code = 0;
    std::string message;
    std::string responseInfo;

    // "Code: 3, Message: No fill."
    std::string ToString() const;
};

// Error codes the simulated network uses; a real one has its own.
namespace AdErrorCode {
inline constexpr int kInternal = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNoFill = 3;
inline constexpr int kNotReady = 4;
inline constexpr int kAlreadyUsed = 5;
inline constexpr int kAnotherAdShowing = 6;
inline constexpr int kShowFailed = 7;
inline constexpr int kConsent = 8;
}  // namespace AdErrorCode

// What a load asks for. An extra "collapsible" = "bottom" asks for a collapsible banner.
struct AdRequest {
    std::map<std::string, std::string> extras;

    AdRequest& AddExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
    bool HasExtra(const std::string& key) const { return extras.count(key) != 0; }
};

// A banner's size in layout units. kFullWidth as a width means "as wide as the screen".
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 320;
    int height = 50;
    bool adaptive = false;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// What the network paid for an impression.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;
};

// What a rewarded advert grants. The game passes it through and grants its own reward.
struct AdReward {
    std::string type;
    double amount = 0;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Where the player's consent stands after an information update.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

// The outcome of initialising the service, per adapter (the simulation has one).
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

}  // namespace eng
