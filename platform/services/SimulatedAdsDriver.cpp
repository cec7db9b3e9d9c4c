// The automation driver's side of the simulated advertising network: its commands
// and the state it reports.
#include <cmath>

#include "platform/services/SimulatedAdsService.h"

namespace eng {

namespace {

nlohmann::json Fail(std::string reason) { return {{"ok", false}, {"error", std::move(reason)}}; }

// Splits off the first word of `text`; `text` keeps the rest without leading blanks.
std::string_view TakeWord(std::string_view& text) {
    // For "  set a=1 b=2" this returns "set" and leaves "a=1 b=2". Text that is empty or only
    // blanks gives an empty word and an empty rest. Both views point into the caller's text, so
    // that text must outlive them.
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    const std::size_t rest = text.find_first_not_of(" \t");
    text = rest == std::string_view::npos ? std::string_view() : text.substr(rest);
    return word;
}

// Rounds to whole milliseconds: 4.98349 becomes 4983 / 1000 = 4.983.
double Round3(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

// Takes the command word off the front and leaves its arguments in args. Each reply carries "ok",
// and a failed one also has "error" with the reason.
nlohmann::json SimulatedAdsService::HandleDriverCommand(std::string_view args) {
    const std::string_view word = TakeWord(args);
    if (word == "state") return {{"ok", true}, {"ads", State()}};
    if (word == "set") {
        std::string error;
        // TakeWord has already dropped the blanks after the command, so "set" followed only by
        // spaces ends up here too.
        if (args.empty()) return Fail("ads set needs KEY=VALUE");
        if (!settings_.Apply(args, error)) return Fail(error);
        return {{"ok", true}, {"settings", settings_.ToJson()}};
    }
    if (word == "consent") {
        const std::string_view answer = TakeWord(args);
        if (answer != "accept" && answer != "decline") return Fail("ads consent needs accept or decline");
        if (!AnswerConsent(answer == "accept")) return Fail("no consent form is shown");
        return {{"ok", true}, {"canRequestAds", canRequestAds_}};
    }
    if (word == "watch" || word == "close") {
        if (!showing_) return Fail("no full-screen advert is showing");
        // Worked out before the close, because CloseFullScreen empties showing_. A reward counts
        // if the countdown already paid it or if "watch" is about to; the handler for the latter
        // runs later, from the queue.
        const bool rewarded = showing_->kind == AdKind::Rewarded && (showing_->rewardPaid || word == "watch");
        const std::string kind = AdKindName(showing_->kind);
        CloseFullScreen(word == "watch");
        return {{"ok", true}, {"kind", kind}, {"rewarded", rewarded}};
    }
    if (word == "failshow") {
        FailNextShow();
        return {{"ok", true}};
    }
    return Fail(word.empty() ? "ads needs a command: state, set, consent, watch, close or failshow"
                             : "unknown ads command \"" + std::string(word) + "\"");
}

nlohmann::json SimulatedAdsService::State() const {
    return {{"settings", settings_.ToJson()},
            {"consent",
             {{"status", ConsentStatusName(consentStatus_)},
              {"canRequestAds", canRequestAds_},
              {"formShowing", consentFormShowing()},
              {"updates", consentUpdates_}}},
            {"initialized", initialized_},
            {"initializing", initializing_},
            {"units", UnitsJson()},
            {"counts", CountsJson()},
            {"showing", ShowingJson()},
            {"failNextShow", failNextShow_}};
}

// Merges three sources by ad unit: loads still in flight, live banners and full-screen adverts.
// "requested" falls back to 0 when the loads finish, and the unit stays listed.
nlohmann::json SimulatedAdsService::UnitsJson() const {
    nlohmann::json units = nlohmann::json::object();
    for (const auto& [unit, kindAndCount] : requestedByUnit_) {
        units[unit] = {{"kind", AdKindName(kindAndCount.first)}, {"requested", kindAndCount.second},
                       {"loaded", 0}, {"showing", false}};
    }
    for (const auto& banner : LiveBanners()) {
        nlohmann::json& unit = units[banner->adUnitId()];
        // A banner that has not started a load has no entry yet, so the lookup above just made a
        // null one, which gets its defaults here.
        if (!unit.contains("kind")) unit = {{"kind", "banner"}, {"requested", 0}, {"loaded", 0}, {"showing", false}};
        if (!banner->loaded) continue;
        unit["loaded"] = unit.value("loaded", 0) + 1;
        if (banner->visible) unit["showing"] = true;
        // With several loaded banners on one unit, the last one created decides this value.
        unit["collapsible"] = banner->collapsible;
    }
    for (const auto& weak : fullScreenAds_) {
        const std::shared_ptr<FullScreenAd> ad = weak.lock();
        const auto* state = ad ? dynamic_cast<const SimulatedAdState*>(ad.get()) : nullptr;
        // Adverts that were used or destroyed no longer count as loaded, even while the game still
        // holds them.
        if (!state || state->used || state->destroyed) continue;
        nlohmann::json& unit = units[ad->adUnitId()];
        unit["loaded"] = unit.value("loaded", 0) + 1;
    }
    if (showing_) units[showing_->adUnitId]["showing"] = true;
    return units;
}

nlohmann::json SimulatedAdsService::CountsJson() const {
    nlohmann::json counts = nlohmann::json::object();
    // counts_ is indexed by the kind's enum value. A kind missing from this list is missing from
    // the report.
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        const KindCounts& c = counts_[static_cast<std::size_t>(kind)];
        nlohmann::json entry = {{"loads", c.loads}, {"loadFailures", c.loadFailures}, {"shows", c.shows}};
        if (kind != AdKind::Banner) entry["failedShows"] = c.failedShows;
        if (kind == AdKind::Rewarded) entry["rewards"] = c.rewards;
        counts[AdKindName(kind)] = std::move(entry);
    }
    return counts;
}

nlohmann::json SimulatedAdsService::ShowingJson() const {
    if (!showing_) return nullptr;
    nlohmann::json showing = {{"kind", AdKindName(showing_->kind)},
                              {"unit", showing_->adUnitId},
                              {"seconds", Round3(showing_->seconds)}};
    // Other kinds pay no reward, so the key is left out for them.
    if (showing_->kind == AdKind::Rewarded) showing["rewardEarned"] = showing_->rewardPaid;
    return showing;
}

}  // namespace eng
