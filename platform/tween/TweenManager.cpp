/*
 * Owns the tween records in reusable slots and advances the top-level ones. Create stores a record
 * and lists its id in running_; Adopt hands it to a sequence by setting its parent, after which
 * lookups for top-level tweens pass it over. Ticking, killing and restarting run under a
 * WalkGuard, and when the outermost guard closes, Sweep frees what has ended and tidies running_.
 * The walks look each id up again when its turn comes, because an earlier callback may have ended
 * or nested that tween.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/SequenceDriver.h"
#include "platform/tween/TweenRecord.h"

namespace eng {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// Slot 0 is set aside and never handed out, so a default Tween, whose id is slot 0, finds nothing.
TweenManager::TweenManager() : slots_(1) { Engine::Instance().AddModule(FramePhase::Animate, this); }

TweenManager::~TweenManager() { Engine::Instance().RemoveModule(this); }

TweenManager::WalkGuard::~WalkGuard() {
    // Guards nest: a Kill from a callback during Tick takes the depth from 1 to 2 and back to 1,
    // so nothing is freed until Tick's own guard closes.
    if (--manager_.walkDepth_ == 0) manager_.Sweep();
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, double duration, TweenTarget target) {
    auto record = std::make_unique<TweenRecord>(std::move(driver), duration, target);
    if (!record->sequence()) record->ease = defaultEase_;
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        // Growing the vector moves the owning pointers but not the records, so a TweenRecord
        // pointer in use further up the call stack stays valid.
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    record->handle = {slot, slots_[slot].generation};
    slots_[slot].record = std::move(record);
    running_.push_back(slots_[slot].record->handle);
    return Tween(running_.back());
}

bool TweenManager::InSequenceThatEnded(const TweenRecord& record) {
    // Ending a sequence does not mark the tweens it holds, so the whole chain of parents is
    // searched.
    for (const TweenRecord* r = &record; r; r = r->parent) {
        if (r->ended) return true;
    }
    return false;
}

TweenRecord* TweenManager::Find(TweenId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.slot];
    if (slot.generation != id.generation || !slot.record) return nullptr;
    return InSequenceThatEnded(*slot.record) ? nullptr : slot.record.get();
}

TweenRecord* TweenManager::FindTopLevel(TweenId id) const {
    TweenRecord* record = Find(id);
    return record && !record->parent ? record : nullptr;
}

bool TweenManager::Adopt(TweenRecord& sequence, TweenId childId) {
    TweenRecord* child = FindTopLevel(childId);
    if (!child) {
        Log::Error("Sequence: the tween to add has ended or already belongs to a sequence");
        return false;
    }
    // The position test catches a tween that has used up part of its delay without starting yet.
    if (child == &sequence || child->started() || child->position() > 0) {
        Log::Error("Sequence: a tween that has started (or the sequence itself) cannot be added");
        return false;
    }
    child->parent = &sequence;
    child->paused = false;
    return true;
}

void TweenManager::Tick(float /*deltaSeconds*/) {
    WalkGuard guard(*this);
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    walk_.assign(running_.begin(), running_.end());
    for (TweenId id : walk_) {
        TweenRecord* record = FindTopLevel(id);
        if (!record) continue;
        // Tested before the pause, so a paused tween whose target is gone still ends.
        if (!record->Alive()) {
            record->EndQuietly();
            continue;
        }
        if (record->paused) continue;
        record->Advance(record->unscaledTime ? unscaled : scaled);
    }
}

void TweenManager::Kill(TweenRecord& record, bool complete) {
    if (record.ended || record.parent) return;
    WalkGuard guard(*this);
    if (!record.Alive()) {
        record.EndQuietly();
    } else if (complete) {
        record.Complete();
    } else {
        record.Kill();
    }
}

void TweenManager::Restart(TweenRecord& record) {
    if (record.ended || record.parent) return;
    WalkGuard guard(*this);
    if (record.Alive()) {
        record.Restart();
    } else {
        record.EndQuietly();
    }
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    WalkGuard guard(*this);
    // A copy of its own rather than walk_, which Tick may be looping over when a callback gets
    // here. Tweens made by callbacks along the way are not in it, so this call does not end them.
    const std::vector<TweenId> snapshot = running_;
    int count = 0;
    for (TweenId id : snapshot) {
        TweenRecord* record = FindTopLevel(id);
        if (!record || !match(*record)) continue;
        Kill(*record, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    return KillMatching([target](const TweenRecord& r) { return r.target.Is(target); }, complete);
}

int TweenManager::KillTweensById(std::string_view id, bool complete) {
    return KillMatching([id](const TweenRecord& r) { return r.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenRecord&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    return target && std::any_of(running_.begin(), running_.end(), [this, target](TweenId id) {
               const TweenRecord* record = FindTopLevel(id);
               return record && record->target.Is(target);
           });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [this](TweenId id) { return FindTopLevel(id) != nullptr; }));
}

void TweenManager::Clear() {
    defaultEase_ = Ease::OutQuad;
    randomState_ = 1;
    if (walkDepth_ > 0) {
        // Inside a callback: end everything now, free it when the walk is over.
        for (Slot& slot : slots_) {
            if (slot.record) slot.record->EndQuietly();
        }
        return;
    }
    std::vector<std::unique_ptr<TweenRecord>> graveyard;
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        // Freeing a sequence empties its children's slots too, so a later slot may already be
        // empty.
        if (slots_[i].record) Free(i, graveyard);
    }
    running_.clear();
}

void TweenManager::Sweep() {
    std::vector<std::unique_ptr<TweenRecord>> graveyard;
    std::size_t kept = 0;
    // Packs the survivors to the front in their order: with B ended, A B C becomes A C and kept is
    // 2.
    for (TweenId id : running_) {
        const Slot& slot = slots_[id.slot];
        TweenRecord* record = slot.generation == id.generation ? slot.record.get() : nullptr;
        if (!record || record->parent) continue;  // freed, or now held by a sequence
        if (record->ended) {
            Free(id.slot, graveyard);
            continue;
        }
        running_[kept++] = id;
    }
    running_.resize(kept);
    // The graveyard is emptied on return, once the lists are whole again, in case a
    // callback's captures call back in as they are destroyed.
}

void TweenManager::Free(std::uint32_t slot, std::vector<std::unique_ptr<TweenRecord>>& graveyard) {
    Slot& entry = slots_[slot];
    if (!entry.record) return;
    // Sweep passes nested tweens over, so they are freed here, along with their sequence.
    for (TweenRecord* child : entry.record->driver().Children()) Free(child->handle.slot, graveyard);
    graveyard.push_back(std::move(entry.record));
    // Ids given out for the old record stop matching before the slot is reused.
    ++entry.generation;
    freeSlots_.push_back(slot);
}

std::uint32_t TweenManager::NextSeed() {
    // Unsigned arithmetic wraps at 32 bits; from state 1 the first seed is 1015568748.
    randomState_ = randomState_ * 1664525u + 1013904223u;
    return randomState_;
}

}  // namespace eng
