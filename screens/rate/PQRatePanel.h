#pragma once
// The rating prompt: the player picks one to five stars. Four or five send the player to
// the game's page in the store and mark the game as rated, so the prompt never opens
// by itself again; one to three only close it. The rate button waits for a star, and a
// pulsing hand points at the stars until one is picked.
//
// Stars light one after another (kStarSeconds each); picking fewer than before turns
// the others off at once and leaves the lit ones as they are.
//
// OpenReview runs the store's in-app review instead, as a routine over several frames
// (the store answers on the main loop); the layout binds it to the title art. A routine
// still waiting when the prompt goes away is stopped with it, and the store's late
// answers then find nothing to do.
#include <any>
#include <array>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Image;
class Routine;
}  // namespace eng

class PQRatePanel : public eng::ComponentOf<PQRatePanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQRatePanel";
    static constexpr int kStarCount = 5;
    // More stars than this open the store page.
    static constexpr int kStoreRating = 3;
    static constexpr float kStarSeconds = 0.04f;
    static constexpr float kStarFirstDelay = 0.01f;
    static constexpr float kHandScale = 1.1f;
    static constexpr float kHandHalfBeat = 0.5f;
    // The lit-star pictures are named after their list with the star's number (1 to 5).
    static constexpr const char* kStarImageName = "startImgList";
    // The control of the layout that starts the in-app review.
    static constexpr const char* kReviewControlName = "m_ReviewBtn";
    static constexpr const char* LOG_REQUEST_FLOW = "requestFlowOperation:{0}";

    eng::Handle<eng::Button> m_LaterBtn;
    eng::Handle<eng::Button> m_RateBtn;
    eng::Handle<eng::Button> m_StartBtn1;
    eng::Handle<eng::Button> m_StartBtn2;
    eng::Handle<eng::Button> m_StartBtn3;
    eng::Handle<eng::Button> m_StartBtn4;
    eng::Handle<eng::Button> m_StartBtn5;
    std::vector<eng::Handle<eng::Image>> startImgList;
    eng::Handle<eng::Image> handImg;
    int statrtnum = 0;

    // Star k (1 to 5) picked.
    void OnStar(int stars);
    // Runs the store's in-app review flow; on success the game counts as rated.
    void OpenReview();
    bool ReviewRunning() const { return m_ReviewRoutine != 0; }

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnHideDisable() override;
    void OnBackKey() override;

private:
    void BindWidgets();
    void ResetStars();
    void StartHand();
    void StopHand();
    void LightStar(int index, int previous);
    void OnRateBtn();
    void OnLaterBtn();
    static void MarkRated();
    eng::Routine ReviewFlow();

    std::array<eng::Tween, kStarCount> m_StarTweens;
    eng::Tween m_HandTween;
    int m_ReviewRoutine = 0;
};
