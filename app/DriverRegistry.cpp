/*
 * Keeps the game's extensions to the automation driver in one process-wide object: resolvers and
 * commands in maps keyed by kind or word, state providers in a list that keeps the order of
 * adding. The game fills it at start-up, and the driver side looks entries up by text for each
 * line it runs. There is no locking, so all calls belong on one thread.
 */
#include "app/DriverRegistry.h"

#include <algorithm>

namespace klondike {

DriverRegistry& DriverRegistry::Instance() {
    static DriverRegistry registry;
    return registry;
}

bool DriverRegistry::IsBoardKind(std::string_view kind) {
    return std::any_of(std::begin(kBoardKinds), std::end(kBoardKinds), [kind](const char* k) { return kind == k; });
}

void DriverRegistry::SetTargetResolver(std::string kind, TargetResolver resolver) {
    resolvers_[std::move(kind)] = std::move(resolver);
}

void DriverRegistry::RemoveTargetResolver(std::string_view kind) {
    if (auto it = resolvers_.find(kind); it != resolvers_.end()) resolvers_.erase(it);
}

const DriverRegistry::TargetResolver* DriverRegistry::FindTargetResolver(std::string_view kind) const {
    auto it = resolvers_.find(kind);
    // The pointer goes into the map: it survives changes to other kinds but dies when this one is
    // removed, so a caller that runs the resolver copies it first.
    return it == resolvers_.end() ? nullptr : &it->second;
}

int DriverRegistry::AddStateProvider(StateProvider provider) {
    providers_.emplace_back(nextProviderId_, std::move(provider));
    // Returns the id just stored, then advances: the first provider gets 1, the next 2.
    return nextProviderId_++;
}

void DriverRegistry::RemoveStateProvider(int id) {
    std::erase_if(providers_, [id](const auto& entry) { return entry.first == id; });
}

void DriverRegistry::FillState(nlohmann::ordered_json& state) const {
    // A provider may add or remove providers: walk a copy.
    const auto snapshot = providers_;
    for (const auto& [id, provider] : snapshot) provider(state);
}

void DriverRegistry::SetCommand(std::string word, CommandHandler handler) { commands_[std::move(word)] = std::move(handler); }

void DriverRegistry::RemoveCommand(std::string_view word) {
    if (auto it = commands_.find(word); it != commands_.end()) commands_.erase(it);
}

const DriverRegistry::CommandHandler* DriverRegistry::FindCommand(std::string_view word) const {
    auto it = commands_.find(word);
    return it == commands_.end() ? nullptr : &it->second;
}

// The id counter keeps running, so an id from before the clearing can't remove a provider added
// afterwards.
void DriverRegistry::Clear() {
    resolvers_.clear();
    providers_.clear();
    commands_.clear();
}

}  // namespace klondike
