/*
 * Holds one process-wide map from type name to factory, which Register fills and Make calls to
 * build components.
 */
#include "platform/scene/ComponentRegistry.h"

#include <map>

namespace eng {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so registration works however early it happens. The transparent
    // std::less<> lets a string_view be looked up without making a string.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) { return Factories().find(typeName) != Factories().end(); }

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace eng
