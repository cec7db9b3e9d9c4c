/*
 * Sets the window to full brightness and ties it to a slider, once per component.
 */
#include "screens/settings/BrightnessSet.h"

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

void BrightnessSet::SetBrightness(float brightness) { eng::Device::SetBrightness(brightness); }

void BrightnessSet::OnEnable() {
    // Enabling again must neither reset the player's choice nor add a second handler.
    if (m_Subscribed) return;
    m_Subscribed = true;
    eng::GameObject* object = gameObject();
    eng::GameObject* found = object->name() == "m_Brightness" ? object : object->FindDescendant("m_Brightness");
    m_Brightness = eng::Handle<eng::Slider>(found ? found->GetComponent<eng::Slider>() : nullptr);
    SetBrightness(1.0f);
    eng::Slider* slider = m_Brightness.Get();
    if (!slider) return;
    slider->SetValueWithoutNotify(1.0f);
    // The slider may outlive this component, so the handler checks a handle before acting.
    eng::Handle<eng::Component> alive(this);
    slider->onValueChanged.Add([alive](float value) {
        if (alive) SetBrightness(BrightnessFor(value));
    });
}
