/*
 * Checks how toggles in a group keep each other in step, whether the change comes from a tap, from
 * code or from the group, and how copies of a layout find their own parts. MakeGroup appends its
 * toggles to a list whose index is also the number written to the log, so the list must be emptied
 * before a second group is built.
 */
#include <string>
#include <vector>

#include "platform/resources/LayoutLoader.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::GameObject;
using eng::Toggle;
using eng::ToggleGroup;

class ToggleTest : public uitest::UiTest {
protected:
    // Three toggles in one group, the first on; `log` hears "index:value" per change.
    void MakeGroup(bool allowSwitchOff) {
        GameObject* row = GameObject::Create("Row", canvas);
        group = row->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            GameObject* object = Box(("T" + std::to_string(i)).c_str(), row, {i * 200.0f, 0}, {150, 150});
            auto* toggle = object->AddComponent<Toggle>();
            // The state is set before the toggle joins the group and before the listener is added,
            // so building the row leaves the log empty.
            toggle->SetIsOnWithoutNotify(i == 0);
            toggle->SetGroup(group);
            toggle->onValueChanged.Add([this, i](bool on) { log.push_back(std::to_string(i) + ":" + (on ? "on" : "off")); });
            toggles.push_back(toggle);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        // Reads through each stored pointer, so it must not be called after one of the toggles has
        // been destroyed.
        for (auto* t : toggles) states.push_back(t->isOn());
        return states;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, GroupKeepsOneOn) {
    struct Case {
        const char* what;
        bool allowSwitchOff;
        int target;
        bool click;  // a click (flip) or SetIsOn(value)
        bool value;
        std::vector<bool> states;
        std::vector<std::string> log;
    };
    // The old toggle reports off before the new one reports on, and a refused change reports
    // nothing. The value column is read only in the rows that set the state from code; a click
    // just flips its target.
    const std::vector<Case> cases = {
        {"click another", false, 1, true, true, {false, true, false}, {"0:off", "1:on"}},
        {"click the one that is on", false, 0, true, false, {true, false, false}, {}},
        {"code turns the only one off", false, 0, false, false, {true, false, false}, {}},
        {"code turns another on", false, 2, false, true, {false, false, true}, {"0:off", "2:on"}},
        {"switch-off allowed", true, 0, true, false, {false, false, false}, {"0:off"}},
    };
    for (const Case& c : cases) {
        toggles.clear();
        log.clear();
        MakeGroup(c.allowSwitchOff);
        if (c.click) {
            Tap(ScreenOf(toggles[c.target]->gameObject()));
        } else {
            toggles[c.target]->SetIsOn(c.value);
        }
        EXPECT_EQ(States(), c.states) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
        eng::Destroy(group->gameObject());
        Frame();
    }
}

TEST_F(ToggleTest, GroupStartsWithOneOnAndForgetsDestroyedToggles) {
    MakeGroup(false);
    toggles[0]->SetIsOnWithoutNotify(false);  // the only one on cannot go off...
    EXPECT_TRUE(toggles[0]->isOn());
    group->SetAllTogglesOff(false);  // ...unless the group forces it
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    eng::Destroy(toggles[0]->gameObject());
    // This is the first frame of the test, so the group starts only now, after the first toggle
    // was destroyed. A frame run before the Destroy would have turned that one on instead.
    Frame();  // the group's start turns its first live toggle on
    EXPECT_EQ(group->Toggles().size(), 2u);
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(ToggleTest, LayoutCopyFindsItsOwnCheckmarkAndGroup) {
    // Both tabs use the same relative paths, \"..\" for the group and \"Mark\" for the checkmark,
    // so these must be resolved from each toggle in each copy, not once for the loaded tree.
    auto tree = eng::LayoutLoader::FromText(R"({"name": "Tabs", "components": [{"type": "ToggleGroup"}],
        "children": [
          {"name": "A", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "..", "checkmark": "Mark"}],
           "children": [{"name": "Mark"}]},
          {"name": "B", "position": [200, 0], "components": [{"type": "Image"}, {"type": "Toggle", "group": "..", "checkmark": "Mark"}],
           "children": [{"name": "Mark"}]}]})",
                                            "Test/Tabs");
    ASSERT_NE(tree, nullptr);
    GameObject* first = eng::Instantiate(*tree, canvas);
    GameObject* second = eng::Instantiate(*tree, canvas);
    // Both copies are created at the same place; moving the second one away lets the tap reach its
    // own B and not a toggle of the other copy.
    second->SetLocalPosition({0, 400});
    EXPECT_FALSE(second->FindPath("B/Mark")->activeSelf());
    Tap(ScreenOf(second->FindChild("B")));
    EXPECT_TRUE(second->FindPath("B/Mark")->activeSelf());
    EXPECT_FALSE(second->FindPath("A/Mark")->activeSelf());
    // The first copy's toggles are in a group of their own.
    EXPECT_TRUE(first->FindChild("A")->GetComponent<Toggle>()->isOn());
    // Compares the objects themselves: a copy that kept a link to the loaded tree's group or to
    // the first copy's would fail here.
    EXPECT_EQ(second->FindChild("A")->GetComponent<Toggle>()->group(), second->GetComponent<ToggleGroup>());
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
