#pragma once
// A listener of an EventNode. HandleEvent answers true when it consumed the event, which
// stops the dispatch. Listeners with a higher EventPriority are asked first.
#include <any>

namespace Framework {

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual bool HandleEvent(int id, const std::any& param1, const std::any& param2) = 0;
    virtual int EventPriority() = 0;
};

}  // namespace Framework
