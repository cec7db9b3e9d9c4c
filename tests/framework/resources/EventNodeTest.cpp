/*
 * Builds small trees of event nodes and checks who is offered an event, in what order, and when
 * the offer stops. Listeners and child nodes are attached to a node, SendEvent walks them, and
 * each Listener that is reached adds a line to the fixture's journal, so comparing the journal
 * checks both the order and who was left out. SendEvent returns true when somebody consumed the
 * event. The engine is reset around each test, so no nodes carry over.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/resources/EventNode.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using Framework::EventNode;

// A concrete component that MakeNode can add to an object; it overrides nothing, so EventNode's
// own behaviour is what runs.
struct Node : eng::ComponentOf<Node, EventNode> {
    static constexpr const char* kTypeName = "TestEventNode";
};

struct Listener : Framework::IEventListener {
    Listener(std::vector<std::string>& journal, std::string tag, int priority, bool consumes = false)
        : journal(journal), tag(std::move(tag)), priority(priority), consumes(consumes) {}
    // param1 must hold an int, or any_cast throws. The entry, such as "six:7:1" for tag, id and
    // param1, is written before onHandle runs, so it stands even if the hook changes the node's
    // lists.
    bool HandleEvent(int id, const std::any& param1, const std::any&) override {
        journal.push_back(tag + ":" + std::to_string(id) + ":" + std::to_string(std::any_cast<int>(param1)));
        if (onHandle) onHandle();
        return consumes;
    }
    int EventPriority() override { return priority; }
    std::vector<std::string>& journal;
    std::string tag;
    int priority;
    bool consumes;
    std::function<void()> onHandle;
};

class EventNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }
    static Node* MakeNode(const char* name, int priority = 0) {
        Node* node = eng::GameObject::Create(name)->AddComponent<Node>();
        node->SetEventNodePriority(priority);
        return node;
    }
    std::vector<std::string> journal;
};

TEST_F(EventNodeTest, ListenersRunByDescendingPriorityInAttachOrderUntilOneConsumes) {
    Node* node = MakeNode("Node");
    Listener first(journal, "first5", 5);
    Listener second(journal, "second5", 5);
    Listener high(journal, "six", 6);
    Listener consumer(journal, "consumer", 1, true);
    Listener last(journal, "last", 0);
    EXPECT_TRUE(node->AttachEventListener(7, &first));
    EXPECT_TRUE(node->AttachEventListener(7, &second));
    EXPECT_TRUE(node->AttachEventListener(7, &high));
    EXPECT_TRUE(node->AttachEventListener(7, &last));
    // Attached after "last" but with priority 1 against 0, so it runs earlier; having consumed the
    // event, it keeps "last" out of the journal.
    EXPECT_TRUE(node->AttachEventListener(7, &consumer));
    EXPECT_FALSE(node->AttachEventListener(7, &first));  // already listening
    EXPECT_FALSE(node->AttachEventListener(7, nullptr));

    EXPECT_TRUE(node->SendEvent(7, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"six:7:1", "first5:7:1", "second5:7:1", "consumer:7:1"}));

    journal.clear();
    EXPECT_TRUE(node->DetachEventListener(7, &consumer));
    EXPECT_FALSE(node->DetachEventListener(7, &consumer));
    EXPECT_FALSE(node->DetachEventListener(8, &first));
    EXPECT_FALSE(node->SendEvent(7, 2));  // nobody consumes
    // With the consumer gone the walk reaches the end: six, first5, second5 and last.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_FALSE(node->SendEvent(9, 3));  // no listeners for that key
}

TEST_F(EventNodeTest, ChildrenAreOfferedTheEventFirstByPriority) {
    Node* root = MakeNode("Root");
    Node* low = MakeNode("Low", 1);
    Node* high = MakeNode("High", 3);
    Node* grandchild = MakeNode("Grandchild");
    Listener atRoot(journal, "root", 0);
    Listener atLow(journal, "low", 0, true);
    Listener atHigh(journal, "high", 0);
    Listener atGrandchild(journal, "grandchild", 0);
    root->AttachEventListener(1, &atRoot);
    low->AttachEventListener(1, &atLow);
    high->AttachEventListener(1, &atHigh);
    grandchild->AttachEventListener(1, &atGrandchild);
    EXPECT_TRUE(root->AttachEventNode(low));
    EXPECT_TRUE(root->AttachEventNode(high));
    EXPECT_FALSE(root->AttachEventNode(high));
    EXPECT_FALSE(root->AttachEventNode(nullptr));
    // Makes a three-level tree, which shows that the children-first rule also holds below the
    // root: grandchild is offered the event before high.
    high->AttachEventNode(grandchild);

    EXPECT_TRUE(root->SendEvent(1, 0));  // the low child consumes it; the root is not asked
    EXPECT_EQ(journal, (std::vector<std::string>{"grandchild:1:0", "high:1:0", "low:1:0"}));

    journal.clear();
    EXPECT_TRUE(root->DetachEventNode(low));
    EXPECT_FALSE(root->DetachEventNode(low));
    high->gameObject()->SetActive(false);  // an inactive node handles nothing; its children still may
    // Disabling the component silences grandchild just as deactivating the object silences high,
    // so with low detached the root's listener alone answers.
    grandchild->SetEnabled(false);
    EXPECT_FALSE(root->SendEvent(1, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"root:1:0"}));
}

TEST_F(EventNodeTest, ListenerMayDetachItselfWhileHandlingAndQuitForgetsAll) {
    Node* node = MakeNode("Node");
    Listener a(journal, "a", 1);
    Listener b(journal, "b", 0);
    // Removes both listeners in the middle of the walk; b is still told this time, and the second
    // SendEvent finds nobody.
    a.onHandle = [&] {
        node->DetachEventListener(4, &a);
        node->DetachEventListener(4, &b);
    };
    node->AttachEventListener(4, &a);
    node->AttachEventListener(4, &b);
    node->SendEvent(4, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:4:0", "b:4:0"}));  // the walk keeps its list
    journal.clear();
    node->SendEvent(4, 0);
    EXPECT_TRUE(journal.empty());

    node->AttachEventListener(4, &b);
    node->AttachEventNode(MakeNode("Child"));
    // Quitting empties the node's lists but leaves the node usable: attaching b again succeeds,
    // where a listener still in the list would be refused.
    eng::Engine::Instance().SendQuit();
    EXPECT_FALSE(node->SendEvent(4, 0));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(node->AttachEventListener(4, &b));  // the lists were emptied
}

}  // namespace
