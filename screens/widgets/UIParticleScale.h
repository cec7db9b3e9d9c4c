#pragma once
// Fits the particle effects below it to the screen: on screens narrower than 16:9
// (width / height under kReferenceRatio) every effect is scaled down by
// ratio / kReferenceRatio from the scale it has in the layout; wider ones keep it.
// The scales are taken once, at creation, inactive effects included, and applied when
// the object is first enabled.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class UIParticleScale : public eng::ComponentOf<UIParticleScale> {
public:
    static constexpr const char* kTypeName = "UIParticleScale";
    static constexpr float kReferenceRatio = 1.775f;

    struct Recorded {
        eng::Handle<eng::GameObject> object;
        eng::Vec2 scale;
    };
    std::vector<Recorded> m_Recorded;

    // The factor a screen of width / height `ratio` gives.
    static float FactorFor(float ratio);

    void Awake() override;
    void OnEnable() override;

private:
    bool m_Applied = false;
};
