#pragma once
// Binds a text label to a localisation entry: while enabled it shows the entry's text in
// the selected locale (with "{0}".."{n}" filled from its arguments) and shows it again
// whenever the selected locale changes. The label is the Text component on the same
// object, unless a text setter has been given (labels of other kinds, tests).
//
// Layout fields: "table" (default the game's table), "key", "args" (list of texts).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace eng {

class LocalizedText : public ComponentOf<LocalizedText> {
public:
    static constexpr const char* kTypeName = "LocalizedText";
    using TextSetter = std::function<void(const std::string&)>;

    LocalizedText();
    // A copy has the entry and arguments, not the setter (that belongs to another label).
    LocalizedText(const LocalizedText& other);

    const std::string& table() const { return table_; }
    const std::string& key() const { return key_; }
    const std::vector<std::string>& arguments() const { return args_; }
    // Each refreshes the label at once when enabled.
    void SetEntry(std::string table, std::string key);
    void SetKey(std::string key);
    void SetArguments(std::vector<std::string> args);

    // Sends the label its text from the table now.
    void Refresh();
    // The text shown last.
    const std::string& text() const { return shown_; }

    void SetTextSetter(TextSetter setter) { setter_ = std::move(setter); }

    void ReadFields(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const std::string& text);

    std::string table_;
    std::string key_;
    std::vector<std::string> args_;
    std::string shown_;
    TextSetter setter_;
    int listener_ = 0;
};

// Registers LocalizedText with the component registry.
void RegisterLocalizationComponents();

}  // namespace eng
