#pragma once
// The short overlay that shows a reward already added to the player data: a row of
// coins flies one after another to the coin counter, or the booster's picture flies to
// its button, or both at once. Each picture sounds on arrival ("getcoins", "getitem").
// At the end every counter is asked to refresh (PQFreshTopTextEvent) and the overlay
// closes itself (PQ_UI_CoinRewardPanel, false).
//
// What to show comes from PlayerInfoData, filled in by the opener: rewardType (0 coins,
// 1 a booster, anything else both), rewardPropType (the picture of propSpriteList),
// coinEndPos and propEndPos (world positions of the counter and the button).
//
// With N coins the overlay closes N x coinInterTime + coinFlyTime after it opens; a
// booster alone after coinInterTime + coinFlyTime. Consecutive coins bend to
// alternate sides of their straight line, the first by +kSideOffset. Hiding the overlay
// stops its flights; showing it again starts every coin from its place in the layout.
#include <any>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "framework/ui/BaseUI.h"
#include "platform/scene/Routine.h"
#include "screens/rewards/CoinFlight.h"

class PQCoinRewardPanel : public eng::ComponentOf<PQCoinRewardPanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQCoinRewardPanel";
    static constexpr const char* kPropImageName = "Image";
    static constexpr float kSideOffset = 5.0f;

    eng::Handle<eng::GameObject> coinImageParent;
    eng::Handle<eng::GameObject> propImageParent;
    std::vector<std::string> propSpriteList;  // layout: pictures by rewardPropType
    float coinFlyTime = 0.2f;                  // layout
    float coinInterTime = 0.1f;                // layout
    std::vector<eng::Vec2> m_CoinPosList;
    int m_CoinRoutine = 0;
    int m_PropRoutine = 0;

    // The flights in the air (for tests and the benchmark).
    int flightsInAir() const { return m_FlightsInAir; }

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void ReadFields(eng::FieldReader& fields) override;

private:
    eng::Routine CoinAnimation(eng::Vec2 target, float flyTime);
    eng::Routine PropAnimation(eng::Vec2 target, float flyTime, bool wait);
    eng::Routine Fly(eng::Handle<eng::GameObject> picture, CoinFlight flight, const char* sound);
    static void Finish();

    int m_FlightsInAir = 0;
};
