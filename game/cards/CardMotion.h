#pragma once
// The card core's animations, on the engine's tweens: moves, local moves, scales, fades
// and shakes of card objects, each with a duration, an optional start delay and a
// completion call. An animation whose card dies ends quietly, without its completion.
//
// Kill stops an object's animations (its own and its pictures') where they are, without
// completion calls; Complete jumps them to their end values and makes the calls.
// Completion calls may start, kill or complete animations freely. Main thread only.
#include <cstddef>
#include <functional>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Graphic;
}  // namespace eng

class CardMotion {
public:
    using Done = std::function<void()>;

    static void Move(eng::GameObject* object, eng::Vec2 worldTarget, float seconds, Done done = {}, float delay = 0);
    static void LocalMove(eng::GameObject* object, eng::Vec2 localTarget, float seconds, Done done = {},
                          float delay = 0);
    static void Scale(eng::GameObject* object, eng::Vec2 scale, float seconds, Done done = {}, float delay = 0);
    static void Fade(eng::Graphic* graphic, float alpha, float seconds, Done done = {}, float delay = 0);
    // The shake of a card that has nowhere to go: sideways, fading out, ending where it began.
    static void Shake(eng::GameObject* object, float strength, float seconds, int vibrato, Done done = {});

    static void Kill(const eng::GameObject* object);
    static void Complete(const eng::GameObject* object);
    static bool IsAnimating(const eng::GameObject* object);
    // Animations running anywhere (tests wait for none).
    static std::size_t RunningCount();
};
