/*
 * Presses and drags a slider through the pointer queue, or sets it from code, and checks that its
 * value, its notifications, its fill and its handle agree. MakeSlider must run before At, which
 * measures along the current slider. The list of heard values outlives a slider, so a test that
 * builds several has to empty it itself.
 */
#include <vector>

#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::GameObject;
using eng::Slider;
using eng::Vec2;

class SliderTest : public uitest::UiTest {
protected:
    // A 400-wide slider with a filled image as fill and a handle, both its children.
    Slider* MakeSlider() {
        GameObject* object = Box("m_Brightness", canvas, {0, 0}, {400, 40});
        slider = object->AddComponent<Slider>();
        fill = Box("Fill", object, {0, 0}, {400, 40});
        fill->GetComponent<eng::Image>()->SetType(eng::Image::Type::Filled);
        // The fill covers the whole slider, so it is taken out of hit testing to leave presses to
        // the slider beneath.
        fill->GetComponent<eng::Image>()->SetRaycastTarget(false);
        handle = Box("Handle", object, {0, 0}, {40, 40});
        slider->SetFill(fill);
        slider->SetHandle(handle);
        slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
        return slider;
    }
    // Screen point at fraction t along the slider.
    Vec2 At(float t) const { return ScreenOf(slider->gameObject(), {-200 + 400 * t, 0}); }

    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    GameObject* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PointerSetsTheValueAndTheVisualsFollow) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float from, to;  // fractions along the slider; equal for a plain press
        float value;
    };
    // A fraction of 1.4 is x 360, well past the right edge at 200, and must give the maximum. In
    // the whole-number row 0.33 of 0 to 10 is 3.3, which rounds to 3.
    const std::vector<Case> cases = {
        {"press sets the value", 0, 1, false, 0.25f, 0.25f, 0.25f},
        {"drag follows the finger", 0, 1, false, 0.25f, 0.75f, 0.75f},
        {"past the end stops at the maximum", 0, 1, false, 0.5f, 1.4f, 1.0f},
        {"whole numbers round", 0, 10, true, 0.1f, 0.33f, 3.0f},
        {"a range not starting at zero", 10, 20, false, 0.5f, 0.5f, 15.0f},
    };
    for (const Case& c : cases) {
        MakeSlider();
        slider->SetRange(c.min, c.max);
        slider->SetWholeNumbers(c.whole);
        // Drops the earlier cases' values and anything the range set-up raised, so that only the
        // pointer's changes are heard.
        heard.clear();
        if (c.from == c.to) {
            Tap(At(c.from));
        } else {
            Slide(At(c.from), At(c.to));
        }
        EXPECT_NEAR(slider->value(), c.value, 1e-4) << c.what;
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_NEAR(heard.back(), c.value, 1e-4) << c.what;
        const float t = slider->normalizedValue();
        EXPECT_NEAR(fill->GetComponent<eng::Image>()->fillAmount(), t, 1e-4) << c.what;
        // The handle sits at the value, not under the finger: in the whole-number row the finger
        // ends at x -68 but the handle at -200 + 400 x 0.3 = -80.
        EXPECT_NEAR(handle->localPosition().x, -200 + 400 * t, 1e-3) << c.what;
        eng::Destroy(slider->gameObject());
        Frame();
    }
}

TEST_F(SliderTest, CodeSetsClampAndNotifyOnlyOnChange) {
    MakeSlider();
    slider->SetValue(2.0f);
    slider->SetValue(1.0f);  // unchanged after the clamp: nothing heard
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderTest, PlainFillFollowsByWidthAndDisabledSliderIgnoresThePointer) {
    MakeSlider();
    GameObject* bar = Box("Bar", slider->gameObject(), {0, 0}, {400, 40});
    bar->GetComponent<eng::Image>()->SetRaycastTarget(false);
    slider->SetFill(bar);
    slider->SetValue(0.25f);
    // This image was not made a Filled one, so the slider changes its width instead: 0.25 x 400 =
    // 100.
    EXPECT_FLOAT_EQ(bar->size().x, 100.0f);

    slider->SetInteractable(false);
    Tap(At(0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

}  // namespace
