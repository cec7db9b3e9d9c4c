#pragma once
// A small prioritised event tree. A node holds listeners by integer key and child nodes;
// SendEvent offers an event to the children first (in priority order, recursively), and
// only when none of them consumes it to this node's own listeners (highest EventPriority
// first; equal priorities in the order they were attached). A listener consumes an event
// by answering true. An inactive or disabled node handles nothing.
//
// Listeners may attach and detach listeners and nodes while an event is being handled:
// the walk goes over the lists as they stood when it began. A listener that is an engine
// object is skipped once it has died; any other listener detaches itself before it dies.
// On quit a node forgets its listeners and children. Main thread only.
#include <any>
#include <map>
#include <vector>

#include "framework/resources/IEventListener.h"
#include "framework/resources/ListenerRef.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace Framework {

class EventNode : public eng::Component {
public:
    EventNode() = default;
    // A copy (from a layout template) takes the priority, not the listeners or children.
    EventNode(const EventNode& other) : eng::Component(other), m_EventNodePriority(other.m_EventNodePriority) {}

    int EventNodePriority() const { return m_EventNodePriority; }
    void SetEventNodePriority(int priority) { m_EventNodePriority = priority; }

    // False for a missing node or one that is a child already.
    bool AttachEventNode(EventNode* node);
    bool DetachEventNode(EventNode* node);
    // False for a missing listener or one already listening to `key`.
    bool AttachEventListener(int key, IEventListener* listener);
    bool DetachEventListener(int key, IEventListener* listener);

    // True when some listener consumed the event.
    bool SendEvent(int key, const std::any& param1 = {}, const std::any& param2 = {});
    bool DispatchEvent(int key, const std::any& param1, const std::any& param2);
    bool TriggerEvent(int key, const std::any& param1, const std::any& param2);

    void OnApplicationQuit() override;

private:
    using Listeners = std::vector<ListenerRef<IEventListener>>;
    static void DropDead(Listeners& listeners);

    int m_EventNodePriority = 0;
    std::map<int, Listeners> mListeners;
    std::vector<eng::Handle<EventNode>> mNodeList;
};

}  // namespace Framework
