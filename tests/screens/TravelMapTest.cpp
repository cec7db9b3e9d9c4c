// The travel map: how it is built from the two group templates, how its cells look for
// the current level, the pin on the current level, scrolling, and the start button.
#include <filesystem>
#include <fstream>

#include "platform/render/ScreenRect.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "screens/home/PQMainPanel.h"
#include "screens/home/PQUIPanel.h"
#include "screens/travel/CellGroup.h"
#include "screens/travel/PQMainTravelPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

// Upper bound of the loops that visit each level. The tests also write the map's size out as
// literals, 16 groups of 6 cells ending at level 96, so those have to change together with this
// constant.
constexpr int kLevels = PQLocalDataManager::kLastLevel;

// Each test sets the saved level, loads the real map prefab and shows it, then reads sprites,
// texts and positions back through the cells. Levels count from 1 while groups and cells count
// from 0, and CellOf is the one place that converts between them. Time passes only where a test
// calls Wait, Frames or Settle, so motion can be sampled at chosen moments.
class TravelMapTest : public ScreenFixture {
public:
    // Some tests call this again inside a loop to start each case anew, so pointers to a map from
    // an earlier case must not be used after it.
    void SetUp() override {
        ScreenFixture::SetUp();
        PQLevelGameManager::instance()->OnInit();
    }

    // The level is stored before the panel is loaded and shown, because Show is what marks the
    // current cell. The result is null when the prefab does not load, so callers assert on it
    // first.
    PQMainTravelPanel* ShowMap(int currentLevel) {
        PQLocalDataManager::instance().SetPQGameLevel(currentLevel);
        auto* map = LoadScreen<PQMainTravelPanel>("Prefabs/UI/PQMainTravelPanel");
        if (map) map->Show();
        return map;
    }

    struct Cell {
        eng::Image* icon;
        eng::Image* stone;
        eng::Image* plate;
        eng::Text* number;
    };
    // Level 8 gives group 7 / 6 = 1 and cell 7 % 6 = 1, the second cell of the second group. Where
    // the map has no such group all four pointers come back null.
    static Cell CellOf(const PQMainTravelPanel& map, int level) {
        CellGroup* group = map.GroupAt((level - 1) / map.levelsPerGroup);
        const int cell = (level - 1) % map.levelsPerGroup;
        if (!group) return {};
        return {group->LevelIcon(cell), group->CellBackground(cell), group->NumberBackground(cell),
                group->LevelNum(cell)};
    }
    // Reads the icon without a null check, so it may be used only for levels whose group was
    // built.
    static float IconY(const PQMainTravelPanel& map, int level) {
        return CellOf(map, level).icon->gameObject()->localPosition().y;
    }
    // The levels whose icon is away from its rest height a quarter second into the bob.
    static std::vector<int> MovingIcons(const PQMainTravelPanel& map) {
        std::vector<int> moving;
        for (int level = 1; level <= kLevels; ++level) {
            // The exact comparison relies on resting icons standing at precisely kIconRestY. It
            // also needs a sampling moment at which the bob is not just passing through that
            // height.
            if (IconY(map, level) != PQMainTravelPanel::kIconRestY) moving.push_back(level);
        }
        return moving;
    }
    static std::string Overlay(const char* name) {
        return (std::filesystem::temp_directory_path() / ("travel_map_test_" + std::string(name))).string();
    }
};

TEST_F(TravelMapTest, BuildsSixteenAlternatingGroupsRisingUpTheMap) {
    PQMainTravelPanel* map = ShowMap(1);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isloaditemover);
    ASSERT_EQ(map->m_CellGroupList.size(), 16u);
    const eng::GameObject* first = eng::Resources::LoadTemplate("Prefabs/UI/Travel/CellGroup_1");
    const eng::GameObject* second = eng::Resources::LoadTemplate("Prefabs/UI/Travel/CellGroup_2");
    ASSERT_TRUE(first && second);
    // Precondition for the loop below: if both templates placed Cell2 alike, comparing positions
    // could not tell which one a group was made from.
    ASSERT_NE(first->FindPath("Cell2")->localPosition(), second->FindPath("Cell2")->localPosition())
        << "the two templates lay their cells out differently";
    for (int b = 0; b < 16; ++b) {
        const eng::GameObject* group = map->m_CellGroupList[static_cast<std::size_t>(b)].Get();
        ASSERT_NE(group, nullptr) << b;
        EXPECT_EQ(group->parent(), map->contentParent.Get()) << b;
        EXPECT_EQ(group->name(), std::to_string(b));
        EXPECT_TRUE(group->activeSelf()) << b;
        // Groups are stacked 470 apart from a base of 240: group 0 stands at 240, group 1 at 710
        // and group 15 at 7290.
        EXPECT_EQ(group->localPosition(), eng::Vec2(540.0f, 470.0f * static_cast<float>(b) + 240.0f)) << b;
        const eng::GameObject* made = b % 2 == 0 ? first : second;
        EXPECT_EQ(group->FindPath("Cell2")->localPosition(), made->FindPath("Cell2")->localPosition()) << b;
        EXPECT_EQ(map->GroupAt(b)->cellCount(), 6) << b;
    }
    // Levels 6 and 7 sit on either side of the first group boundary. They have different parents,
    // so world positions are compared rather than local ones.
    EXPECT_GT(CellOf(*map, 7).stone->gameObject()->position().y, CellOf(*map, 6).stone->gameObject()->position().y)
        << "the map rises with the level";
    EXPECT_EQ(CellOf(*map, 96).number->text(), "96");
}

TEST_F(TravelMapTest, PassedLevelsAreGreyAndTheCurrentOneCarriesThePin) {
    // The first level has nothing passed, level 7 opens the second group with the whole first
    // group passed, and level 96 has nothing ahead of it.
    for (int current : {1, 7, 96}) {
        SetUp();  // a fresh world for each case
        PQMainTravelPanel* map = ShowMap(current);
        ASSERT_NE(map, nullptr);
        for (int level = 1; level <= kLevels; ++level) {
            const Cell cell = CellOf(*map, level);
            ASSERT_TRUE(cell.icon && cell.stone && cell.plate && cell.number) << level;
            const int kind = PQLevelGameManager::instance()->GetLevelTypeIconIndex(level);
            const bool passed = level < current;
            // The current level is tested first because its icon replaces the reward picture
            // altogether. Its stone and plate still look like those of a level not yet passed.
            const std::string icon = level == current ? "Img/travel/current_level"
                                     : passed        ? "Img/travel/reward_" + std::to_string(kind) + "_gray"
                                                     : "Img/travel/reward_" + std::to_string(kind);
            // The plate number restarts with each group: level 6 uses 5 and level 7 uses 0 again.
            const std::string plate =
                passed ? "Img/travel/num_bg_gray" : "Img/travel/num_bg_" + std::to_string((level - 1) % 6);
            EXPECT_EQ(cell.number->text(), std::to_string(level));
            EXPECT_EQ(cell.icon->spritePath(), icon) << current << " " << level;
            EXPECT_EQ(cell.stone->spritePath(), passed ? "Img/travel/cell_gray" : "Img/travel/cell_normal") << level;
            EXPECT_EQ(cell.plate->spritePath(), plate) << current << " " << level;
        }
        Wait(0.25f);
        EXPECT_EQ(MovingIcons(*map), std::vector<int>{current}) << "only the current level bobs";
        EXPECT_GT(IconY(*map, current), PQMainTravelPanel::kIconRestY) << "it rises first";
        EXPECT_EQ(map->m_LevelGameText->text(), "Level " + std::to_string(current));
    }
}

TEST_F(TravelMapTest, PinBobsUpThenDownAndRepeats) {
    PQMainTravelPanel* map = ShowMap(3);
    ASSERT_NE(map, nullptr);
    const struct {
        float at;
        // One cycle lasts two seconds around -30: up 10 by 0.5 s, down to -40 by 1.5 s and back at
        // 2.0 s. The sample at 2.5 s matches the one at 0.5 s, and those at 4.0 and 6.0 s show
        // that later cycles do not drift.
        float y;
    } path[] = {{0.5f, -20.0f}, {1.5f, -40.0f}, {2.0f, -30.0f}, {2.5f, -20.0f}, {4.0f, -30.0f}, {6.0f, -30.0f}};
    float now = 0.0f;
    for (const auto& point : path) {
        // The table holds absolute times but Wait takes a duration, so only the difference is
        // waited: 1.0 s between the first two samples.
        Wait(point.at - now);
        now = point.at;
        EXPECT_NEAR(IconY(*map, 3), point.y, 0.01f) << point.at;
    }
}

TEST_F(TravelMapTest, EveryShowMovesThePinToTheNewLevelWithOneSequenceOnly) {
    PQMainTravelPanel* map = ShowMap(4);
    ASSERT_NE(map, nullptr);
    // The same panel is hidden and shown again rather than reloaded, so anything left from the
    // previous level would still be there. The run from 5 to 8 also carries the pin from the first
    // group into the second at level 7.
    for (int won = 5; won <= 8; ++won) {
        map->Hide();
        PQLocalDataManager::instance().SetPQGameLevel(won);
        map->Show();
        EXPECT_EQ(CellOf(*map, won - 1).stone->spritePath(), "Img/travel/cell_gray") << won;
        EXPECT_EQ(CellOf(*map, won).icon->spritePath(), "Img/travel/current_level") << won;
        EXPECT_EQ(map->m_LevelGameText->text(), "Level " + std::to_string(won));
        // The count covers the whole tween manager, so this holds only while the pin's sequence is
        // the sole tween running.
        EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 1u) << "the old pin's sequence is gone";
        Wait(0.25f);
        EXPECT_EQ(MovingIcons(*map), std::vector<int>{won}) << "the old pin's icon is back at rest";
    }
    map->Hide();
    map->Show();
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 1u) << "showing again without a change still keeps one";
}

TEST_F(TravelMapTest, ShowBringsTheCurrentLevelIntoViewAndDraggingScrolls) {
    const struct {
        int width, height, level;
    } cases[] = {{1080, 2340, 1},  {1080, 2340, 50}, {1080, 2340, 96},
                 {1080, 1620, 1},  {1080, 1620, 41}, {1080, 1620, 96}};
    for (const auto& c : cases) {
        SetUp();
        // The size is set before the map is loaded, so that the panel is laid out for it from the
        // start.
        eng::Screen::SetSize(c.width, c.height);
        PQMainTravelPanel* map = ShowMap(c.level);
        ASSERT_NE(map, nullptr);
        Frames(1);
        eng::ScrollView* view = map->scrollView();
        ASSERT_NE(view, nullptr);
        const float screenHeight = static_cast<float>(c.height);
        const eng::Rect shown = eng::ScreenRectOf(*view->viewport(), screenHeight);
        const eng::Rect stone = eng::ScreenRectOf(*CellOf(*map, c.level).stone->gameObject(), screenHeight);
        EXPECT_GE(stone.y, shown.y) << c.height << " level " << c.level;
        // Screen rectangles measure y downwards from the top, so y + h is the lower edge, here and
        // in the checks against the tab bar and the button.
        EXPECT_LE(stone.y + stone.h, shown.y + shown.h) << c.height << " level " << c.level;
        EXPECT_LE(shown.y + shown.h, screenHeight - PQMainTravelPanel::kTabBarBand + 1.0f) << "clear of the tab bar";
        const eng::Rect button = eng::ScreenRectOf(*map->m_LevelGameBtn->gameObject(), screenHeight);
        EXPECT_LE(stone.y + stone.h, button.y) << c.height << " level " << c.level << " is behind the start button";
    }

    // Dragging down from the middle level shows lower levels; the view glides on after a fling.
    SetUp();
    PQMainTravelPanel* map = ShowMap(48);
    ASSERT_NE(map, nullptr);
    eng::GameObject* content = map->contentParent.Get();
    const float before = content->position().y;
    // World y grows upwards, so the finger starts 900 above the viewport's position and has room
    // to move down.
    const eng::Vec2 from = map->scrollView()->viewport()->position() + eng::Vec2{0.0f, 900.0f};
    eng::InputQueue::PushPointer({eng::PointerPhase::Down, eng::Canvas::WorldToScreen(from)});
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
        const eng::Vec2 at = from - eng::Vec2{0.0f, 60.0f * static_cast<float>(step)};
        eng::InputQueue::PushPointer({eng::PointerPhase::Move, eng::Canvas::WorldToScreen(at)});
        // A frame after each move lets the scroll view see six separate steps of 60, 360 in all,
        // instead of one jump.
        Frames(1);
    }
    const float released = content->position().y;
    EXPECT_NEAR(released, before - 360.0f, 1.0f) << "the map follows the finger";
    // The finger lifts where the last move left it, so any travel after this comes from the glide
    // and not from the release itself.
    eng::InputQueue::PushPointer({eng::PointerPhase::Up, eng::Canvas::WorldToScreen(from - eng::Vec2{0.0f, 360.0f})});
    Wait(0.5f);
    EXPECT_LT(content->position().y, released - 50.0f) << "a fling keeps it moving";
}

TEST_F(TravelMapTest, StartButtonStartsTheCurrentLevel) {
    LoadCardBacks();
    PQGameConst::IsLevelGame = true;  // back from a level game: the menu opens on the map
    PQLocalDataManager::instance().SetPQGameLevel(1);
    auto* rootPanel = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
    ASSERT_NE(rootPanel, nullptr);
    rootPanel->UIInit();
    rootPanel->Show();
    auto* main = static_cast<PQMainPanel*>(rootPanel->m_PQMainPanel.Get());
    ASSERT_NE(main, nullptr);
    auto* map = static_cast<PQMainTravelPanel*>(main->m_PQMainTravelPanel.Get());
    ASSERT_TRUE(map && map->gameObject()->activeInHierarchy());
    // Cleared again so that finding it true after the tap proves the button set it.
    PQGameConst::IsLevelGame = false;
    // Created after the menu is up, so the opening itself adds nothing to the counts.
    EventCounter events({PQUIEventDefine::PQ_UI_MainPanel, PQUIEventDefine::PQ_UI_GamePanel});
    Tap(map->m_LevelGameBtn->gameObject());
    EXPECT_EQ(State(), GameState::GameStart);
    EXPECT_TRUE(PQGameConst::IsLevelGame);
    EXPECT_EQ(events[PQUIEventDefine::PQ_UI_MainPanel], 1);
    EXPECT_FALSE(events.LastFlag(PQUIEventDefine::PQ_UI_MainPanel));
    EXPECT_TRUE(events.LastFlag(PQUIEventDefine::PQ_UI_GamePanel));
    // The events arrive with the tap, but panel visibility is checked only once the screens have
    // settled.
    Settle();
    EXPECT_FALSE(main->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rootPanel->m_PQGamePanel->gameObject()->activeInHierarchy());
    EXPECT_EQ(Info().MaxStep(), PQLevelGameManager::instance()->GetLevelJsonData(1)->PassStep);
}

TEST_F(TravelMapTest, AMissingTemplateIsLoggedAndItsGroupsAreLeftOut) {
    const std::filesystem::path overlay = Overlay("broken");
    std::filesystem::create_directories(overlay / "Prefabs" / "UI" / "Travel");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the map tries to read it.
    std::ofstream(overlay / "Prefabs" / "UI" / "Travel" / "CellGroup_2.json") << "{ not a layout";
    // The overlay comes first and hides only CellGroup_2; the other assets are still found in the
    // default root.
    eng::Resources::SetRoots({overlay, eng::Resources::DefaultRoot()});
    eng::Log::ClearRecent();
    // Level 8 lies in the second group, so the current level itself has no cell to carry the pin,
    // and showing the map must cope with that.
    PQMainTravelPanel* map = ShowMap(8);
    ASSERT_NE(map, nullptr);
    int logged = 0;
    for (const auto& line : eng::Log::Recent(500)) logged += line.text == PQMainTravelPanel::LOG_TEMPLATE_MISSING;
    EXPECT_EQ(logged, 8) << "once per group of the missing template";
    EXPECT_EQ(map->m_CellGroupList.size(), 8u);
    EXPECT_EQ(map->contentParent->childCount(), 8u) << "nothing is built for the missing template";
    // GroupAt goes by group number, not by position in the shortened list: 1 gives null, while
    // level 13 is still found under group 2.
    EXPECT_EQ(map->GroupAt(1), nullptr);
    EXPECT_EQ(CellOf(*map, 7).number, nullptr) << "levels 7 to 12 belong to the missing second group";
    ASSERT_NE(CellOf(*map, 13).number, nullptr);
    EXPECT_EQ(CellOf(*map, 13).number->text(), "13") << "the groups that exist are still filled";
    EXPECT_EQ(map->m_LevelGameText->text(), "Level 8");
    std::filesystem::remove_all(overlay);
}

TEST_F(TravelMapTest, DestroyingTheMapGivesItsGroupsBackAndStopsThePin) {
    PQMainTravelPanel* map = ShowMap(10);
    ASSERT_NE(map, nullptr);
    // The handle is taken while the map is alive; it turns false once its object is gone, so it
    // can be tested where the map pointer no longer can.
    const eng::Handle<eng::GameObject> group = map->m_CellGroupList.front();
    eng::Destroy(map->gameObject());
    Frames(1);
    EXPECT_FALSE(group) << "the groups go with the map";
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
    // Further frames run with the map gone, so an update still reaching for its objects would show
    // up here.
    Frames(10);
}

}  // namespace
}  // namespace screentest
