#pragma once
// A button that reveals another object of its screen: a click on the button of its own
// object makes ShowObject visible. ShowObject is named in the layout and looked for
// among the button's surroundings, nearest first.
#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Button;
}

class ShowOnClick : public eng::ComponentOf<ShowOnClick> {
public:
    static constexpr const char* kTypeName = "ShowOnClick";

    eng::Handle<eng::Button> m_ShowBtn;
    std::string ShowObject;  // layout: the name of the object to show

    void ReadFields(eng::FieldReader& fields) override;
    void Awake() override;

private:
    void Reveal();
};
