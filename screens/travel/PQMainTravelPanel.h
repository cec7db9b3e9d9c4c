#pragma once
// The travel-map tab of the menu screen: a vertically scrolling map of the level mode's
// levels, one cell per level showing its number and the icon of its reward. Passed
// levels are greyed, the current level carries a bobbing pin, and one button starts the
// current level.
//
// The map is made once, at creation, from two group templates that alternate up the
// map (each group holds `levelsPerGroup` cells); the groups come from one object pool
// per template. Every later show only restyles the cells, so a level won in between
// shows at once, and brings the current level into view. Only one pin animation runs
// at a time: each restyle kills the old one and starts a new one.
//
// The group templates are anchored at the bottom-left corner of contentParent (the scroll
// content, whose origin is its bottom edge), so group b at local (540, 470 b + 240) sits
// centred across the 1080-unit map. The content is sized to end just above the topmost
// group. The scroll view's viewport is fitted at every show between the title at the top
// and the menu's tab bar at the bottom; the start button floats over the map's lower edge.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ObjectPool.h"
#include "framework/events/EventListeners.h"
#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"
#include "platform/tween/Sequence.h"

namespace eng {
class Button;
class GameObject;
class ScrollView;
class Text;
}  // namespace eng

class CellGroup;

class PQMainTravelPanel : public eng::ComponentOf<PQMainTravelPanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQMainTravelPanel";
    static constexpr const char* Game_level = "Game_level";
    static constexpr const char* kTemplateFolder = "Prefabs/UI/Travel/";
    static constexpr const char* LOG_TEMPLATE_MISSING = "从资源中读取特效资源失败";
    // Group 0 sits this far above the bottom of the content; the map rises from there.
    static constexpr float kFirstGroupY = 240.0f;
    static constexpr float kGroupX = 540.0f;
    // Room above the last group, so its topmost cell does not touch the title.
    static constexpr float kMapTopMargin = 80.0f;
    // The viewport leaves the title band at the top free, and at the bottom the tab bar
    // with the advert banner's band beneath it.
    static constexpr float kTitleBand = 200.0f;
    static constexpr float kTabBarBand = 356.0f;
    // Where the current level is brought to, as a share of the viewport's height from its
    // bottom: above the start button, a little below the middle.
    static constexpr float kCurrentLevelViewShare = 0.45f;

    // The pin on the current level moves between these local heights.
    static constexpr float kIconRestY = -30.0f;
    static constexpr float kIconHighY = -20.0f;
    static constexpr float kIconLowY = -40.0f;

    using GroupHandle = eng::Handle<eng::GameObject>;
    using GroupPool = Framework::ObjectPool<GroupHandle>;

    PQMainTravelPanel() = default;
    // A copy (made from the layout) takes the settings; its map is made when it wakes.
    PQMainTravelPanel(const PQMainTravelPanel& other);

    eng::Handle<eng::Button> m_LevelGameBtn;
    eng::Handle<eng::Text> m_LevelGameText;
    eng::Handle<eng::GameObject> contentParent;

    int levelsPerGroup = 6;
    float groupHeight = 470.0f;
    float m_screenRatio = 1.0f;

    // Pictures: per reward kind (0..5), per cell position within a group, and the rest.
    std::vector<std::string> m_LevelIconList;
    std::vector<std::string> m_LevelGrayIconList;
    std::vector<std::string> m_LevelNormalTextBgList;
    std::string m_LevelGrayTextBg;
    std::string m_LevelGrayCellBg;
    std::string m_LevelNormalCellBg;
    std::string m_CurrLevelIcon;

    // Template name -> template, and template name -> the pool that copies it.
    std::map<std::string, eng::Handle<const eng::GameObject>> m_CellGroupTemplates;
    std::map<std::string, std::unique_ptr<GroupPool>> m_CellGroupPoolMap;
    std::vector<GroupHandle> m_CellGroupList;  // groups taken from the pools, in order

    bool isloaditemover = false;
    eng::Sequence mySequence;

    // The groups a map of `levels` levels needs.
    int GroupCount(int levels) const;
    // The template group `index` is made from: the two alternate, the first at the bottom.
    static const char* TemplateFor(int groupIndex);
    // The level line on the start button.
    void RefreshLevelLine();
    void LoadTemplates();
    void Generate(int levels);
    void RefreshAllCells();
    // A group from the pool of that template, appended to m_CellGroupList; empty (and
    // logged) when the template is missing.
    GroupHandle TakeGroup(const std::string& templateName);
    void ReturnGroup(const GroupHandle& group);
    void ReturnAllGroups();
    // The group holding map group `index` (the child of contentParent named after it).
    CellGroup* GroupAt(int index) const;
    // Sizes the viewport to the panel and scrolls so that the current level is in view.
    void FitViewport();
    void ScrollToCurrentLevel();
    eng::ScrollView* scrollView() const;

    void ReadFields(eng::FieldReader& fields) override;
    void OnAwake() override;
    void OnShowEnable() override;
    void OnDestroy() override;

private:
    void BindWidgets();
    void RegisterEvents();
    GroupPool& PoolFor(const std::string& templateName);
    GroupHandle MakeGroup(const std::string& templateName);
    void PlaceGroup(eng::GameObject* group, int index) const;
    void SizeContent(int groups);
    void RestyleCell(CellGroup& group, int cell, int level, int currentLevel);
    void StartMarker(eng::GameObject* icon);
    void StopMarker();
    void OnStartLevel();

    Framework::EventListeners m_Listeners;
};
