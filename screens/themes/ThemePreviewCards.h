#pragma once
// The preview cards of a theme selector: every image directly under `holder`, in order.
// Empty when there is no holder.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

inline std::vector<eng::Handle<eng::Image>> ThemePreviewCards(eng::GameObject* holder) {
    std::vector<eng::Handle<eng::Image>> cards;
    if (!holder) return cards;
    for (const auto& child : holder->children()) {
        if (auto* image = child->GetComponent<eng::Image>()) cards.emplace_back(image);
    }
    return cards;
}
