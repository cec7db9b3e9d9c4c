/*
 * Awake hooks the click of the button on the same object to Reveal, which searches again on every
 * click. No search result is kept, so an object added or renamed after Awake can still be found.
 */
#include "screens/widgets/ShowOnClick.h"

#include "platform/core/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void ShowOnClick::ReadFields(eng::FieldReader& fields) { fields.Read("ShowObject", ShowObject); }

void ShowOnClick::Awake() {
    eng::Button* button = gameObject()->GetComponent<eng::Button>();
    m_ShowBtn = eng::Handle<eng::Button>(button);
    if (!button) {
        eng::Log::Error("ShowOnClick on " + gameObject()->Path() + " has no button to listen to");
        return;
    }
    // The button's listener holds a handle and tests it at each click, so a click after this
    // component is gone does nothing.
    eng::Handle<ShowOnClick> self(this);
    button->onClick.Add([self] {
        if (ShowOnClick* widget = self.Get()) widget->Reveal();
    });
}

void ShowOnClick::Reveal() {
    for (const eng::GameObject* around = gameObject()->parent(); around; around = around->parent()) {
        if (eng::GameObject* target = around->FindDescendant(ShowObject)) {
            target->SetActive(true);
            return;
        }
    }
    eng::Log::Warning("ShowOnClick on " + gameObject()->Path() + " finds no object named \"" + ShowObject + "\"");
}
