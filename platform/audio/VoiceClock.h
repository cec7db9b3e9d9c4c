#pragma once
// The position of one voice on the frame clock: what both back ends keep for each voice
// they play, so that positions and endings agree with the virtual clock.
#include <cmath>

namespace eng {

struct VoiceClock {
    double position = 0;  // seconds into the clip
    double length = 0;    // the clip's length
    bool loop = false;
    bool paused = false;

    // Moves on by `seconds`; returns false once a non-looping clip has reached its end.
    bool Advance(double seconds) {
        if (paused) return true;
        position += seconds;
        if (position < length) return true;
        if (!loop) {
            position = length;
            return false;
        }
        position = length > 0 ? std::fmod(position, length) : 0;
        return true;
    }
};

}  // namespace eng
