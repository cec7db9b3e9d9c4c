// The behaviours layouts attach to their controls: the press effects through the real
// pointer dispatch, the button that reveals an object, and the particle scaler on
// screens of different shapes.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "screens/widgets/ButtonEventTrigger.h"
#include "screens/widgets/ButtonHandler.h"
#include "screens/widgets/ButtonScaleEffect.h"
#include "screens/widgets/ShowOnClick.h"
#include "screens/widgets/UIParticleScale.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Builds the controls the tests press. Press and Release each queue one pointer event at the
// object's place and run a single frame, so a test holds a control by calling Press and letting
// time pass before Release.
class WidgetsTest : public screentest::ScreenFixture {
public:
    // A pressable square in the middle of the screen.
    eng::GameObject* Control(eng::Vec2 scale = {1, 1}) {
        eng::GameObject* object = eng::GameObject::Create("control", canvas);
        object->SetSize({200, 200});
        object->SetLocalScale(scale);
        object->AddComponent<eng::Image>()->SetRaycastTarget(true);
        object->AddComponent<eng::Button>();
        return object;
    }
    static void Press(eng::GameObject* object) {
        // The place is worked out anew at each call, world to screen, so the event lands where the
        // object is now. The frame after it lets the queued event be handled before the caller
        // checks anything.
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, eng::Canvas::WorldToScreen(object->position())});
        Frames(1);
    }
    static void Release(eng::GameObject* object) {
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, eng::Canvas::WorldToScreen(object->position())});
        Frames(1);
    }
};

TEST_F(WidgetsTest, TheScaleEffectGrowsFromTheFirstScaleWhileHeldAndShrinksBackOnRelease) {
    eng::GameObject* control = Control({0.5f, 0.5f});
    control->AddComponent<ButtonScaleEffect>();
    // The control already has scale 0.5 when the effect is added, and a frame passes before the
    // press, so 0.5 is the scale to grow from: 0.5 * 1.2 = 0.6.
    Frames(1);
    Press(control);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(control->localScale().x, 0.6f) << "1.2 times its own scale, not 1.2";
    Release(control);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(control->localScale().x, 0.5f);

    // Let go half-way: the shrink starts at once and has the last word.
    Press(control);
    // Short enough to catch the growth under way: the scale must lie strictly between 0.5 and 0.6,
    // which an instant jump would fail.
    Wait(0.05f);
    const float midway = control->localScale().x;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 0.6f);
    Release(control);
    // Longer than the 0.3 seconds that sufficed for a full growth, so a growth still running after
    // the release would show in the final scale.
    Wait(0.4f);
    EXPECT_FLOAT_EQ(control->localScale().x, 0.5f);

    // Hidden while held: it comes back at rest.
    Press(control);
    Wait(0.05f);
    // No frame runs between the toggling and the check, so the reset has to happen in the switch
    // itself, not in a later update.
    control->SetActive(false);
    control->SetActive(true);
    EXPECT_FLOAT_EQ(control->localScale().x, 0.5f);
}

TEST_F(WidgetsTest, TheHandlerIsATenthLargerWhileHeld) {
    eng::GameObject* control = Control();
    control->AddComponent<ButtonHandler>();
    Press(control);
    // There is no wait here: the new scale must be in place after the one frame that Press runs.
    EXPECT_FLOAT_EQ(control->localScale().x, 1.1f);
    Release(control);
    EXPECT_FLOAT_EQ(control->localScale().x, 1.0f);
}

TEST_F(WidgetsTest, TheTriggerShrinksOnPressAndSpringsBackAfterTheClick) {
    eng::GameObject* control = Control();
    ButtonEventTrigger* trigger = control->AddComponent<ButtonEventTrigger>();
    Frames(1);
    Press(control);
    Wait(0.1f);
    EXPECT_FLOAT_EQ(control->localScale().x, 0.9f);
    EXPECT_FALSE(trigger->isClick);
    Release(control);  // press, release and click
    EXPECT_TRUE(trigger->isClick);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(control->localScale().x, 1.0f) << "the elastic return ends at rest";

    // A callback takes the press and nothing else moves.
    int calls = 0;
    trigger->PointerDownCallBack = [&calls] { ++calls; };
    Press(control);
    // The count is read after a whole press and release, so a callback run again on release or
    // click would give 2.
    Release(control);
    Wait(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(control->localScale().x, 1.0f);
}

TEST_F(WidgetsTest, ShowOnClickRevealsItsObject) {
    eng::GameObject* hidden = eng::GameObject::Create("Details", canvas);
    // Hidden before the control exists, so the lookup by name has to find an inactive object.
    hidden->SetActive(false);
    eng::GameObject* control = Control();
    ShowOnClick* reveal = control->AddComponent<ShowOnClick>();
    reveal->ShowObject = "Details";
    Frames(1);
    Tap(control);
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(WidgetsTest, ParticlesShrinkOnScreensNarrowerThanSixteenByNine) {
    // The expected factor is width / height / 1.775, capped at 1. 1080x2340 gives about 0.26 and
    // 1000x1000 about 0.563, while 1920x1080 gives 1.0016 and so stays at 1.
    const struct {
        int width, height;
        float factor;
    } cases[] = {{1080, 2340, 1080.0f / 2340.0f / 1.775f}, {1920, 1080, 1.0f}, {2400, 1080, 1.0f}, {1000, 1000, 1.0f / 1.775f}};
    for (const auto& c : cases) {
        eng::Screen::SetSize(c.width, c.height);
        eng::GameObject* holder = eng::GameObject::Create("effects", canvas);
        // Kept inactive while it is built, so the scaler is first enabled with the screen size set
        // and both effects in place.
        holder->SetActive(false);
        eng::GameObject* sparks = eng::GameObject::Create("sparks", holder);
        sparks->SetLocalScale({2, 2});
        sparks->AddComponent<eng::ParticleEmitter>();
        eng::GameObject* idle = eng::GameObject::Create("idle", holder);
        idle->SetActive(false);  // an inactive effect is fitted too
        idle->AddComponent<eng::ParticleEmitter>();
        holder->AddComponent<UIParticleScale>();
        holder->SetActive(true);
        EXPECT_NEAR(sparks->localScale().x, 2 * c.factor, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(idle->localScale().y, c.factor, 1e-4f) << c.width << "x" << c.height;
        // A second enabling leaves the scale alone.
        holder->SetActive(false);
        holder->SetActive(true);
        // A factor applied twice would show on the narrow screens: at 1080x2340 the scale would be
        // about 0.135 instead of 0.52.
        EXPECT_NEAR(sparks->localScale().x, 2 * c.factor, 1e-4f) << c.width << "x" << c.height;
        eng::Destroy(holder);
        Frames(1);
    }
}

}  // namespace
