#pragma once
// Finds the widgets a screen binds under the screen's own object. Every bound widget is
// an object named exactly as the field that binds it ("m_NewGameBtn"), so layouts,
// tests and the automation driver all reach it by that name. A widget that is missing
// logs one error naming the screen and the field, and the handle stays empty: the
// screen goes on without it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

class WidgetBinder {
public:
    explicit WidgetBinder(eng::GameObject* root) : m_Root(root) {}

    // The object named `field` anywhere below the root, active or not.
    eng::GameObject* Object(std::string_view field) const;

    template <class T>
    eng::Handle<T> Get(std::string_view field) const {
        eng::GameObject* object = Object(field);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (object && !component) ReportMissing(field, "has no such component");
        return eng::Handle<T>(component);
    }

    // Binds a button's click; the call runs only while `owner` lives.
    eng::Handle<eng::Button> Click(std::string_view field, eng::Component* owner, std::function<void()> call) const;
    eng::Handle<eng::Toggle> Changed(std::string_view field, eng::Component* owner,
                                     std::function<void(bool)> call) const;

private:
    void ReportMissing(std::string_view field, std::string_view problem) const;

    eng::GameObject* m_Root;
};
