/*
 * Keeps child nodes and per-key listeners sorted by priority and walks them until one consumes an
 * event. SendEvent enters DispatchEvent, which recurses through the children and then falls back
 * to TriggerEvent for the node's own listeners. Dead entries are swept when something is attached,
 * and the walks skip those that die in between.
 */
#include "framework/resources/EventNode.h"

#include <algorithm>

namespace Framework {

bool EventNode::AttachEventNode(EventNode* node) {
    if (!node) return false;
    // Must come before the search below, which dereferences each handle to read its priority.
    std::erase_if(mNodeList, [](const eng::Handle<EventNode>& n) { return !n; });
    if (std::find(mNodeList.begin(), mNodeList.end(), eng::Handle<EventNode>(node)) != mNodeList.end()) return false;
    // Finds the first child of strictly lower priority, so equals keep their attach order: a new 3
    // among 5, 3, 1 goes in just before the 1. Priorities are compared only here, so changing one
    // later does not move a child already attached.
    auto lower = std::find_if(mNodeList.begin(), mNodeList.end(), [node](const eng::Handle<EventNode>& n) {
        return n->EventNodePriority() < node->EventNodePriority();
    });
    mNodeList.insert(lower, eng::Handle<EventNode>(node));
    return true;
}

bool EventNode::DetachEventNode(EventNode* node) {
    if (!node) return false;
    auto found = std::find(mNodeList.begin(), mNodeList.end(), eng::Handle<EventNode>(node));
    if (found == mNodeList.end()) return false;
    mNodeList.erase(found);
    return true;
}

void EventNode::DropDead(Listeners& listeners) {
    std::erase_if(listeners, [](const ListenerRef<IEventListener>& l) { return !l; });
}

bool EventNode::AttachEventListener(int key, IEventListener* listener) {
    if (!listener) return false;
    Listeners& listeners = mListeners[key];
    // Leaves only live references, so the Get() in the priority search below cannot be null.
    DropDead(listeners);
    if (std::any_of(listeners.begin(), listeners.end(), [listener](const auto& l) { return l.Is(listener); })) {
        return false;
    }
    const int priority = listener->EventPriority();
    auto lower = std::find_if(listeners.begin(), listeners.end(),
                              [priority](const auto& l) { return l.Get()->EventPriority() < priority; });
    listeners.insert(lower, ListenerRef<IEventListener>(listener));
    return true;
}

bool EventNode::DetachEventListener(int key, IEventListener* listener) {
    auto entry = mListeners.find(key);
    if (entry == mListeners.end() || !listener) return false;
    Listeners& listeners = entry->second;
    auto found = std::find_if(listeners.begin(), listeners.end(), [listener](const auto& l) { return l.Is(listener); });
    if (found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

bool EventNode::SendEvent(int key, const std::any& param1, const std::any& param2) {
    return DispatchEvent(key, param1, param2);
}

bool EventNode::DispatchEvent(int key, const std::any& param1, const std::any& param2) {
    // A copy, because a handler that attaches or detaches a child would invalidate iterators into
    // mNodeList.
    const std::vector<eng::Handle<EventNode>> children = mNodeList;
    for (const eng::Handle<EventNode>& child : children) {
        // The handle is resolved at each step, since an earlier child's handler may have destroyed
        // this one.
        if (EventNode* node = child.Get(); node && node->DispatchEvent(key, param1, param2)) return true;
    }
    return TriggerEvent(key, param1, param2);
}

bool EventNode::TriggerEvent(int key, const std::any& param1, const std::any& param2) {
    // Guards only this node's own listeners; DispatchEvent has already offered the event to the
    // children, whatever this node's state.
    if (!isActiveAndEnabled()) return false;
    auto entry = mListeners.find(key);
    if (entry == mListeners.end() || entry->second.empty()) return false;
    // Copied for the same reason as the child list: handlers may change the vector, or clear the
    // whole map, during the walk.
    const Listeners listeners = entry->second;
    for (const ListenerRef<IEventListener>& ref : listeners) {
        IEventListener* listener = ref.Get();
        if (listener && listener->HandleEvent(key, param1, param2)) return true;
    }
    return false;
}

void EventNode::OnApplicationQuit() {
    mListeners.clear();
    mNodeList.clear();
}

}  // namespace Framework
