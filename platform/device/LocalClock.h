#pragma once
// The local date and time the game sees. By default it is the system's local time.
// Start() puts it at a given moment (the --clock option); from there it runs with the
// frame clock (the automation driver: exact and repeatable) or in real time (the
// window). Jump() moves it on at once (tests: "48 hours later"). Main thread only.
//
// Times are local wall-clock times without a zone: std::chrono::local_time in
// milliseconds.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class LocalClock {
public:
    using Duration = std::chrono::milliseconds;
    using TimePoint = std::chrono::local_time<Duration>;

    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
    };

    static TimePoint Now();

    // Starts at `start`; with followFrames it advances with Time::unscaledTime(),
    // otherwise in real time.
    static void Start(TimePoint start, bool followFrames);
    // Starts at the system's local time now, advancing as above.
    static void StartFromSystem(bool followFrames) { Start(SystemNow(), followFrames); }
    // From the command line: --clock when given (false and one error when it is not a
    // valid local date-time), else the system time; the driver follows the frames.
    static bool Configure(const std::optional<std::string>& clockOption, bool followFrames);
    static void Jump(Duration by);
    // Back to the plain system clock (tests).
    static void Reset();

    static TimePoint SystemNow();

    // "2024-03-01T09:30", "2024-03-01T09:30:15", "2024-03-01T09:30:15.250",
    // "2024-03-01 09:30:15" or "2024-03-01" (midnight); no zone.
    static std::optional<TimePoint> Parse(std::string_view text);
    // "2024-03-01T09:30:15".
    static std::string Format(TimePoint time);
    static Fields Split(TimePoint time);
    // The moment of a date and time of day; nothing when they are not a valid one.
    static std::optional<TimePoint> FromFields(const Fields& fields);

private:
    enum class Mode { System, Frames, RealTime };
    static inline Mode mode_ = Mode::System;
    static inline TimePoint start_{};
    static inline double startFrameTime_ = 0;
    static inline std::chrono::steady_clock::time_point startReal_{};
    static inline Duration jumped_{0};
};

}  // namespace eng
