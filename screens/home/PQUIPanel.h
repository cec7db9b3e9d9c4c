#pragma once
// The root panel: the one panel the panel manager opens by name. Every other screen of
// the game is one of its child panels, and it turns the sixteen show/hide events into
// showing or hiding those children, so any part of the game opens a screen by
// broadcasting that screen's event with true (show) or false (hide). A screen whose
// panel does not exist yet simply does not open.
//
// The children are the panels of its own layout, found by their names (each panel is
// named after its class); a screen missing from the layout is made from its own
// template "Prefabs/UI/<ClassName>" when the content has one. They are kept in drawing
// order: main panel and game screen at the back, dialogs over them, the advert waiting
// panel on top.
//
// While shown it also owns the device back key: the first visible screen of the rules
// (BackKeyRules) acts; nothing else reacts to the key.
#include <any>
#include <array>

#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class PQUIPanel : public eng::ComponentOf<PQUIPanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQUIPanel";
    static constexpr const char* LOG_SETTING_BACK = "seting active";
    static constexpr const char* kTemplateFolder = "Prefabs/UI/";

    using PanelField = eng::Handle<Framework::BaseUI> PQUIPanel::*;

    // One child screen: its show/hide event, its panel (class and object) name and the
    // field that holds it.
    struct ChildPanel {
        int eventId;
        const char* name;
        PanelField field;
    };
    static constexpr std::size_t kChildCount = 16;
    // The children in drawing order.
    static const std::array<ChildPanel, kChildCount>& Children();

    // What the back key does when a rule's screen is visible.
    enum class BackAction { Close, Nothing, OpenExit };
    struct BackKeyRule {
        PanelField field;
        BackAction action;
    };
    // The rules in the order they are tried; the first whose screen is visible acts.
    static const std::array<BackKeyRule, 13>& BackKeyRules();

    eng::Handle<Framework::BaseUI> m_PQMainPanel;
    eng::Handle<Framework::BaseUI> m_PQGamePanel;
    eng::Handle<Framework::BaseUI> m_PQSettingPanel;
    eng::Handle<Framework::BaseUI> m_PQShopPanel;
    eng::Handle<Framework::BaseUI> m_PQPausePanel;
    eng::Handle<Framework::BaseUI> m_PQGameoverPanel;
    eng::Handle<Framework::BaseUI> m_PQStatisticsPanel;
    eng::Handle<Framework::BaseUI> m_PQGameMenuPanel;
    eng::Handle<Framework::BaseUI> m_PQActivityPanel;
    eng::Handle<Framework::BaseUI> m_PQAdvertisPanel;
    eng::Handle<Framework::BaseUI> m_PQTaskPanel;
    eng::Handle<Framework::BaseUI> m_PQGameplayPanel;
    eng::Handle<Framework::BaseUI> m_PQRatePanel;
    eng::Handle<Framework::BaseUI> m_PQCoinRewardPanel;
    eng::Handle<Framework::BaseUI> m_PQExitPanel;
    eng::Handle<Framework::BaseUI> m_PQAdLoadingPanel;

    // The child screen of a panel event, or null when it does not exist.
    Framework::BaseUI* ChildFor(int eventId) const;
    bool IsVisible(PanelField field) const;

    // Runs the back-key rules once, as if the key had just gone down.
    void OnBackKey();

    void OnInit() override;
    void OnShow(const std::any& param) override;
    void OnHide() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GatherChildPanels();
    Framework::BaseUI* FindOrMakeChild(const ChildPanel& child);
    void RegisterPanelEvents();
    void CancelPanelEvents();
    void OnPanelEvent(const ChildPanel& child, const std::any& msg);
    void CloseByBackKey(Framework::BaseUI* panel);

    bool m_Gathered = false;
    bool m_Registered = false;
};
