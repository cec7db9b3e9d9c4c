/*
 * Runs ResMgr against real files in a temporary content root: tables map names to paths, and Load
 * turns a name into an asset that is handed to a listener. An uncached request waits until a frame
 * starts it and is answered in a later frame, so most tests call Load, pump two frames and then
 * read the journal the listeners share. A cached name is answered inside Load instead. The tables
 * must be written before Make, because lookups are expected to work right after it. The remaining
 * tests cover failures, merging, the limit on parallel loads, and how assets are released.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/resources/ResMgr.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/framework/resources/ContentFolder.h"
#include "tests/support/PngFile.h"

namespace {

using Framework::AssetType;
using Framework::ResMgr;
using Framework::TemplateRef;

// Notes every answer as "<tag> finish <name>" or "<tag> failure <name>".
struct Listener : Framework::IResLoadListener {
    // The journal is held by reference, so several listeners can write into one list and their
    // relative order can be compared.
    Listener(std::vector<std::string>& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    void Finish(const std::any& asset, const std::string& name) override {
        journal.push_back(tag + " finish " + name);
        // Keeps the asset as std::any, so a test can check by any_cast which type was delivered;
        // the cast throws if it is another type or nothing arrived.
        last = asset;
        // Runs after the entry is written and still inside the answer, which lets a test call Load
        // again from there.
        if (onFinish) onFinish();
    }
    void Failure(const std::string& name) override { journal.push_back(tag + " failure " + name); }
    std::vector<std::string>& journal;
    std::string tag;
    std::any last;
    std::function<void()> onFinish;
};

// A listener that is a component, and so can die while its load is pending.
struct ListeningComponent : eng::Component, Framework::IResLoadListener {
    void Finish(const std::any&, const std::string&) override { ++answers; }
    void Failure(const std::string&) override { ++answers; }
    // Static, because the component is gone by the time the count is read; the test sets it to 0
    // first.
    static inline int answers = 0;
};

class ResMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // Logged and the error counts search the recent lines, so lines left by an earlier test
        // would distort them.
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        // With 4 the three loads of the reporting-order test can start in the same frame.
        eng::Device::OverrideProcessorCount(4);  // whatever this machine has
        // "Missing" and "NoPic" have table rows but no file is written for them, which gives a
        // load that fails after its name was found.
        content.WriteTables({{"Config/res_ui", {{"PanelA", "Prefabs/UI/PanelA"}, {"Missing", "Prefabs/UI/Missing"}}},
                             {"Config/res_art", {{"Pic", "Art/pic"}, {"NoPic", "Art/nopic"}, {"Note", "Notes/note"},
                                                 {"Clip", "Sounds/clip"}}}});
        content.WriteLayout("Prefabs/UI/PanelA", "PanelA", "");
        content.Write("Notes/note.txt", "hello");
        content.WriteBytes("Art/pic.png", test_support::MakePng(2, 2));
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the scene is reset while the content
        // folder still exists.
        eng::Engine::Instance().Reset();
        eng::Device::Reset();
    }

    static ResMgr* Make() { return eng::GameObject::Create("Main")->AddComponent<ResMgr>(); }
    // One step of the load queue: the first frame after a Load moves the request from waiting to
    // in flight, and the next one answers it, provided a slot is free.
    static void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }
    // Compares the whole text of a line, not a part of it, among the last 200 lines.
    static bool Logged(eng::LogLevel level, const std::string& text) {
        for (const auto& line : eng::Log::Recent(200)) {
            if (line.level == level && line.text == text) return true;
        }
        return false;
    }

    testing_content::ContentFolder content;
    std::vector<std::string> journal;
};

TEST_F(ResMgrTest, TablesMapNamesToPathsAndUnknownNamesAreReported) {
    ResMgr* res = Make();
    EXPECT_EQ(ResMgr::Instance(), res);
    EXPECT_EQ(res->GetFileFullName("PanelA"), "Prefabs/UI/PanelA");
    EXPECT_EQ(res->GetFileFullName("Note"), "Notes/note");
    EXPECT_TRUE(Logged(eng::LogLevel::Info, "Config/res_ui"));
    EXPECT_TRUE(Logged(eng::LogLevel::Info, "Config/res_art"));
    EXPECT_EQ(res->GetFileFullName("Nope"), std::nullopt);
    EXPECT_TRUE(Logged(eng::LogLevel::Error, "不存在该资源:Nope"));
}

TEST_F(ResMgrTest, DuplicateNameStopsReadingTheTables) {
    // Replaces the tables from SetUp. Reading stops at the second "A" in t2: "B" stands before it
    // and is kept, "C" after it is not read, and neither is the whole of t3. The first path for
    // "A" wins.
    content.WriteTables({{"Config/t1", {{"A", "a"}}}, {"Config/t2", {{"B", "b"}, {"A", "a2"}, {"C", "c"}}},
                         {"Config/t3", {{"D", "d"}}}});
    ResMgr* res = Make();
    EXPECT_EQ(res->GetFileFullName("A"), "a");
    EXPECT_TRUE(res->HasResource("B"));
    EXPECT_FALSE(res->HasResource("C"));
    EXPECT_FALSE(res->HasResource("D"));
}

TEST_F(ResMgrTest, BrokenTablesAreReportedAndTheRestIsRead) {
    content.WriteTables({{"Config/good", {{"A", "a"}}}});
    // Overwrites the index WriteTables has just made but leaves good.json in place. The absent and
    // the malformed table cost one error each, and the good one behind them is still read.
    content.Write("Config/config.json",
                  R"([{"ConfigPath":"Config/absent"},{"ConfigPath":"Config/bad"},{"ConfigPath":"Config/good"}])");
    content.Write("Config/bad.json", "[{");
    ResMgr* res = Make();
    EXPECT_TRUE(res->HasResource("A"));
    int errors = 0;
    for (const auto& line : eng::Log::Recent(50)) errors += line.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 2);
}

// Rows without a path would open nothing without a word; they cost one line per table.
TEST_F(ResMgrTest, RowsWithoutANameOrPathAreLeftOutWithOneErrorPerTable) {
    content.Write("Config/config.json", R"([{"ConfigPath":"Config/res_ui"}])");
    // Three rows fall out: "B" has no path, "C" has its path under a key that is not "Path", and
    // the last has no name. Rows count from 0, so the first bad one is reported as row 1.
    content.Write("Config/res_ui.json", R"([{"Name":"A","Path":"Prefabs/UI/PanelA"},{"Name":"B"},{"Name":"C","Paht":"x"},
        {"Path":"Prefabs/UI/PanelA"}])");
    eng::Log::ClearRecent();
    ResMgr* res = Make();
    EXPECT_TRUE(res->HasResource("A"));
    EXPECT_FALSE(res->HasResource("B"));
    std::vector<std::string> errors;
    for (const auto& line : eng::Log::Recent(50)) {
        if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("3 rows of \"Config/res_ui\" give no name or no path"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("first: row 1 \"B\""), std::string::npos) << errors[0];
}

TEST_F(ResMgrTest, ALayoutTheTableNamesButTheContentLacksIsReported) {
    ResMgr* res = Make();
    Listener listener(journal, "l");
    eng::Log::ClearRecent();
    res->Load("Missing", &listener);
    Frame();
    Frame();
    int naming = 0;
    for (const auto& line : eng::Log::Recent(50)) {
        // Adds 1 for an error line that contains the path; the total must be exactly 1, so the
        // failure may be neither silent nor reported twice.
        naming += line.level == eng::LogLevel::Error && line.text.find("Prefabs/UI/Missing") != std::string::npos;
    }
    EXPECT_EQ(naming, 1);
}

TEST_F(ResMgrTest, EachTypeLoadsItsKindOfAssetOrFails) {
    ResMgr* res = Make();
    Listener listener(journal, "l");
    struct Case {
        const char* name;
        AssetType type;
        bool found;
    };
    const Case cases[] = {
        {"PanelA", AssetType::None, true},     {"Pic", AssetType::Sprite, true},
        {"Note", AssetType::Text, true},       {"Missing", AssetType::None, false},
        {"NoPic", AssetType::Sprite, false},   // no placeholder: a missing picture fails
        {"Clip", AssetType::AudioClip, false},
    };
    for (const Case& c : cases) {
        journal.clear();
        // Drops the asset of the previous case, so a later cast cannot pass on a stale value.
        listener.last.reset();
        res->Load(c.name, &listener, c.type);
        Frame();
        Frame();
        ASSERT_EQ(journal, (std::vector<std::string>{std::string("l ") + (c.found ? "finish " : "failure ") + c.name}));
        EXPECT_EQ(res->GetAsset(c.name) != nullptr, c.found) << c.name;
    }
    journal.clear();
    // The loop left this name cached, so Load fills listener.last before it returns and no frame
    // is needed. The same holds for the two loads below.
    res->Load("PanelA", &listener);
    EXPECT_EQ(std::any_cast<TemplateRef>(listener.last)->name(), "PanelA");
    res->Load("Pic", &listener);
    EXPECT_FALSE(std::any_cast<eng::TexturePtr>(listener.last)->isPlaceholder());
    res->Load("Note", &listener);
    EXPECT_EQ(std::any_cast<std::string>(listener.last), "hello");
}

TEST_F(ResMgrTest, RequestsForOneNameAreMergedAndEachListenerToldOnce) {
    ResMgr* res = Make();
    Listener a(journal, "a");
    Listener b(journal, "b");
    res->Load("PanelA", &a);
    res->Load("PanelA", &b, AssetType::Text);  // joins whatever type it asks for
    // A repeated listener is not added twice: a asks here and again once the load is in flight,
    // yet gets one answer.
    res->Load("PanelA", &a);
    EXPECT_EQ(res->WaitingCount(), 1u);
    Frame();
    // Joins the load already in flight and does not queue a second one.
    res->Load("PanelA", &a);
    EXPECT_EQ(res->InFlightCount(), 1u);
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a finish PanelA", "b finish PanelA"}));
    EXPECT_EQ(std::any_cast<TemplateRef>(a.last), std::any_cast<TemplateRef>(b.last));
    EXPECT_EQ(res->InFlightCount(), 0u);
}

TEST_F(ResMgrTest, CachedNameIsAnsweredInsideLoad) {
    ResMgr* res = Make();
    Listener a(journal, "a");
    Listener b(journal, "b");
    res->Load("Note", &a, AssetType::Text);
    Frame();
    Frame();
    // The cached text is handed over although a sprite is asked for; the type matters when the
    // asset is first loaded, not afterwards.
    res->Load("Note", &b, AssetType::Sprite);  // whatever type is asked
    EXPECT_EQ(journal.back(), "b finish Note");
    EXPECT_EQ(std::any_cast<std::string>(b.last), "hello");
    EXPECT_EQ(res->WaitingCount(), 0u);
}

TEST_F(ResMgrTest, ListenerAskingAgainWhileBeingToldIsAnsweredAtOnce) {
    ResMgr* res = Make();
    Listener a(journal, "a");
    Listener b(journal, "b");
    // The asset must already be in the cache when listeners are told, otherwise this Load would
    // queue and b would have no answer after the two frames.
    a.onFinish = [&] { res->Load("Note", &b); };
    res->Load("Note", &a, AssetType::Text);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a finish Note", "b finish Note"}));
}

TEST_F(ResMgrTest, ProcessorCountOutsideOneToEightMeansOne) {
    // Values above 8 are not clamped to 8: 9 and 12 both give 1, like 0 and -1.
    const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {1, 1}, {4, 4}, {8, 8}, {9, 1}, {12, 1}};
    for (const auto& [device, expected] : cases) EXPECT_EQ(ResMgr::ProcessorCountFor(device), expected) << device;

    // Replaces the 4 from SetUp before the component is made; 12 is out of range, so one load runs
    // at a time.
    eng::Device::OverrideProcessorCount(12);
    ResMgr* res = Make();
    EXPECT_EQ(res->ProcessorCount(), 1);
    Listener l(journal, "l");
    res->Load("PanelA", &l);
    res->Load("Note", &l, AssetType::Text);
    res->Load("Pic", &l, AssetType::Sprite);
    std::vector<std::size_t> inFlight;
    for (int i = 0; i < 4; ++i) {
        Frame();
        inFlight.push_back(res->InFlightCount());
    }
    // Three loads through one slot: after frame 1 PanelA is in flight, after frame 2 Note, after
    // frame 3 Pic, and frame 4 answers Pic and leaves nothing. The answers therefore keep the
    // order of the requests.
    EXPECT_EQ(inFlight, (std::vector<std::size_t>{1, 1, 1, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"l finish PanelA", "l finish Note", "l finish Pic"}));
}

TEST_F(ResMgrTest, LoadsFinishingInOneFrameAreReportedLaterStartedFirst) {
    ResMgr* res = Make();
    Listener l(journal, "l");
    res->Load("PanelA", &l);
    res->Load("Note", &l, AssetType::Text);
    res->Load("Missing", &l);
    Frame();
    EXPECT_EQ(res->InFlightCount(), 3u);
    Frame();
    // All three started in one frame in the order PanelA, Note, Missing, and the answers come in
    // reverse. Code that relies on request order must not assume it when loads run in parallel.
    EXPECT_EQ(journal, (std::vector<std::string>{"l failure Missing", "l finish Note", "l finish PanelA"}));
}

TEST_F(ResMgrTest, FailedLoadCachesNothingAndIsTriedAgain) {
    ResMgr* res = Make();
    Listener l(journal, "l");
    // Two ways to fail: "Missing" is in the table without a file, "Nope" is not in the table at
    // all. Both are answered through the queue, not inside Load.
    for (const char* name : {"Missing", "Nope"}) {
        journal.clear();
        res->Load(name, &l);
        Frame();
        Frame();
        res->Load(name, &l);  // not cached: queued again
        EXPECT_EQ(journal, (std::vector<std::string>{std::string("l failure ") + name})) << name;
        Frame();
        Frame();
        EXPECT_EQ(journal.size(), 2u) << name;
        EXPECT_EQ(res->GetAsset(name), nullptr) << name;
    }
    EXPECT_TRUE(Logged(eng::LogLevel::Error, "不存在该资源:Nope"));
}

TEST_F(ResMgrTest, SynchronousLoadOfUncachedNameDoesNothing) {
    ResMgr* res = Make();
    Listener l(journal, "l");
    // With both flags false an uncached name is neither loaded nor queued, and the listener gets
    // no answer, not even a failure.
    res->Load("PanelA", &l, AssetType::None, false, false);
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(res->WaitingCount() + res->InFlightCount(), 0u);
}

TEST_F(ResMgrTest, ListenerThatDiesBeforeItsAnswerIsNotTold) {
    ResMgr* res = Make();
    ListeningComponent::answers = 0;
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    res->Load("PanelA", holder->AddComponent<ListeningComponent>());
    // The holder dies while the request is still waiting, so the listener pointer given to Load
    // must not be called when the load ends.
    eng::Destroy(holder);
    Frame();
    Frame();
    EXPECT_EQ(ListeningComponent::answers, 0);
}

TEST_F(ResMgrTest, TemplateDroppedByTheStoreIsLoadedAgain) {
    ResMgr* res = Make();
    Listener l(journal, "l");
    res->Load("PanelA", &l);
    Frame();
    Frame();
    eng::Resources::ClearCache();  // the store frees the template the cache pointed at
    journal.clear();
    res->Load("PanelA", &l);
    // An empty journal shows that the dead template was not handed out from the cache; the name
    // went back into the queue and takes two frames again.
    EXPECT_TRUE(journal.empty());
    Frame();
    Frame();
    ASSERT_EQ(journal, (std::vector<std::string>{"l finish PanelA"}));
    EXPECT_TRUE(std::any_cast<TemplateRef>(l.last));
}

TEST_F(ResMgrTest, ReleaseAndKeepInMemory) {
    ResMgr* res = Make();
    Listener l(journal, "l");
    res->Load("Note", &l, AssetType::Text);
    res->Load("PanelA", &l);
    Frame();
    Frame();
    res->IsKeepInMemory("Note", true);
    res->IsKeepInMemory("Nope", true);  // not cached: no effect
    // Releasing leaves "Note" cached because it was marked to stay, while the unmarked PanelA is
    // dropped.
    res->ReleaseAsset("Note");
    res->ReleaseAsset("PanelA");
    EXPECT_NE(res->GetAsset("Note"), nullptr);
    EXPECT_EQ(res->GetAsset("PanelA"), nullptr);
    EXPECT_EQ(res->GetAsset("Nope"), nullptr);
}

TEST_F(ResMgrTest, PoppingAScopeDropsTheAssetsItCounted) {
    ResMgr* res = Make();
    Listener l(journal, "l");
    res->Load("Note", &l, AssetType::Text);
    res->Load("Pic", &l, AssetType::Sprite);
    Frame();
    Frame();
    res->IsKeepInMemory("Pic", true);
    res->PushAssetStack();  // counts Note and Pic once
    EXPECT_EQ(res->GetAsset("Note")->stackCount, 1);
    res->Load("PanelA", &l);  // loaded inside the scope
    Frame();
    Frame();
    // The push counted what was cached at that moment; PanelA came later and stays at 0.
    EXPECT_EQ(res->GetAsset("PanelA")->stackCount, 0);
    // Takes Note from 1 to 0 and drops it, and drops PanelA, which was at 0 already. Pic also
    // falls to 0 but survives through its mark.
    res->PopAssetStack();
    EXPECT_EQ(res->GetAsset("Note"), nullptr);
    EXPECT_EQ(res->GetAsset("PanelA"), nullptr);
    ASSERT_NE(res->GetAsset("Pic"), nullptr);  // kept in memory
    EXPECT_EQ(res->GetAsset("Pic")->stackCount, 0);
    res->PopAssetStack();  // the bottom frame, made by the first loads
    res->PopAssetStack();  // empty stack: nothing happens
    EXPECT_NE(res->GetAsset("Pic"), nullptr);
}

TEST_F(ResMgrTest, DestroyedInstanceReadsEmpty) {
    ResMgr* res = Make();
    eng::Destroy(res->gameObject());
    Frame();
    EXPECT_EQ(ResMgr::Instance(), nullptr);
}

}  // namespace
