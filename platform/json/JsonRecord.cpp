/*
 * Turns JSON text into values, values into C++ scalars and floats back into JSON, and locates the
 * array of a table. Bad input comes back as an error text, which the templates in the header
 * prefix with a field path built by ElementPath and FieldPath. Each ReadScalar overload assigns
 * its output only after its checks pass, so a rejected value leaves the target as it was.
 */
#include "platform/json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng::json {

ReadResult ParseJson(std::string_view text, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
        return ReadResult::Success();
    } catch (const Json::exception& error) {
        // The library prefixes its messages with "[json.exception.parse_error.101] ".
        std::string_view message = error.what();
        if (const auto close = message.find("] "); close != std::string_view::npos) {
            message.remove_prefix(close + 2);
        }
        return ReadResult::Failure("bad JSON text: " + std::string(message));
    }
}

// Worded to follow "got " in an error message, hence the articles. Both integer kinds share one
// text, since the sign of the storage means nothing to a reader of the message.
const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a fractional number";
        default: return "something else";
    }
}

std::string ReadScalar(const Json& value, bool& out) {
    if (!value.is_boolean()) return std::string("expected true or false, got ") + JsonTypeName(value);
    out = value.get<bool>();
    return {};
}

std::string ReadScalar(const Json& value, int& out) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // The library counts unsigned values as integers too, so they are excluded here and handled
    // below; read as signed 64-bit, a huge one could turn negative and pass the range check.
    // Parsed text gives the signed kind for negative numbers, such as -5.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) return "integer " + value.dump() + " does not fit 32 bits";
        out = static_cast<int>(number);
        return {};
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Only the upper bound matters for an unsigned value: 2147483647 passes, 2147483648 fails.
        if (number > static_cast<std::uint64_t>(kMax)) return "integer " + value.dump() + " does not fit 32 bits";
        out = static_cast<int>(number);
        return {};
    }
    if (value.is_number_float()) {
        // 3.0 is an integer written with a point; 3.5 is not an integer at all.
        const double number = value.get<double>();
        if (std::trunc(number) != number) return "expected an integer, got " + value.dump();
        // The range is checked before the cast, because converting an out-of-range double to int
        // is undefined. 3e9 is integral but stops here.
        if (number < kMin || number > kMax) return "integer " + value.dump() + " does not fit 32 bits";
        out = static_cast<int>(number);
        return {};
    }
    return std::string("expected an integer, got ") + JsonTypeName(value);
}

std::string ReadScalar(const Json& value, double& out) {
    if (!value.is_number()) return std::string("expected a number, got ") + JsonTypeName(value);
    out = value.get<double>();
    return {};
}

std::string ReadScalar(const Json& value, float& out) {
    double number = 0;
    // Goes through the double overload, so integers are accepted as well and the type error has
    // the same wording.
    if (std::string error = ReadScalar(value, number); !error.empty()) return error;
    // Halfway between the largest float and 2^128: from there on a number rounds to
    // infinity. Below it, the shortest text of the largest float still reads back.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (std::abs(number) >= kFloatOverflow) {
        return "number " + value.dump() + " is too large for a float";
    }
    out = static_cast<float>(number);
    return {};
}

std::string ReadScalar(const Json& value, std::string& out) {
    if (!value.is_string()) return std::string("expected a string, got ") + JsonTypeName(value);
    out = value.get<std::string>();
    return {};
}

Json FloatToJson(float value) {
    // A null pointer converts to JSON null.
    if (!std::isfinite(value)) return nullptr;
    // The shortest decimal text of the float, held as the double nearest that text, so
    // the writer (which prints doubles in their shortest form) prints exactly that text.
    char text[32];
    // One byte is held back because to_chars writes no terminator and strtod needs one. For 0.1f
    // the text is 0.1 and the result is the double 0.1; widening the float directly would print as
    // 0.10000000149011612.
    const auto written = std::to_chars(text, text + sizeof(text) - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string FieldPath(const std::string& path, std::string_view name) {
    // At the root there is no parent name, so no leading dot is written.
    if (path.empty()) return std::string(name);
    return path + "." + std::string(name);
}

namespace detail {

std::string DumpCompact(const Json& value) {
    // Replace bad UTF-8 in strings rather than throw: writing never fails.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// On success `array` points into `root` and is valid only while `root` lives unchanged. `path`
// gets the member's name, so errors read like "Levels[2].Name"; for a bare array it stays empty
// and they read "[2].Name".
ReadResult FindTableArray(const Json& root, std::string_view wrapperKey, const Json*& array, std::string& path) {
    path.clear();
    // A bare array is accepted even when a wrapper key was given; the key matters only for an
    // object.
    if (root.is_array()) {
        array = &root;
        return ReadResult::Success();
    }
    if (!root.is_object()) {
        return ReadResult::Failure(std::string("table: expected an array or an object, got ") + JsonTypeName(root));
    }
    if (!wrapperKey.empty()) {
        const auto found = root.find(wrapperKey);
        if (found == root.end() || !found->is_array()) {
            return ReadResult::Failure("table: expected an array under \"" + std::string(wrapperKey) + "\"");
        }
        array = &*found;
        path = std::string(wrapperKey);
        return ReadResult::Success();
    }
    // The null pointer marks that no array has been seen yet. {"Version":1,"Levels":[]} yields
    // Levels, as other members are skipped and an empty array counts; a second array makes the
    // choice ambiguous and fails.
    array = nullptr;
    for (const auto& item : root.items()) {
        if (!item.value().is_array()) continue;
        if (array != nullptr) return ReadResult::Failure("table: the object holds more than one array");
        array = &item.value();
        path = item.key();
    }
    if (array == nullptr) return ReadResult::Failure("table: the object holds no array");
    return ReadResult::Success();
}

}  // namespace detail

}  // namespace eng::json
