/*
 * Compares two frames' lists by sorting the old calls by key and looking up each new call among
 * them. AddChanges marks the pixels of calls that appeared, changed or went, and hands the
 * unchanged pairs in kept_ to MarkMoved, which marks those that changed places. FindChanged uses
 * the same matching but gives a flag per new call instead. The work arrays are members shared by
 * these steps, so SortOldKeys must run before MatchOf.
 */
#include "platform/render/DrawListDiff.h"

#include <algorithm>

namespace eng {

namespace {

bool KeyLess(const void* sourceA, int partA, int pieceA, const void* sourceB, int partB, int pieceB) {
    // Compared as integers, because < on pointers to unrelated objects has no guaranteed order.
    const auto a = reinterpret_cast<std::uintptr_t>(sourceA);
    const auto b = reinterpret_cast<std::uintptr_t>(sourceB);
    if (a != b) return a < b;
    return partA != partB ? partA < partB : pieceA < pieceB;
}

}  // namespace

void DrawListDiff::SortOldKeys(const DrawList& before, const std::vector<unsigned char>* leftOut) {
    const auto& oldCommands = before.commands();
    oldKeys_.clear();
    for (std::size_t i = 0; i < oldCommands.size(); ++i) {
        if (leftOut && i < leftOut->size() && (*leftOut)[i]) continue;
        oldKeys_.push_back({oldCommands[i].source, oldCommands[i].part, oldCommands[i].piece, static_cast<int>(i)});
    }
    std::sort(oldKeys_.begin(), oldKeys_.end(),
              [](const Key& a, const Key& b) { return KeyLess(a.source, a.part, a.piece, b.source, b.part, b.piece); });
    // Sized by the whole old list, not by oldKeys_, because Key::index is a place in that list
    // even when calls were left out.
    matched_.assign(oldCommands.size(), 0);
}

int DrawListDiff::MatchOf(const DrawList::Command& now) const {
    const auto found = std::lower_bound(oldKeys_.begin(), oldKeys_.end(), now, [](const Key& key, const auto& c) {
        return KeyLess(key.source, key.part, key.piece, c.source, c.part, c.piece);
    });
    // An old call is given out once: a second new call with the same key gets -1 and is treated as
    // new.
    const bool exists = found != oldKeys_.end() && found->source == now.source && found->part == now.part &&
                        found->piece == now.piece && !matched_[static_cast<std::size_t>(found->index)];
    return exists ? found->index : -1;
}

void DrawListDiff::FindChanged(const DrawList& before, const DrawList& after, std::vector<unsigned char>& changed) {
    SortOldKeys(before, nullptr);
    const auto& newCommands = after.commands();
    changed.assign(newCommands.size(), 1);
    for (std::size_t j = 0; j < newCommands.size(); ++j) {
        const int match = MatchOf(newCommands[j]);
        if (match < 0) continue;
        matched_[static_cast<std::size_t>(match)] = 1;
        changed[j] = !after.SameDrawing(newCommands[j], before, before.commands()[static_cast<std::size_t>(match)]);
    }
}

void DrawListDiff::AddChanges(const DrawList& before, const DrawList& after, DamageRegion& damage,
                              const std::vector<unsigned char>* leftOutBefore,
                              const std::vector<unsigned char>* leftOutAfter) {
    const auto& oldCommands = before.commands();
    const auto& newCommands = after.commands();
    SortOldKeys(before, leftOutBefore);
    kept_.clear();
    for (std::size_t j = 0; j < newCommands.size(); ++j) {
        if (leftOutAfter && j < leftOutAfter->size() && (*leftOutAfter)[j]) continue;
        const DrawList::Command& now = newCommands[j];
        const int match = MatchOf(now);
        if (match < 0) {
            damage.Add(now.bounds);
            continue;
        }
        const DrawList::Command& then = oldCommands[static_cast<std::size_t>(match)];
        matched_[static_cast<std::size_t>(match)] = 1;
        if (after.SameDrawing(now, before, then)) {
            kept_.emplace_back(static_cast<int>(j), match);
        } else {
            // Both places are needed: the old one to uncover what lay beneath, the new one to draw
            // the call.
            damage.Add(then.bounds);
            damage.Add(now.bounds);
        }
    }
    for (const Key& key : oldKeys_) {
        if (!matched_[static_cast<std::size_t>(key.index)]) damage.Add(oldCommands[static_cast<std::size_t>(key.index)].bounds);
    }
    MarkMoved(after, damage);
}

// The kept calls are listed in the new order with their old places; those on a longest
// increasing run of old places kept their order, the others moved (patience sorting).
void DrawListDiff::MarkMoved(const DrawList& after, DamageRegion& damage) {
    const std::size_t n = kept_.size();
    tails_.clear();           // old place ending the best run of each length
    tailAt_.clear();          // which kept call that is
    previous_.assign(n, -1);  // the call before each on its run
    // For old places 0, 3, 1, 2 the tails go 0; then 0, 3; then 0, 1; then 0, 1, 2. Walking back
    // from the last call gives 2, 1, 0, so the call from old place 3 is the one that moved.
    for (std::size_t k = 0; k < n; ++k) {
        const int old = kept_[k].second;
        // Old places are distinct, as each is matched once, so the runs found rise strictly.
        const auto at = std::lower_bound(tails_.begin(), tails_.end(), old);
        const std::size_t length = static_cast<std::size_t>(at - tails_.begin());
        if (length > 0) previous_[k] = tailAt_[length - 1];
        if (at == tails_.end()) {
            tails_.push_back(old);
            tailAt_.push_back(static_cast<int>(k));
        } else {
            *at = old;
            tailAt_[length] = static_cast<int>(k);
        }
    }
    inOrder_.assign(n, 0);
    for (int k = tailAt_.empty() ? -1 : tailAt_.back(); k >= 0; k = previous_[static_cast<std::size_t>(k)]) {
        inOrder_[static_cast<std::size_t>(k)] = 1;
    }
    for (std::size_t k = 0; k < n; ++k) {
        // One rectangle is enough here, since SameDrawing has already required equal bounds in
        // both frames.
        if (!inOrder_[k]) damage.Add(after.commands()[static_cast<std::size_t>(kept_[k].first)].bounds);
    }
}

}  // namespace eng
