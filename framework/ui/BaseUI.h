#pragma once
// The base of every panel: a component on the root object of a layout template, made by
// FUIManager or living inside a parent panel's layout. Screens override the hooks and
// call the base hook first:
//   OnAwake        once, when the component is created (the engine's Awake)
//   OnShowEnable   each time it becomes enabled and active
//   OnHideDisable  each time it stops being enabled and active
//   OnInit         once, after FUIManager has made the panel (or through UIInit)
//   OnShow(param)  FUIManager's show step, Show(param) or a parent panel; by default it
//                  activates the panel's object, so OnShowEnable runs inside it
//   OnHide         FUIManager's hide step, Hide() or a parent panel; by default it
//                  deactivates the panel's object
//   OnDestroy      when the panel's object is destroyed (the engine's hook)
// The engine's Awake, OnEnable and OnDisable are taken by these hooks.
//
// A panel class is registered with eng::ComponentRegistry under its class name and
// declares it as kTypeName:
//     class PQGamePanel : public eng::ComponentOf<PQGamePanel, Framework::BaseUI> {
//         static constexpr const char* kTypeName = "PQGamePanel"; ... };
#include <any>
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Framework {

class BaseUI : public eng::Component {
public:
    static constexpr const char* LOG_DAY_RESET = "每日重置";
    static constexpr const char* LOG_WEEK_RESET = "每周重置";
    static constexpr const char* LOG_MONTH_RESET = "每月重置";

    // The name the panel is registered under; FUIManager sets it when it makes the panel.
    std::string UIName;

    void Show(const std::any& param = {}) { OnShow(param); }
    void Hide() { OnHide(); }
    void UIInit() { OnInit(); }
    // The panel's object, which is also its transform in this engine.
    eng::GameObject* CacheTransform() const { return gameObject(); }
    eng::GameObject* CacheGameObject() const { return gameObject(); }

    virtual void OnShowEnable() {}
    virtual void OnHideDisable() {}
    virtual void OnShow(const std::any& param);
    virtual void OnHide();
    virtual void OnInit() {}
    virtual void OnAwake() {}
    // Free for screens; the framework never calls these.
    virtual void OnUpdate() {}
    virtual void OnDayReset(const std::any& obj);
    virtual void OnWeekReset(const std::any& obj);
    virtual void OnMonthReset(const std::any& obj);

    // The pictures its layout names, read now rather than when first drawn (a screen
    // that must open without a pause).
    void LoadPictures();
    // Whether the layout's pictures stay in memory while the panel is hidden. By default
    // a panel that stops being shown lets them go, and the resource store drops those
    // nothing else shows: a screen visited once does not keep its pictures for the rest
    // of the run. A screen shown again and again (the game screen) keeps them.
    virtual bool KeepsPicturesWhenHidden() const { return false; }

    void Awake() final { OnAwake(); }
    void OnEnable() final { OnShowEnable(); }
    void OnDisable() final;

protected:
    std::int64_t updateTime = 0;  // free for screens
};

}  // namespace Framework
