#pragma once
// How the game extends the automation driver (AUTOMATION.md) without the driver
// knowing the game:
//   - target resolvers for the board targets "card:NAME", "column:N", "foundation:N",
//     "stock" and "waste" (until one is set for a kind, such targets answer "no board");
//   - state providers, each adding its fields to the answer of `state`, in the order
//     they were added (a later one may replace an earlier one's field);
//   - extra commands (such as `ads ...`), by their first word.
// A resolver, provider or command must not keep raw pointers to scene objects: look
// the objects up on each call (they may have died since). Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}

namespace klondike {

// What a command handler may ask of the driver while it runs.
class DriverCommandContext {
public:
    virtual ~DriverCommandContext() = default;
    // Runs `count` frames (1/60 s each under --headless, real frames in the window).
    virtual void RunFrames(int count) = 0;
    virtual bool realClock() const = 0;
};

class DriverRegistry {
public:
    // The board kinds that name paths cannot shadow.
    static constexpr const char* kBoardKinds[] = {"card", "column", "foundation", "stock", "waste"};

    // `argument` is the text after "kind:" (empty for stock and waste). Return the
    // object, or null with `error` set ("no card H14", "column 9 is out of range").
    using TargetResolver = std::function<eng::GameObject*(std::string_view argument, std::string& error)>;
    using StateProvider = std::function<void(nlohmann::ordered_json& state)>;
    // `answer` arrives with "cmd" and "ok": true; set "ok" false and "error" on failure.
    using CommandHandler =
        std::function<void(std::string_view arguments, nlohmann::ordered_json& answer, DriverCommandContext& driver)>;

    static DriverRegistry& Instance();

    void SetTargetResolver(std::string kind, TargetResolver resolver);
    void RemoveTargetResolver(std::string_view kind);
    const TargetResolver* FindTargetResolver(std::string_view kind) const;
    static bool IsBoardKind(std::string_view kind);

    int AddStateProvider(StateProvider provider);
    void RemoveStateProvider(int id);
    void FillState(nlohmann::ordered_json& state) const;

    void SetCommand(std::string word, CommandHandler handler);
    void RemoveCommand(std::string_view word);
    const CommandHandler* FindCommand(std::string_view word) const;

    // Forgets every resolver, provider and command (tests).
    void Clear();

private:
    std::map<std::string, TargetResolver, std::less<>> resolvers_;
    std::vector<std::pair<int, StateProvider>> providers_;
    std::map<std::string, CommandHandler, std::less<>> commands_;
    int nextProviderId_ = 1;
};

}  // namespace klondike
