#pragma once
// Reads the fields of one component from its entry in a layout file. A missing field
// keeps the component's default; a field of the wrong type logs one error naming the
// file, the object path and the field, and keeps the default too.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::string file, std::string objectPath);

    bool Has(std::string_view key) const;
    // Each returns true when the field was present and of the right type.
    bool Read(std::string_view key, bool& value);
    bool Read(std::string_view key, int& value);
    bool Read(std::string_view key, float& value);
    bool Read(std::string_view key, std::string& value);
    bool Read(std::string_view key, Vec2& value);   // [x, y]
    bool Read(std::string_view key, Color& value);  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
    bool Read(std::string_view key, std::vector<std::string>& value);
    bool Read(std::string_view key, std::vector<float>& value);
    // A name out of `choices`, read as the value paired with it; any other name logs an
    // error listing the choices ("expected \"A\", \"B\" or \"C\"").
    template <class E>
    bool ReadChoice(std::string_view key, E& value, std::initializer_list<std::pair<const char*, E>> choices) {
        std::string name;
        if (!Read(key, name)) return false;
        std::vector<std::string_view> names;
        for (const auto& [choiceName, choice] : choices) {
            if (name == choiceName) {
                value = choice;
                return true;
            }
            names.push_back(choiceName);
        }
        Fail(key, "expected " + QuotedChoices(names));
        return false;
    }
    // The raw value, for components with structured fields; null when missing.
    const nlohmann::json* Raw(std::string_view key) const;

    // Logs an error about this component's entry (file and object path prepended).
    void Fail(std::string_view key, std::string_view problem);
    int errorCount() const { return errors_; }
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }

private:
    static std::string QuotedChoices(const std::vector<std::string_view>& names);

    const nlohmann::json& fields_;
    std::string file_;
    std::string objectPath_;
    int errors_ = 0;
};

}  // namespace eng
