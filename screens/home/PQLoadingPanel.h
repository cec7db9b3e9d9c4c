#pragma once
// The loading screen of the first seconds: the game's title over the table with a
// progress bar and a "Loading..." line. It covers everything (and catches every tap)
// until the root panel has opened, then fades out and removes itself.
//
// The bar fills over the expected start-up time and waits just short of full until
// the root panel is really up.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

class PQLoadingPanel : public eng::ComponentOf<PQLoadingPanel> {
public:
    static constexpr const char* kTypeName = "PQLoadingPanel";
    static constexpr const char* kLayout = "Prefabs/UI/PQLoadingPanel";
    static constexpr const char* kRootPanelName = "PQUIPanel";
    static constexpr float kExpectedSeconds = 4.0f;
    static constexpr float kWaitingFill = 0.96f;
    static constexpr float kFadeSeconds = 0.3f;

    // How full the bar is after `seconds` while the root panel is not up yet.
    static float ProgressAt(float seconds);
    float progress() const { return m_Progress; }
    bool finishing() const { return m_Finishing; }

    void Awake() override;
    void Update() override;

private:
    bool RootPanelIsUp() const;
    void ShowProgress(float fill);
    void Finish();

    eng::Handle<eng::GameObject> m_Fill;
    eng::Handle<eng::CanvasGroup> m_Group;
    float m_FullWidth = 0.0f;
    float m_Elapsed = 0.0f;
    float m_Progress = 0.0f;
    bool m_Finishing = false;
};
