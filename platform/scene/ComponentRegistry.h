#pragma once
// Maps the component type names used in layout files to the classes that implement
// them. The engine's own types are registered from above (RegisterBuiltinComponents in
// platform/setup); the game registers its classes at start-up with Register<T>() before
// loading any layout.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace eng {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static bool Has(std::string_view typeName);
    // A fresh component of that type, or null when the name is unknown.
    static std::unique_ptr<Component> Make(std::string_view typeName);
    static std::vector<std::string> TypeNames();
};

}  // namespace eng
