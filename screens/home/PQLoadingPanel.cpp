/*
 * Fills the bar from elapsed time alone and asks at each update whether the root panel is active.
 * Time cannot complete the bar; only that panel can. Finish then fills it, lets taps through,
 * fades the screen and destroys its object.
 */
#include "screens/home/PQLoadingPanel.h"

#include <algorithm>

#include "framework/ui/FUIManager.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* kFillName = "LoadingBarFill";
}

// An ease-out curve capped at kWaitingFill: after 2 of the 4 expected seconds t is 0.5 and the bar
// stands at 0.96 * 0.75 = 0.72. From 4 s on it stays at 0.96.
float PQLoadingPanel::ProgressAt(float seconds) {
    const float t = std::clamp(seconds / kExpectedSeconds, 0.0f, 1.0f);
    // Quick at first, slowing towards the end, as loading bars are expected to feel.
    return kWaitingFill * (1.0f - (1.0f - t) * (1.0f - t));
}

void PQLoadingPanel::Awake() {
    eng::GameObject* root = gameObject();
    m_Group = root->GetComponent<eng::CanvasGroup>();
    if (eng::GameObject* fill = root->FindDescendant(kFillName)) {
        m_Fill = fill;
        // Read before the first ShowProgress, which shrinks the bar to zero width.
        m_FullWidth = fill->sizeSetting().x;
    }
    ShowProgress(0.0f);
}

void PQLoadingPanel::Update() {
    // Finish runs once: without this each update during the fade would start another.
    if (m_Finishing) return;
    WakeWithin(0);  // the bar fills with the seconds
    m_Elapsed += eng::Time::deltaTime();
    if (RootPanelIsUp()) {
        Finish();
        return;
    }
    ShowProgress(ProgressAt(m_Elapsed));
}

bool PQLoadingPanel::RootPanelIsUp() const {
    const Framework::FUIManager* manager = Framework::FUIManager::Instance();
    const Framework::BaseUI* root = manager ? manager->GetBaseUI(kRootPanelName) : nullptr;
    return root && root->gameObject()->activeInHierarchy();
}

void PQLoadingPanel::ShowProgress(float fill) {
    m_Progress = fill;
    if (eng::GameObject* bar = m_Fill.Get()) bar->SetSize({m_FullWidth * fill, bar->sizeSetting().y});
}

void PQLoadingPanel::Finish() {
    m_Finishing = true;
    ShowProgress(1.0f);
    eng::GameObject* root = gameObject();
    eng::CanvasGroup* group = m_Group.Get();
    if (!group) {
        eng::Destroy(root);
        return;
    }
    // The game below takes taps while the screen fades.
    group->SetBlocksRaycasts(false);
    eng::Handle<eng::GameObject> self(root);
    eng::Tweens::Fade(group, 0.0f, kFadeSeconds).OnComplete([self] {
        if (eng::GameObject* object = self.Get()) eng::Destroy(object);
    });
}
