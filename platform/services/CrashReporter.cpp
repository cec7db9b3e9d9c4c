/*
 * Keeps recent breadcrumb lines in memory and writes them to a report file when the process dies.
 * Normal code changes the ring under its mutex, and after each change Publish renders the ring
 * into the spare one of two static buffers and then makes that one current. The fatal paths read
 * only the current buffer, so a signal handler needs neither the lock nor the heap. Signals,
 * std::terminate and WriteReport all end in WriteReportSafely, which writes nothing until a folder
 * has been set and published.
 */
#include "platform/services/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <deque>
#include <exception>
#include <mutex>

namespace eng {

namespace {

constexpr std::size_t kFolderSize = 1024;
// Room for every line at full length with its newline, plus the heading: 100 * (240 + 1) + 128 =
// 24228 bytes.
constexpr std::size_t kBodySize = CrashReporter::kCapacity * (CrashReporter::kMaxLineLength + 1) + 128;
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// What a crash writes, made ready in advance. Two copies: Log fills the one not in use
// and then publishes it, so a signal never reads a half-made report.
struct Preformatted {
    char folder[kFolderSize];
    std::size_t folderLength;
    char body[kBodySize];
    std::size_t bodyLength;
};
Preformatted g_reports[2];
// Stays -1 until the first Publish, and WriteReportSafely gives up on a negative index. Being
// atomic, it can be read in a signal handler without the lock.
std::atomic<int> g_ready{-1};  // index of the published copy
// Claimed by the first fatal path to get here and never cleared. Without it, the SIGABRT that
// follows an uncaught exception would write a second report with a vaguer reason.
std::atomic_flag g_writing = ATOMIC_FLAG_INIT;
alignas(16) char g_signalStack[64 * 1024];
std::terminate_handler g_previousTerminate = nullptr;

// The editable state behind the reports. The mutex guards both other fields; the signal handler
// must not touch any of it, since the interrupted thread may be holding the lock.
struct BreadcrumbRing {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::string folder;
};
// Built on first use, so a Log during static initialisation finds it ready.
BreadcrumbRing& Ring() {
    static BreadcrumbRing state;
    return state;
}

// --- helpers that are safe inside a signal handler: no allocation, no locks ---

// Appends into a fixed buffer, cutting what does not fit.
class Writer {
public:
    Writer(char* data, std::size_t capacity) : data_(data), capacity_(capacity) {}
    void Add(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length && length_ < capacity_; ++i) data_[length_++] = text[i];
    }
    void Add(const char* text) {
        while (*text && length_ < capacity_) data_[length_++] = *text++;
    }
    void AddNumber(long long value, int width = 0) {
        // A 64-bit magnitude has at most 20 decimal digits, which is also the bound of the loop
        // below.
        char digits[24];
        int count = 0;
        // Negating in unsigned arithmetic keeps the most negative value from overflowing.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude && count < 20);
        if (value < 0) Add("-");
        // Digits were collected lowest first, so the zeros go in before they are added in reverse:
        // value 7 with width 2 gives "07".
        for (int pad = count; pad < width; ++pad) Add("0");
        while (count) Add(&digits[--count], 1);
    }
    std::size_t length() const { return length_; }
    // Ends the text with a zero byte (taking the last place if full).
    const char* Terminated() {
        data_[length_ < capacity_ ? length_ : capacity_ - 1] = '\0';
        return data_;
    }

private:
    char* data_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

struct UtcTime {
    long long year;
    int month, day, hour, minute, second;
};

// Calendar date of a count of seconds since 1970 (proleptic Gregorian, UTC).
UtcTime ToUtc(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates towards zero, so times before 1970 need a step back: -1 s gives rest -1,
    // which becomes 86399 on day -1, or 23:59:59 on the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts days from 1 March of year 0, so that a leap day falls at the end of a counted year.
    // Day 0 of 1970 becomes 719468: era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and five of them in a row from March span 153 days. For
    // dayOfYear 306 this gives monthIndex 10, then day 1 and month 1.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the counted year that began the March before, hence the extra
    // one: 369 + 4 * 400 + 1 = 1970.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

void WriteAll(int fd, const char* data, std::size_t length) {
    // write may take only part of the data or be interrupted by a signal; both cases carry on with
    // what is left. On any other error the rest is dropped, as a dying process has no one to tell.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Writes the published report with its header; puts the file's path in `path`.
bool WriteReportSafely(const char* reason, std::size_t reasonLength, char* path, std::size_t pathCapacity) {
    const int ready = g_ready.load();
    if (ready < 0) return false;
    const Preformatted& report = g_reports[ready];
    if (report.folderLength == 0) return false;

    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const UtcTime t = ToUtc(now.tv_sec);

    Writer name(path, pathCapacity);
    name.Add(report.folder, report.folderLength);
    name.Add("/crash-");
    name.AddNumber(t.year, 4);
    name.AddNumber(t.month, 2);
    name.AddNumber(t.day, 2);
    name.Add("-");
    name.AddNumber(t.hour, 2);
    name.AddNumber(t.minute, 2);
    name.AddNumber(t.second, 2);
    name.Add(".txt");
    const int fd = ::open(name.Terminated(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;

    char headerData[512];
    Writer header(headerData, sizeof headerData);
    header.Add("Klondike crash report\nReason: ");
    header.Add(reason, reasonLength);
    header.Add("\nTime (UTC): ");
    header.AddNumber(t.year, 4);
    header.Add("-");
    header.AddNumber(t.month, 2);
    header.Add("-");
    header.AddNumber(t.day, 2);
    header.Add(" ");
    header.AddNumber(t.hour, 2);
    header.Add(":");
    header.AddNumber(t.minute, 2);
    header.Add(":");
    header.AddNumber(t.second, 2);
    header.Add("\n\n");
    WriteAll(fd, headerData, header.length());
    WriteAll(fd, report.body, report.bodyLength);
    ::close(fd);
    return true;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGBUS: return "SIGBUS";
        default: return "signal";
    }
}

extern "C" void OnFatalSignal(int signal) {
    // The handler's own system calls may change errno.
    const int savedErrno = errno;
    if (!g_writing.test_and_set()) {
        char reasonData[64];
        Writer reason(reasonData, sizeof reasonData);
        reason.Add("fatal signal ");
        reason.Add(SignalName(signal));
        reason.Add(" (");
        reason.AddNumber(signal);
        reason.Add(")");
        // Static, to keep it off the signal stack. The folder is at most kFolderSize bytes, and
        // the 64 more hold the file name and the closing zero.
        static char path[kFolderSize + 64];
        WriteReportSafely(reasonData, reason.length(), path, sizeof path);
    }
    // Let the signal do what it would have done without us: end the process.
    ::signal(signal, SIG_DFL);
    // The signal stays blocked while its handler runs, so the raise takes effect when the handler
    // returns, and the default action then ends the process.
    errno = savedErrno;
    ::raise(signal);
}

// --- the preformatted copy, rebuilt under the lock after every change ---

void Publish(const BreadcrumbRing& state) {
    // Picks the copy that is not published: -1 and 1 lead to 0, and 0 leads to 1. The caller must
    // hold the ring's mutex, or two threads could fill the same copy.
    const int next = g_ready.load() == 0 ? 1 : 0;
    Preformatted& report = g_reports[next];
    Writer folder(report.folder, sizeof report.folder);
    folder.Add(state.folder.c_str(), state.folder.size());
    report.folderLength = folder.length();

    Writer body(report.body, sizeof report.body);
    body.Add("Breadcrumbs, oldest first (");
    body.AddNumber(static_cast<long long>(state.lines.size()));
    body.Add("):\n");
    for (const std::string& line : state.lines) {
        body.Add(line.c_str(), line.size());
        body.Add("\n");
    }
    report.bodyLength = body.length();
    // Must come last, after the texts and both lengths are in place.
    g_ready.store(next);
}

// Rethrows the current exception to learn its message, which becomes both the last breadcrumb and
// the report's reason. The log has to come before the write, since the write uses the published
// copy. This is not a signal handler, so allocating and locking are possible here.
void OnTerminate() {
    std::string what = "std::terminate was called without an exception";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = std::string("uncaught exception: ") + e.what();
        } catch (...) {
            what = "uncaught exception of an unknown type";
        }
    }
    CrashReporter::Log(what);
    if (!g_writing.test_and_set()) {
        static char path[kFolderSize + 64];
        WriteReportSafely(what.c_str(), what.size(), path, sizeof path);
    }
    std::abort();
}

}  // namespace

void CrashReporter::SetDataFolder(const std::string& folder) {
    BreadcrumbRing& state = Ring();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Trailing slashes go because the file name brings its own: "saves//" is kept as "saves",
    // while a lone "/" stays.
    state.folder = folder;
    while (state.folder.size() > 1 && state.folder.back() == '/') state.folder.pop_back();
    Publish(state);
}

void CrashReporter::Log(std::string_view line) {
    BreadcrumbRing& state = Ring();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The cut counts bytes, and together with the limit on the number of lines it is what makes
    // kBodySize sufficient.
    std::string kept(line.substr(0, kMaxLineLength));
    for (char& c : kept) {
        if (c == '\n' || c == '\r') c = ' ';  // one breadcrumb, one line
    }
    state.lines.push_back(std::move(kept));
    while (state.lines.size() > kCapacity) state.lines.pop_front();
    Publish(state);
}

std::vector<std::string> CrashReporter::Breadcrumbs() {
    BreadcrumbRing& state = Ring();
    std::lock_guard<std::mutex> lock(state.mutex);
    return {state.lines.begin(), state.lines.end()};
}

void CrashReporter::InstallSignalHandlers() {
    // An alternate stack is set per thread, so this one serves the thread that makes the call.
    stack_t stack{};
    stack.ss_sp = g_signalStack;
    stack.ss_size = sizeof g_signalStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) {
    if (on) {
        const std::terminate_handler previous = std::set_terminate(OnTerminate);
        // A second call with true finds OnTerminate already installed. Remembering that as the
        // previous handler would make switching off restore OnTerminate itself.
        if (previous != OnTerminate) g_previousTerminate = previous;
    } else if (std::get_terminate() == OnTerminate) {
        // Reached only while OnTerminate is still the current handler, so one installed later by
        // other code is left alone.
        std::set_terminate(g_previousTerminate);
    }
}

// Leaves g_writing unclaimed, so a real crash afterwards still gets its own report.
std::string CrashReporter::WriteReport(std::string_view reason) {
    char path[kFolderSize + 64];
    if (!WriteReportSafely(reason.data(), reason.size(), path, sizeof path)) return {};
    return path;
}

void CrashReporter::Reset() {
    BreadcrumbRing& state = Ring();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.lines.clear();
    state.folder.clear();
    // Publishing the empty folder is what stops further reports; clearing the ring alone would
    // leave the old copy current.
    Publish(state);
}

}  // namespace eng
