#include "screens/widgets/DialogPanel.h"

#include "platform/core/Handle.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SnapshotLayer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

void DialogPanel::OnShow(const std::any& param) {
    StopAnimation();
    m_Closing = false;
    BaseUI::OnShow(param);
    eng::CanvasGroup* group = Group();
    group->SetInteractable(true);
    group->SetAlpha(0.0f);
    // Unscaled time: a dialog must open and close even when the game's time stands still.
    m_FadeTween = eng::Tweens::Fade(group, 1.0f, kOpenSeconds).SetEase(eng::Ease::OutQuad).SetUpdate(true);
    if (eng::GameObject* box = Box()) {
        box->SetLocalScale({kBoxOpenScale, kBoxOpenScale});
        m_BoxTween = DrawnWhole(box, eng::Tweens::Scale(box, 1.0f, kOpenSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true));
    }
}

void DialogPanel::OnHide() {
    if (m_Closing) return;
    eng::GameObject* object = gameObject();
    if (!object || !object->activeInHierarchy()) {
        StopAnimation();
        BaseUI::OnHide();
        return;
    }
    StopAnimation();
    m_Closing = true;
    eng::CanvasGroup* group = Group();
    // Its buttons stop reacting at once, so a second press cannot act twice.
    group->SetInteractable(false);
    eng::Handle<DialogPanel> self(this);
    m_FadeTween = eng::Tweens::Fade(group, 0.0f, kCloseSeconds)
                      .SetEase(eng::Ease::InQuad)
                      .SetUpdate(true)
                      .OnComplete([self] {
                          if (DialogPanel* dialog = self.Get()) dialog->FinishClosing();
                      });
    if (eng::GameObject* box = Box()) {
        m_BoxTween =
            DrawnWhole(box, eng::Tweens::Scale(box, kBoxCloseScale, kCloseSeconds).SetEase(eng::Ease::InQuad).SetUpdate(true));
    }
}

void DialogPanel::FinishClosing() {
    if (!m_Closing) return;
    m_Closing = false;
    BaseUI::OnHide();
    // Ready for the next show, which starts its own animation from here.
    if (eng::CanvasGroup* group = Group()) group->SetAlpha(1.0f);
    if (eng::GameObject* box = Box()) box->SetLocalScale({1.0f, 1.0f});
}

// While the box grows or shrinks it is drawn as one picture of itself at full size,
// instead of every picture and label in it scaled afresh each frame.
eng::Tween DialogPanel::DrawnWhole(eng::GameObject* box, eng::Tween scaling) {
    eng::SnapshotLayer* layer = box->GetComponent<eng::SnapshotLayer>();
    if (!layer) layer = box->AddComponent<eng::SnapshotLayer>();
    layer->SetOn(true);
    eng::Handle<eng::SnapshotLayer> held(layer);
    return scaling.OnKill([held] {
        if (eng::SnapshotLayer* ending = held.Get()) ending->SetOn(false);
    });
}

void DialogPanel::StopAnimation() {
    m_FadeTween.Kill();
    m_BoxTween.Kill();
}

eng::CanvasGroup* DialogPanel::Group() {
    eng::GameObject* object = gameObject();
    if (eng::CanvasGroup* group = object->GetComponent<eng::CanvasGroup>()) return group;
    return object->AddComponent<eng::CanvasGroup>();
}

eng::GameObject* DialogPanel::Box() const { return gameObject()->FindChild(kBoxName); }
