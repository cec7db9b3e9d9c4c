/*
 * Builds object trees from JSON layouts and checks their transforms, components and templates,
 * along with the errors logged for bad input. A small registered component stands for the real
 * ones, so the tests can see which fields arrived. Layouts come either straight from text or from
 * files in a temporary folder set as the resource root. Errors are judged by counting log lines,
 * so the log is cleared before each count that must be exact.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

// The defaults differ from the values used in the layouts, so a field that was not read shows up
// in the checks.
struct Dial : eng::ComponentOf<Dial> {
    // The name a layout gives as a component's "type" to get this one.
    static constexpr const char* kTypeName = "TestDial";
    int notches = 3;
    std::string label = "none";
    void ReadFields(eng::FieldReader& fields) override {
        fields.Read("notches", notches);
        fields.Read("label", label);
    }
};

class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        // The loader finds component types by name in the registry, so this has to come before a
        // layout that uses the type is read.
        eng::ComponentRegistry::Register<Dial>();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }
    static int Errors() {
        int n = 0;
        // The comparison adds 1 for an error and 0 for any other level. Only the last 100 lines
        // since the log was cleared are seen.
        for (const auto& line : eng::Log::Recent(100)) n += line.level == eng::LogLevel::Error;
        return n;
    }
};

TEST_F(LayoutLoaderTest, BuildsTreeWithTransformAndComponents) {
    auto tree = eng::LayoutLoader::FromText(R"({
        "name": "Panel", "size": [400, 300], "active": false,
        "children": [
          {"name": "Knob", "position": [10, -20], "anchor": [0, 1], "scale": 2,
           "components": [{"type": "TestDial", "notches": 7, "label": "volume"}]}
        ]})", "Prefabs/UI/Test");
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->activeSelf());
    EXPECT_EQ(tree->size(), (eng::Vec2{400, 300}));
    eng::GameObject* knob = tree->FindChild("Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->localPosition(), (eng::Vec2{10, -20}));
    // A single number in the layout sets the scale of both axes.
    EXPECT_EQ(knob->localScale(), (eng::Vec2{2, 2}));
    Dial* dial = knob->GetComponent<Dial>();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->notches, 7);
    EXPECT_EQ(dial->label, "volume");
    EXPECT_EQ(Errors(), 0);

    // The loaded tree serves as a pattern: the copy made from it must carry the component's field
    // values and not its defaults.
    eng::GameObject* live = eng::Instantiate(*tree);
    EXPECT_EQ(live->FindChild("Knob")->GetComponent<Dial>()->notches, 7);
}

TEST_F(LayoutLoaderTest, BadEntriesAreReportedAndSkipped) {
    struct Case {
        const char* layout;
        const char* expectedInError;
    };
    // In each case the object itself is still built and only the bad part is left out. The message
    // names the layout, the path of the object within it such as A/B, and the component or field
    // at fault.
    const Case cases[] = {
        {R"({"name":"A","components":[{"type":"NoSuchThing"}]})", "A, unknown component type \"NoSuchThing\""},
        {R"({"name":"A","children":[{"name":"B","components":[{"type":"TestDial","notches":"many"}]}]})",
         "A/B (TestDial), field \"notches\""},
        {R"({"name":"A","position":"left"})", "A, field \"position\""},
    };
    for (const Case& c : cases) {
        eng::Log::ClearRecent();
        auto tree = eng::LayoutLoader::FromText(c.layout, "Prefabs/UI/Broken");
        ASSERT_NE(tree, nullptr) << c.layout;
        ASSERT_EQ(Errors(), 1) << c.layout;
        const std::string text = eng::Log::Recent(1)[0].text;
        EXPECT_NE(text.find("Prefabs/UI/Broken"), std::string::npos) << text;
        EXPECT_NE(text.find(c.expectedInError), std::string::npos) << text;
    }
    eng::Log::ClearRecent();
    // Text that is not JSON leaves nothing to build, so here the result is null and not a partial
    // tree.
    EXPECT_EQ(eng::LayoutLoader::FromText("{not json", "Prefabs/UI/Garbage"), nullptr);
    EXPECT_EQ(Errors(), 1);
}

TEST_F(LayoutLoaderTest, ObjectsCanStartFromAnotherLayout) {
    const test_support::TempFolder content("layout-template");
    content.Write("Prefabs/Knob.json", R"({"name":"Knob","size":[50,50],
        "components":[{"type":"TestDial","notches":9}],"children":[{"name":"Cap"}]})");
    content.Write("Prefabs/Loop.json", R"({"name":"Loop","template":"Prefabs/Loop"})");
    eng::Resources::SetRoots({content.root()});

    // Left names no size or component, so both come from the template, while its own position is
    // applied on top. Its children are added after those of the template, which gives Cap and then
    // Label.
    auto tree = eng::LayoutLoader::FromText(R"({"name":"Panel","children":[
        {"name":"Left","template":"Prefabs/Knob","position":[-100,0],"children":[{"name":"Label"}]}]})",
                                            "Prefabs/Panel");
    eng::GameObject* left = tree->FindChild("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->size(), (eng::Vec2{50, 50}));
    EXPECT_EQ(left->localPosition(), (eng::Vec2{-100, 0}));
    EXPECT_EQ(left->GetComponent<Dial>()->notches, 9);
    ASSERT_EQ(left->childCount(), 2u);
    EXPECT_EQ(left->child(0)->name(), "Cap");
    EXPECT_EQ(left->child(1)->name(), "Label");
    EXPECT_EQ(Errors(), 0);

    // The roots are shared by the whole process, so they must not go on pointing at a folder that
    // is removed with this test.
    eng::Resources::SetRoots({});
}

// A layout that includes itself, directly or through others, is one error and no
// template; the cache never hands out a tree it has already freed.
TEST_F(LayoutLoaderTest, TemplateCyclesGiveOneErrorAndNoTemplate) {
    test_support::TempFolder content;
    content.Write("Prefabs/Self.json", R"({"name":"Self","template":"Prefabs/Self"})");
    // Ping and Pong reach each other through a child, so loading either leads back to itself after
    // two steps, whereas Self does so at once.
    content.Write("Prefabs/Ping.json", R"({"name":"Ping","children":[{"name":"P","template":"Prefabs/Pong"}]})");
    content.Write("Prefabs/Pong.json", R"({"name":"Pong","children":[{"name":"Q","template":"Prefabs/Ping"}]})");
    content.Write("Prefabs/Knob.json", R"({"name":"Knob","size":[50,50]})");
    for (const char* path : {"Prefabs/Self", "Prefabs/Ping", "Prefabs/Pong"}) {
        eng::Resources::SetRoots({content.root()});
        eng::Log::ClearRecent();
        EXPECT_EQ(eng::Resources::LoadTemplate(path), nullptr) << path;
        // Asking again must give null without a second error, which the count below would show.
        EXPECT_EQ(eng::Resources::LoadTemplate(path), nullptr) << path << ", asked again";
        ASSERT_EQ(Errors(), 1) << path;
        EXPECT_NE(eng::Log::Recent(1)[0].text.find("includes itself"), std::string::npos) << eng::Log::Recent(1)[0].text;
        const eng::GameObject* knob = eng::Resources::LoadTemplate("Prefabs/Knob");
        ASSERT_NE(knob, nullptr) << "a cycle spoils only its own layouts";
        EXPECT_EQ(knob->size(), (eng::Vec2{50, 50}));
    }
    eng::Resources::SetRoots({});
}

// Children nested far deeper than any screen would overflow the stack while the tree is
// built, copied or freed; the deeper objects are left out with one error.
TEST_F(LayoutLoaderTest, NestingIsCutAtAFixedDepthWithOneError) {
    constexpr int kDepth = 50000;
    std::string text;
    // Each level opens an object and its list of children, and the loop after the leaf closes
    // both, so the text is valid JSON and only its depth is unusual.
    for (int i = 0; i < kDepth; ++i) text += R"({"name":"n","children":[)";
    text += R"({"name":"leaf"})";
    for (int i = 0; i < kDepth; ++i) text += "]}";
    auto tree = eng::LayoutLoader::FromText(text, "Prefabs/Deep");
    ASSERT_NE(tree, nullptr);
    int depth = 0;
    // Follows first children in a loop, without recursion. The count is of steps down, so 255
    // means 256 objects including the root.
    for (const eng::GameObject* at = tree.get(); at->childCount() > 0; at = at->child(0)) ++depth;
    EXPECT_EQ(depth, 255);
    ASSERT_EQ(Errors(), 1);
    EXPECT_NE(eng::Log::Recent(1)[0].text.find("Prefabs/Deep"), std::string::npos);
    // Copying walks the whole tree as well, so the cut must leave it shallow enough for that too.
    eng::GameObject* live = eng::Instantiate(*tree);
    EXPECT_NE(live, nullptr);
}

}  // namespace
