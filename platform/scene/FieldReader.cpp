#include "platform/scene/FieldReader.h"

#include "platform/core/Log.h"

namespace eng {

FieldReader::FieldReader(const nlohmann::json& fields, std::string file, std::string objectPath)
    : fields_(fields), file_(std::move(file)), objectPath_(std::move(objectPath)) {}

const nlohmann::json* FieldReader::Raw(std::string_view key) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view key) const { return Raw(key) != nullptr; }

void FieldReader::Fail(std::string_view key, std::string_view problem) {
    ++errors_;
    Log::Error(file_ + ": object " + objectPath_ + ", field \"" + std::string(key) + "\": " + std::string(problem));
}

bool FieldReader::Read(std::string_view key, bool& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
        return false;
    }
    value = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, int& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number_integer()) {
        Fail(key, "expected a whole number");
        return false;
    }
    value = v->get<int>();
    return true;
}

bool FieldReader::Read(std::string_view key, float& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) {
        Fail(key, "expected a number");
        return false;
    }
    value = v->get<float>();
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    if (!v->is_string()) {
        Fail(key, "expected a string");
        return false;
    }
    value = v->get<std::string>();
    return true;
}

bool FieldReader::Read(std::string_view key, Vec2& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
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
            if (text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                value = Color::FromHex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)), text.size() == 9);
                return true;
            }
        }
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        bool numbers = true;
        for (const auto& item : *v) numbers = numbers && item.is_number();
        if (numbers) {
            value = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                     v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
            return true;
        }
    }
    Fail(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return false;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    std::vector<std::string> items;
    if (v->is_array()) {
        for (const auto& item : *v) {
            if (!item.is_string()) break;
            items.push_back(item.get<std::string>());
        }
        if (items.size() == v->size()) {
            value = std::move(items);
            return true;
        }
    }
    Fail(key, "expected a list of strings");
    return false;
}

bool FieldReader::Read(std::string_view key, std::vector<float>& value) {
    const nlohmann::json* v = Raw(key);
    if (!v) return false;
    std::vector<float> items;
    if (v->is_array()) {
        for (const auto& item : *v) {
            if (!item.is_number()) break;
            items.push_back(item.get<float>());
        }
        if (items.size() == v->size()) {
            value = std::move(items);
            return true;
        }
    }
    Fail(key, "expected a list of numbers");
    return false;
}

}  // namespace eng
