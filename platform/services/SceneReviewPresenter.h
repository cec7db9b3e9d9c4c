#pragma once
// Draws the simulated store's review prompt with the engine's widgets, on the service
// overlay: five star buttons and "Not now", marked as a test. Object names:
//   ServiceOverlay/SimulatedReview/ReviewDialog/ReviewStar1 ... ReviewStar5, ReviewLater
#include "platform/core/Handle.h"
#include "platform/services/SimulatedStoreService.h"

namespace eng {

class GameObject;

class SceneReviewPresenter final : public ReviewPresenter {
public:
    static constexpr const char* kGroupName = "SimulatedReview";

    SceneReviewPresenter() = default;
    ~SceneReviewPresenter() override;
    SceneReviewPresenter(const SceneReviewPresenter&) = delete;
    SceneReviewPresenter& operator=(const SceneReviewPresenter&) = delete;

    void Present(bool dialogShown, const ReviewPlayerActions& actions) override;

private:
    void Build(const ReviewPlayerActions& actions);

    Handle<GameObject> group_;
};

}  // namespace eng
