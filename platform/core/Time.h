#pragma once
// The frame clock. The engine advances it once per frame: by the real elapsed time in
// the window, by exactly 1/60 s per frame under the automation driver and in tests.
#include <cstdint>

namespace eng {

class Time {
public:
    static float deltaTime() { return delta_ * timeScale_; }
    static float unscaledDeltaTime() { return delta_; }
    static double time() { return time_; }                  // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }  // seconds since start
    static std::int64_t frameCount() { return frame_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Called by the engine at the start of each frame.
    static void Advance(float delta) {
        delta_ = delta;
        time_ += static_cast<double>(delta) * timeScale_;
        unscaledTime_ += delta;
        ++frame_;
    }
    static void Reset() {
        delta_ = 0;
        time_ = unscaledTime_ = 0;
        frame_ = 0;
        timeScale_ = 1;
    }

    static constexpr float kFixedFrame = 1.0f / 60.0f;

private:
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline std::int64_t frame_ = 0;
    static inline float timeScale_ = 1;
};

}  // namespace eng
