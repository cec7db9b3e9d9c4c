/*
 * Turns a type-erased message into text by trying a fixed list of types in turn and falling back
 * to the type's name.
 */
#include "framework/log/LogText.h"

#include <fmt/format.h>
#include <optional>
#include <string_view>

namespace Framework::LogText {
namespace {

template <class V>
std::optional<std::string> AsText(const std::any& message) {
    // The pointer form of any_cast answers null on a mismatch instead of throwing.
    const V* value = std::any_cast<V>(&message);
    if (value == nullptr) return std::nullopt;
    if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        // A std::string must not be built from a null pointer.
        return *value == nullptr ? std::string() : std::string(*value);
    } else {
        return fmt::format("{}", *value);
    }
}

template <class... V>
std::optional<std::string> FirstMatch(const std::any& message) {
    std::optional<std::string> text;
    ((text = text ? text : AsText<V>(message)), ...);
    return text;
}

}  // namespace

std::string Of(const std::any& message) {
    if (!message.has_value()) return {};
    // Types must match exactly: an int 42 gives "42", but a short is not listed and gives its type
    // name.
    auto text = FirstMatch<std::string, std::string_view, const char*, char*, bool, char, int, unsigned, long,
                           unsigned long, long long, unsigned long long, float, double>(message);
    return text ? *text : "<" + std::string(message.type().name()) + ">";
}

}  // namespace Framework::LogText
