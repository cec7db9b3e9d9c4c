/*
 * Checks buttons from two sides: presses on the screen, which must find the button and pass its
 * interactable state and its canvas groups, and direct Click calls, which exercise the listener
 * list. Presses go through Down, Up and Tap at the point ScreenOf gives for the object. The tint
 * and scale tests look between Down and Up, since the feedback shows while the button is held and
 * is undone on release.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/render/CanvasGroup.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::Button;
using eng::Color;
using eng::GameObject;
using eng::Vec2;

class ButtonTest : public uitest::UiTest {};

TEST_F(ButtonTest, ClickThroughTheInputQueueRunsListenersWhenInteractable) {
    struct Case {
        const char* what;
        std::function<void(GameObject* button, GameObject* panel)> setup;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"plain", [](GameObject*, GameObject*) {}, 1},
        {"not interactable", [](GameObject* b, GameObject*) { b->GetComponent<Button>()->SetInteractable(false); }, 0},
        {"panel group not interactable",
         [](GameObject*, GameObject* p) { p->AddComponent<eng::CanvasGroup>()->SetInteractable(false); }, 0},
        {"inner group ignores the panel's",
         [](GameObject* b, GameObject* p) {
             p->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
             // The panel's group blocks the button, but the button's own group cuts it off from
             // the groups above it, so the click counts again.
             b->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         1},
        {"disabled button", [](GameObject* b, GameObject*) { b->GetComponent<Button>()->SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        GameObject* panel = eng::GameObject::Create("Panel", canvas);
        GameObject* object = Box("m_OkBtn", panel, {0, 0}, {300, 120});
        auto* button = object->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Add([&clicks] { ++clicks; });
        c.setup(object, panel);
        Tap(ScreenOf(object));
        EXPECT_EQ(clicks, c.clicks) << c.what;
        eng::Destroy(panel);
        // Destroying takes effect with a frame; without it the old panel would still lie at the
        // same spot when the next row taps.
        Frame();
    }
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndClearedEvenWhileRunning) {
    GameObject* object = Box("Btn", canvas, {0, 0}, {100, 100});
    auto* button = object->AddComponent<Button>();
    std::vector<std::string> heard;
    int second = 0;
    button->onClick.Add([&] {
        heard.push_back("first");
        // second is captured by reference, as its listener is added after this one; it holds the
        // real id by the time Click runs.
        button->onClick.Remove(second);  // removed during the walk: not called this time
    });
    second = button->onClick.Add([&] { heard.push_back("second"); });
    button->onClick.Add([&] { heard.push_back("third"); });
    button->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    button->onClick.Clear();
    button->Click();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ButtonTest, PressTintIsUndoneOnReleaseUnlessSomethingElseChangedTheColour) {
    GameObject* object = Box("Btn", canvas, {0, 0}, {100, 100});
    auto* image = object->GetComponent<eng::Image>();
    image->SetColor({1, 0.5f, 1, 1});
    object->AddComponent<Button>();
    const Vec2 at = ScreenOf(object);

    Down(at);
    EXPECT_LT(image->color().r, 1.0f);
    image->SetAlpha(0.25f);  // a fade meanwhile keeps its alpha
    Up(at);
    // Release restores the red, green and blue from before the press but takes the alpha as it is
    // now, 0.25.
    EXPECT_EQ(image->color(), (Color{1, 0.5f, 1, 0.25f}));

    Down(at);
    image->SetColor({0, 1, 0, 1});  // the game recoloured it while held: its colour stays
    Up(at);
    EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
}

TEST_F(ButtonTest, ScaleFeedbackAndLayoutFields) {
    auto tree = eng::LayoutLoader::FromText(R"({"name": "Btn", "size": [200, 100], "scale": 2,
        "components": [{"type": "Image"},
                       {"type": "Button", "transition": "Scale", "pressedScale": 0.5, "interactable": true}]})",
                                            "Test/Btn");
    ASSERT_NE(tree, nullptr);
    GameObject* object = eng::Instantiate(*tree, canvas);
    Down(ScreenOf(object));
    // The pressed scale multiplies the object's own: 2 x 0.5 = 1. Release must return to 2, not to
    // a plain 1.
    EXPECT_EQ(object->localScale(), (Vec2{1, 1}));
    Up(ScreenOf(object));
    EXPECT_EQ(object->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ButtonTest, CopiesKeepSettingsButNotListeners) {
    GameObject* object = Box("Btn", canvas, {0, 0}, {100, 100});
    auto* button = object->AddComponent<Button>();
    button->SetInteractable(false);
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    GameObject* copy = eng::Instantiate(*object, canvas);
    auto* copied = copy->GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable());
    // The listener holds a reference to this test's clicks; had it come along, clicking the copy
    // would count on the original's behalf.
    EXPECT_EQ(copied->onClick.count(), 0u);
}

}  // namespace
