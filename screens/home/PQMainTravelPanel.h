#pragma once
// The travel-map tab of the menu screen. For now it shows its title only; the map of
// levels grows here. Level games start from the home tab's adventure button meanwhile.
#include "framework/ui/BaseUI.h"

class PQMainTravelPanel : public eng::ComponentOf<PQMainTravelPanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQMainTravelPanel";
};
