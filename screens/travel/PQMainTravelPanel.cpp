/*
 * Builds the level map from pooled groups and keeps its cells, moving marker and scroll position
 * in step with the player's level. Creation loads the templates, then takes, places and styles
 * enough groups for kLastLevel. Each later show restyles the cells, fits the viewport and scrolls
 * to the current level. Groups are found again by their index, which is their object name, and
 * stay listed in m_CellGroupList until destruction returns them to the pools.
 */
#include "screens/travel/PQMainTravelPanel.h"

#include <algorithm>
#include <any>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/widgets/WidgetBinder.h"
#include "screens/travel/CellGroup.h"

using Framework::EventSystem;

namespace {

// The picture at `index`, or empty (the image keeps what it shows) past the list's end.
const std::string& PictureAt(const std::vector<std::string>& list, int index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(list.size())) return none;
    return list[static_cast<std::size_t>(index)];
}

// An empty path means no change, and a picture already shown is not set again, which matters as
// each show restyles the whole map.
void SetPicture(eng::Image* image, const std::string& path) {
    if (image && !path.empty() && image->spritePath() != path) image->SetSpritePath(path);
}

}  // namespace

// Copies the layout settings only. Widgets, pools, listed groups and the marker start afresh, so
// the copy never holds this panel's groups.
PQMainTravelPanel::PQMainTravelPanel(const PQMainTravelPanel& other)
    : ComponentOf(other),
      levelsPerGroup(other.levelsPerGroup),
      groupHeight(other.groupHeight),
      m_screenRatio(other.m_screenRatio),
      m_LevelIconList(other.m_LevelIconList),
      m_LevelGrayIconList(other.m_LevelGrayIconList),
      m_LevelNormalTextBgList(other.m_LevelNormalTextBgList),
      m_LevelGrayTextBg(other.m_LevelGrayTextBg),
      m_LevelGrayCellBg(other.m_LevelGrayCellBg),
      m_LevelNormalCellBg(other.m_LevelNormalCellBg),
      m_CurrLevelIcon(other.m_CurrLevelIcon) {}

void PQMainTravelPanel::ReadFields(eng::FieldReader& fields) {
    fields.Read("levelsPerGroup", levelsPerGroup);
    fields.Read("groupHeight", groupHeight);
    fields.Read("m_screenRatio", m_screenRatio);
    fields.Read("m_LevelIconList", m_LevelIconList);
    fields.Read("m_LevelGrayIconList", m_LevelGrayIconList);
    fields.Read("m_LevelNormalTextBgList", m_LevelNormalTextBgList);
    fields.Read("m_LevelGrayTextBg", m_LevelGrayTextBg);
    fields.Read("m_LevelGrayCellBg", m_LevelGrayCellBg);
    fields.Read("m_LevelNormalCellBg", m_LevelNormalCellBg);
    fields.Read("m_CurrLevelIcon", m_CurrLevelIcon);
    // Group and cell numbers come from dividing by levelsPerGroup, so zero must not get through;
    // after the report, 1 keeps the arithmetic valid.
    if (levelsPerGroup < 1) {
        fields.Fail("levelsPerGroup", "must be at least 1");
        levelsPerGroup = 1;
    }
}

// Rounds up so that a part-filled last group is made too: with 5 levels per group, 11 levels give
// (11 + 4) / 5 = 3 groups. A negative count gives 0.
int PQMainTravelPanel::GroupCount(int levels) const {
    return (std::max(levels, 0) + levelsPerGroup - 1) / levelsPerGroup;
}

const char* PQMainTravelPanel::TemplateFor(int groupIndex) {
    return groupIndex % 2 == 0 ? PQGameDefine::CellGroup_1 : PQGameDefine::CellGroup_2;
}

// --- creation -------------------------------------------------------------------------

void PQMainTravelPanel::OnAwake() {
    BaseUI::OnAwake();
    BindWidgets();
    RegisterEvents();
    PQLevelGameManager::instance()->OnInit();
    LoadTemplates();
    // Needs the templates and contentParent from the steps above, since TakeGroup hands out
    // nothing without them.
    Generate(PQLocalDataManager::kLastLevel);
}

void PQMainTravelPanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_LevelGameBtn = widgets.Click("m_LevelGameBtn", this, [this] { OnStartLevel(); });
    m_LevelGameText = widgets.Get<eng::Text>("m_LevelGameText");
    contentParent = widgets.Object("contentParent");
}

void PQMainTravelPanel::RegisterEvents() {
    m_Listeners.Listen(PQEventDefine::PQUpdateLanguageEvent, this, "UpdateLanguage",
                       [this](const std::any&) { RefreshLevelLine(); });
}

void PQMainTravelPanel::LoadTemplates() {
    for (const char* name : {PQGameDefine::CellGroup_1, PQGameDefine::CellGroup_2}) {
        const eng::GameObject* loaded = eng::Resources::LoadTemplate(std::string(kTemplateFolder) + name);
        // A template that fails to load gets no entry, which TakeGroup later reports for each
        // group that needs it.
        if (loaded) m_CellGroupTemplates[name] = loaded;
    }
}

// --- the pools ------------------------------------------------------------------------

PQMainTravelPanel::GroupPool& PQMainTravelPanel::PoolFor(const std::string& templateName) {
    std::unique_ptr<GroupPool>& pool = m_CellGroupPoolMap[templateName];
    if (!pool) {
        // The callbacks make a group, destroy it, show it when taken and hide it when returned.
        // The template name is captured by value because the pool keeps the callback after this
        // call ends.
        pool = std::make_unique<GroupPool>(
            [this, templateName](const std::any&) { return MakeGroup(templateName); },
            [](const GroupHandle& group, const std::any&) { eng::Destroy(group.Get()); },
            [](const GroupHandle& group, const std::any&) {
                if (eng::GameObject* object = group.Get()) object->SetActive(true);
            },
            [](const GroupHandle& group, const std::any&) {
                if (eng::GameObject* object = group.Get()) object->SetActive(false);
            });
    }
    return *pool;
}

// A copy of the template under contentParent, hidden until the pool hands it out.
PQMainTravelPanel::GroupHandle PQMainTravelPanel::MakeGroup(const std::string& templateName) {
    auto found = m_CellGroupTemplates.find(templateName);
    const eng::GameObject* original = found == m_CellGroupTemplates.end() ? nullptr : found->second.Get();
    eng::GameObject* parent = contentParent.Get();
    if (!original || !parent) {
        eng::Log::Error(LOG_TEMPLATE_MISSING);
        return {};
    }
    std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*original);
    // Switched off while still detached, so the copy enters the tree hidden.
    copy->SetActive(false);
    copy->SetName(templateName);
    // Read before the move empties `copy`. From then on the parent owns the object and the
    // returned handle only refers to it.
    eng::GameObject* made = copy.get();
    parent->AdoptDetachedChild(std::move(copy));
    return made;
}

PQMainTravelPanel::GroupHandle PQMainTravelPanel::TakeGroup(const std::string& templateName) {
    // Without its template a pool could only hand out empty groups: nothing is taken.
    auto found = m_CellGroupTemplates.find(templateName);
    if (found == m_CellGroupTemplates.end() || !found->second || !contentParent) {
        eng::Log::Error(LOG_TEMPLATE_MISSING);
        return {};
    }
    GroupHandle group = PoolFor(templateName).Get();
    // Only groups that were really made are listed, and ReturnGroup ignores whatever is not on
    // this list.
    if (group) m_CellGroupList.push_back(group);
    return group;
}

void PQMainTravelPanel::ReturnGroup(const GroupHandle& group) {
    auto listed = std::find(m_CellGroupList.begin(), m_CellGroupList.end(), group);
    if (listed == m_CellGroupList.end()) return;
    m_CellGroupList.erase(listed);
    // The list does not record which pool a group came from, so each pool is asked to take it
    // back.
    for (auto& [name, pool] : m_CellGroupPoolMap) pool->Remove(group);
}

void PQMainTravelPanel::ReturnAllGroups() {
    // Works on a copy because ReturnGroup erases from m_CellGroupList, which would upset a loop
    // over the list itself.
    const std::vector<GroupHandle> inUse = m_CellGroupList;
    for (const GroupHandle& group : inUse) ReturnGroup(group);
}

// --- the map --------------------------------------------------------------------------

void PQMainTravelPanel::Generate(int levels) {
    const int groups = GroupCount(levels);
    for (int index = 0; index < groups; ++index) {
        const GroupHandle group = TakeGroup(TemplateFor(index));
        // A group that could not be made leaves a gap; the others keep their places, as these
        // depend on the index alone.
        if (eng::GameObject* object = group.Get()) PlaceGroup(object, index);
    }
    SizeContent(groups);
    // The path out of the topmost group leads nowhere.
    if (CellGroup* last = GroupAt(groups - 1)) {
        if (eng::GameObject* pathOut = last->gameObject()->FindChild("PathToNext")) pathOut->SetActive(false);
    }
    isloaditemover = true;
    RefreshAllCells();
}

void PQMainTravelPanel::PlaceGroup(eng::GameObject* group, int index) const {
    group->SetParent(contentParent.Get(), false);
    // Replaces the template name given by MakeGroup. GroupAt searches by this name, so it must
    // stay the plain index.
    group->SetName(std::to_string(index));
    // Groups stack upwards by one scaled height: with a groupHeight of 1000 and a ratio of 0.5,
    // group 3 stands 1500 above kFirstGroupY.
    group->SetLocalPosition({kGroupX, groupHeight * static_cast<float>(index) * m_screenRatio + kFirstGroupY});
    group->SetLocalScale({m_screenRatio, m_screenRatio});
}

// The content reaches from the bottom margin to just above the topmost group, so the
// scroll view stops at both ends of the map.
void PQMainTravelPanel::SizeContent(int groups) {
    eng::GameObject* content = contentParent.Get();
    if (!content) return;
    // Uses the same scaled step as PlaceGroup; the two must change together or the scroll range no
    // longer fits the groups.
    const float height = kFirstGroupY + groupHeight * static_cast<float>(groups) * m_screenRatio + kMapTopMargin;
    content->SetSize({content->sizeSetting().x, height});
}

// Null for a negative index, a group that was never made or an object without a CellGroup. With no
// groups at all, Generate asks for -1 and gets null.
CellGroup* PQMainTravelPanel::GroupAt(int index) const {
    const eng::GameObject* content = contentParent.Get();
    const eng::GameObject* group = content && index >= 0 ? content->FindChild(std::to_string(index)) : nullptr;
    return group ? group->GetComponent<CellGroup>() : nullptr;
}

void PQMainTravelPanel::RefreshAllCells() {
    // The current level may have moved to another cell since the last pass, so the old marker ends
    // before any icon is restyled.
    StopMarker();
    const int currentLevel = PQLocalDataManager::instance().PQGameLevel();
    const int groups = GroupCount(PQLocalDataManager::kLastLevel);
    for (int index = 0; index < groups; ++index) {
        CellGroup* group = GroupAt(index);
        if (!group) continue;
        for (int cell = 0; cell < levelsPerGroup; ++cell) {
            // Levels count from 1 and run on across groups: with 5 per group, cell 2 of group 3 is
            // level 3 * 5 + 2 + 1 = 18.
            RestyleCell(*group, cell, index * levelsPerGroup + cell + 1, currentLevel);
        }
    }
}

void PQMainTravelPanel::RestyleCell(CellGroup& group, int cell, int level, int currentLevel) {
    eng::Image* icon = group.LevelIcon(cell);
    eng::Image* cellBg = group.CellBackground(cell);
    eng::Image* numberBg = group.NumberBackground(cell);
    if (eng::Text* number = group.LevelNum(cell)) number->SetText(std::to_string(level));
    const int kind = PQLevelGameManager::instance()->GetLevelTypeIconIndex(level);
    if (icon) {
        // The marker may have left a recycled or former current icon off its rest height. Its
        // tweens stop first, or they could move it again after the reset.
        eng::TweenManager::Instance().KillTweensOf(icon->gameObject());
        icon->gameObject()->SetLocalPosition({0.0f, kIconRestY});
    }
    // With current level 7, level 6 turns grey, level 8 shows the icon of its kind, and level 7
    // gets the special icon whatever its kind. Number plates of levels not yet passed vary with
    // the cell's place in the group, not with the kind.
    if (level == currentLevel) {
        SetPicture(icon, m_CurrLevelIcon);
        SetPicture(cellBg, m_LevelNormalCellBg);
        SetPicture(numberBg, PictureAt(m_LevelNormalTextBgList, cell));
        if (icon) StartMarker(icon->gameObject());
    } else if (level < currentLevel) {
        SetPicture(icon, PictureAt(m_LevelGrayIconList, kind));
        SetPicture(cellBg, m_LevelGrayCellBg);
        SetPicture(numberBg, m_LevelGrayTextBg);
    } else {
        SetPicture(icon, PictureAt(m_LevelIconList, kind));
        SetPicture(cellBg, m_LevelNormalCellBg);
        SetPicture(numberBg, PictureAt(m_LevelNormalTextBgList, cell));
    }
}

// Up a little, down past the rest height, back to rest, and again, until the next restyle.
void PQMainTravelPanel::StartMarker(eng::GameObject* icon) {
    // mySequence holds one marker only, and an endless one that was merely overwritten could no
    // longer be stopped through it.
    StopMarker();
    mySequence = eng::Sequence::Create();
    mySequence.Append(eng::Tweens::LocalMove(icon, {0.0f, kIconHighY}, 0.5f));
    mySequence.Append(eng::Tweens::LocalMove(icon, {0.0f, kIconLowY}, 1.0f));
    mySequence.Append(eng::Tweens::LocalMove(icon, {0.0f, kIconRestY}, 0.5f));
    // One round takes 0.5 + 1.0 + 0.5 = 2 seconds and ends at the rest height where it began, so
    // the repeats join without a jump.
    mySequence.SetLoops(-1);
}

void PQMainTravelPanel::StopMarker() {
    if (mySequence.IsActive()) mySequence.Kill();
    mySequence = eng::Sequence();
}

// --- show -----------------------------------------------------------------------------

void PQMainTravelPanel::OnShowEnable() {
    BaseUI::OnShowEnable();
    RefreshLevelLine();
    // The player's level may have changed since the last show. Before Generate has finished there
    // are no cells to restyle.
    if (isloaditemover) RefreshAllCells();
    // Comes before scrolling, which works out its position from the viewport's height.
    FitViewport();
    ScrollToCurrentLevel();
}

void PQMainTravelPanel::RefreshLevelLine() {
    eng::Text* line = m_LevelGameText.Get();
    if (!line) return;
    const std::string level = std::to_string(PQLocalDataManager::instance().PQGameLevel());
    line->SetText(eng::Localization::Instance().GetString(eng::Localization::kDefaultTable, Game_level, {level}));
}

// Looks from the content's parent upwards, and gives null when the content is unbound or no scroll
// view lies above it.
eng::ScrollView* PQMainTravelPanel::scrollView() const {
    const eng::GameObject* content = contentParent.Get();
    const eng::GameObject* above = content ? content->parent() : nullptr;
    return above ? above->GetComponentInParent<eng::ScrollView>() : nullptr;
}

void PQMainTravelPanel::FitViewport() {
    eng::ScrollView* view = scrollView();
    if (!view) return;
    eng::GameObject* viewport = view->viewport();
    // What the title and tab bar bands leave of the panel's height; a panel lower than both
    // together gives 0, not a negative size.
    const float height = std::max(0.0f, gameObject()->size().y - kTitleBand - kTabBarBand);
    viewport->SetSize({viewport->sizeSetting().x, height});
}

void PQMainTravelPanel::ScrollToCurrentLevel() {
    eng::ScrollView* view = scrollView();
    eng::GameObject* content = contentParent.Get();
    if (!view || !content) return;
    // Ends any glide still under way, which would carry the map off the position set below.
    view->StopMovement();
    const int level = std::clamp(PQLocalDataManager::instance().PQGameLevel(), 1, PQLocalDataManager::kLastLevel);
    // Reverses the numbering of RefreshAllCells: with 5 per group, level 18 is group 17 / 5 = 3
    // and cell 17 % 5 = 2.
    CellGroup* group = GroupAt((level - 1) / levelsPerGroup);
    const eng::Image* stone = group ? group->CellBackground((level - 1) % levelsPerGroup) : nullptr;
    if (!stone) return;
    // Taken in the content's own space, so the group's offset and scale are already included.
    const float cellY = content->InverseTransformPoint(stone->gameObject()->position()).y;
    const float viewHeight = view->viewport()->size().y;
    const float room = content->size().y - viewHeight;
    // Content no taller than the view has nowhere to scroll, and the division below needs a
    // positive room.
    if (room <= 0.0f) return;
    // The stone's height above the content's lower edge, less the part of the view to keep below
    // it, as a fraction of the scroll room. For a stone at 1200, a view of 1000, a share of 0.4
    // and a room of 2000 this is (1200 - 400) / 2000 = 0.4. Stones near the ends fall outside 0 to
    // 1 and are clamped.
    const float wanted = (cellY - content->localRect().y - viewHeight * kCurrentLevelViewShare) / room;
    view->SetVerticalNormalizedPosition(std::clamp(wanted, 0.0f, 1.0f));
}

// --- destruction and the start button --------------------------------------------------

void PQMainTravelPanel::OnDestroy() {
    // Listeners go first, so no language event reaches a panel being taken apart. The marker stops
    // before the group holding its icon goes back to the pool.
    m_Listeners.CancelAll();
    StopMarker();
    ReturnAllGroups();
}

void PQMainTravelPanel::OnStartLevel() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GameCoreServices::ShowInterstitialAd();
    // Set before the broadcasts and GameStart, so that whatever they run already finds a level
    // game marked.
    PQGameConst::IsLevelGame = true;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
    PQGameManager::instance()->GameStart();
}
