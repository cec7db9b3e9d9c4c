/*
 * Measures a finished drag between its press and release points in the area's own units and
 * reports a page step through onStep.
 */
#include "screens/dialogs/PageSwipe.h"

#include <cmath>

#include "platform/scene/GameObject.h"

int PageSwipe::StepFor(eng::Vec2 from, eng::Vec2 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Equal distances count as vertical. A move of (-100, 40) gives +1; (-100, 100) and (-60, 0)
    // give 0.
    if (std::fabs(dx) < kMinDistance || std::fabs(dx) <= std::fabs(dy)) return 0;
    return dx < 0 ? 1 : -1;
}

void PageSwipe::OnBeginDrag(eng::PointerEventData& eventData) { eventData.Use(); }

// Taken so the drag stays with this area; the pages do not follow the finger.
void PageSwipe::OnDrag(eng::PointerEventData& eventData) { eventData.Use(); }

void PageSwipe::OnEndDrag(eng::PointerEventData& eventData) {
    const eng::GameObject* area = gameObject();
    const int step =
        StepFor(area->InverseTransformPoint(eventData.pressWorldPosition), area->InverseTransformPoint(eventData.worldPosition));
    if (step != 0 && onStep) onStep(step);
}
