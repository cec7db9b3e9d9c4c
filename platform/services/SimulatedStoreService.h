#pragma once
// The store of the desktop build. Links open through the desktop's URL handler (Device);
// with SetOpensUrls(false) — the automation driver's mode — nothing is opened and the
// link is only logged. The review prompt is a small dialog of its own, drawn by a
// presenter in the window and answered there or by HandleDriverCommand.
//
// Registered with the engine's frame loop while it lives. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/StoreService.h"

namespace eng {

// The player's answers to the review dialog.
struct ReviewPlayerActions {
    std::function<void(int stars)> rate;
    std::function<void()> later;
};

class ReviewPresenter {
public:
    virtual ~ReviewPresenter() = default;
    // Called every frame: whether the review dialog should be on screen.
    virtual void Present(bool dialogShown, const ReviewPlayerActions& actions) = 0;
};

class SimulatedStoreService final : public StoreService, public EngineModule {
public:
    static constexpr const char* kDefaultPackageId = "com.example.klondike";

    explicit SimulatedStoreService(std::string packageId = kDefaultPackageId);
    ~SimulatedStoreService() override;
    SimulatedStoreService(const SimulatedStoreService&) = delete;
    SimulatedStoreService& operator=(const SimulatedStoreService&) = delete;

    void SetPackageId(std::string packageId) { packageId_ = std::move(packageId); }
    // Whether OpenUrl really opens links (off by default, and under the driver).
    void SetOpensUrls(bool on) { opensUrls_ = on; }
    void SetPresenter(std::unique_ptr<ReviewPresenter> presenter) { presenter_ = std::move(presenter); }

    // --- the automation driver ---
    // `args` is the command line after "review": "state", "rate [1-5]" (default 5),
    // "later", "failnext" (the next review request fails). The answer carries "ok" and,
    // when false, "error"; "state" adds "review".
    nlohmann::json HandleDriverCommand(std::string_view args);
    // Whether the dialog is up, counts of requests and launches, the last rating and
    // the links asked to open.
    nlohmann::json State() const;

    // --- the player's side ---
    // Answers the review dialog on screen (stars 1..5, or 0 for "not now"); false when
    // none is shown.
    bool AnswerReview(int stars);
    bool reviewDialogShowing() const { return static_cast<bool>(pendingLaunch_); }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // --- StoreService ---
    const std::string& packageId() const override { return packageId_; }
    bool OpenUrl(const std::string& url) override;
    void RequestReview(ReviewRequestCallback done) override;
    void LaunchReview(const ReviewInfo& info, ReviewLaunchCallback done) override;

    void Tick(float deltaSeconds) override;

private:
    std::string packageId_;
    bool opensUrls_ = false;
    std::unique_ptr<ReviewPresenter> presenter_;
    ReviewPlayerActions playerActions_;
    CallbackQueue queue_;

    std::vector<std::string> openedUrls_;
    std::set<int> issuedReviews_;  // review information not yet launched
    int nextReviewId_ = 1;
    bool failNextRequest_ = false;
    ReviewLaunchCallback pendingLaunch_;  // set while the dialog is up
    int requests_ = 0;
    int launches_ = 0;
    int lastRating_ = -1;  // -1 none yet, 0 "not now", 1..5 stars
};

}  // namespace eng
