#include "progress/skins/PQCardSkinManager.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "progress/settings/PQSettingManager.h"

namespace {

std::string LocalTimeText() {
    const auto now = std::chrono::system_clock::now();
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::chrono::system_clock::to_time_t(now)));
}

}  // namespace

std::string PQCardSkinManager::CardUpPath(int set, int suitIndex, int rank) {
    return fmt::format("Skin/CardUp/CardUpSkin_{0}/{1}{2}_{0}", set, namekey[suitIndex], rank);
}

std::string PQCardSkinManager::CardBackPath(const std::string& name) { return "Skin/CardBack/" + name; }

std::vector<eng::TexturePtr>* PQCardSkinManager::FaceList(int set) {
    switch (set) {
        case 1: return &m_CardupSkinList_1;
        case 2: return &m_CardupSkinList_2;
        case 3: return &m_CardupSkinList_3;
        case 4: return &m_CardupSkinList_4;
        default: return nullptr;
    }
}

void PQCardSkinManager::OnLoad() {
    if (m_IsLoaded) return;
    m_IsLoaded = true;
    eng::Log::Info("loadskinstart:" + LocalTimeText());
    for (int set = 1; set <= kFaceSetCount; ++set) LoadFaceSet(set);
    LoadBacks();
    eng::Log::Info("loadskinend:" + LocalTimeText());
    m_SkinCardType = PQSettingManager::instance().m_PQSettingStatuJson.ThemeCardFaceIndex;
}

void PQCardSkinManager::LoadFaceSet(int set) {
    std::vector<eng::TexturePtr>& list = *FaceList(set);
    list.reserve(namekey.size() * kRanksPerSuit);
    for (std::size_t suit = 0; suit < namekey.size(); ++suit) {
        for (int rank = 1; rank <= kRanksPerSuit; ++rank) {
            const std::string path = CardUpPath(set, static_cast<int>(suit), rank);
            eng::Log::Info(fmt::format("cardload:{}=={}=={}", set, rank, path));
            list.push_back(eng::Resources::LoadTexture(path));
        }
    }
}

void PQCardSkinManager::LoadBacks() {
    m_CardBcakSkinList.reserve(cardbacknamelist.size());
    for (std::size_t position = 0; position < cardbacknamelist.size(); ++position) {
        const std::string path = CardBackPath(cardbacknamelist[position]);
        eng::Log::Info(fmt::format("cardbackload:{}=={}", position, path));
        m_CardBcakSkinList.push_back(eng::Resources::LoadTexture(path));
    }
}

eng::TexturePtr PQCardSkinManager::GetCardBackIcon(int index) const {
    if (index < 0 || index >= static_cast<int>(m_CardBcakSkinList.size())) {
        eng::Log::Error("No card back " + std::to_string(index));
        return nullptr;
    }
    return m_CardBcakSkinList[static_cast<std::size_t>(index)];
}

void PQCardSkinManager::Finish(const std::any& asset, const std::string& name) {
    if (const auto* texture = std::any_cast<eng::TexturePtr>(&asset)) m_LoadedSkins[name] = *texture;
}

void PQCardSkinManager::Failure(const std::string& name) { eng::Log::Error("资源加载失败：" + name); }
