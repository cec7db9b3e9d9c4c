/*
 * Keeps the game's local time as a start moment plus elapsed time plus the sum of the jumps, or as
 * the system time plus the jumps when no start was set. Start records the origins that Now later
 * measures from, and Configure chooses the start moment. Parse, FromFields, Split and Format
 * convert between text, separate fields and time points, with FromFields as the gate that refuses
 * impossible dates and times.
 */
#include "platform/device/LocalClock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `at`.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    const char* first = text.data() + at;
    auto [end, error] = std::from_chars(first, first + digits, value);
    // from_chars stops early at a character that is no digit, so the end check refuses a short
    // field such as "3-".
    return error == std::errc() && end == first + digits;
}

bool Expect(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

LocalClock::TimePoint LocalClock::SystemNow() {
    const auto now = system_clock::now();
    const std::time_t since = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&since, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar numbers.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const auto millis = duration_cast<Duration>(now.time_since_epoch()) % 1000;
    // The tm fields stop at whole seconds, so the milliseconds come from the original reading.
    // Before 1970 the remainder is negative: -250 becomes 750.
    return TimePoint(day) + hours(local.tm_hour) + minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
           (millis < Duration(0) ? millis + Duration(1000) : millis);
}

LocalClock::TimePoint LocalClock::Now() {
    switch (mode_) {
        case Mode::Frames:
            return start_ + duration_cast<Duration>(duration<double>(Time::unscaledTime() - startFrameTime_)) + jumped_;
        case Mode::RealTime:
            return start_ + duration_cast<Duration>(steady_clock::now() - startReal_) + jumped_;
        case Mode::System: break;
    }
    return SystemNow() + jumped_;
}

void LocalClock::Start(TimePoint start, bool followFrames) {
    mode_ = followFrames ? Mode::Frames : Mode::RealTime;
    start_ = start;
    // Both origins are taken whatever the mode; Now reads the one that belongs to mode_.
    startFrameTime_ = Time::unscaledTime();
    startReal_ = steady_clock::now();
    // Jumps made before the start would otherwise shift the new start moment.
    jumped_ = Duration(0);
}

bool LocalClock::Configure(const std::optional<std::string>& clockOption, bool followFrames) {
    if (!clockOption) {
        StartFromSystem(followFrames);
        return true;
    }
    const auto start = Parse(*clockOption);
    if (!start) {
        Log::Error("The clock \"" + *clockOption + "\" is not a local date and time like 2024-03-01T09:30:00");
        // A bad option still leaves a running clock, so the caller may report the failure and
        // carry on.
        StartFromSystem(followFrames);
        return false;
    }
    Start(*start, followFrames);
    return true;
}

void LocalClock::Jump(Duration by) { jumped_ += by; }

void LocalClock::Reset() {
    mode_ = Mode::System;
    jumped_ = Duration(0);
}

std::optional<LocalClock::TimePoint> LocalClock::Parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!ReadNumber(text, 0, 4, y) || !Expect(text, 4, '-') || !ReadNumber(text, 5, 2, mo) ||
        !Expect(text, 7, '-') || !ReadNumber(text, 8, 2, d)) {
        return std::nullopt;
    }
    // Offsets for "2024-03-01T09:30:15.250": the separator is at 10, hours at 11, minutes at 14,
    // seconds at 17 and milliseconds at 20, which leaves `at` at 23, the length of the text.
    std::size_t at = 10;
    if (at < text.size()) {
        if (text[at] != 'T' && text[at] != ' ') return std::nullopt;
        if (!ReadNumber(text, at + 1, 2, h) || !Expect(text, at + 3, ':') || !ReadNumber(text, at + 4, 2, mi)) {
            return std::nullopt;
        }
        at += 6;
        if (Expect(text, at, ':')) {
            if (!ReadNumber(text, at + 1, 2, s)) return std::nullopt;
            at += 3;
            if (Expect(text, at, '.')) {
                if (!ReadNumber(text, at + 1, 3, ms)) return std::nullopt;
                at += 4;
            }
        }
        // Text left over, such as a zone suffix, makes the whole input invalid.
        if (at != text.size()) return std::nullopt;
    }
    return FromFields({y, mo, d, h, mi, s, ms});
}

std::optional<LocalClock::TimePoint> LocalClock::FromFields(const Fields& f) {
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
    const bool timeOk = f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 &&
                        f.second <= 59 && f.millisecond >= 0 && f.millisecond <= 999;
    // ok() knows month lengths and leap years, so 2023-02-29 is refused here before it could be
    // turned into a day count.
    if (!date.ok() || !timeOk) return std::nullopt;
    return TimePoint(local_days(date)) + hours(f.hour) + minutes(f.minute) + std::chrono::seconds(f.second) +
           Duration(f.millisecond);
}

LocalClock::Fields LocalClock::Split(TimePoint time) {
    // floor rounds towards the past, so a time before 1970 still falls on its own day and leaves a
    // time of day that is not negative.
    const local_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    return Fields{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                  static_cast<int>(clock.subseconds().count())};
}

// Milliseconds are dropped, not rounded.
std::string LocalClock::Format(TimePoint time) {
    const Fields f = Split(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

}  // namespace eng
