#pragma once
// The panel class of a FUIManager request: how to find its component on a panel made
// from a template. A default PanelType takes the first BaseUI of the object.
//     Framework::PanelType::Of<PQUIPanel>()
#include "framework/ui/BaseUI.h"
#include "platform/scene/GameObject.h"

namespace Framework {

struct PanelType {
    using Finder = BaseUI* (*)(const eng::GameObject& object);

    const char* name = "BaseUI";
    Finder find = nullptr;

    template <class T>
    static PanelType Of() {
        return {T::kTypeName, [](const eng::GameObject& object) -> BaseUI* { return object.GetComponent<T>(); }};
    }
    BaseUI* FindOn(const eng::GameObject& object) const {
        return find ? find(object) : object.GetComponent<BaseUI>();
    }
};

}  // namespace Framework
