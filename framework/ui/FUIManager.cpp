/*
 * Makes, shows, hides and destroys panels by name through a queue that Update works off one
 * command at a time. Creation spans frames: CreateStep starts a template load, the loader's answer
 * arrives in OnTemplateLoaded or OnTemplateFailed, and a CreateAndShow then queues a separate
 * Show. mDicUI maps names to finished panels, and GetBaseUI decides whether an entry still counts
 * as alive.
 */
#include "framework/ui/FUIManager.h"

#include <algorithm>
#include <utility>

#include "framework/resources/AssetInfo.h"
#include "framework/resources/ResMgr.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace Framework {

FUIManager* FUIManager::Instance() { return mInstance.Get(); }

void FUIManager::Awake() {
    mInstance = this;
    UIROOT = gameObject();
}

void FUIManager::OnDestroy() {
    // Clears the pointer only when it is still this manager, so one that has taken over since
    // stays reachable.
    if (mInstance.Get() == this) mInstance.Reset();
}

// --- requests ---------------------------------------------------------------------

ListenerRef<ILoadUIListener> FUIManager::ListenerOrSelf(ILoadUIListener* listener) {
    // Without a listener the manager listens itself, and its own FiniSh and Failure only log.
    return ListenerRef<ILoadUIListener>(listener ? listener : this);
}

void FUIManager::ShowUI(const std::string& uiName, PanelType type, ILoadUIListener* listener, std::any param,
                        bool createCanCall) {
    // Decided when the request is made, not when it runs. If the panel is destroyed before a
    // queued Show gets its turn, ShowStep finds nothing and does not make it again.
    const CmdType cmdType = GetBaseUI(uiName) ? CmdType::Show : CmdType::CreateAndShow;
    Enqueue({uiName, type, ListenerOrSelf(listener), std::move(param), cmdType, createCanCall});
}

void FUIManager::CreateUI(const std::string& uiName, PanelType type, ILoadUIListener* listener) {
    Enqueue({uiName, type, ListenerOrSelf(listener), {}, CmdType::Create, true});
}

void FUIManager::HideUI(const std::string& uiName) { Enqueue({uiName, {}, {}, {}, CmdType::Hide, true}); }

void FUIManager::DestroyUI(const std::string& uiName) { Enqueue({uiName, {}, {}, {}, CmdType::Destroy, true}); }

void FUIManager::Enqueue(Command cmd) {
    cmdList.push_back(std::move(cmd));
    WakeWithin(0);  // one command a frame, from the next one on
}

// --- registry ---------------------------------------------------------------------

BaseUI* FUIManager::GetBaseUI(const std::string& name) const {
    auto found = mDicUI.find(name);
    if (found == mDicUI.end()) return nullptr;
    BaseUI* panel = found->second.Get();
    // A panel already marked for destruction counts as absent, so its name can be used for a new
    // one.
    if (!panel || panel->isDestroying() || panel->gameObject()->isDestroying()) return nullptr;
    return panel;
}

void FUIManager::AddUI(BaseUI* ui) {
    // The key is UIName, so it must be set before this call; a panel registered earlier under the
    // same name is replaced.
    if (ui) mDicUI[ui->UIName] = ui;
}

void FUIManager::RemoveUI(BaseUI* ui) {
    if (!ui) return;
    auto found = mDicUI.find(ui->UIName);
    // The pointer is compared as well as the name, so removing an old panel leaves a newer one of
    // that name registered.
    if (found != mDicUI.end() && found->second == ui) mDicUI.erase(found);
}

void FUIManager::FiniSh(BaseUI*) { eng::Log::Info(LOG_FINISH); }

void FUIManager::Failure(const std::string&) { eng::Log::Info(LOG_FAILURE); }

// --- one command per frame ----------------------------------------------------------

void FUIManager::Update() {
    // Loaders that have answered are swept here and not in their own Finish or Failure, which
    // would destroy the loader and its command while both are in use.
    std::erase_if(m_Loading, [](const std::unique_ptr<LoadResFinish>& loader) { return loader->told(); });
    if (cmdList.empty()) return;
    // Taken off before it runs, so a command that throws is not carried out again.
    const Command cmd = std::move(cmdList.front());
    cmdList.pop_front();
    // Listeners and panel hooks may queue more commands from in here. Those go to the back of the
    // list, and cmd is a local that such changes cannot touch.
    Execute(cmd);
    if (!cmdList.empty()) WakeWithin(0);
}

void FUIManager::Execute(const Command& cmd) {
    switch (cmd.cmdType) {
        case CmdType::Show: ShowStep(cmd); break;
        case CmdType::Hide: HideStep(cmd); break;
        case CmdType::Destroy: DestroyStep(cmd); break;
        case CmdType::CreateAndShow:
        case CmdType::Create: CreateStep(cmd); break;
    }
}

void FUIManager::CreateStep(const Command& cmd) {
    if (BaseUI* panel = GetBaseUI(cmd.uiName)) {
        // Already made: told, but a CreateAndShow does not show it.
        if (ILoadUIListener* listener = cmd.listener.Get()) listener->FiniSh(panel);
        return;
    }
    ResMgr* res = ResMgr::Instance();
    if (!res) {
        eng::Log::Error("Panel \"" + cmd.uiName + "\" cannot be made: there is no resource loader");
        OnTemplateFailed(cmd, cmd.uiName);
        return;
    }
    // Stored before Load is called, so an answer given during the call finds the loader in place.
    // The unique_ptr keeps its address stable when the vector grows.
    m_Loading.push_back(std::make_unique<LoadResFinish>(this, cmd));
    res->Load(cmd.uiName, m_Loading.back().get(), AssetType::None, false, true);
}

void FUIManager::ShowStep(const Command& cmd) {
    BaseUI* panel = GetBaseUI(cmd.uiName);
    if (!panel) return;
    // The listener gets the panel before OnShow, which by default is what activates it.
    if (ILoadUIListener* listener = cmd.listener.Get()) listener->FiniSh(panel);
    panel->OnShow(cmd.param);
}

void FUIManager::HideStep(const Command& cmd) {
    if (BaseUI* panel = GetBaseUI(cmd.uiName)) panel->OnHide();
}

void FUIManager::DestroyStep(const Command& cmd) {
    BaseUI* panel = GetBaseUI(cmd.uiName);
    if (!panel) return;
    // The entry goes first, so lookups by this name fail from here on.
    mDicUI.erase(panel->UIName);
    eng::Destroy(panel->gameObject());
}

// --- template arrival ---------------------------------------------------------------

void FUIManager::LoadResFinish::Finish(const std::any& asset, const std::string&) {
    // Set before the owner does its work, so the loader is swept even when that work throws.
    m_Told = true;
    if (FUIManager* owner = m_Owner.Get()) owner->OnTemplateLoaded(cmd, asset);
}

void FUIManager::LoadResFinish::Failure(const std::string& name) {
    m_Told = true;
    if (FUIManager* owner = m_Owner.Get()) owner->OnTemplateFailed(cmd, name);
}

eng::GameObject* FUIManager::MakeCopy(const Command& cmd, const std::any& asset) {
    // The pointer form of any_cast gives null for a different type instead of throwing, so a wrong
    // asset ends in the log and a null return.
    const TemplateRef* layout = std::any_cast<TemplateRef>(&asset);
    if (!layout || !layout->Get()) {
        eng::Log::Error("Panel \"" + cmd.uiName + "\": its asset is not a layout template");
        return nullptr;
    }
    // A copy at the template's own local placement, made at the scene root first: the
    // engine runs the panel's creation hooks while it is copied.
    return eng::Instantiate(*layout->Get(), nullptr, false);
}

void FUIManager::OnTemplateLoaded(const Command& cmd, const std::any& asset) {
    eng::GameObject* copy = MakeCopy(cmd, asset);
    if (!copy) {
        OnTemplateFailed(cmd, cmd.uiName);
        return;
    }
    BaseUI* panel = cmd.type.FindOn(*copy);
    if (!panel) {
        eng::Log::Error("Panel \"" + cmd.uiName + "\": its template has no " + cmd.type.name + " component");
        // The copy already exists in the scene and is registered nowhere, so it has to be
        // destroyed here.
        eng::Destroy(copy);
        OnTemplateFailed(cmd, cmd.uiName);
        return;
    }
    // OnInit runs before the name, the parent and the registration are set below, so a panel
    // cannot rely on UIName or find itself through GetBaseUI there.
    panel->OnInit();
    panel->UIName = cmd.uiName;
    copy->SetName(cmd.uiName);
    // When the root object is gone the panel stays at the scene root and is registered all the
    // same.
    if (eng::GameObject* root = UIROOT.Get()) copy->SetParent(root, false);
    AddUI(panel);
    if (cmd.cmdType == CmdType::CreateAndShow) {
        // Registered now, so this is a Show that waits for its turn in the queue.
        Enqueue({cmd.uiName, cmd.type, cmd.listener, cmd.param, CmdType::Show, cmd.createCanCall});
    } else if (cmd.createCanCall) {
        if (ILoadUIListener* listener = cmd.listener.Get()) listener->FiniSh(panel);
    }
}

void FUIManager::OnTemplateFailed(const Command& cmd, const std::string& name) {
    // createCanCall silences failures, and above the success of a plain Create. CreateStep for an
    // existing panel and ShowStep call FiniSh without looking at it.
    if (!cmd.createCanCall) return;
    if (ILoadUIListener* listener = cmd.listener.Get()) listener->Failure(name);
}

// --- animations ---------------------------------------------------------------------

void FUIManager::OnShowAnimationUI(eng::GameObject* t) {
    if (!t) return;
    // Starts from nothing, so the panel grows to full size over half a second whatever its scale
    // was.
    t->SetLocalScale({0, 0});
    eng::Tweens::Scale(t, 1.0f, 0.5f).SetEase(eng::Ease::OutBack);
}

void FUIManager::OnHieAnimationUI(eng::GameObject* t) {
    // Only the scale changes; the object stays active until something else hides it.
    if (t) eng::Tweens::Scale(t, 0.0f, 0.5f).SetEase(eng::Ease::OutBack);
}

void FUIManager::OnDoYoyoAnimationUI(eng::GameObject* t, float scale) {
    // Swings between the present scale and the given one, one second each way. Nothing here ends
    // it.
    if (t) eng::Tweens::Scale(t, scale, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
}

}  // namespace Framework
