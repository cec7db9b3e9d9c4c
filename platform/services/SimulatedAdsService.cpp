/*
 * Plays the part of an advertising network inside the process: consent, start-up, loads, banners
 * and full-screen shows, with outcomes set by the settings and a random draw. Calls from the game
 * change state at once and post their answers to a queue, which Tick advances before it runs the
 * reward countdown, counts banner impressions and gives the presenter a snapshot. Player taps come
 * back through the callbacks made by MakePlayerActions. Consent information must be updated before
 * a form can be shown, and a load succeeds only if start-up has finished by the time its outcome
 * is decided. Queued work that needs the service holds it weakly and does nothing once it is gone.
 */
#include "platform/services/SimulatedAdsService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"

namespace eng {

namespace {

// Slack in seconds for a sum of frame times that ends a hair short of its target. AdvanceShowing
// and Screen both apply it, so the reward falls due as the countdown reaches 0: with 5 s to wait,
// 4.9999995 already counts as done.
constexpr double kSlack = 1e-6;

// What the simulated network pays per impression, in micros of a unit of currency.
AdValue ImpressionValue(AdKind kind) {
    // A million micros make one unit, so 1200 is 0.0012 USD for one banner impression.
    switch (kind) {
        case AdKind::Banner: return {1200, "USD", 1};
        case AdKind::Interstitial: return {15000, "USD", 1};
        case AdKind::Rewarded: return {30000, "USD", 1};
        case AdKind::AppOpen: return {9000, "USD", 1};
    }
    return {};
}

void Note(const std::string& text) { Log::Info("Simulated ads: " + text); }

// Runs a handler if one is set; an empty one is skipped, so callers need no check of their own.
template <class Handler, class... Args>
void Call(const Handler& handler, Args&&... args) {
    const Handler copy = handler;  // a handler may replace itself while it runs
    if (copy) copy(std::forward<Args>(args)...);
}

}  // namespace

// --- making and setting up ------------------------------------------------------

std::shared_ptr<SimulatedAdsService> SimulatedAdsService::Create() {
    std::shared_ptr<SimulatedAdsService> service(new SimulatedAdsService());
    // The actions are built from weak_from_this, which works only once a shared_ptr owns the
    // object, so this cannot move into the constructor.
    service->playerActions_ = service->MakePlayerActions();
    Engine::Instance().AddModule(FramePhase::Input, service.get());
    return service;
}

// The engine was given a raw pointer in Create, so it must be taken back before the object goes.
SimulatedAdsService::~SimulatedAdsService() { Engine::Instance().RemoveModule(this); }

// Parses into a separate object first, so a bad spec leaves the current settings as they were.
bool SimulatedAdsService::Configure(std::string_view spec, std::string& error) {
    std::optional<AdsSimSettings> parsed = AdsSimSettings::Parse(spec, error);
    if (!parsed) return false;
    settings_ = *parsed;
    return true;
}

// Returns an even draw from 0 up to but not including 1. The shift leaves the top 53 bits of a
// 64-bit number, as many as a double holds exactly, and the factor is 2 to the power -53. A chance
// of 1 therefore always passes a "Draw() < chance" test and a chance of 0 never does. The
// generator is seeded at the first draw if it has not been set by then.
double SimulatedAdsService::Draw() {
    if (!random_) random_.emplace(Random::Next());
    return static_cast<double>((*random_)() >> 11) * 0x1.0p-53;
}

// --- consent ----------------------------------------------------------------------

void SimulatedAdsService::UpdateConsentInfo(const ConsentRequestParameters& /*parameters*/,
                                            ConsentCallback done) {
    ++consentUpdates_;
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    // The answer comes from the queue and not from inside this call. The scenario is read only
    // then, so a setting changed in between still counts.
    queue_.Post(0, [weak, done = std::move(done)] {
        if (auto self = weak.lock()) self->FinishConsentUpdate(done);
    });
}

void SimulatedAdsService::FinishConsentUpdate(const ConsentCallback& done) {
    switch (settings_.consent) {
        // Leaves before any state changes: the status and permission from an earlier successful
        // update stay in force.
        case ConsentScenario::Error:
            Call(done, AdError{AdErrorCode::kInternal, "Consent information could not be updated.", ""});
            return;
        case ConsentScenario::NotRequired:
            consentStatus_ = ConsentStatus::NotRequired;
            canRequestAds_ = true;
            consentRefused_ = false;
            break;
        case ConsentScenario::Obtained:
            consentStatus_ = ConsentStatus::Obtained;
            canRequestAds_ = true;
            consentRefused_ = false;
            break;
        case ConsentScenario::Denied:
            // The player counts as having answered, so no form is due, yet ad requests stay
            // barred.
            consentStatus_ = ConsentStatus::Obtained;
            canRequestAds_ = false;
            consentRefused_ = true;
            break;
        case ConsentScenario::Required:
            // An answer given earlier in this run stands; otherwise the form is due.
            consentStatus_ = consentAnswer_ ? ConsentStatus::Obtained : ConsentStatus::Required;
            // Without an answer both flags are false: ads may not be requested, but nothing was
            // refused either, and DecideLoad blocks only a refusal. An answer of yes gives true
            // and false, an answer of no gives false and true.
            canRequestAds_ = consentAnswer_.value_or(false);
            consentRefused_ = consentAnswer_ && !*consentAnswer_;
            break;
    }
    consentInfoUpdated_ = true;
    Call(done, std::nullopt);
}

void SimulatedAdsService::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    // The lambda is mutable so that the stored callback can be moved on; in a const one the move
    // would be a copy.
    queue_.Post(0, [weak, done = std::move(done)]() mutable {
        if (auto self = weak.lock()) self->ShowConsentFormIfRequired(std::move(done));
    });
}

void SimulatedAdsService::ShowConsentFormIfRequired(ConsentCallback done) {
    if (!consentInfoUpdated_) {
        Call(done, AdError{AdErrorCode::kInvalidRequest, "Consent information has not been updated.", ""});
        return;
    }
    // No form is due, which counts as success, and the callback runs right away.
    if (consentStatus_ != ConsentStatus::Required) {
        Call(done, std::nullopt);
        return;
    }
    if (consentForm_) {
        Call(done, AdError{AdErrorCode::kInvalidRequest, "A consent form is already on screen.", ""});
        return;
    }
    // A non-empty consentForm_ is also the sign that a form is on screen. A missing callback is
    // therefore replaced by one that does nothing, or AnswerConsent would find no form to answer.
    consentForm_ = done ? std::move(done) : ConsentCallback([](std::optional<AdError>) {});
    Note("consent form shown");
}

bool SimulatedAdsService::AnswerConsent(bool accepted) {
    if (!consentForm_) return false;
    ConsentCallback done = std::move(consentForm_);
    // A moved-from std::function may hold anything, so it is cleared by hand to mark the form as
    // gone.
    consentForm_ = nullptr;
    // Kept so that a later update under the Required scenario does not ask again.
    consentAnswer_ = accepted;
    consentStatus_ = ConsentStatus::Obtained;
    canRequestAds_ = accepted;
    consentRefused_ = !accepted;
    Note(accepted ? "consent given" : "consent refused");
    queue_.Post(0, [done = std::move(done)] { Call(done, std::nullopt); });
    return true;
}

// --- initialisation -------------------------------------------------------------

void SimulatedAdsService::Initialize(InitCallback done) {
    if (initialized_) {
        queue_.Post(0, [done = std::move(done)] { Call(done, InitializationStatus{{{"simulated", true}}}); });
        return;
    }
    // Callers that arrive during start-up join the list and are answered together; only the first
    // one starts the timer.
    initWaiters_.push_back(std::move(done));
    if (initializing_) return;
    initializing_ = true;
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    queue_.Post(settings_.init, [weak] {
        if (auto self = weak.lock()) self->FinishInitialization();
    });
}

void SimulatedAdsService::FinishInitialization() {
    initialized_ = true;
    initializing_ = false;
    Note("initialised");
    // The list is taken out before any handler runs, so a handler that calls Initialize again
    // cannot change the vector being walked. Such a call finds initialized_ already set and gets
    // its own queued answer.
    const std::vector<InitCallback> waiters = std::move(initWaiters_);
    initWaiters_.clear();
    for (const InitCallback& done : waiters) Call(done, InitializationStatus{{{"simulated", true}}});
}

// --- loads ------------------------------------------------------------------------

std::optional<AdError> SimulatedAdsService::DecideLoad() {
    // Runs when the latency is over, not when the load is asked for. With 0.5 s of start-up and 1
    // s of latency, a load requested together with Initialize gets past this check. The first two
    // refusals come before the draw and so use up no random number.
    if (!initialized_) return AdError{AdErrorCode::kInternal, "The ad service is not initialised.", ""};
    if (consentRefused_) {
        return AdError{AdErrorCode::kConsent, "The player's consent does not allow ad requests.", ""};
    }
    if (Draw() < settings_.fill) return std::nullopt;
    return AdError{AdErrorCode::kNoFill, "No fill.", "{ResponseId: none, Network: simulated}"};
}

// Shared path of banner and full-screen loads. The load is counted at the request and a failure
// when the outcome is known. If the service dies in between, finish is not called at all.
void SimulatedAdsService::StartLoad(AdKind kind, const std::string& adUnitId,
                                    std::function<void(std::optional<AdError>)> finish) {
    ++Counts(kind).loads;
    // The pair holds the kind last requested for this unit and the number of its loads still in
    // flight.
    auto& [unitKind, inFlight] = requestedByUnit_[adUnitId];
    unitKind = kind;
    ++inFlight;
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    queue_.Post(settings_.latency, [weak, kind, adUnitId, finish = std::move(finish)] {
        // This shared pointer also keeps the service alive while finish runs, even if a game
        // handler lets go of it.
        auto self = weak.lock();
        if (!self) return;
        // Taken off before finish runs, so a handler that reads the state sees this load as over.
        --self->requestedByUnit_[adUnitId].second;
        std::optional<AdError> error = self->DecideLoad();
        if (error) ++self->Counts(kind).loadFailures;
        finish(std::move(error));
    });
}

template <class Ad, class Concrete>
void SimulatedAdsService::LoadFullScreen(AdKind kind, const std::string& adUnitId, AdLoadCallback<Ad> done) {
    // Ad is the interface the game receives and Concrete the class that is made. On failure the
    // callback gets a null advert and the error, on success the advert and no error.
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    StartLoad(kind, adUnitId, [weak, kind, adUnitId, done = std::move(done)](std::optional<AdError> error) {
        auto self = weak.lock();
        if (error || !self) {
            Call(done, nullptr, std::move(error));
            return;
        }
        auto ad = std::make_shared<Concrete>(weak, kind, adUnitId);
        // A weak pointer to itself, so it does not keep the advert alive; Show hands it to the
        // network.
        ad->self = ad;
        ad->serial = self->nextSerial_++;
        // The list holds weak pointers, because the game owns its adverts. Dead entries are swept
        // out at each new load, which keeps the list from growing without end.
        std::erase_if(self->fullScreenAds_, [](const std::weak_ptr<FullScreenAd>& a) { return a.expired(); });
        self->fullScreenAds_.push_back(ad);
        Note(std::string(AdKindName(kind)) + " loaded for " + adUnitId);
        Call(done, std::move(ad), std::nullopt);
    });
}

void SimulatedAdsService::LoadInterstitial(const std::string& adUnitId, const AdRequest& /*request*/,
                                           AdLoadCallback<InterstitialAd> done) {
    LoadFullScreen<InterstitialAd, SimulatedInterstitialAd>(AdKind::Interstitial, adUnitId, std::move(done));
}

void SimulatedAdsService::LoadRewarded(const std::string& adUnitId, const AdRequest& /*request*/,
                                       AdLoadCallback<RewardedAd> done) {
    LoadFullScreen<RewardedAd, SimulatedRewardedAd>(AdKind::Rewarded, adUnitId, std::move(done));
}

void SimulatedAdsService::LoadAppOpen(const std::string& adUnitId, const AdRequest& /*request*/,
                                      AdLoadCallback<AppOpenAd> done) {
    LoadFullScreen<AppOpenAd, SimulatedAppOpenAd>(AdKind::AppOpen, adUnitId, std::move(done));
}

// --- banners ------------------------------------------------------------------------

AdSize SimulatedAdsService::AnchoredAdaptiveBannerSize(int width) const {
    // Layout units: the screen is always the reference width wide.
    if (width == AdSize::kFullWidth) width = static_cast<int>(Canvas::kReferenceWidth);
    // A phone's adaptive banner is about a sixth as high as it is wide, within limits.
    const int height = std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 270);
    // The height is 0.15 of the width, held between 50 and 270: a width of 1080 gives 162, 300
    // gives 45 and is raised to 50, and 2000 gives 300 and is cut to 270.
    return {width, height, true};
}

std::shared_ptr<BannerView> SimulatedAdsService::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                  AdPosition position) {
    // The full-width marker is swapped for real measures here, so the view stores a size that can
    // be drawn.
    if (size.width == AdSize::kFullWidth) size = AnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    auto view = std::make_shared<SimulatedBannerView>(weak_from_this(), adUnitId, size, position, nextSerial_++);
    view->self = view;
    std::erase_if(banners_, [](const std::weak_ptr<SimulatedBannerView>& b) { return b.expired(); });
    banners_.push_back(view);
    return view;
}

void SimulatedAdsService::LoadBanner(const std::weak_ptr<SimulatedBannerView>& view, const AdRequest& request) {
    const auto live = view.lock();
    if (!live) return;
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    // Read now, because the request is only borrowed for this call and the load ends later.
    const bool wantsCollapsible = request.HasExtra("collapsible");
    StartLoad(AdKind::Banner, live->adUnitId(), [weak, view, wantsCollapsible](std::optional<AdError> error) {
        auto self = weak.lock();
        auto banner = view.lock();
        // A banner that was dropped or destroyed while loading gets no event, although the load
        // stays in the counts.
        if (!self || !banner || banner->destroyed) return;
        if (error) {
            // The loaded mark is left alone, so a failed refresh keeps the earlier advert on
            // screen.
            Call(banner->events.onLoadFailed, *error);
            return;
        }
        self->FinishBannerLoad(view, wantsCollapsible);
    });
}

void SimulatedAdsService::FinishBannerLoad(const std::weak_ptr<SimulatedBannerView>& view, bool wantsCollapsible) {
    auto banner = view.lock();
    if (!banner) return;
    banner->loaded = true;
    // The draw happens only if a collapsible banner was asked for, so plain loads do not use up a
    // random number here.
    banner->collapsible = wantsCollapsible && Draw() < settings_.collapsible;
    // Each successful load brings a new advert, which may earn its own impression.
    banner->impressed = false;
    banner->loadSerial = nextSerial_++;
    Note(std::string(banner->collapsible ? "collapsible " : "") + "banner loaded for " + banner->adUnitId());
    // Comes last, so the handler sees the banner in its finished state.
    Call(banner->events.onLoaded);
}

// Returns owning pointers in the order of creation. Callers can run handlers while walking the
// result, since a handler that drops or adds a banner does not touch this copy.
std::vector<std::shared_ptr<SimulatedBannerView>> SimulatedAdsService::LiveBanners() const {
    std::vector<std::shared_ptr<SimulatedBannerView>> live;
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock(); banner && !banner->destroyed) live.push_back(std::move(banner));
    }
    return live;
}

void SimulatedAdsService::RecordBannerImpressions() {
    for (const auto& banner : LiveBanners()) {
        // The destroyed mark is tested again because the handler of a banner earlier in this loop
        // may have destroyed this one.
        if (!banner->loaded || !banner->visible || banner->impressed || banner->destroyed) continue;
        // Marked before the handlers run; the mark limits each loaded advert to one impression,
        // however many frames it stays visible.
        banner->impressed = true;
        ++Counts(AdKind::Banner).shows;
        Call(banner->events.onImpression);
        // The impression handler may have destroyed the banner, and then no payment is reported.
        if (!banner->destroyed) Call(banner->events.onPaid, ImpressionValue(AdKind::Banner));
    }
}

// --- full-screen shows -------------------------------------------------------------

namespace {

// Runs one event handler of a full-screen advert that is still alive and not destroyed.
template <class Member, class... Args>
void Raise(const std::weak_ptr<FullScreenAd>& weak, Member member, Args&&... args) {
    const std::shared_ptr<FullScreenAd> ad = weak.lock();
    if (!ad) return;
    // FullScreenAd and SimulatedAdState are separate bases of the same object, so only a dynamic
    // cast leads from one to the other.
    const auto* state = dynamic_cast<const SimulatedAdState*>(ad.get());
    if (state && state->destroyed) return;
    Call(ad->events.*member, std::forward<Args>(args)...);
}

// An advert that no longer exists counts as destroyed.
bool IsDestroyed(const std::weak_ptr<FullScreenAd>& weak) {
    const std::shared_ptr<FullScreenAd> ad = weak.lock();
    const auto* state = ad ? dynamic_cast<const SimulatedAdState*>(ad.get()) : nullptr;
    return !ad || (state && state->destroyed);
}

}  // namespace

// Checks run in a fixed order: destroyed, used, another advert on screen, then a failure asked for
// in advance. A destroyed advert is ignored without an event, while the other refusals go through
// FailShow.
void SimulatedAdsService::ShowFullScreen(const std::weak_ptr<FullScreenAd>& ad, SimulatedAdState& state,
                                         RewardedAd::RewardCallback onReward) {
    const std::shared_ptr<FullScreenAd> live = ad.lock();
    if (!live || state.destroyed) return;
    const AdKind kind = live->kind();
    if (state.used) {
        FailShow(live, kind, AdErrorCode::kAlreadyUsed, "The ad has already been shown.");
        return;
    }
    // Set before the remaining checks, so an advert turned away by one of them is spent as well
    // and cannot be tried again.
    state.used = true;
    if (showing_) {
        FailShow(live, kind, AdErrorCode::kAnotherAdShowing, "Another full-screen ad is already showing.");
        return;
    }
    // The request is used up by the first show that gets this far; one refused because another
    // advert is up leaves it waiting.
    if (failNextShow_) {
        failNextShow_ = false;
        FailShow(live, kind, AdErrorCode::kShowFailed, "The ad failed to show.");
        return;
    }
    ++Counts(kind).shows;
    // The place is taken at once, although the opening events are queued, so a second advert shown
    // in the meantime is refused.
    showing_ = Showing{live, kind, live->adUnitId(), std::move(onReward)};
    Note(std::string(AdKindName(kind)) + " on screen");
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    // The captured shared pointer keeps the advert alive until its opening events have run, even
    // if the game lets go of it right after Show.
    queue_.Post(0, [weak, live] {
        if (auto self = weak.lock()) self->OpenFullScreen(live);
    });
}

void SimulatedAdsService::FailShow(const std::shared_ptr<FullScreenAd>& ad, AdKind kind, int code,
                                   std::string message) {
    ++Counts(kind).failedShows;
    Note(std::string(AdKindName(kind)) + " failed to show: " + message);
    // The message is moved only here, after Note has used it. The shared pointer keeps the advert
    // alive for its event.
    queue_.Post(0, [ad, error = AdError{code, std::move(message), ""}] {
        Raise(ad, &FullScreenAdEvents::onFailedToShow, error);
    });
}

void SimulatedAdsService::OpenFullScreen(const std::weak_ptr<FullScreenAd>& ad) {
    const std::shared_ptr<FullScreenAd> live = ad.lock();
    // The fallback kind has no effect, since Raise does nothing for an advert that is gone.
    const AdKind kind = live ? live->kind() : AdKind::Interstitial;
    Raise(ad, &FullScreenAdEvents::onFullScreenOpened);
    Raise(ad, &FullScreenAdEvents::onImpression);
    Raise(ad, &FullScreenAdEvents::onPaid, ImpressionValue(kind));
    // The game is paused after the opening events, so their handlers run before it hears of the
    // pause.
    SetApplicationPaused(true);
}

void SimulatedAdsService::PayReward(const std::weak_ptr<FullScreenAd>& ad, const RewardedAd::RewardCallback& onReward,
                                    AdKind kind) {
    // Destroying an advert forfeits a reward that has not been paid yet, and nothing is counted.
    if (IsDestroyed(ad)) return;
    ++Counts(kind).rewards;
    Note("reward earned");
    Call(onReward, AdReward{"Reward", 1});
}

void SimulatedAdsService::AdvanceShowing(double deltaSeconds) {
    if (!showing_) return;
    showing_->seconds += deltaSeconds;
    const bool due = showing_->kind == AdKind::Rewarded && !showing_->rewardPaid &&
                     showing_->seconds + kSlack >= settings_.rewardAfter;
    if (!due) {
        // The rewarded advert counts down whole seconds: a frame at each turn.
        if (showing_->kind == AdKind::Rewarded && !showing_->rewardPaid) {
            // With 5 s to wait and 1.7 s shown, about 3.3 s are left and the label reads 4. The
            // fraction 0.3 plus 2 ms asks for a frame within 0.302 s, just after the label should
            // turn to 3. Exactly on a whole second, the next turn is a full second away.
            const double left = settings_.rewardAfter - showing_->seconds - kSlack;
            const double intoSecond = left - std::floor(left);
            Engine::Instance().scheduler().WakeWithin((intoSecond > 0 ? intoSecond : 1.0) + 0.002);
        }
        return;
    }
    // Set before the handler runs, so closing the advert from inside it does not pay a second
    // time.
    showing_->rewardPaid = true;
    const Showing paying = *showing_;  // the reward handler may close the advert
    PayReward(paying.ad, paying.onReward, paying.kind);
}

bool SimulatedAdsService::CloseFullScreen(bool watchedToEnd) {
    if (!showing_) return false;
    // The record is taken out and the place freed at once, so nothing counts as showing by the
    // time the queued closing events run.
    Showing closing = std::move(*showing_);
    showing_.reset();
    // Pays only what the countdown has not. Watched to the end after 2 of 5 s, the reward is still
    // due here; the close button passes false and forfeits it.
    const bool pay = closing.kind == AdKind::Rewarded && watchedToEnd && !closing.rewardPaid;
    Note(std::string(AdKindName(closing.kind)) + (watchedToEnd ? " watched and closed" : " closed"));
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    queue_.Post(0, [weak, closing = std::move(closing), pay] {
        auto self = weak.lock();
        if (!self) return;
        // The reward comes before the closed event, and the game resumes last. The resume does not
        // depend on the advert, so destroying it during the show does not leave the game paused.
        if (pay) self->PayReward(closing.ad, closing.onReward, closing.kind);
        Raise(closing.ad, &FullScreenAdEvents::onFullScreenClosed);
        self->SetApplicationPaused(false);
    });
    return true;
}

void SimulatedAdsService::SetApplicationPaused(bool paused) {
    // With this off, the game gets no pause or focus change, while the advert's own events still
    // run.
    if (!pausesApplication_) return;
    // A full-screen advert covers the game the way another activity does on a phone:
    // focus goes first and comes back last.
    Engine& engine = Engine::Instance();
    if (paused) {
        engine.SendFocus(false);
        engine.SendPause(true);
    } else {
        engine.SendPause(false);
        engine.SendFocus(true);
    }
}

// --- the frame ------------------------------------------------------------------------

void SimulatedAdsService::Tick(float deltaSeconds) {
    // The order matters: the queue first, so a banner that finishes loading now can earn its
    // impression in this same frame, and the presenter last, so it draws the state after all
    // handlers have run.
    queue_.Advance(deltaSeconds);
    AdvanceShowing(deltaSeconds);
    RecordBannerImpressions();
    if (presenter_) presenter_->Present(Screen(), playerActions_);
}

AdsScreen SimulatedAdsService::Screen() const {
    AdsScreen screen;
    screen.consentForm = consentFormShowing();
    // Only the first loaded and visible banner is drawn. The clickBanner action picks by the same
    // rule, so a tap goes to the banner on screen.
    for (const auto& banner : LiveBanners()) {
        if (!banner->loaded || !banner->visible) continue;
        screen.banner = {true, banner->collapsible, banner->size, banner->position, banner->adUnitId()};
        break;
    }
    if (showing_) {
        // Only rewarded advers count down. Rounding up means 3.3 s left shows as 4, and 0 appears
        // only when the reward is due.
        const double left = showing_->kind == AdKind::Rewarded ? settings_.rewardAfter - showing_->seconds : 0;
        screen.fullScreen = {true, showing_->kind, showing_->adUnitId,
                             static_cast<int>(std::ceil(std::max(0.0, left - kSlack))), showing_->rewardPaid};
    }
    return screen;
}

AdsPlayerActions SimulatedAdsService::MakePlayerActions() {
    // The service stores these actions itself, so a shared pointer captured here would keep it
    // alive for good.
    std::weak_ptr<SimulatedAdsService> weak = weak_from_this();
    AdsPlayerActions actions;
    actions.answerConsent = [weak](bool accepted) {
        if (auto self = weak.lock()) self->AnswerConsent(accepted);
    };
    // The player's close button does not count as watching to the end, so it brings no reward of
    // its own.
    actions.closeFullScreen = [weak] {
        if (auto self = weak.lock()) self->CloseFullScreen(false);
    };
    actions.clickFullScreen = [weak] {
        auto self = weak.lock();
        if (!self || !self->showing_) return;
        // The advert is picked at the moment of the tap, so the click still reaches it if it
        // closes before the queue runs.
        self->queue_.Post(0, [ad = self->showing_->ad] { Raise(ad, &FullScreenAdEvents::onClicked); });
    };
    actions.clickBanner = [weak] {
        auto self = weak.lock();
        if (!self) return;
        for (const auto& banner : self->LiveBanners()) {
            if (!banner->loaded || !banner->visible) continue;
            std::weak_ptr<SimulatedBannerView> view = banner;
            self->queue_.Post(0, [view] {
                if (auto b = view.lock(); b && !b->destroyed) Call(b->events.onClicked);
            });
            return;
        }
    };
    return actions;
}

}  // namespace eng
