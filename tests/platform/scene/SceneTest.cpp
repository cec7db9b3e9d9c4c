/*
 * Exercises the object tree: component hooks, deferred destruction, placement, copying, lookup and
 * canvas scaling. Recorder components write their hook calls to a journal owned by the running
 * test, and comparing that journal with an expected list fixes both which hooks ran and in what
 * order. Awake and OnEnable run as soon as a component becomes active in the scene, while Start
 * and Update wait for a frame. Destroyed objects go at the end of a frame, after its updates, so
 * tests step a frame before they look for the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using eng::Component;
using eng::Engine;
using eng::GameObject;
using eng::Handle;
using eng::Vec2;

// Points at the journal of the running test and is null between tests, when hooks write nothing.
std::vector<std::string>* g_journal = nullptr;

class Recorder : public eng::ComponentOf<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    // The label tells several recorders apart in one journal, and copies made by Instantiate carry
    // it along.
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (g_journal) g_journal->push_back(label_ + "." + hook);
    }
    std::string label_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // Reset comes before the journal is connected, so hooks of leftover objects cannot add
        // lines to it.
        Engine::Instance().Reset();
        g_journal = &journal;
    }
    void TearDown() override {
        // The journal is still alive here, so hooks called by Reset may write to it. The pointer
        // is cleared afterwards, before the journal goes away with the fixture.
        Engine::Instance().Reset();
        g_journal = nullptr;
    }
    void Frame() { Engine::Instance().Frame(eng::Time::kFixedFrame); }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>("a");
    Frame();
    Frame();
    // Switching off and on repeats OnDisable and OnEnable, but not Awake or Start.
    object->SetActive(false);
    object->SetActive(true);
    // The object still gets its Update in the coming frame; OnDisable and OnDestroy follow at the
    // end of it.
    eng::Destroy(object);
    Frame();
    const std::vector<std::string> expected = {"a.Awake",     "a.OnEnable", "a.Start",  "a.Update",
                                               "a.Update",    "a.OnDisable", "a.OnEnable", "a.Update",
                                               "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    // The child is active itself, but its parent is not, so even Awake is held back until the
    // parent is switched on. Both hooks then run inside SetActive, with no frame needed.
    child->AddComponent<Recorder>("c");
    Frame();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneTest, DestructionIsDeferredAndHandlesReadEmptyAfterwards) {
    GameObject* object = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", object);
    Recorder* recorder = child->AddComponent<Recorder>("b");
    Handle<GameObject> objectHandle(object);
    Handle<Recorder> componentHandle(recorder);
    eng::Destroy(object);
    eng::Destroy(object);  // twice is harmless
    EXPECT_TRUE(objectHandle);  // still there until the frame ends
    EXPECT_TRUE(object->isDestroying());
    Frame();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    // The child went together with its parent, though only the parent was destroyed by name.
    EXPECT_TRUE(eng::Scene::Current().FindAll("B").empty());
    // A new object may reuse the slot; the old handle still reads empty.
    GameObject* other = GameObject::Create("C");
    EXPECT_FALSE(objectHandle);
    EXPECT_TRUE(Handle<GameObject>(other));
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    GameObject* object = GameObject::Create("A");
    Recorder* recorder = object->AddComponent<Recorder>("a");
    eng::Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);  // already absent to lookups
    Frame();
    // Only now has the component left the object's list; until the frame ended, lookups merely
    // skipped it.
    EXPECT_EQ(object->components().size(), 0u);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementWhenAsked) {
    GameObject* a = GameObject::Create("A");
    a->SetLocalPosition({100, 200});
    a->SetLocalScale({2, 2});
    a->SetLocalRotation(90);
    GameObject* b = GameObject::Create("B");
    b->SetLocalPosition({10, 20});
    GameObject* moved = GameObject::Create("M", b);
    moved->SetLocalPosition({5, 5});
    // The parent b neither turns nor scales, so this is (10 + 5, 20 + 5) = (15, 25).
    const Vec2 before = moved->position();

    // The new parent is scaled by 2 and turned by 90, so the local values must change to cancel
    // that: a world scale of 1 needs a local scale of 0.5.
    moved->SetParent(a, true);
    EXPECT_NEAR(moved->position().x, before.x, 1e-3);
    EXPECT_NEAR(moved->position().y, before.y, 1e-3);
    EXPECT_NEAR(moved->lossyScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(moved->rotation(), 0.0f, 1e-3);
    EXPECT_EQ(moved->parent(), a);

    moved->SetParent(b, false);  // local values taken as they are
    EXPECT_NEAR(moved->position().x, 10 + moved->localPosition().x, 1e-3);
}

TEST_F(SceneTest, AnchorsPivotsAndStretch) {
    GameObject* parent = GameObject::Create("P");
    parent->SetSize({200, 100});
    parent->SetLocalPosition({500, 500});
    GameObject* corner = GameObject::Create("C", parent);
    corner->SetAnchor({0, 1});  // top-left of the parent
    corner->SetLocalPosition({10, -10});
    // The parent is centred on (500, 500) and 200 by 100 in size, so its top-left corner is (400,
    // 550) with y pointing up. The offset (10, -10) then gives (410, 540).
    EXPECT_EQ(corner->position(), (Vec2{500 - 100 + 10, 500 + 50 - 10}));
    GameObject* fill = GameObject::Create("F", parent);
    // A stretched child takes its size and centre from the parent and needs none of its own.
    fill->SetStretch(true);
    EXPECT_EQ(fill->size(), (Vec2{200, 100}));
    EXPECT_EQ(fill->position(), (Vec2{500, 500}));
}

TEST_F(SceneTest, InstantiateCopiesTreeAndComponents) {
    auto original = GameObject::CreateDetached("Template");
    original->AddComponent<Recorder>("t");
    // Created under a detached object, the child is outside the scene as well, so the frame below
    // reaches neither of them.
    GameObject* child = GameObject::Create("Child", original.get());
    child->SetLocalPosition({3, 4});
    Frame();
    EXPECT_TRUE(journal.empty());  // templates get no hooks

    GameObject* copy = eng::Instantiate(*original);
    EXPECT_EQ(copy->name(), "Template");
    ASSERT_NE(copy->FindChild("Child"), nullptr);
    EXPECT_EQ(copy->FindChild("Child")->localPosition(), (Vec2{3, 4}));
    EXPECT_NE(copy->GetComponent<Recorder>(), original->GetComponent<Recorder>());
    // Hooks run for the copy, inside Instantiate and before any frame; the template still gets
    // none.
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

struct Spawner : eng::ComponentOf<Spawner> {
    static constexpr const char* kTypeName = "Spawner";
    void Update() override {
        // Adds a component while the updates are being walked. If the walk took in new arrivals,
        // it would never end, as each of them adds another.
        GameObject::Create("spawned")->AddComponent<Spawner>();
        eng::Destroy(gameObject());
    }
};

TEST_F(SceneTest, HookThatDestroysAndCreatesDuringUpdateIsSafe) {
    GameObject::Create("first")->AddComponent<Spawner>();
    Frame();  // the spawned one waits for the next frame
    // The first object went at the end of the frame and the spawned one remains; the next frame
    // repeats the exchange.
    EXPECT_EQ(eng::Scene::Current().roots().size(), 1u);
    Frame();
    EXPECT_EQ(eng::Scene::Current().roots().size(), 1u);
}

// Switches another object on from its Update, when armed.
class Waker : public eng::ComponentOf<Waker> {
public:
    static constexpr const char* kTypeName = "Waker";
    // A handle, so the sleeper may be destroyed in the meantime: Get then gives null and Update
    // does nothing.
    Handle<GameObject> sleeper;
    bool armed = false;
    void Update() override {
        if (GameObject* o = sleeper.Get(); armed && o) o->SetActive(true);
        armed = false;
    }
};

// Only the components that run are walked each frame; that list must follow every way a
// component comes on or goes, and keep the order of creation.
TEST_F(SceneTest, UpdatesFollowComponentsComingAndGoing) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a");
    auto* waker = GameObject::Create("Waker")->AddComponent<Waker>();
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Recorder>("late");
    // Awake and OnEnable already ran when the component was added, but Start did not, so it is
    // still due when the object is woken.
    late->SetActive(false);
    waker->sleeper = Handle<GameObject>(late);
    GameObject::Create("B")->AddComponent<Recorder>("b");
    Frame();
    journal.clear();

    waker->armed = true;  // woken by an update earlier in the order: updates in that frame
    Frame();
    // The order of creation is a, Waker, late, b. Late stands after Waker, so it is reached in the
    // same frame, and before b although it was woken later. Its Start comes directly before its
    // first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "late.OnEnable", "late.Start", "late.Update", "b.Update"}));
    journal.clear();

    late->SetActive(false);
    late->SetActive(true);  // off and on between frames: one update a frame
    Frame();
    // Late keeps its place between a and b, and appears once: coming back must not list it twice
    // or move it to the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.OnDisable", "late.OnEnable", "a.Update", "late.Update", "b.Update"}));
    journal.clear();

    GameObject* c = GameObject::Create("C");
    c->AddComponent<Recorder>("c");
    c->SetActive(false);
    c->SetActive(true);  // the same for one made during play, which updates last
    Frame();
    // Start of c comes after the update of b, so it belongs to c's own turn and is not run for new
    // components ahead of the updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "a.Update",
                                                 "late.Update", "b.Update", "c.Start", "c.Update"}));
    journal.clear();

    // The first frame still updates a and then removes it; the second shows the others going on in
    // their old order.
    eng::Destroy(a);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "late.Update", "b.Update", "c.Update", "a.OnDisable",
                                                 "a.OnDestroy", "late.Update", "b.Update", "c.Update"}));
}

TEST_F(SceneTest, FindObjectOfTypeSkipsDestroyedAndInactive) {
    GameObject* a = GameObject::Create("A");
    Recorder* first = a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    Recorder* second = b->AddComponent<Recorder>();
    EXPECT_EQ(eng::Scene::Current().FindObjectOfType<Recorder>(), first);
    a->SetActive(false);
    EXPECT_EQ(eng::Scene::Current().FindObjectOfType<Recorder>(), second);
    // The argument true includes inactive objects, so the first recorder is found again.
    EXPECT_EQ(eng::Scene::Current().FindObjectOfType<Recorder>(true), first);
    eng::Destroy(a);
    Frame();
    // Once destroyed, an object is not found even by the search that includes inactive ones.
    EXPECT_EQ(eng::Scene::Current().FindObjectOfType<Recorder>(true), second);
}

TEST_F(SceneTest, CanvasScalesReferenceLayoutToScreen) {
    eng::Screen::SetSize(540, 1170);
    GameObject* root = GameObject::Create("Canvas");
    eng::Canvas* canvas = root->AddComponent<eng::Canvas>();
    // The screen is half of 1080 by 2340 on both sides, hence 0.5. The root keeps its size in
    // layout units: 1170 / 0.5 = 2340.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(root->size().y, 2340.0f);
    GameObject* topRight = GameObject::Create("TR", root);
    topRight->SetAnchor({1, 1});
    // The top right corner maps to (540, 0): screen y runs downwards from the top, opposite to y
    // in the layout.
    const Vec2 screen = eng::Canvas::WorldToScreen(topRight->position());
    EXPECT_NEAR(screen.x, 540, 1e-3);
    EXPECT_NEAR(screen.y, 0, 1e-3);
    eng::Screen::SetSize(1080, 2340);
    // The canvas is checked against the new screen size only after a frame has run.
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

}  // namespace
