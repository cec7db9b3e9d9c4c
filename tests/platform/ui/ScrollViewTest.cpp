/*
 * Drags, flings and sets a vertical scroll view through real pointer input and frames, and checks
 * where its content ends up. MakeView must come first: it fills the fixture's pointers, which the
 * drag helper and the checks use, and they refer to the latest view only. The content is 800 units
 * taller than the view, so it can move 400 either way from the centre: y 400 shows the bottom end
 * (normalized 0), y -400 the top (normalized 1).
 */
#include <vector>

#include "platform/render/Mask.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::GameObject;
using eng::ScrollView;
using eng::Vec2;

class ScrollViewTest : public uitest::UiTest {
protected:
    // A 400x400 view over a 400x1200 vertical list, centred (normalized y 0.5).
    ScrollView* MakeView(ScrollView::MovementType type, bool inertia) {
        GameObject* view = Box("View", canvas, {0, 0}, {400, 400});
        view->AddComponent<eng::Mask>();
        content = Box("Content", view, {0, 0}, {400, 1200});
        scroll = view->AddComponent<ScrollView>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(type);
        scroll->SetInertia(inertia);
        scroll->onValueChanged.Add([this](Vec2 p) { heard.push_back(p); });
        return scroll;
    }
    // Drags upwards by `pixels` (content moves up, towards its bottom end); returns
    // where the pointer is.
    Vec2 DragUp(float pixels, bool release) {
        // Screen y grows downwards, so up means subtracting. A caller that holds the drag must
        // later release at the returned point, or the release itself would move the pointer.
        const Vec2 from = ScreenOf(scroll->gameObject());
        const Vec2 to = from - Vec2{0, pixels};
        Down(from);
        for (int i = 1; i <= 5; ++i) MoveTo(Vec2::Lerp(from, to, i / 5.0f));
        if (release) Up(to);
        return to;
    }

    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    std::vector<Vec2> heard;
};

TEST_F(ScrollViewTest, ContentStaysWithinBoundsByMovementType) {
    struct Case {
        const char* what;
        ScrollView::MovementType type;
        float drag;
        float minDuring, maxDuring;  // content y while still held
        float after;                 // content y once settled
    };
    using T = ScrollView::MovementType;
    // Elastic has to pass the end at 400 yet lag behind the finger at 700, hence 401 to 699.
    // Inertia is off in this test, so after the release only the spring can move the content.
    const std::vector<Case> cases = {
        {"inside the range follows the finger", T::Clamped, 300, 300, 300, 300},
        {"clamped stops at the end", T::Clamped, 700, 400, 400, 400},
        {"elastic stretches and springs back", T::Elastic, 700, 401, 699, 400},
        {"unrestricted goes anywhere", T::Unrestricted, 700, 700, 700, 700},
    };
    for (const Case& c : cases) {
        MakeView(c.type, false);
        const Vec2 held = DragUp(c.drag, false);
        EXPECT_GE(content->localPosition().y, c.minDuring - 1e-3) << c.what;
        EXPECT_LE(content->localPosition().y, c.maxDuring + 1e-3) << c.what;
        Up(held);
        Frame(180);
        EXPECT_NEAR(content->localPosition().y, c.after, 1e-2) << c.what;
        eng::Destroy(scroll->gameObject());
        Frame();
    }
}

TEST_F(ScrollViewTest, InertiaKeepsGlidingAfterReleaseWithinBounds) {
    MakeView(ScrollView::MovementType::Elastic, true);
    DragUp(200, true);
    const float released = content->localPosition().y;
    Frame(5);
    const float later = content->localPosition().y;
    EXPECT_GT(later, released);
    // The drag leaves 200 units to the end, and a glide may stretch past it on the way, so the
    // bound is checked only after a long wait. By then the velocity must be exactly zero, not
    // merely small.
    Frame(600);
    EXPECT_LE(content->localPosition().y, 400.0f + 1e-2);
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
}

TEST_F(ScrollViewTest, NormalizedPositionAndScrollTo) {
    MakeView(ScrollView::MovementType::Elastic, false);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
    scroll->SetVerticalNormalizedPosition(1.0f);  // the top of the list
    EXPECT_NEAR(content->localPosition().y, -400.0f, 1e-3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard.back().y, 1.0f, 1e-4);

    // Half a second is 30 frames: after 15 the view is still on its way, after 45 it has arrived.
    scroll->ScrollTo({0, 0}, 0.5f);
    Frame(15);
    const float halfway = scroll->verticalNormalizedPosition();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    Frame(30);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
    EXPECT_NEAR(content->localPosition().y, 400.0f, 1e-3);
}

TEST_F(ScrollViewTest, MaskClipsHitsOutsideTheView) {
    MakeView(ScrollView::MovementType::Clamped, false);
    GameObject* row = Box("Row", content, {0, 500}, {400, 100});  // above the view's top edge
    GameObject* visible = Box("Visible", content, {0, 0}, {400, 100});
    // The row's centre is at y 500 while the view ends at 200. The content's own picture reaches
    // up to 600 and lies under that point too, so a null result means the mask cuts off both.
    EXPECT_EQ(eng::PointerDispatcher::Instance().Raycast(ScreenOf(row)), nullptr);
    EXPECT_EQ(eng::PointerDispatcher::Instance().Raycast(ScreenOf(visible)), visible);
}

}  // namespace
