/*
 * Builds a sequence's timeline through a lightweight handle that carries only a tween id. Each
 * call looks the record up again through Building, works out a time from the SequenceDriver and
 * places the item there. A refused call leaves the timeline as it was and still returns the
 * handle, so a chain of calls carries on.
 */
#include "platform/tween/Sequence.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/tween/SequenceDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

namespace eng {
namespace {

// The sequence's record while it can still be built, else null (with the reason logged).
TweenRecord* Building(TweenId id) {
    TweenRecord* record = TweenManager::Instance().FindTopLevel(id);
    if (!record || !record->sequence()) {
        Log::Error("Sequence: this sequence has ended or is inside another sequence");
        return nullptr;
    }
    if (record->started() || record->position() > 0) {
        Log::Error("Sequence: a sequence cannot change once it has started");
        return nullptr;
    }
    return record;
}

// Adoption comes first: if the manager refuses the tween, nothing reaches the timeline.
bool Place(TweenId sequenceId, const Tween& tween, double at) {
    TweenRecord* sequence = Building(sequenceId);
    if (!sequence || !TweenManager::Instance().Adopt(*sequence, tween.id())) return false;
    sequence->sequence()->Insert(at, TweenManager::Instance().Find(tween.id()));
    return true;
}

}  // namespace

// Starts at duration 0 and grows as items are added. The target is empty because liveness is
// judged from the nested tweens.
Sequence Sequence::Create() {
    return Sequence(TweenManager::Instance().Create(std::make_unique<SequenceDriver>(), 0.0, TweenTarget{}));
}

Sequence Sequence::Append(const Tween& tween) const {
    // The outer check is needed to read the duration, and it also means a refused sequence logs
    // its error once.
    if (TweenRecord* s = Building(id())) Place(id(), tween, s->sequence()->duration());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    // Callbacks and intervals do not move this time. After appending tweens of 0.05 and 0.1
    // seconds, a join lands at 0.05; in an empty sequence it lands at 0.
    if (TweenRecord* s = Building(id())) Place(id(), tween, s->sequence()->lastInsertTime());
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    Place(id(), tween, atSeconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenRecord* s = Building(id()); s && seconds > 0) s->sequence()->ExtendTo(s->sequence()->duration() + seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenRecord* s = Building(id())) s->sequence()->Shift(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback call) const {
    // A tween appended next shares this start time, and the callback still runs before it, since
    // equal times keep the order of adding.
    if (TweenRecord* s = Building(id())) s->sequence()->InsertCallback(s->sequence()->duration(), std::move(call));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback call) const {
    if (TweenRecord* s = Building(id())) s->sequence()->InsertCallback(atSeconds, std::move(call));
    return *this;
}

}  // namespace eng
