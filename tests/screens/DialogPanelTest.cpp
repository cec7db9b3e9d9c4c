// The dialog base: a dialog opens at once and animates in, stays up (taking no input)
// while it animates out, and is gone only when that ends; showing it again while it
// closes keeps it.
#include <gtest/gtest.h>

#include "platform/render/CanvasGroup.h"
#include "screens/widgets/DialogPanel.h"
#include "tests/screens/ScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// Adds nothing but a type name, so what the tests see is the behaviour of DialogPanel itself.
class SampleDialog : public eng::ComponentOf<SampleDialog, DialogPanel> {
public:
    static constexpr const char* kTypeName = "SampleDialog";
};

class DialogPanelTest : public screentest::ScreenFixture {
protected:
    // Builds the smallest layout the dialog base works with, its backdrop and box under the names
    // it defines. The component is added last, to an inactive object, so the children exist by
    // then and nothing is up before a test calls Show.
    void SetUp() override {
        ScreenFixture::SetUp();
        eng::GameObject* object = eng::GameObject::Create("SampleDialog", canvas);
        object->SetStretch(true);
        eng::GameObject* backdrop = eng::GameObject::Create(DialogPanel::kBackdropName, object);
        backdrop->SetStretch(true);
        backdrop->AddComponent<eng::Image>();
        box = eng::GameObject::Create(DialogPanel::kBoxName, object);
        box->SetSize({600, 400});
        eng::GameObject* ok = eng::GameObject::Create("OK", box);
        ok->SetSize({200, 100});
        ok->AddComponent<eng::Image>();
        ok->AddComponent<eng::Button>()->onClick.Add([this] { ++clicks; });
        okButton = ok;
        object->SetActive(false);
        dialog = object->AddComponent<SampleDialog>();
    }

    bool Up() const { return dialog->gameObject()->activeInHierarchy(); }
    // Reads a CanvasGroup that SetUp does not add, so it relies on the dialog having one by the
    // time this is called.
    float Alpha() const { return dialog->gameObject()->GetComponent<eng::CanvasGroup>()->alpha(); }

    SampleDialog* dialog = nullptr;
    eng::GameObject* box = nullptr;
    eng::GameObject* okButton = nullptr;
    int clicks = 0;
};

TEST_F(DialogPanelTest, OpensAtOnceAndSpringsToFullSize) {
    dialog->Show();
    EXPECT_TRUE(Up());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(box->localScale().x, DialogPanel::kBoxOpenScale);
    // The extra 0.05 seconds carries the clock past the end of the animation, so the final values
    // are exact.
    Wait(DialogPanel::kOpenSeconds + 0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
    Tap(okButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogPanelTest, ClosesAfterItsAnimationAndIgnoresPressesMeanwhile) {
    dialog->Show();
    Wait(0.5f);
    dialog->Hide();
    EXPECT_TRUE(Up());
    EXPECT_TRUE(dialog->IsClosing());
    Tap(okButton);  // two frames into the close
    EXPECT_EQ(clicks, 0);
    // The tap has already used part of the closing time, so a full length more is sure to pass its
    // end.
    Wait(DialogPanel::kCloseSeconds);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(dialog->IsClosing());
    // Ready to open again from its own start.
    dialog->Show();
    Wait(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Tap(okButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogPanelTest, ShowingAgainWhileClosingKeepsItUp) {
    dialog->Show();
    Wait(0.5f);
    dialog->Hide();
    Frames(3);
    dialog->Show();
    // Long enough for the abandoned close to have ended too, so a close that still took the dialog
    // down late would be caught.
    Wait(1.0f);
    EXPECT_TRUE(Up());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
}

TEST_F(DialogPanelTest, HidingAHiddenDialogChangesNothing) {
    dialog->Hide();
    EXPECT_FALSE(Up());
    // Hiding something that is not up must not start a close, or the dialog would count as closing
    // with nothing to end.
    EXPECT_FALSE(dialog->IsClosing());
    Wait(0.5f);
    EXPECT_FALSE(Up());
}

}  // namespace
