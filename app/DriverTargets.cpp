/*
 * Turns the text of a driver target into one scene object, or into an error the driver can answer
 * with. ResolveTarget picks the route: board targets go to the resolver the game registered, and
 * everything else is walked as a name path through the current scene. Nothing is cached, so each
 * call sees the scene as it is at that moment.
 */
#include "app/DriverTargets.h"

#include <algorithm>

#include "app/DriverRegistry.h"
#include "platform/core/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace klondike {
namespace {

using eng::GameObject;

void CollectActiveNamed(const GameObject& parent, std::string_view name, std::vector<GameObject*>& found) {
    for (const auto& child : parent.children()) {
        // Skipping the child also skips everything below it, so an active object under an inactive
        // parent is not found.
        if (!child->activeSelf() || child->isDestroying()) continue;
        if (child->name() == name) found.push_back(child.get());
        // Descends even below a match, so of two nested objects with the same name both are
        // collected.
        CollectActiveNamed(*child, name, found);
    }
}

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // Empty pieces are kept for ResolvePath to reject: "A//B" gives "A", "", "B", and "A/"
        // gives "A", "". The pieces are views into the caller's text.
        segments.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) return segments;
        start = slash + 1;
    }
}

TargetLookup ResolveBoard(std::string_view kind, std::string_view argument) {
    TargetLookup lookup;
    const DriverRegistry::TargetResolver* resolver = DriverRegistry::Instance().FindTargetResolver(kind);
    if (!resolver) {
        lookup.error = "no board";
        return lookup;
    }
    const DriverRegistry::TargetResolver call = *resolver;  // the call may change the registry
    lookup.object = call(argument, lookup.error);
    // A resolver that returns null without a reason still yields an error: "column:9" becomes "no
    // column 9".
    if (!lookup.object && lookup.error.empty()) lookup.error = "no " + std::string(kind) + " " + std::string(argument);
    return lookup;
}

TargetLookup ResolvePath(std::string_view path) {
    TargetLookup lookup;
    const std::vector<std::string_view> segments = SplitPath(path);
    if (std::any_of(segments.begin(), segments.end(), [](std::string_view s) { return s.empty(); })) {
        lookup.error = "the path \"" + std::string(path) + "\" has an empty segment";
        return lookup;
    }
    std::vector<GameObject*> matches = eng::Scene::Current().FindAll(segments[0], false);
    // Each round replaces the matches with their descendants named by the next segment, and stops
    // early once nothing is left.
    for (std::size_t i = 1; i < segments.size() && !matches.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* match : matches) CollectActiveNamed(*match, segments[i], next);
        // A match inside another match is found twice; keep the first.
        std::vector<GameObject*> unique;
        // With P inside P and one B in the inner P, "P/B" collects B from both; counted twice, it
        // would be refused as ambiguous.
        for (GameObject* o : next) {
            if (std::find(unique.begin(), unique.end(), o) == unique.end()) unique.push_back(o);
        }
        matches = std::move(unique);
    }
    if (matches.size() == 1) {
        lookup.object = matches[0];
    } else if (matches.empty()) {
        lookup.error = "no active object matches \"" + std::string(path) + "\"";
    } else {
        lookup.error = std::to_string(matches.size()) + " objects match \"" + std::string(path) + "\"";
        for (GameObject* o : matches) lookup.candidates.push_back(o->Path());
    }
    return lookup;
}

}  // namespace

TargetLookup ResolveTarget(std::string_view target) {
    if (target.empty()) return {nullptr, "no target given", {}};
    if (target == "stock" || target == "waste") return ResolveBoard(target, "");
    if (const std::size_t colon = target.find(':'); colon != std::string_view::npos) {
        const std::string_view kind = target.substr(0, colon);
        // Only the listed kinds are taken as board targets, so "card:H14" goes to the resolver as
        // "card" and "H14", while an object whose name has some other prefix before a colon can
        // still be reached by path.
        if (DriverRegistry::IsBoardKind(kind)) return ResolveBoard(kind, target.substr(colon + 1));
    }
    return ResolvePath(target);
}

eng::Vec2 ScreenCentreOf(const GameObject& object) {
    return eng::ScreenRectOf(object, static_cast<float>(eng::Screen::height())).Center();
}

std::vector<std::string> FindPaths(std::string_view name) {
    std::vector<std::string> paths;
    for (GameObject* o : eng::Scene::Current().FindAll(name, true)) paths.push_back(o->Path());
    return paths;
}

}  // namespace klondike
