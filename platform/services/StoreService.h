#pragma once
// The platform's app store as the game reaches it: opening a link (the game's page is
// "market://details?id=" followed by its package identifier) and the in-app review
// flow, which is asked for first and then launched with what the request returned.
// The desktop build runs SimulatedStoreService; a mobile build would put the store's
// own review API behind the same interface.
//
// Contract: the review callbacks arrive on the main loop inside an engine frame, never
// from within the call. Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace eng {

// What a review request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

struct StoreError {
    int code = 0;
    std::string message;
};

namespace StoreErrorCode {
inline constexpr int kStoreNotFound = -1;
inline constexpr int kInvalidRequest = -2;
}  // namespace StoreErrorCode

class StoreService {
public:
    static constexpr const char* kStorePagePrefix = "market://details?id=";
    using ReviewRequestCallback = std::function<void(std::optional<ReviewInfo>, std::optional<StoreError>)>;
    using ReviewLaunchCallback = std::function<void(std::optional<StoreError>)>;

    virtual ~StoreService() = default;

    virtual const std::string& packageId() const = 0;
    std::string StorePageUrl() const { return kStorePagePrefix + packageId(); }

    // Opens a link with whatever the device opens it with; false when nothing could.
    virtual bool OpenUrl(const std::string& url) = 0;

    // Asks the store for a review flow: done(info) or done(error).
    virtual void RequestReview(ReviewRequestCallback done) = 0;
    // Shows the review prompt; done(no error) when the player is finished with it,
    // whether or not they rated (the store does not say).
    virtual void LaunchReview(const ReviewInfo& info, ReviewLaunchCallback done) = 0;
};

}  // namespace eng
