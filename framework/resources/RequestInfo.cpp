/*
 * Runs one load against the resource store and packs its result into a std::any. The asset type
 * picks the kind of resource to ask for, and the finished request's own kind picks what is
 * unpacked.
 */
#include "framework/resources/RequestInfo.h"

#include <algorithm>

#include "platform/resources/Resources.h"

namespace Framework {
namespace {

// None and Template leave the switch and share the return at the end, so None asks for a template.
eng::ResourceKind KindFor(AssetType type) {
    switch (type) {
        case AssetType::Sprite: return eng::ResourceKind::Texture;
        case AssetType::Text: return eng::ResourceKind::Text;
        case AssetType::AudioClip: return eng::ResourceKind::AudioClip;
        case AssetType::None:
        case AssetType::Template: break;
    }
    return eng::ResourceKind::Template;
}

}  // namespace

void RequestInfo::AddListener(IResLoadListener* listener) {
    if (!listener) return;
    // A reference whose object has died matches nobody, so a new listener at a reused address is
    // still added.
    if (std::any_of(linsteners.begin(), linsteners.end(), [listener](const auto& l) { return l.Is(listener); })) {
        return;
    }
    linsteners.emplace_back(listener);
}

void RequestInfo::LoadAsync(const std::optional<std::string>& fullName) {
    // An empty path is found nowhere, so the request completes as a failure.
    request = eng::Resources::LoadAsync(fullName.value_or(std::string()), KindFor(type));
}

std::any RequestInfo::Asset() const {
    if (!request || !request->succeeded()) return {};
    // any_cast matches exact types, so each branch must yield the type listed at AssetType. The
    // explicit TemplateRef is what lets ResMgr recognise a cached template and test whether it is
    // still alive.
    switch (request->kind()) {
        case eng::ResourceKind::Text: return *request->text();
        case eng::ResourceKind::Texture: return request->texture();
        case eng::ResourceKind::AudioClip: return request->audioClip();
        case eng::ResourceKind::Template: return TemplateRef(request->templateObject());
    }
    return {};
}

}  // namespace Framework
