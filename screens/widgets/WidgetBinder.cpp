/*
 * Looks widgets up by field name and hooks callbacks to them. Click and Changed go through Get and
 * Get through Object, so a failed lookup is logged on that path and comes back as an empty handle,
 * with no listener added.
 */
#include "screens/widgets/WidgetBinder.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

eng::GameObject* WidgetBinder::Object(std::string_view field) const {
    // A null root is accepted: each lookup then fails and is logged under "(no screen)".
    eng::GameObject* object = m_Root ? m_Root->FindDescendant(field) : nullptr;
    if (!object) ReportMissing(field, "is missing");
    return object;
}

eng::Handle<eng::Button> WidgetBinder::Click(std::string_view field, eng::Component* owner,
                                             std::function<void()> call) const {
    eng::Handle<eng::Button> button = Get<eng::Button>(field);
    if (eng::Button* widget = button.Get()) {
        // The listener is stored with the widget, so it tests this handle at each event and skips
        // the call once the owner is gone.
        eng::Handle<eng::Component> alive(owner);
        widget->onClick.Add([alive, call = std::move(call)] {
            if (alive) call();
        });
    }
    return button;
}

eng::Handle<eng::Toggle> WidgetBinder::Changed(std::string_view field, eng::Component* owner,
                                               std::function<void(bool)> call) const {
    eng::Handle<eng::Toggle> toggle = Get<eng::Toggle>(field);
    if (eng::Toggle* widget = toggle.Get()) {
        eng::Handle<eng::Component> alive(owner);
        widget->onValueChanged.Add([alive, call = std::move(call)](bool on) {
            if (alive) call(on);
        });
    }
    return toggle;
}

void WidgetBinder::ReportMissing(std::string_view field, std::string_view problem) const {
    const std::string where = m_Root ? m_Root->name() : std::string("(no screen)");
    eng::Log::Error(where + ": the widget " + std::string(field) + " " + std::string(problem));
}
