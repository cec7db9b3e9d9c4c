/*
 * Keeps a label in step with its table entry by listening to Localization only while enabled.
 * Enabling, a new entry, new arguments and a locale change all pass through Refresh, which looks
 * the text up, and Show, which hands it to the setter or else to the Text component.
 */
#include "platform/localization/LocalizedText.h"

#include "platform/core/Handle.h"
#include "platform/localization/Localization.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace eng {

LocalizedText::LocalizedText() : table_(Localization::kDefaultTable) {}

// The listener id is left at 0 in the copy; sharing it would let the copy's OnDisable remove the
// original's subscription.
LocalizedText::LocalizedText(const LocalizedText& other)
    : ComponentOf<LocalizedText>(other), table_(other.table_), key_(other.key_), args_(other.args_) {}

void LocalizedText::SetEntry(std::string table, std::string key) {
    table_ = std::move(table);
    key_ = std::move(key);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::SetKey(std::string key) { SetEntry(table_, std::move(key)); }

void LocalizedText::SetArguments(std::vector<std::string> args) {
    args_ = std::move(args);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    // With an empty key the label keeps the text it has.
    if (key_.empty()) return;
    Show(Localization::Instance().GetString(table_, key_, args_));
}

void LocalizedText::Show(const std::string& text) {
    shown_ = text;
    if (setter_) {
        setter_(text);
    } else if (Text* label = gameObject() ? gameObject()->GetComponent<Text>() : nullptr) {
        label->SetText(text);
    }
}

void LocalizedText::OnEnable() {
    // The callback may outlive this component by a notification; the handle tells.
    Handle<LocalizedText> self(this);
    listener_ = Localization::Instance().AddSelectedLocaleChanged([self](const Locale&) {
        if (LocalizedText* text = self.Get()) text->Refresh();
    });
    // Catches up on entry, argument and locale changes made while disabled.
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::Instance().RemoveSelectedLocaleChanged(listener_);
    // No listener has id 0, so another OnDisable would remove nothing.
    listener_ = 0;
}

void LocalizedText::ReadFields(FieldReader& fields) {
    fields.Read("table", table_);
    fields.Read("key", key_);
    fields.Read("args", args_);
}

void RegisterLocalizationComponents() { ComponentRegistry::Register<LocalizedText>(); }

}  // namespace eng
