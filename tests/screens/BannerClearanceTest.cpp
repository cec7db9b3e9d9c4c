// The banner at the bottom of the screen covers nothing the player needs: on a short
// and on a tall phone, every button, tab and card slot of the game screen and the main
// menu lies above the banner's band.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ScreenRect.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "screens/game/PQGamePanel.h"
#include "screens/home/PQMainPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screentest::ScreenFixture;

class BannerClearanceTest : public ScreenFixture {
protected:
    // Every pressable object below `root`, and every card slot of the board.
    static void Gather(const eng::GameObject* object, bool onBoard, std::vector<const eng::GameObject*>& out) {
        const bool pressable = object->GetComponent<eng::Button>() || object->GetComponent<eng::Toggle>();
        if (pressable || (onBoard && object->GetComponent<eng::Image>())) out.push_back(object);
        for (std::size_t i = 0; i < object->childCount(); ++i) {
            const eng::GameObject* child = object->child(i);
            Gather(child, onBoard || child->name() == "Board", out);
        }
    }
    void ExpectClear(const eng::GameObject* root, int height) {
        const float bannerTop = static_cast<float>(height) -
                                static_cast<float>(eng::Services::Ads().AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth).height);
        std::vector<const eng::GameObject*> objects;
        Gather(root, false, objects);
        EXPECT_GT(objects.size(), 5u);
        for (const eng::GameObject* object : objects) {
            const eng::Rect r = eng::ScreenRectOf(*object, static_cast<float>(height));
            EXPECT_LE(r.y + r.h, bannerTop + 0.5f) << object->Path() << " reaches into the banner";
        }
    }
};

TEST_F(BannerClearanceTest, NothingThePlayerNeedsLiesUnderTheBanner) {
    for (const int height : {1620, 1920, 2400}) {
        SCOPED_TRACE("1080x" + std::to_string(height));
        ResetWorld();
        SetUp();
        eng::Screen::SetSize(1080, height);
        LoadCardBacks();
        PQGamePanel* game = LoadScreen<PQGamePanel>("Prefabs/UI/PQGamePanel");
        PQMainPanel* menu = LoadScreen<PQMainPanel>("Prefabs/UI/PQMainPanel");
        ASSERT_TRUE(game && menu);
        game->Show();
        menu->Show();
        Frames(2);
        ExpectClear(game->gameObject(), height);
        ExpectClear(menu->gameObject(), height);
        TearDown();
    }
    SetUp();
}

}  // namespace
