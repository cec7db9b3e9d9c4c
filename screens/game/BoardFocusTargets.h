#pragma once
// What the keyboard's focus can rest on while a game is on the table: the stock, the
// waste's top card, each foundation (its top card, or the empty slot), and every
// face-up card of the columns; and how an arrow key moves between them.
//
// Each target has the outline the focus ring draws (the part of a card that shows,
// from its top edge to the card lying on it) and the point a tap on it goes to (the
// middle of that part), both in screen pixels with the origin top-left. Nothing is kept
// between calls but handles.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

struct FocusTarget {
    static constexpr int kTopRow = -1;

    eng::Handle<eng::GameObject> object;
    eng::Rect outline;   // screen pixels, y down
    eng::Vec2 tapPoint;  // screen pixels, y down
    int lane = kTopRow;  // the column it lies in, or the top row (stock, waste, foundations)
};

namespace BoardFocusTargets {

// The targets now, or none while no game is on the table.
std::vector<FocusTarget> Collect();

// The target an arrow leads to from `from` (an index of `targets`; `direction` (1,0)
// is right, (0,1) down, screen axes), or -1 when nothing lies that way. The table is a
// grid: the top row, and a lane per column. Left and right go along the top row, or to
// the card at the nearest height in the next column that has one; up and down go along
// a column, up from its highest card to the top-row target nearest above it, and down
// from the top row to the highest card of the nearest column.
int Step(const std::vector<FocusTarget>& targets, int from, eng::Vec2 direction);

// Whether `object` is a card on its way somewhere (on the card move layer).
bool InFlight(const eng::GameObject* object);

// The index of the target holding `object`, else the one nearest to `near`; -1 for none.
int Find(const std::vector<FocusTarget>& targets, const eng::GameObject* object, eng::Vec2 near);

}  // namespace BoardFocusTargets
