/*
 * Plays the reward flights as routines and closes the overlay by a timer. OnShow reads
 * PlayerInfoData and starts CoinAnimation, PropAnimation or both; each of them starts a separate
 * Fly routine per picture and then waits out the flight time without asking whether the pictures
 * have landed. Exactly one of the two calls Finish, the coins' animation when both run. Pictures
 * are held by handle and looked up again after a wait, since they may be gone by then.
 */
#include "screens/rewards/PQCoinRewardPanel.h"

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

void PQCoinRewardPanel::ReadFields(eng::FieldReader& fields) {
    fields.Read("propSpriteList", propSpriteList);
    fields.Read("coinFlyTime", coinFlyTime);
    fields.Read("coinInterTime", coinInterTime);
}

void PQCoinRewardPanel::OnAwake() {
    BaseUI::OnAwake();
    const WidgetBinder widgets(gameObject());
    coinImageParent = eng::Handle<eng::GameObject>(widgets.Object("coinImageParent"));
    propImageParent = eng::Handle<eng::GameObject>(widgets.Object("propImageParent"));
    // The layout positions are recorded before any flight, because Fly leaves each coin at its
    // target.
    m_CoinPosList.clear();
    if (eng::GameObject* coins = coinImageParent.Get()) {
        for (std::size_t i = 0; i < coins->childCount(); ++i) m_CoinPosList.push_back(coins->child(i)->localPosition());
    }
}

void PQCoinRewardPanel::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    m_FlightsInAir = 0;  // hiding stopped whatever flew before
    eng::GameObject* coins = coinImageParent.Get();
    eng::GameObject* prop = propImageParent.Get();
    if (!coins || !prop) {
        eng::Log::Error("The reward overlay has no coin or booster picture holder; it closes at once");
        Finish();
        return;
    }
    const PlayerInfoData& info = PlayerInfoData::instance();
    // The two tests overlap on purpose: 0 gives coins only, 1 the booster only, and 2, for
    // example, passes both.
    const bool showCoins = info.rewardType != 1;
    const bool showProp = info.rewardType != 0;
    coins->SetActive(showCoins);
    prop->SetActive(showProp);
    // The target is a world position, but the pictures are moved by local position, so it is
    // converted into the space of their holder.
    if (showCoins) m_CoinRoutine = StartRoutine(CoinAnimation(coins->InverseTransformPoint(info.coinEndPos), coinFlyTime));
    // With coins as well, the coins' animation closes the overlay.
    if (showProp) {
        m_PropRoutine = StartRoutine(PropAnimation(prop->InverseTransformPoint(info.propEndPos), coinFlyTime, showCoins));
    }
}

eng::Routine PQCoinRewardPanel::CoinAnimation(eng::Vec2 target, float flyTime) {
    float side = kSideOffset;
    eng::GameObject* coins = coinImageParent.Get();
    const std::size_t count = coins ? coins->childCount() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The holder is fetched again because the wait at the end of the previous round may have
        // outlived it or some of its coins.
        coins = coinImageParent.Get();
        if (!coins || i >= coins->childCount()) break;
        eng::GameObject* coin = coins->child(i);
        const eng::Vec2 start = i < m_CoinPosList.size() ? m_CoinPosList[i] : coin->localPosition();
        coin->SetLocalPosition(start);
        coin->SetActive(true);
        const CoinFlight::Path path = CoinFlight::CreatePath(start, CoinFlight::ControlPoint(start, target, side), target);
        side = -side;
        // Fly runs on its own, so flights overlap: with 0.2 seconds of flight and gaps of 0.1, a
        // coin starts while the one before is halfway.
        StartRoutine(Fly(eng::Handle<eng::GameObject>(coin), CoinFlight(path, flyTime), PQGameDefine::getcoins));
        eng::WaitSeconds gap{coinInterTime};
        co_await gap;
    }
    // The gap after the last coin has already passed. Three coins start at about 0, 0.1 and 0.2
    // seconds, the last lands near 0.4, and the overlay closes near 0.5.
    eng::WaitSeconds last{flyTime};
    co_await last;
    m_CoinRoutine = 0;
    Finish();
}

eng::Routine PQCoinRewardPanel::PropAnimation(eng::Vec2 target, float flyTime, bool wait) {
    eng::GameObject* holder = propImageParent.Get();
    eng::GameObject* picture = holder ? holder->FindChild(kPropImageName) : nullptr;
    if (picture) {
        // Undoes the previous flight, which left the picture at its target.
        picture->SetLocalPosition({0, 0});
        picture->SetLocalScale({1, 1});
        const int index = PlayerInfoData::instance().rewardPropType;
        eng::Image* image = picture->GetComponent<eng::Image>();
        // An index outside the list keeps the picture's present sprite, and the flight still takes
        // place.
        if (image && index >= 0 && index < static_cast<int>(propSpriteList.size())) {
            image->SetSpritePath(propSpriteList[static_cast<std::size_t>(index)]);
            image->SetNativeSize();
        }
        picture->SetActive(true);
        const eng::Vec2 start = picture->localPosition();
        const CoinFlight::Path path = CoinFlight::CreatePath(start, CoinFlight::ControlPoint(start, target, kSideOffset), target);
        StartRoutine(Fly(eng::Handle<eng::GameObject>(picture), CoinFlight(path, flyTime), PQGameDefine::getitem));
    } else {
        eng::Log::Error("The reward overlay's booster holder has no picture named \"Image\"");
    }
    // These waits run even when the picture is missing, so a booster shown alone still reaches
    // Finish and the overlay does not stay open.
    eng::WaitSeconds gap{coinInterTime};
    co_await gap;
    eng::WaitSeconds flight{flyTime};
    co_await flight;
    m_PropRoutine = 0;
    if (!wait) Finish();
}

// The flight is taken by value because the coroutine keeps its own copy across frames; a reference
// to the caller's temporary would dangle. A flight of zero seconds skips the loop, then sounds and
// hides the picture at once.
eng::Routine PQCoinRewardPanel::Fly(eng::Handle<eng::GameObject> picture, CoinFlight flight, const char* sound) {
    if (eng::GameObject* object = picture.Get()) object->SetLocalPosition(flight.path().front());
    ++m_FlightsInAir;
    while (!flight.arrived()) {
        eng::NextFrame frame;
        co_await frame;
        const eng::Vec2 at = flight.Advance(eng::Time::deltaTime());
        eng::GameObject* object = picture.Get();
        if (!object) {
            // This early exit must lower the count as well, or flightsInAir would stay too high
            // until the next OnShow.
            --m_FlightsInAir;
            co_return;
        }
        object->SetLocalPosition(at);
    }
    --m_FlightsInAir;
    GameCoreServices::PlaySound(sound);
    if (eng::GameObject* object = picture.Get()) object->SetActive(false);
}

void PQCoinRewardPanel::Finish() {
    // The counters are refreshed before the overlay is told to close.
    EventSystem::Broadcast(PQEventDefine::PQFreshTopTextEvent);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_CoinRewardPanel, false);
}
