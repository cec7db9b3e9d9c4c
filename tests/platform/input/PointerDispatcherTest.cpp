/*
 * Checks how pointer input finds its target on a canvas and which handlers then hear of it. Tests
 * build boxes, push pointer phases through the fixture's helpers and run frames; the dispatcher
 * casts a ray, walks up to the nearest object with a handler and calls it. Test components write
 * each call into one shared journal, so the exact order of events can be compared. The later tests
 * cover drags, hovering, several fingers, cancelling, and handlers that destroy their own object.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/input/PointerHandlers.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Mask.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::GameObject;
using eng::PointerEventData;
using eng::Vec2;

// Shared by all test handlers, so entries from different objects keep their order. The fixture
// empties it before each test, and tests with several parts clear it between them.
std::vector<std::string> g_journal;

// Handlers that write "label.Event" into the journal; `react` runs after each note.
struct Noting {
    std::string label;
    std::function<void(const std::string& event, PointerEventData&)> react;
    // The entry is written before the reaction runs, so an event stays on record even when the
    // reaction destroys the object.
    void Note(const char* event, PointerEventData& data) {
        g_journal.push_back(label + "." + event);
        if (react) react(event, data);
    }
};

// Stands for a button: it hears press, release and click, and keeps the click count of its latest
// click.
struct Presses : eng::ComponentOf<Presses>, eng::IPointerDownHandler, eng::IPointerUpHandler,
                 eng::IPointerClickHandler, Noting {
    static constexpr const char* kTypeName = "TestPresses";
    explicit Presses(std::string name = "p") { label = std::move(name); }
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override {
        clickCount = e.clickCount;
        Note("Click", e);
    }
    int clickCount = 0;
};

// Records drags and adds up their deltas, so a test can compare the sum with the whole path of the
// pointer.
struct Drags : eng::ComponentOf<Drags>, eng::IBeginDragHandler, eng::IDragHandler, eng::IEndDragHandler, Noting {
    static constexpr const char* kTypeName = "TestDrags";
    explicit Drags(std::string name = "d") { label = std::move(name); }
    void OnBeginDrag(PointerEventData& e) override { Note("Begin", e); }
    void OnDrag(PointerEventData& e) override {
        sum += e.delta;
        Note("Drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("End", e); }
    Vec2 sum;
};

// Records when a pointer comes in and leaves; an object without it produces no hover entries.
struct Hovers : eng::ComponentOf<Hovers>, eng::IPointerEnterHandler, eng::IPointerExitHandler, Noting {
    static constexpr const char* kTypeName = "TestHovers";
    explicit Hovers(std::string name = "h") { label = std::move(name); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
};

class PointerDispatcherTest : public uitest::UiTest {
protected:
    // The base class goes first, as it prepares the canvas that the tests build on.
    void SetUp() override {
        UiTest::SetUp();
        g_journal.clear();
    }
    // The journal entries that mention a given event.
    static int Count(const std::string& entry) {
        int n = 0;
        // Whole entries are compared, so the label and the event must both match; each match adds
        // one.
        for (const auto& e : g_journal) n += e == entry;
        return n;
    }
    static eng::PointerDispatcher& Dispatcher() { return eng::PointerDispatcher::Instance(); }
};

// A (400x400) holds B and C side by side and overlapping in the middle, C drawn later;
// D is a small child of B reaching past B's left edge.
struct Overlap {
    GameObject* a;
    GameObject* b;
    GameObject* c;
    GameObject* d;
};

// The boxes are placed by centre and size, with D's position relative to B: -50 - 90 = -140, give
// or take 25. C is made after B, which puts it on top where they overlap, from x -50 to 50.
Overlap MakeOverlap(GameObject* canvas) {
    Overlap o;
    o.a = uitest::UiTest::Box("A", canvas, {0, 0}, {400, 400});
    o.b = uitest::UiTest::Box("B", o.a, {-50, 0}, {200, 200});    // x -150..50
    o.c = uitest::UiTest::Box("C", o.a, {50, 0}, {200, 200});     // x -50..150
    o.d = uitest::UiTest::Box("D", o.b, {-90, 0}, {50, 50});      // x -165..-115 in A
    return o;
}

TEST_F(PointerDispatcherTest, RaycastFindsTopMostHitTestableGraphic) {
    struct Case {
        const char* what;
        std::function<void(Overlap&)> setup;
        Vec2 pointInA;
        const char* expected;  // null for nothing
    };
    // The points are in A's coordinates and chosen to lie in one region each. (-105, 60) is inside
    // B but right of D and above it; (180, 0) is past C's edge at 150 but inside A's at 200. For
    // the mask, -160 is inside D but left of B's edge at -150, so the clipped D and B are both
    // missed and A is hit.
    const std::vector<Case> cases = {
        {"later sibling wins the overlap", [](Overlap&) {}, {0, 0}, "C"},
        {"deeper child wins over its parent", [](Overlap&) {}, {-140, 0}, "D"},
        {"parent alone", [](Overlap&) {}, {-105, 60}, "B"},
        {"grandparent alone", [](Overlap&) {}, {180, 0}, "A"},
        {"outside everything", [](Overlap&) {}, {250, 0}, nullptr},
        {"raycastTarget off lets the pointer through",
         [](Overlap& o) { o.c->GetComponent<eng::Image>()->SetRaycastTarget(false); }, {0, 0}, "B"},
        {"a disabled graphic is not hit", [](Overlap& o) { o.c->GetComponent<eng::Image>()->SetEnabled(false); },
         {0, 0}, "B"},
        {"an inactive object is not hit", [](Overlap& o) { o.c->SetActive(false); }, {0, 0}, "B"},
        {"a non-blocking group hides its subtree",
         [](Overlap& o) { o.b->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false); }, {-140, 0}, "A"},
        {"a group that ignores its parents still blocks",
         [](Overlap& o) {
             // A's group switches off hits for all that is below it, C included. C's own group
             // cuts itself off from that and blocks by default, so C is hit again.
             o.a->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
             o.c->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         {0, 0}, "C"},
        {"a disabled group changes nothing",
         [](Overlap& o) {
             auto* group = o.c->AddComponent<eng::CanvasGroup>();
             group->SetBlocksRaycasts(false);
             // With the group enabled C would let the pointer through and B would be hit;
             // disabling it must cancel that effect.
             group->SetEnabled(false);
         },
         {0, 0}, "C"},
        {"a mask clips its children", [](Overlap& o) { o.b->AddComponent<eng::Mask>(); }, {-160, 0}, "A"},
        {"inside the mask the child is hit", [](Overlap& o) { o.b->AddComponent<eng::Mask>(); }, {-140, 0}, "D"},
    };
    for (const Case& c : cases) {
        Overlap o = MakeOverlap(canvas);
        c.setup(o);
        GameObject* hit = Dispatcher().Raycast(ScreenOf(o.a, c.pointInA));
        EXPECT_EQ(hit ? hit->name() : "(nothing)", c.expected ? c.expected : "(nothing)") << c.what;
        // The next case builds the same boxes in the same place, so the old ones have to be gone
        // before its ray is cast.
        eng::Destroy(o.a);
        Frame();
    }
}

// A widget waiting at scale zero covers nothing: not its own rectangle, and not that
// rectangle laid over the world's origin either (the bottom-left corner of the screen).
TEST_F(PointerDispatcherTest, ASquashedWidgetIsHitNowhere) {
    struct Case {
        const char* what;
        Vec2 ownScale;
        Vec2 parentScale;
    };
    const std::vector<Case> cases = {
        {"zero scale on the widget", {0, 0}, {1, 1}},
        {"zero width only", {0, 1}, {1, 1}},
        {"zero scale on its parent", {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Reaches from x -540 to -340 and from y -960 to -760, the bottom-left corner of a 1080 x
        // 1920 canvas. It is made before the hidden box, so a hidden box wrongly laid over this
        // corner would be on top and win.
        GameObject* corner = Box("Corner", canvas, {-440, -860}, {200, 200});
        GameObject* holder = GameObject::Create("Holder", canvas);
        holder->SetLocalPosition({0, 0});
        holder->SetLocalScale(c.parentScale);
        GameObject* hidden = Box("Hidden", holder, {0, 0}, {200, 200});
        hidden->SetLocalScale(c.ownScale);
        // Screen y counts down from the top, so ten pixels above the bottom edge is height - 10.
        const Vec2 bottomLeft{10, static_cast<float>(eng::Screen::height()) - 10};
        GameObject* hit = Dispatcher().Raycast(bottomLeft);
        EXPECT_EQ(hit ? hit->name() : "(nothing)", "Corner") << c.what;
        // The holder has no graphic of its own and the corner box is far away, so only the
        // squashed widget could be hit here.
        EXPECT_EQ(Dispatcher().Raycast(ScreenOf(holder)), nullptr) << c.what;
        eng::Destroy(corner);
        eng::Destroy(holder);
        Frame();
    }
}

TEST_F(PointerDispatcherTest, EventsBubbleToTheNearestHandlerAndAllItsComponents) {
    GameObject* grand = Box("Grand", canvas, {0, 0}, {600, 600});
    grand->AddComponent<Presses>("grand");
    GameObject* parent = Box("Parent", grand, {0, 0}, {300, 300});
    parent->AddComponent<Presses>("first");
    parent->AddComponent<Presses>("second");
    GameObject* child = Box("Child", parent, {0, 0}, {100, 100});

    // The child is hit but has no handler, so the events go up to its parent. Both components
    // there hear each event before the next one is sent, and the grandparent hears nothing, as
    // bubbling stops at the first object that handles it.
    Tap(ScreenOf(child));

    EXPECT_EQ(g_journal, (std::vector<std::string>{"first.Down", "second.Down", "first.Up", "second.Up",
                                                   "first.Click", "second.Click"}));
    EXPECT_EQ(Dispatcher().Raycast(ScreenOf(child)), child);
    // The targets remembered are the objects that handled the events, not the child that the ray
    // hit.
    EXPECT_EQ(Dispatcher().LastDownTarget().Get(), parent);
    EXPECT_EQ(Dispatcher().LastClickTarget().Get(), parent);
}

TEST_F(PointerDispatcherTest, ClickNeedsTheReleaseOverThePressedHandler) {
    GameObject* button = Box("Button", canvas, {0, 0}, {300, 300});
    button->AddComponent<Presses>("button");
    GameObject* inner = Box("Inner", button, {100, 0}, {50, 50});
    GameObject* other = Box("Other", canvas, {0, 400}, {100, 100});

    // Released on a descendant of the pressed handler: a click (the slide stays under
    // the threshold, so this is a tap).
    Down(ScreenOf(button));
    // The inner box has no click handler of its own, so the search goes up from it and arrives at
    // the button that was pressed.
    Up(ScreenOf(inner));
    EXPECT_EQ(Count("button.Click"), 1);

    // Released elsewhere: the release still reaches the pressed handler, no click.
    g_journal.clear();
    Down(ScreenOf(button));
    Up(ScreenOf(other));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"button.Down", "button.Up"}));
    // The first half of the test did click, so this also shows that the old click target does not
    // survive a press that ends without one.
    EXPECT_FALSE(Dispatcher().LastClickTarget());
}

TEST_F(PointerDispatcherTest, DragThresholdSeparatesTapsFromDrags) {
    // Half-size screen: the canvas scale is 0.5, so the threshold is 10 pixels.
    eng::Screen::SetSize(540, 960);
    // The canvas scale has to follow the new screen size before the threshold is read.
    Frame();
    // The threshold is 20 canvas units; at scale 0.5 that makes 10 screen pixels.
    ASSERT_FLOAT_EQ(Dispatcher().DragThresholdPixels(), 10.0f);
    struct Case {
        bool dragHandler;
        float slide;  // pixels to the right
        bool clicks;
        bool drags;
    };
    // A drag needs both more than 10 pixels of movement and a handler that takes it. Only the
    // third row has both, so only there is the click lost. The release must come once in each row.
    const std::vector<Case> cases = {
        {true, 4, true, false},   // a tap with a slight slide
        {true, 10, true, false},  // exactly the threshold is still a tap
        {true, 30, false, true},  // a drag taken by a handler: no click
        {false, 30, true, false}, // nobody takes the drag: the slide still clicks
    };
    for (const Case& c : cases) {
        g_journal.clear();
        GameObject* card = Box("Card", canvas, {0, 0}, {200, 200});
        card->AddComponent<Presses>("card");
        if (c.dragHandler) card->AddComponent<Drags>("card");
        const Vec2 from = ScreenOf(card);
        Slide(from, from + Vec2{c.slide, 0});
        EXPECT_EQ(Count("card.Click"), c.clicks ? 1 : 0) << "slide " << c.slide;
        EXPECT_EQ(Count("card.Begin"), c.drags ? 1 : 0) << "slide " << c.slide;
        EXPECT_EQ(Count("card.End"), c.drags ? 1 : 0) << "slide " << c.slide;
        EXPECT_EQ(Count("card.Up"), 1) << "slide " << c.slide;
        eng::Destroy(card);
        Frame();
    }
}

TEST_F(PointerDispatcherTest, DragDeltasAddUpToTheMovementAndStayWithTheDragTarget) {
    GameObject* card = Box("Card", canvas, {0, 0}, {100, 100});
    auto* drags = card->AddComponent<Drags>("card");
    GameObject* elsewhere = Box("Elsewhere", canvas, {0, 500}, {100, 100});
    // This handler lies under the end of the path. A drag stays with the object it began on, so it
    // must hear nothing.
    elsewhere->AddComponent<Drags>("elsewhere");

    const Vec2 from = ScreenOf(card);
    const Vec2 to = ScreenOf(elsewhere) + Vec2{30, 0};  // ends over another drag handler
    Down(from);
    // Five equal steps, the last exactly at the end point.
    for (int i = 1; i <= 5; ++i) MoveTo(Vec2::Lerp(from, to, i / 5.0f));
    // The extra (7, 3) comes with the release itself. It must still reach the handler as movement,
    // or the sum would fall short by that much.
    Up(to + Vec2{7, 3});  // the release point moved once more

    // Measured from the press point, so the stretch covered before the threshold was passed has to
    // be in the sum as well.
    const Vec2 moved = to + Vec2{7, 3} - from;
    EXPECT_NEAR(drags->sum.x, moved.x, 1e-3);
    EXPECT_NEAR(drags->sum.y, -moved.y, 1e-3);  // world y is up
    EXPECT_EQ(Count("card.Begin"), 1);
    EXPECT_EQ(Count("card.End"), 1);
    EXPECT_EQ(Count("elsewhere.Begin") + Count("elsewhere.Drag"), 0);
    EXPECT_EQ(Dispatcher().LastDragTarget().Get(), card);
}

TEST_F(PointerDispatcherTest, DragTakenByAnAncestorReleasesThePressedChildAtOnce) {
    GameObject* list = Box("List", canvas, {0, 0}, {600, 600});
    list->AddComponent<Drags>("list");
    GameObject* item = Box("Item", list, {0, 0}, {200, 200});
    item->AddComponent<Presses>("item");

    const Vec2 from = ScreenOf(item);
    Down(from);
    // A single move is enough to pass the threshold. The pressed item is released first, and only
    // then does the list get its begin and its first drag, in the same move.
    MoveTo(from + Vec2{0, 100});
    EXPECT_EQ(g_journal, (std::vector<std::string>{"item.Down", "item.Up", "list.Begin", "list.Drag"}));
    Up(from + Vec2{0, 100});
    // Still one: the item was released when the list took the drag, so lifting the pointer does
    // not release it a second time.
    EXPECT_EQ(Count("item.Up"), 1);
    EXPECT_EQ(Count("item.Click"), 0);
    EXPECT_EQ(Count("list.End"), 1);
}

TEST_F(PointerDispatcherTest, EnterAndExitFollowTheMouse) {
    GameObject* panel = Box("Panel", canvas, {0, 0}, {600, 300});
    panel->AddComponent<Hovers>("panel");
    GameObject* left = Box("Left", panel, {-150, 0}, {200, 200});
    left->AddComponent<Hovers>("left");
    GameObject* right = Box("Right", panel, {150, 0}, {200, 200});

    // Entering a nested object tells it first and then its ancestors.
    MoveTo(ScreenOf(left));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"left.Enter", "panel.Enter"}));
    g_journal.clear();
    // The right box has no hover handler, so its own enter leaves no entry. The panel is an
    // ancestor of both boxes, so it is neither left nor entered again.
    MoveTo(ScreenOf(right));  // still inside the panel: it hears nothing
    EXPECT_EQ(g_journal, (std::vector<std::string>{"left.Exit"}));
    g_journal.clear();
    // 500 units above the centre is outside the panel, whose half height is 150.
    MoveTo(ScreenOf(panel, {0, 500}));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"panel.Exit"}));
    // The mouse keeps its pointer state while over nothing; only the object it is over becomes
    // empty.
    EXPECT_EQ(Dispatcher().Pointer(0)->pointerEnter.Get(), nullptr);
}

TEST_F(PointerDispatcherTest, AFingerThatLiftsLeavesEverything) {
    GameObject* panel = Box("Panel", canvas, {0, 0}, {300, 300});
    panel->AddComponent<Hovers>("panel");
    // A finger has no position before it touches, so the press brings the enter and the lift
    // brings the exit. Its state is then dropped, and asking for pointer 3 gives null.
    Tap(ScreenOf(panel), 3);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"panel.Enter", "panel.Exit"}));
    EXPECT_EQ(Dispatcher().Pointer(3), nullptr);
}

TEST_F(PointerDispatcherTest, HandlersMayDestroyOrDisableWhatTheyHandle) {
    struct Case {
        const char* what;
        const char* reactOn;
        std::function<void(GameObject* self)> react;
        bool sameFrame;  // down and up in one frame
        std::vector<std::string> expected;
    };
    // Once a handler has destroyed or hidden its object, no later event may reach it, whether it
    // comes in the same frame or the next. In the last case this holds within one event too: "b"
    // destroys the object on its click, so "b2.Click" is missing.
    const std::vector<Case> cases = {
        {"destroyed on down, released next frame", "Down", [](GameObject* self) { eng::Destroy(self); }, false,
         {"b.Down"}},
        {"destroyed on down, released in the same frame", "Down", [](GameObject* self) { eng::Destroy(self); }, true,
         {"b.Down"}},
        {"hidden on down", "Down", [](GameObject* self) { self->SetActive(false); }, false, {"b.Down"}},
        {"destroyed on up: no click", "Up", [](GameObject* self) { eng::Destroy(self); }, true, {"b.Down", "b.Up"}},
        {"destroyed on click, the second handler is skipped", "Click",
         [](GameObject* self) { eng::Destroy(self); }, false, {"b.Down", "b2.Down", "b.Up", "b2.Up", "b.Click"}},
    };
    for (const Case& c : cases) {
        g_journal.clear();
        GameObject* button = Box("Button", canvas, {0, 0}, {200, 200});
        auto* first = button->AddComponent<Presses>("b");
        // The second handler is there only for the click case; in the others its entries would
        // upset the expected journal.
        if (std::string(c.reactOn) == "Click") button->AddComponent<Presses>("b2");
        // Holds the case by reference and the button by pointer, which is enough because the
        // events are sent within this round of the loop.
        first->react = [&c, button](const std::string& event, PointerEventData&) {
            if (event == c.reactOn) c.react(button);
        };
        const Vec2 at = ScreenOf(button);
        // Both phases are queued before the frame runs, so the release is handled in the very
        // frame in which the press destroyed the object.
        if (c.sameFrame) {
            Push(eng::PointerPhase::Down, at);
            Push(eng::PointerPhase::Up, at);
            Frame();
        } else {
            Tap(at);
        }
        Frame();
        EXPECT_EQ(g_journal, c.expected) << c.what;
        Frame();
        // A button that was only hidden is still on the canvas, so what is left is destroyed
        // before the next case.
        for (std::size_t i = 0; i < canvas->childCount(); ++i) eng::Destroy(canvas->child(i));
        Frame();
    }
}

TEST_F(PointerDispatcherTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    GameObject* a = Box("A", canvas, {-200, 0}, {200, 200});
    a->AddComponent<Presses>("a");
    GameObject* b = Box("B", canvas, {200, 0}, {200, 200});
    b->AddComponent<Presses>("b");

    // With multi-touch off, the second finger's whole tap during the first press is lost and not
    // delivered later. After the first finger lifts, the same finger counts again.
    Dispatcher().SetMultiTouch(false);
    Down(ScreenOf(a), 1);
    Tap(ScreenOf(b), 2);  // ignored while finger 1 is down
    Up(ScreenOf(a), 1);
    Tap(ScreenOf(b), 2);  // now it counts
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a.Down", "a.Up", "a.Click", "b.Down", "b.Up", "b.Click"}));

    g_journal.clear();
    Dispatcher().SetMultiTouch(true);
    Down(ScreenOf(a), 1);
    Tap(ScreenOf(b), 2);
    Up(ScreenOf(a), 1);
    // The second finger's tap fits completely between the first finger's press and release, and
    // both end in a click, so each pointer keeps its own pressed object.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a.Down", "b.Down", "b.Up", "b.Click", "a.Up", "a.Click"}));
}

TEST_F(PointerDispatcherTest, QuickSecondClickCountsTwo) {
    GameObject* button = Box("Button", canvas, {0, 0}, {200, 200});
    auto* presses = button->AddComponent<Presses>("b");
    // Since a finger's state is gone after each lift, the time and target of the last click must
    // be remembered elsewhere for its second tap to count as two.
    for (int pointer : {0, 4}) {  // the mouse, and a finger whose state ends at each lift
        Frame(30);
        Tap(ScreenOf(button), pointer);
        Tap(ScreenOf(button), pointer);
        EXPECT_EQ(presses->clickCount, 2) << "pointer " << pointer;
        // The pause makes the last click too old to be added to, so the next tap counts as one
        // again.
        Frame(30);
        Tap(ScreenOf(button), pointer);
        EXPECT_EQ(presses->clickCount, 1) << "pointer " << pointer;
    }
}

TEST_F(PointerDispatcherTest, CancelEndsTheDragWithoutClick) {
    GameObject* card = Box("Card", canvas, {0, 0}, {200, 200});
    card->AddComponent<Presses>("card");
    card->AddComponent<Drags>("card");
    const Vec2 at = ScreenOf(card);
    Down(at);
    // Moves far enough to start the drag, so that the cancel has both a press and a drag to end.
    MoveTo(at + Vec2{50, 0});
    // The handlers get their end and their release, so neither is left waiting, but a cancelled
    // press must not act as a click.
    Push(eng::PointerPhase::Cancel, at + Vec2{50, 0});
    Frame();
    EXPECT_EQ(Count("card.End"), 1);
    EXPECT_EQ(Count("card.Up"), 1);
    EXPECT_EQ(Count("card.Click"), 0);
    EXPECT_FALSE(Dispatcher().IsPointerDown(0));
}

TEST_F(PointerDispatcherTest, BackKeyIsDownForOneFrame) {
    // The key is queued and shows up in the next frame; the frame after that clears it without any
    // release being sent.
    eng::InputQueue::PushBackKey();
    Frame();
    EXPECT_TRUE(eng::InputQueue::backKeyDown());
    Frame();
    EXPECT_FALSE(eng::InputQueue::backKeyDown());
}

}  // namespace
