/*
 * Registers the `offer` command, which maps its first word to a booster event, broadcasts the
 * dialog's opening and then that event, and runs one frame before it returns.
 */
#include "app/RewardDriverCommands.h"

#include <charconv>
#include <map>
#include <string>
#include <string_view>

#include "app/DriverRegistry.h"
#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQUIEventDefine.h"

void RegisterRewardDriverCommands() {
    klondike::DriverRegistry::Instance().SetCommand(
        "offer", [](std::string_view arguments, nlohmann::ordered_json& answer, klondike::DriverCommandContext& driver) {
            // Built once, on the first call; std::less<> lets find take the string_view without
            // making a string.
            static const std::map<std::string, int, std::less<>> events = {
                {"undo", PQEventDefine::PQAddUndoProp},   {"hint", PQEventDefine::PQAddHintProp},
                {"joker", PQEventDefine::PQAddJokerProp}, {"magic", PQEventDefine::PQAddMagicProp},
                {"moves", PQEventDefine::PQAddMoveStep},  {"skip", PQEventDefine::PQSkipTaskEvent}};
            const std::size_t space = arguments.find(' ');
            // With no space, find gives npos and substr takes the whole text; "skip 60" gives
            // "skip".
            const std::string_view word = arguments.substr(0, space);
            const auto found = events.find(word);
            // Unknown words are refused before the first broadcast, so they open no dialog.
            if (found == events.end()) {
                answer["ok"] = false;
                answer["error"] = "offer takes undo, hint, joker, magic, moves or skip";
                return;
            }
            Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdvertisPanel, true);
            if (found->second == PQEventDefine::PQSkipTaskEvent) {
                int coins = 45;
                if (space != std::string_view::npos) {
                    const std::string_view rest = arguments.substr(space + 1);
                    // from_chars leaves coins alone when it finds no number: "skip 60" sends 60,
                    // "skip abc" keeps 45.
                    std::from_chars(rest.data(), rest.data() + rest.size(), coins);
                }
                Framework::EventSystem::Broadcast(found->second, coins);
            } else {
                Framework::EventSystem::Broadcast(found->second);
            }
            driver.RunFrames(1);
        });
}
