/*
 * Plays the part of an app store: it opens links and runs a review flow in two steps.
 * RequestReview issues a numbered ticket, LaunchReview spends it and puts the dialog up, and
 * AnswerReview, reached from the presenter's actions or a driver command, takes it down. The
 * callback held in pendingLaunch_ doubles as the mark that a dialog is up. Results reach the
 * callers through the queue that Tick advances.
 */
#include "platform/services/SimulatedStoreService.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace eng {

namespace {

nlohmann::json Fail(std::string reason) { return {{"ok", false}, {"error", std::move(reason)}}; }

constexpr std::size_t kKeptUrls = 20;

}  // namespace

SimulatedStoreService::SimulatedStoreService(std::string packageId) : packageId_(std::move(packageId)) {
    // The queue and the presenter belong to this service, so `this` outlives their calls.
    playerActions_.rate = [this](int stars) { AnswerReview(stars); };
    // Zero stars stands for putting the review off.
    playerActions_.later = [this] { AnswerReview(0); };
    Engine::Instance().AddModule(FramePhase::Input, this);
}

SimulatedStoreService::~SimulatedStoreService() { Engine::Instance().RemoveModule(this); }

bool SimulatedStoreService::OpenUrl(const std::string& url) {
    if (url.empty()) {
        Log::Warning("Store: there is no link to open");
        return false;
    }
    // Recorded before the attempt, so State also lists links that could not be opened.
    openedUrls_.push_back(url);
    // Each call adds one link, so removing one is enough: the 21st pushes out the first.
    if (openedUrls_.size() > kKeptUrls) openedUrls_.erase(openedUrls_.begin());
    if (!opensUrls_) {
        Log::Info("Store: open " + url + " (links are not opened in this mode)");
        return true;
    }
    std::string error;
    if (!Device::OpenUrl(url, error)) {
        Log::Warning("Store: nothing could open " + url + ": " + error);
        return false;
    }
    Log::Info("Store: opened " + url);
    return true;
}

void SimulatedStoreService::RequestReview(ReviewRequestCallback done) {
    ++requests_;
    // The flag is taken now rather than in the queued call, so it fails exactly this request and
    // not a later one made before the answer arrives.
    const bool fail = failNextRequest_;
    failNextRequest_ = false;
    queue_.Post(0, [this, fail, done = std::move(done)] {
        if (!done) return;
        if (fail) {
            done(std::nullopt, StoreError{StoreErrorCode::kStoreNotFound, "The store is not available."});
            return;
        }
        const int id = nextReviewId_++;
        // LaunchReview accepts only ids found in this set; a request without a callback issues
        // none.
        issuedReviews_.insert(id);
        done(ReviewInfo{id}, std::nullopt);
    });
}

void SimulatedStoreService::LaunchReview(const ReviewInfo& info, ReviewLaunchCallback done) {
    ++launches_;
    // The erase runs first, so a ticket is spent even when the launch is refused because a dialog
    // is already up; launching the same id again later fails too.
    const bool valid = issuedReviews_.erase(info.id) > 0 && !pendingLaunch_;
    if (!valid) {
        queue_.Post(0, [done = std::move(done)] {
            if (done) done(StoreError{StoreErrorCode::kInvalidRequest, "The review information is not valid."});
        });
        return;
    }
    // A missing callback is replaced by one that does nothing, since an empty pendingLaunch_ would
    // mean that no dialog is shown.
    pendingLaunch_ = done ? std::move(done) : ReviewLaunchCallback([](std::optional<StoreError>) {});
    Log::Info("Store: review dialog shown");
}

bool SimulatedStoreService::AnswerReview(int stars) {
    if (!pendingLaunch_) return false;
    ReviewLaunchCallback done = std::move(pendingLaunch_);
    // Cleared explicitly, because a moved-from callback is not guaranteed to test as empty.
    pendingLaunch_ = nullptr;
    lastRating_ = stars;
    Log::Info(stars > 0 ? "Store: review given, " + std::to_string(stars) + " stars" : "Store: review put off");
    // Rating and putting off both report success, so the caller cannot tell which the player
    // chose.
    queue_.Post(0, [done = std::move(done)] { done(std::nullopt); });
    return true;
}

void SimulatedStoreService::Tick(float deltaSeconds) {
    // The queue runs before the presenter, so a dialog launched from a callback is presented in
    // the same frame.
    queue_.Advance(deltaSeconds);
    if (presenter_) presenter_->Present(reviewDialogShowing(), playerActions_);
}

nlohmann::json SimulatedStoreService::HandleDriverCommand(std::string_view args) {
    // Without a space, find gives npos and substr takes the whole text as the word. "rate  4"
    // splits into "rate" and "4" once the extra space is stripped.
    const std::size_t space = args.find(' ');
    const std::string_view word = args.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : args.substr(space + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    if (word == "state") return {{"ok", true}, {"review", State()}};
    if (word == "failnext") {
        failNextRequest_ = true;
        return {{"ok", true}};
    }
    if (word == "rate" || word == "later") {
        // A bare "rate" gives five stars.
        int stars = word == "later" ? 0 : 5;
        if (word == "rate" && !rest.empty()) {
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), stars);
            // The end check refuses trailing text such as "4x", and the range check refuses "9".
            if (error != std::errc() || end != rest.data() + rest.size() || stars < 1 || stars > 5) {
                return Fail("review rate needs 1 to 5 stars");
            }
        }
        if (!AnswerReview(stars)) return Fail("no review dialog is shown");
        return {{"ok", true}};
    }
    return Fail(word.empty() ? "review needs a command: state, rate, later or failnext"
                             : "unknown review command \"" + std::string(word) + "\"");
}

nlohmann::json SimulatedStoreService::State() const {
    // A negative lastRating_ is reported as null, which keeps it apart from 0, a review put off.
    return {{"dialogShowing", reviewDialogShowing()},
            {"requests", requests_},
            {"launches", launches_},
            {"lastRating", lastRating_ < 0 ? nlohmann::json(nullptr) : nlohmann::json(lastRating_)},
            {"packageId", packageId_},
            {"openedUrls", openedUrls_}};
}

}  // namespace eng
