/*
 * Answers text lookups for the selected locale and tells listeners when the selection changes.
 * Initialize only records the wishes; a later Tick makes the choice through LocaleSelector, warms
 * the default tables and runs the callbacks. The locale list and the string tables are read on
 * first need and then kept until Reset, so a changed content file is not noticed before that.
 */
#include "platform/localization/Localization.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/core/Time.h"
#include "platform/localization/LocaleSelector.h"
#include "platform/resources/Resources.h"

namespace eng {
namespace {

constexpr const char* kLocalesPath = "Localization/locales";

std::vector<Locale> EnglishOnly() { return {Locale{Localization::kEnglish, "English"}}; }

// All or nothing: one entry without a usable code rejects the whole list, and problem is set
// whenever nothing is returned. An entry without a text as its name is still accepted and shows
// its code instead.
std::optional<std::vector<Locale>> ParseLocales(const std::string& text, std::string& problem) {
    json::Json root;
    if (const json::ReadResult parsed = json::ParseJson(text, root); !parsed) {
        problem = parsed.error;
        return std::nullopt;
    }
    if (!root.is_array()) {
        problem = "it is not a list";
        return std::nullopt;
    }
    std::vector<Locale> locales;
    for (const auto& entry : root) {
        // An entry that is not an object yields end(), so the next test rejects it before code is
        // dereferenced.
        const auto code = entry.is_object() ? entry.find("code") : entry.end();
        if (code == entry.end() || !code->is_string() || code->get<std::string>().empty()) {
            problem = "an entry has no \"code\"";
            return std::nullopt;
        }
        const auto name = entry.find("name");
        locales.push_back({code->get<std::string>(), name != entry.end() && name->is_string()
                                                         ? name->get<std::string>()
                                                         : code->get<std::string>()});
    }
    // An empty list must not get through, because CompleteInitialization may take the front
    // element.
    if (locales.empty()) {
        problem = "it lists no locale";
        return std::nullopt;
    }
    return locales;
}

}  // namespace

Localization& Localization::Instance() {
    // Never destroyed: bindings unsubscribe while the scene is torn down at exit.
    static Localization* localization = new Localization();
    return *localization;
}

Localization::Localization() { Engine::Instance().AddModule(FramePhase::Input, this); }

Localization::~Localization() { Engine::Instance().RemoveModule(this); }

// The old selection is kept, so lookups go on in that locale until the later Tick, which can then
// tell whether the choice changed. Callbacks already queued stay queued.
void Localization::Initialize(std::vector<std::string> preferredLocales) {
    preferred_ = std::move(preferredLocales);
    initializing_ = true;
    initialized_ = false;
    initFrame_ = Time::frameCount();
}

void Localization::OnInitialized(std::function<void()> callback) {
    if (!callback) return;
    if (initialized_) {
        GuardedCall("A localisation initialised callback", callback);
        return;
    }
    initCallbacks_.push_back(std::move(callback));
}

void Localization::Tick(float /*deltaSeconds*/) {
    // The strict comparison makes a Tick in the same frame do nothing: after Initialize in frame
    // 10, the first Tick at frame 11 or later completes it.
    if (initializing_ && Time::frameCount() > initFrame_) CompleteInitialization();
}

void Localization::CompleteInitialization() {
    // Cleared before any callback runs, so that a callback which calls Initialize again keeps its
    // new request.
    initializing_ = false;
    std::vector<std::string> codes;
    for (const Locale& locale : availableLocales()) codes.push_back(locale.code);
    const std::string chosen = LocaleSelector::Choose(preferred_, codes, kEnglish);
    // Compared with the old selection before that is overwritten below.
    const bool changed = !selected_ || selected_->code != chosen;
    if (const Locale* locale = FindLocale(chosen)) {
        selected_ = *locale;
    } else {
        // Choose falls back to "en" even when the list does not contain it. The front element
        // exists, since LoadLocales leaves at least one locale.
        selected_ = availableLocales().front();
    }
    // Read the tables now, so that damage is reported at start-up, not mid-game.
    Table(selected_->code, kDefaultTable);
    Table(kEnglish, kDefaultTable);
    // Set before the callbacks, so an OnInitialized made from inside one runs at once instead of
    // being queued.
    initialized_ = true;
    std::vector<std::function<void()>> callbacks;
    // The swap empties the member first: each callback runs once, and changes to the queue during
    // the loop cannot disturb it.
    callbacks.swap(initCallbacks_);
    for (auto& callback : callbacks) GuardedCall("A localisation initialised callback", callback);
    if (changed) NotifySelected();
}

// Leaves locales_ filled on every path, which availableLocales relies on when it dereferences it.
void Localization::LoadLocales() {
    const auto file = Resources::FindFor(kLocalesPath, ResourceKind::Text);
    const auto text = file ? Resources::LoadText(kLocalesPath) : std::nullopt;
    if (!text) {
        Log::Error(std::string("The locale list \"") + kLocalesPath + ".json\" is missing; only English is available");
        locales_ = EnglishOnly();
        return;
    }
    std::string problem;
    locales_ = ParseLocales(*text, problem);
    if (!locales_) {
        Log::Error("The locale list \"" + file->string() + "\" is damaged: " + problem + "; only English is available");
        locales_ = EnglishOnly();
    }
}

const std::vector<Locale>& Localization::availableLocales() {
    if (!locales_) LoadLocales();
    return *locales_;
}

// The comparison is exact and minds case, unlike LocaleSelector::Match. The pointer leads into
// locales_ and is dead after Reset.
const Locale* Localization::FindLocale(std::string_view code) {
    const auto& locales = availableLocales();
    auto it = std::find_if(locales.begin(), locales.end(), [&](const Locale& l) { return l.code == code; });
    return it == locales.end() ? nullptr : &*it;
}

const std::string& Localization::selectedCode() const {
    // A static string, because the function returns a reference and needs something lasting to
    // refer to while nothing is selected.
    static const std::string english = kEnglish;
    return selected_ ? selected_->code : english;
}

bool Localization::SelectLocale(std::string_view code) {
    const Locale* locale = FindLocale(code);
    if (!locale) return false;
    // Choosing the current locale again succeeds without telling the listeners.
    if (selected_ && selected_->code == code) return true;
    selected_ = *locale;
    NotifySelected();
    return true;
}

int Localization::AddSelectedLocaleChanged(std::function<void(const Locale&)> callback) {
    // Ids start at 1 and Reset does not rewind the counter, so an id from before a Reset cannot
    // remove a newer listener.
    const int id = nextListener_++;
    localeListeners_.emplace_back(id, std::move(callback));
    return id;
}

void Localization::RemoveSelectedLocaleChanged(int id) {
    std::erase_if(localeListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Localization::NotifySelected() {
    // A snapshot: listeners may add or remove listeners; removed ones are not told.
    const auto snapshot = localeListeners_;
    // Copied because a callback may select another locale, which overwrites selected_ while this
    // round still passes the reference on.
    const Locale locale = *selected_;
    for (const auto& listener : snapshot) {
        const int id = listener.first;
        const auto& callback = listener.second;
        const bool stillListening = std::any_of(localeListeners_.begin(), localeListeners_.end(),
                                                [id](const auto& entry) { return entry.first == id; });
        if (stillListening && callback) GuardedCall("A selected-locale callback", [&] { callback(locale); });
    }
}

// Loads a table at its first use and caches the result even when it is missing or damaged, so the
// file is not tried again and its message is not repeated. References stay valid while other
// tables are added, because std::map does not move its elements; GetString depends on this.
const StringTable& Localization::Table(std::string_view code, std::string_view table) {
    auto locale = tables_.find(code);
    if (locale == tables_.end()) locale = tables_.emplace(std::string(code), decltype(tables_)::mapped_type{}).first;
    auto& byName = locale->second;
    auto it = byName.find(table);
    if (it == byName.end()) {
        it = byName.emplace(std::string(table), StringTable::Load(code, table)).first;
        if (it->second.state() == StringTable::State::Missing) {
            Log::Warning("String table \"" + std::string(table) + "\" has no file for \"" + std::string(code) +
                         "\"; " + (code == kEnglish ? "its keys are shown" : "English is shown"));
        }
    }
    return it->second;
}

void Localization::WarnMissingOnce(std::string_view table, std::string_view key, bool englishFound) {
    // The line break keeps the pair distinct: table "ab" with key "c" does not collide with "a"
    // and "bc".
    std::string id = std::string(table) + "\n" + std::string(key);
    if (!warned_.insert(std::move(id)).second) return;
    Log::Warning("Localisation entry \"" + std::string(key) + "\" of table \"" + std::string(table) +
                 "\" is missing for \"" + selectedCode() + "\"; showing " +
                 (englishFound ? "the English text" : "the key"));
}

std::string Localization::GetString(std::string_view table, std::string_view key) {
    const std::string& code = selectedCode();
    // This reference is held while the English table may be loaded below.
    const StringTable& own = Table(code, table);
    if (const std::string* text = own.Find(key)) return *text;
    const bool isEnglish = code == kEnglish;
    const std::string* english = isEnglish ? nullptr : Table(kEnglish, table).Find(key);
    // Damage to another locale's file has been reported with the file already.
    if (isEnglish || !own.AlreadyReported(key) || !english) WarnMissingOnce(table, key, english != nullptr);
    return english ? *english : std::string(key);
}

std::string Localization::GetString(std::string_view table, std::string_view key,
                                    const std::vector<std::string>& args) {
    // The fallback goes through Format too, so placeholders in a key shown as text are filled as
    // well.
    return Format(GetString(table, key), args);
}

std::string Localization::Format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most four digits, so index stays at or below 9999 and cannot overflow. In
            // "{12345}" the fifth digit stands where the brace should be, and the text stays as it
            // is.
            while (j < text.size() && j - i <= 4 && text[j] >= '0' && text[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < args.size()) {
                // The argument is appended and not scanned again, so a "{0}" inside it stays
                // literal.
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // Only one character is copied before the scan resumes, so "{{0}" becomes "{" followed by
        // the first argument.
        out += text[i++];
    }
    return out;
}

// Ends the life of pointers from FindLocale and references from Table. The registration with the
// engine remains, so Initialize can be called again.
void Localization::Reset() {
    preferred_.clear();
    initializing_ = initialized_ = false;
    initCallbacks_.clear();
    locales_.reset();
    selected_.reset();
    localeListeners_.clear();
    tables_.clear();
    warned_.clear();
}

}  // namespace eng
