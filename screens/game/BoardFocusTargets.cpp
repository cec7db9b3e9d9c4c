/*
 * Lists the places on the table that keyboard focus can rest on and finds the way between them.
 * Collect builds a fresh list from the card manager: stock, waste and foundations in the top-row
 * lane, then the face-up cards column by column. Step, Find and their helpers work on that list by
 * index and change nothing. Indices are therefore valid just for the list they came from, and a
 * caller that wants to remember a place keeps the object and its tap point.
 */
#include "screens/game/BoardFocusTargets.h"

#include <cmath>
#include <limits>

#include "game/cards/CardBase.h"
#include "game/cards/PQCardLibraryManager.h"
#include "platform/core/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace BoardFocusTargets {
namespace {

eng::Rect RectOf(const eng::GameObject& object) {
    return eng::ScreenRectOf(object, static_cast<float>(eng::Screen::height()));
}

FocusTarget Whole(eng::GameObject* object) {
    const eng::Rect rect = RectOf(*object);
    return {object, rect, rect.Center(), FocusTarget::kTopRow};
}

// A card with another on it shows only the strip above that card.
FocusTarget CardTarget(CardBase& card, int lane) {
    eng::Rect shown = RectOf(*card.gameObject());
    if (CardBase* above = card.nextCard.Get()) {
        const float coveredFrom = RectOf(*above->gameObject()).y;
        // A card at y 100 with height 200 under one starting at y 140 keeps a strip 40 high, with
        // its tap point at y 120. If the upper card does not start within this card's height, the
        // full outline stays.
        if (coveredFrom > shown.y && coveredFrom < shown.y + shown.h) shown.h = coveredFrom - shown.y;
    }
    return {card.gameObject(), shown, shown.Center(), lane};
}

void AddStock(std::vector<FocusTarget>& targets) {
    // The first object found under this name is the stock; the return stops any further one from
    // being added.
    for (eng::GameObject* button : eng::Scene::Current().FindAll("m_DeckCardBtn", false)) {
        targets.push_back(Whole(button));
        return;
    }
}

}  // namespace

std::vector<FocusTarget> Collect() {
    std::vector<FocusTarget> targets;
    // Checked before instance() is used. Together with the test of the move layer below, it gives
    // an empty list while no table is showing.
    if (!PQCardLibraryManager::exists()) return targets;
    const PQCardLibraryManager& lib = *PQCardLibraryManager::instance();
    if (!lib.cardMoveTrans.Get() || !lib.cardMoveTrans->activeInHierarchy()) return targets;
    AddStock(targets);
    if (const std::vector<CardBase*> waste = lib.WasteCards(); !waste.empty()) targets.push_back(CardTarget(*waste.back(), FocusTarget::kTopRow));
    for (int i = 0; i < PQCardLibraryManager::kFoundations; ++i) {
        const std::vector<CardBase*> cards = lib.FoundationCards(i);
        if (!cards.empty()) {
            // An empty foundation offers its slot instead, so that it can still be reached.
            targets.push_back(CardTarget(*cards.back(), FocusTarget::kTopRow));
        } else if (eng::GameObject* slot = lib.topPos[static_cast<std::size_t>(i)].Get(); slot && slot->activeInHierarchy()) {
            targets.push_back(Whole(slot));
        }
    }
    // The column number becomes the lane. Cards are added in the order ColumnCards gives them, and
    // InLane relies on that order. A column with no face-up card adds no target.
    for (int i = 0; i < PQCardLibraryManager::kColumns; ++i) {
        for (CardBase* card : lib.ColumnCards(i)) {
            if (card->faceUp) targets.push_back(CardTarget(*card, i));
        }
    }
    return targets;
}

namespace {

using Targets = std::vector<FocusTarget>;

const FocusTarget& At(const Targets& targets, int i) { return targets[static_cast<std::size_t>(i)]; }

// The target of `lane` (all lanes but the top row when `lane` is kAnyColumn) nearest to
// `point`, weighing the distance along x by `xWeight` and along y by `yWeight`.
constexpr int kAnyColumn = -2;
// Returns an index into the list, or -1 when no target is in the lane. The comparison is strict,
// so of two equal scores the one listed first wins.
int Nearest(const Targets& targets, int lane, eng::Vec2 point, float xWeight, float yWeight) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        const FocusTarget& t = At(targets, i);
        if (lane == kAnyColumn ? t.lane == FocusTarget::kTopRow : t.lane != lane) continue;
        const float score = xWeight * std::fabs(t.tapPoint.x - point.x) + yWeight * std::fabs(t.tapPoint.y - point.y);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// Along the top row, or across the columns to the next one that has a card.
int Sideways(const Targets& targets, int from, float dx) {
    const FocusTarget& start = At(targets, from);
    if (start.lane == FocusTarget::kTopRow) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
            const FocusTarget& t = At(targets, i);
            // Multiplying by dx makes the distance positive in the direction pressed: from x 300
            // to x 200 with dx = -1 it is 100. Zero or less means beside or behind, and the
            // smallest positive value is the next target.
            const float ahead = (t.tapPoint.x - start.tapPoint.x) * dx;
            if (t.lane != FocusTarget::kTopRow || i == from || ahead <= 0) continue;
            if (best < 0 || ahead < (At(targets, best).tapPoint.x - start.tapPoint.x) * dx) best = i;
        }
        return best;
    }
    // Lanes without a target are stepped over; running below 0 or reaching 64 ends the search with
    // -1.
    for (int lane = start.lane + (dx > 0 ? 1 : -1); lane >= 0 && lane < 64; lane += dx > 0 ? 1 : -1) {
        // The weights 0 and 1 leave out the sideways distance, so the card closest in height is
        // chosen.
        if (const int found = Nearest(targets, lane, start.tapPoint, 0.0f, 1.0f); found >= 0) return found;
    }
    return -1;
}

// The neighbour in the same column lane, in the order the targets were listed (highest first).
int InLane(const Targets& targets, int from, int step) {
    const int lane = At(targets, from).lane;
    // Passes over targets of other lanes until one of the same lane turns up or the list ends.
    for (int i = from + step; i >= 0 && i < static_cast<int>(targets.size()); i += step) {
        if (At(targets, i).lane == lane) return i;
    }
    return -1;
}

}  // namespace

int Step(const std::vector<FocusTarget>& targets, int from, eng::Vec2 direction) {
    // An index of -1, as Find returns for an empty list, is answered with -1 as well.
    if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
    const FocusTarget& start = At(targets, from);
    if (direction.x != 0) return Sideways(targets, from, direction.x);
    const bool down = direction.y > 0;
    // Going down, sideways distance counts four times: a card 50 aside and 100 below scores 300
    // and beats one 100 aside at the same height, which scores 400. Going up from the top row
    // leads nowhere.
    if (start.lane == FocusTarget::kTopRow) {
        // Down to the highest card of the column nearest below.
        return down ? Nearest(targets, kAnyColumn, start.tapPoint, 4.0f, 1.0f) : -1;
    }
    const int next = InLane(targets, from, down ? 1 : -1);
    // Down from the last card of a column ends here with -1. Up from its highest card goes on to
    // the top row, where the horizontal distance alone decides.
    if (next >= 0 || down) return next;
    return Nearest(targets, FocusTarget::kTopRow, start.tapPoint, 1.0f, 0.0f);
}

bool InFlight(const eng::GameObject* object) {
    if (!object || !PQCardLibraryManager::exists()) return false;
    const eng::GameObject* layer = PQCardLibraryManager::instance()->cardMoveTrans.Get();
    return layer && object->IsDescendantOf(layer);
}

int Find(const std::vector<FocusTarget>& targets, const eng::GameObject* object, eng::Vec2 near) {
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        const FocusTarget& target = targets[static_cast<std::size_t>(i)];
        // A match on the object wins at once, even over a nearer target seen earlier. With no
        // object, or one no longer listed, the smallest squared distance decides, which gives the
        // same order as the distance itself.
        if (object && target.object.Get() == object) return i;
        const float dx = target.tapPoint.x - near.x, dy = target.tapPoint.y - near.y;
        const float distance = dx * dx + dy * dy;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace BoardFocusTargets
