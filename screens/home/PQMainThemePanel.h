#pragma once
// The themes tab of the menu screen. For now it shows its title only; the choosers of
// card faces, card backs, backgrounds and effects grow here.
#include "framework/ui/BaseUI.h"

class PQMainThemePanel : public eng::ComponentOf<PQMainThemePanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQMainThemePanel";
};
