/*
 * Adds a row of four pressable props and freshly loaded prop counts to the base board, plus a
 * counter for broadcast events. SetUp runs the base first because the bar hangs from its canvas,
 * then renews the shared data manager, and only then builds the props. Tests act through Press,
 * which clicks the prop's button, and read the outcome from the widgets or from the manager that
 * Data returns. EventTally stands apart from the fixture and fills its maps from handlers it
 * registers itself.
 */
#pragma once
// The prepared board of the card core's tests with the four prop buttons built in code
// beside it, each with the widgets its layout gives it, and the player's stock loaded
// as on a fresh install.
#include <map>
#include <string>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/props/HintProp.h"
#include "game/props/JokerProp.h"
#include "game/props/MagicProp.h"
#include "game/props/UndoProp.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "tests/game/BoardFixture.h"

namespace gametest {

class PropFixture : public BoardFixture {
public:
    void SetUp() override {
        BoardFixture::SetUp();
        // The old instance goes before the keys are deleted and LoadData comes after, so no count
        // held in memory outlives the reset. With its key gone the undo count loads as 5, the
        // number the edge tests start from.
        PQLocalDataManager::DestroyInstance();
        // The stock of a fresh install, whatever an earlier test saved.
        for (const char* key : {"PQJokerPropNum", "PQHintPropNum", "PQMagicPropNum", "PQUndoPropNum"}) {
            eng::PlayerPrefs::DeleteKey(key);
        }
        PQLocalDataManager::instance().LoadData();
        eng::GameObject* bar = eng::GameObject::Create("Bar", canvasObject);
        bar->SetLocalPosition({0, -900});
        // The props stand 180 apart and centred on the bar, so buttons 170 wide leave a gap of 10.
        undo = Make<UndoProp>(bar, "UndoProp", -270);
        hint = Make<HintProp>(bar, "HintProp", -90);
        joker = Make<JokerProp>(bar, "JokerProp", 90);
        magic = Make<MagicProp>(bar, "MagicProp", 270);
        // The card core's own layer sits above the bar, as on the game screen.
        board->cardMoveTrans->SetAsLastSibling();
    }

    void TearDown() override {
        // The board goes first, so whatever runs while it is torn down still finds the data
        // manager the test used.
        BoardFixture::TearDown();
        PQLocalDataManager::DestroyInstance();
    }

    // The component is added last, once the whole widget tree exists, so a prop that looks up its
    // children by name as it is added can find them.
    template <class T>
    T* Make(eng::GameObject* bar, const char* name, float x) {
        eng::GameObject* object = eng::GameObject::Create(name, bar);
        object->SetLocalPosition({x, 0});
        eng::GameObject* button = eng::GameObject::Create("m_PropBtn", object);
        button->SetSize({170, 180});
        button->AddComponent<eng::Image>();
        button->AddComponent<eng::Button>();
        // UndoAlpha finds this image by the name Face, so the two must change together.
        eng::GameObject* face = eng::GameObject::Create("Face", button);
        face->AddComponent<eng::Image>();
        eng::GameObject* back = eng::GameObject::Create("m_PropNumBack", button);
        back->AddComponent<eng::Image>();
        eng::GameObject::Create("m_PropNumText", back)->AddComponent<eng::Text>();
        eng::GameObject* badge = eng::GameObject::Create("m_AdvertisingBtn", button);
        badge->AddComponent<eng::Image>();
        badge->AddComponent<eng::Button>();
        if constexpr (std::is_same_v<T, MagicProp>) {
            eng::GameObject::Create("m_MaskIconObj", object)->AddComponent<eng::Image>();
            eng::GameObject::Create("m_StickIconObj", object)->AddComponent<eng::Image>();
            // Offsets are local to the prop: with the prop at 270 on a bar at -900, the two points
            // lie at -200 and 200 across and at -140 in height, measured from the canvas.
            eng::GameObject::Create("m_EndPostion_1", object)->SetLocalPosition({-470, 760});
            eng::GameObject::Create("m_EndPostion_2", object)->SetLocalPosition({-70, 760});
        }
        return object->AddComponent<T>();
    }

    static void Press(PropBase* prop) { prop->m_PropBtn->Click(); }
    static std::string CountText(const PropBase* prop) { return prop->m_PropNumText->text(); }
    static float BadgeScale(const PropBase* prop) { return prop->m_AdvertisingBtn->gameObject()->localScale().x; }
    float UndoAlpha() const { return undo->m_PropBtn->gameObject()->FindChild("Face")->GetComponent<eng::Image>()->alpha(); }
    PQLocalDataManager& Data() const { return PQLocalDataManager::instance(); }

    UndoProp* undo = nullptr;
    HintProp* hint = nullptr;
    JokerProp* joker = nullptr;
    MagicProp* magic = nullptr;
};

// Counts the events named, and the flag the last of each carried.
class EventTally {
public:
    explicit EventTally(std::initializer_list<int> ids) {
        for (int id : ids) {
            Framework::EventSystem::Register(id, Framework::EventHandler::Bind(this, "tally" + std::to_string(id),
                                                                              [this, id](const std::any& msg) {
                                                                                  ++counts[id];
                                                                                  // Ids 3, 5, 3 leave "3 5 3 " with a trailing space,
                                                                                  // which a comparison has to include.
                                                                                  order += std::to_string(id) + " ";
                                                                                  // The pointer form of any_cast gives null for an
                                                                                  // empty or non-bool message, so such an event is
                                                                                  // counted but leaves flags as they were.
                                                                                  if (const bool* flag = std::any_cast<bool>(&msg)) flags[id] = *flag;
                                                                              }));
        }
    }
    std::map<int, int> counts;
    std::map<int, bool> flags;
    std::string order;
};

}  // namespace gametest
