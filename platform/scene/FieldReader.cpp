/*
 * Turns JSON fields into typed values for components. Each Read finds the field through Raw,
 * checks its kind before converting, and writes to the caller's variable only on success. A
 * missing field returns false silently, while a bad one goes through Fail, which logs it and
 * counts it.
 */
#include "platform/scene/FieldReader.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

namespace {

using IsKind = bool (nlohmann::json::*)() const noexcept;

// Reads one plain value: a missing field is left alone, one of another kind is reported.
template <typename T>
bool ReadAs(FieldReader& reader, std::string_view key, T& value, IsKind isKind, std::string_view problem) {
    // The kind test decides what passes: for an int, 3 is taken and 3.0 is refused, while a float
    // takes both.
    const nlohmann::json* v = reader.Raw(key);
    if (!v) return false;
    if (!(v->*isKind)()) {
        reader.Fail(key, problem);
        return false;
    }
    value = v->get<T>();
    return true;
}

// Reads a list whose every item is of one kind; a list with any other item is reported
// and leaves `value` as it was.
template <typename T>
bool ReadListOf(FieldReader& reader, std::string_view key, std::vector<T>& value, IsKind isKind,
                std::string_view problem) {
    const nlohmann::json* v = reader.Raw(key);
    if (!v) return false;
    // An empty list passes this test, as no item fails it, and so replaces the default with an
    // empty list.
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [&](const auto& item) { return (item.*isKind)(); })) {
        reader.Fail(key, problem);
        return false;
    }
    value = v->get<std::vector<T>>();
    return true;
}

}  // namespace

// Only a reference to the JSON is kept, so it must outlive the reader; the file and object path
// are copied for the messages.
FieldReader::FieldReader(const nlohmann::json& fields, std::string file, std::string objectPath)
    : fields_(fields), file_(std::move(file)), objectPath_(std::move(objectPath)) {}

const nlohmann::json* FieldReader::Raw(std::string_view key) const {
    // An entry that is not an object counts as having no fields. A field whose value is null is
    // still present, so reading it reports an error.
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view key) const { return Raw(key) != nullptr; }

void FieldReader::Fail(std::string_view key, std::string_view problem) {
    ++errors_;
    Log::Error(file_ + ": object " + objectPath_ + ", field \"" + std::string(key) + "\": " + std::string(problem));
}

std::string FieldReader::QuotedChoices(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first. With three names, i = 1 adds a comma
        // and i = 2 adds " or ", since 2 + 1 is the size; with two names there is only " or ".
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += "\"" + std::string(names[i]) + "\"";
    }
    return text;
}

bool FieldReader::Read(std::string_view key, bool& value) {
    return ReadAs(*this, key, value, &nlohmann::json::is_boolean, "expected true or false");
}

bool FieldReader::Read(std::string_view key, int& value) {
    return ReadAs(*this, key, value, &nlohmann::json::is_number_integer, "expected a whole number");
}

bool FieldReader::Read(std::string_view key, float& value) {
    return ReadAs(*this, key, value, &nlohmann::json::is_number, "expected a number");
}

bool FieldReader::Read(std::string_view key, std::string& value) {
    return ReadAs(*this, key, value, &nlohmann::json::is_string, "expected a string");
}

bool FieldReader::Read(std::string_view key, Vec2& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    // The size is tested before the items are indexed, so a short list is reported rather than
    // read past its end.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Fail(key, "expected [x, y]");
        return false;
    }
    value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

bool FieldReader::Read(std::string_view key, Color& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        if (text.size() == 7 || text.size() == 9) {
            // Checking each digit first means stoul cannot throw, and eight hex digits fit in 32
            // bits. "#FF8000" gives 0xFF8000 with the flag false; "#FF800080" has nine characters
            // and sets it to true.
            if (text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                value = Color::FromHex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)), text.size() == 9);
                return true;
            }
        }
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        bool numbers = true;
        for (const auto& item : *v) numbers = numbers && item.is_number();
        if (numbers) {
            // Three numbers give an alpha of 1. The values are taken as they are, without clamping
            // to 0..1.
            value = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                     v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
            return true;
        }
    }
    // Each failed form ends up here: another JSON kind, a wrong length, a bad digit or an item
    // that is not a number.
    Fail(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return false;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& value) {
    return ReadListOf(*this, key, value, &nlohmann::json::is_string, "expected a list of strings");
}

bool FieldReader::Read(std::string_view key, std::vector<float>& value) {
    return ReadListOf(*this, key, value, &nlohmann::json::is_number, "expected a list of numbers");
}

}  // namespace eng
