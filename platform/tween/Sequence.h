#pragma once
// A sequence: a tween whose timeline holds other tweens and callbacks.
//     Sequence s = Sequence::Create();
//     s.Append(Tweens::ScaleX(card, 0, 0.05f));
//     s.Append(Tweens::LocalMove(card, {-158, 0}, 0.1f));
//     s.Join(Tweens::ScaleX(card, 1, 0.05f));   // with the move
//     s.OnComplete(turnHitTestingOn);
// Build it in the same frame it is made, before it takes its first step: a sequence
// that has started, and tweens that have started or already belong to a sequence,
// cannot be added to (an error is logged and nothing changes). The tweens added
// belong to the sequence from then on (see Tween.h). A sequence ends quietly when the
// target of any tween in it is gone. Its settings (ease over the whole timeline,
// delay, loops, callbacks, control) are those of every tween; a yoyo plays it back.
#include "platform/tween/Tween.h"

namespace eng {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the sequence as it stands.
    Sequence Append(const Tween& tween) const;
    // At the same time as the tween added last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atSeconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything in the sequence later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback call) const;
    Sequence InsertCallback(float atSeconds, TweenCallback call) const;

private:
    explicit Sequence(Tween tween) : Tween(tween) {}
};

}  // namespace eng
