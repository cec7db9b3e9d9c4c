#pragma once
// What changed on the screen between two frames' drawing lists.
//
// A call of the new frame is matched with the call of the old frame that has the same
// source and place. Every call that appeared, went, or draws differently (another
// picture or version, other vertices, colours or clip) marks the pixels it touched in
// either frame. Calls that still draw the same but changed places in the drawing order
// mark theirs too; which ones moved is found as the longest run of matched calls that
// kept their order (the rest moved), so one card raised above the others marks only
// that card. Every pixel left unmarked is then covered by the same drawings in the
// same order in both frames, so it is already right on a target that kept the old
// frame. Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/DamageRegion.h"
#include "platform/render/DrawList.h"

namespace eng {

class DrawListDiff {
public:
    // Calls flagged in `leftOutBefore` or `leftOutAfter` (one flag per call; null: none)
    // count as not in their list: drawn some other way than into the kept frame.
    void AddChanges(const DrawList& before, const DrawList& after, DamageRegion& damage,
                    const std::vector<unsigned char>* leftOutBefore = nullptr,
                    const std::vector<unsigned char>* leftOutAfter = nullptr);
    // For each call of `after`, 1 if it is new or draws otherwise than its match did.
    void FindChanged(const DrawList& before, const DrawList& after, std::vector<unsigned char>& changed);

private:
    struct Key {
        const void* source;
        int part;
        int piece;
        int index;  // in the old list
    };
    void SortOldKeys(const DrawList& before, const std::vector<unsigned char>* leftOut);
    // The old call matched with `now`, not matched before, or -1.
    int MatchOf(const DrawList::Command& now) const;
    void MarkMoved(const DrawList& after, DamageRegion& damage);

    std::vector<Key> oldKeys_;
    std::vector<unsigned char> matched_;
    std::vector<std::pair<int, int>> kept_;  // (new index, old index) of unchanged calls, new order
    std::vector<int> tails_, tailAt_, previous_;
    std::vector<unsigned char> inOrder_;
};

}  // namespace eng
