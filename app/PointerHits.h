#pragma once
// What the pointer dispatcher delivered for the latest press, as name paths for the
// driver's `hit`. Every press clears the click and drag records, so after a tap or drag
// they name what that gesture reached (or nothing).
#include <optional>
#include <string>

namespace klondike {

enum class HitKind { Down, Click, Drag };

// The object that received the latest event of `kind`, or nothing.
std::optional<std::string> LastHit(HitKind kind);

}  // namespace klondike
