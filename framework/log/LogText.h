#pragma once
// How a log message without a formatter becomes text: strings as they are, numbers and
// booleans in their usual spelling, nothing as an empty line, and anything else as the
// name of its type in angle brackets.
#include <any>
#include <string>

namespace Framework::LogText {

std::string Of(const std::any& message);

}  // namespace Framework::LogText
