/*
 * Drives a prop button from awakening, where widgets are found by name, clicks wired and the stock
 * event joined, to clearing, where that subscription ends. No stock number is kept here: the
 * refresh, the emptiness test and the spending all ask the derived prop through StockCount. A
 * derived use handler combines the helpers for an empty stock, a busy board and spending in the
 * order it needs.
 */
#include "game/props/PropBase.h"

#include <algorithm>

#include "framework/events/EventSystem.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/GameCoreServices.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/playerdata/PQLocalDataManager.h"

using Framework::EventHandler;
using Framework::EventSystem;

namespace {

constexpr const char* kUpdateHandler = "OnUpdataText";

// Hiding is done by scale alone; the object's active state is not touched. Null is ignored.
void SetShown(eng::GameObject* object, bool shown) {
    if (object) object->SetLocalScale(shown ? eng::Vec2{1, 1} : eng::Vec2{0, 0});
}

}  // namespace

eng::GameObject* PropBase::Widget(const char* name) const {
    eng::GameObject* object = gameObject()->FindDescendant(name);
    if (!object) eng::Log::Error(gameObject()->name() + ": the widget " + name + " is missing");
    return object;
}

void PropBase::OnAwake() {
    eng::GameObject* numText = Widget("m_PropNumText");
    m_PropNumText = numText ? numText->GetComponent<eng::Text>() : nullptr;
    eng::GameObject* button = Widget("m_PropBtn");
    m_PropBtn = button ? button->GetComponent<eng::Button>() : nullptr;
    eng::GameObject* badge = Widget("m_AdvertisingBtn");
    m_AdvertisingBtn = badge ? badge->GetComponent<eng::Button>() : nullptr;
    // Looked up directly and not through Widget, because a layout may lack it and that is no error
    // to log.
    m_PropNumBack = gameObject()->FindDescendant("m_PropNumBack");

    // The click closures capture a bare this, so they test this handle first and ignore a click
    // that arrives after the component has died.
    const eng::Handle<eng::Component> alive(this);
    if (eng::Button* get = m_AdvertisingBtn.Get()) {
        SetShown(get->gameObject(), false);
        get->onClick.Add([this, alive] {
            if (alive) OnOpenAdvertisingClick();
        });
    }
    if (eng::Button* use = m_PropBtn.Get()) {
        use->onClick.Add([this, alive] {
            if (alive) OnPropClick();
        });
    }
    OnUpdataText();
    // Awakening twice must not register the handler twice; the same flag tells OnClear whether
    // there is anything to cancel.
    if (m_Subscribed) return;
    m_Subscribed = true;
    EventSystem::Register(PQEventDefine::PQPropNumUpdate,
                          EventHandler::Bind(this, kUpdateHandler, [this](const std::any&) { OnUpdataText(); }));
}

void PropBase::OnClear() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    // The owner and the handler name repeat those of the registration and must stay equal to them;
    // the empty body is only a filler.
    EventSystem::Cancel(PQEventDefine::PQPropNumUpdate, EventHandler::Bind(this, kUpdateHandler, [](const std::any&) {}));
}

void PropBase::OnUpdataText() {
    const int count = StockCount();
    const bool empty = count <= 0;
    // With 3 left the label reads 3 over its backing; with 0 the text is empty, the backing hidden
    // and the badge shown.
    if (eng::Text* text = m_PropNumText.Get()) text->SetText(empty ? std::string() : std::to_string(count));
    SetShown(m_PropNumBack.Get(), !empty);
    if (eng::Button* get = m_AdvertisingBtn.Get()) SetShown(get->gameObject(), empty);
}

bool PropBase::RequestMoreIfEmpty() {
    if (StockCount() > 0) return false;
    if (eng::Button* button = m_PropBtn.Get()) {
        // Stored before the broadcasts, so that a listener reading it during them finds this
        // button's position.
        PlayerInfoData::instance().definePropEndPos = button->gameObject()->position();
    }
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdvertisPanel, true);
    EventSystem::Broadcast(RequestEvent());
    return true;
}

void PropBase::SpendOne() {
    SetStockCount(std::max(StockCount() - 1, 0));
    PQLocalDataManager::instance().SaveData();
}

bool PropBase::BoardRefusesProps() {
    if (PlayerInfoData::instance().gameiswin) return true;
    // A deal still being laid out is no board to act on.
    if (PQCardLibraryManager::instance()->IsDealing()) return true;
    PQGamePlayer* player = PQGamePlayer::instance();
    // Without a player object there is no flight or drag to wait for, and the prop may act.
    return player && player->IsBusy();
}

void PropBase::PlayUseSound() { GameCoreServices::PlaySound(PQGameDefine::hint); }
