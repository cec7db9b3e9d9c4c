// The driver's command parser: every line of an input runs as a driver command against
// a host without a game. Frames are counted, not run, and a line may ask for at most a
// bounded number of them. `background S` is left out: by contract it waits S seconds of
// wall time.
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "app/Driver.h"
#include "fuzz/FuzzSupport.h"

namespace {

class CountingHost : public klondike::DriverHost {
public:
    void RunFrame() override {
        if (++frames_ > kFramesPerLine) throw std::runtime_error("too many frames for one fuzzed line");
    }
    bool realClock() const override { return false; }
    bool closed() const override { return false; }
    bool Screenshot(const std::string&, int&, int&, std::string& error) override {
        error = "no screen";
        return false;
    }
    bool ResizeWindow(int, int, std::string& error) override {
        error = "no window";
        return false;
    }
    void WindowSize(int& width, int& height, int& screenWidth, int& screenHeight) const override {
        width = screenWidth = 1080;
        height = screenHeight = 2340;
    }
    void Quit() override {}
    std::string locale() const override { return "en"; }
    void NewLine() { frames_ = 0; }

private:
    static constexpr int kFramesPerLine = 2000;
    int frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    CountingHost host;
    klondike::Driver driver(host);
    std::istringstream lines{std::string(fuzz::Text(data, size))};
    std::ostringstream answers;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("background") != std::string::npos) continue;
        host.NewLine();
        if (driver.Execute(line, answers) != klondike::Driver::Outcome::Continue) break;
    }
    eng::Log::ClearRecent();
    return 0;
}
