#pragma once
// Makes panels from layout templates loaded by name through ResMgr, registers them by
// name under the UI root (this component's own object, a canvas), and shows, hides and
// destroys them by name. Requests are queued and carried out one per frame, oldest first.
//
//     FUIManager::Instance()->ShowUI("PQUIPanel", PanelType::Of<PQUIPanel>(), nullptr, {}, false);
//
// Showing a panel that does not exist yet takes three steps: the frame of its create
// step, the template's load (at least one more frame), and the frame in which the Show
// command queued on arrival comes round. Hooks run in this order for a new panel: the
// engine's creation hooks while the template is copied (OnAwake, and OnShowEnable when
// the template is saved active), OnInit, then naming and placing under the UI root,
// registration, and later the Show step (listener's FiniSh, then OnShow(param)).
//
// A missing listener means the manager itself, which logs LOG_FINISH or LOG_FAILURE. A
// listener that is an engine object and dies before its answer is not told. Failure
// reaches a listener only when the request's createCanCall is true. Show, hide or
// destroy of a name that is not registered does nothing. Main thread only.
//
// The manager sits on the UI root object of a layout; nothing makes it in code.
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/resources/EventNode.h"
#include "framework/resources/IResLoadListener.h"
#include "framework/resources/ListenerRef.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ILoadUIListener.h"
#include "framework/ui/PanelType.h"
#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"

namespace Framework {

class FUIManager : public eng::ComponentOf<FUIManager, EventNode>, public ILoadUIListener {
public:
    static constexpr const char* kTypeName = "FUIManager";
    static constexpr const char* LOG_FINISH = "加载UI成功";
    static constexpr const char* LOG_FAILURE = "加载UI失败";

    enum class CmdType { CreateAndShow = 0, Create = 1, Show = 2, Hide = 3, Destroy = 4 };

    struct Command {
        std::string uiName;
        PanelType type;
        ListenerRef<ILoadUIListener> listener;
        std::any param;  // handed to OnShow
        CmdType cmdType = CmdType::Show;
        bool createCanCall = true;
    };

    // Receives the template of one create step. Owned by the manager until it has been
    // told; an engine object, so ResMgr skips it if the manager dies first.
    class LoadResFinish : public IResLoadListener, public eng::Object {
    public:
        LoadResFinish(FUIManager* owner, Command cmd) : m_Owner(owner), cmd(std::move(cmd)) {}
        void Finish(const std::any& asset, const std::string& name) override;
        void Failure(const std::string& name) override;
        bool told() const { return m_Told; }

    private:
        eng::Handle<FUIManager> m_Owner;
        Command cmd;
        bool m_Told = false;
    };

    FUIManager() = default;
    // A copy (from a layout template) is a fresh manager: nothing of the state is copied.
    FUIManager(const FUIManager& other) : ComponentOf(other) {}

    static FUIManager* Instance();

    // Queues CreateAndShow when `uiName` is not registered now, else Show.
    void ShowUI(const std::string& uiName, PanelType type, ILoadUIListener* listener = nullptr,
                std::any param = {}, bool createCanCall = true);
    void CreateUI(const std::string& uiName, PanelType type, ILoadUIListener* listener = nullptr);
    void HideUI(const std::string& uiName);
    void DestroyUI(const std::string& uiName);

    // The registered panel, or null (also once it is being destroyed).
    BaseUI* GetBaseUI(const std::string& name) const;
    // Registers under ui->UIName, replacing any panel of that name.
    void AddUI(BaseUI* ui);
    void RemoveUI(BaseUI* ui);

    void FiniSh(BaseUI* ui) override;
    void Failure(const std::string& name) override;

    // Panel animations (tweens of the object's scale): grow from 0 to full size in
    // 0.5 s, OutBack; shrink to 0 in 0.5 s, OutBack; go to `scale` in 1 s and back,
    // for ever. A tween ends quietly when its object is destroyed.
    static void OnShowAnimationUI(eng::GameObject* t);
    static void OnHieAnimationUI(eng::GameObject* t);
    static void OnDoYoyoAnimationUI(eng::GameObject* t, float scale);

    std::size_t PendingCommandCount() const { return cmdList.size(); }
    eng::GameObject* UIRoot() const { return UIROOT.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(Command cmd);
    void Execute(const Command& cmd);
    void CreateStep(const Command& cmd);
    void ShowStep(const Command& cmd);
    void HideStep(const Command& cmd);
    void DestroyStep(const Command& cmd);
    void OnTemplateLoaded(const Command& cmd, const std::any& asset);
    void OnTemplateFailed(const Command& cmd, const std::string& name);
    eng::GameObject* MakeCopy(const Command& cmd, const std::any& asset);
    ListenerRef<ILoadUIListener> ListenerOrSelf(ILoadUIListener* listener);

    std::map<std::string, eng::Handle<BaseUI>> mDicUI;
    std::deque<Command> cmdList;
    eng::Handle<eng::GameObject> UIROOT;
    std::vector<std::unique_ptr<LoadResFinish>> m_Loading;

    static inline eng::Handle<FUIManager> mInstance;
};

}  // namespace Framework
