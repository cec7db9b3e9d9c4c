/*
 * Loads card textures on demand and keeps them in lists addressed by position. OnLoad picks the
 * face set and marks it in m_Preloading; Update then appends a few faces a frame until the list is
 * full, unless FaceSet finishes it first. Both go through LoadFaceSet, where the list's size
 * serves as the loading position.
 */
#include "progress/skins/PQCardSkinManager.h"

#include <algorithm>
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

// Set 2, suit index 1 and rank 13 give "Skin/CardUp/CardUpSkin_2/D13_2". suitIndex must lie in
// 0..3, as it is not checked here.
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
    const PQSettingStatuJson& settings = PQSettingManager::instance().m_PQSettingStatuJson;
    m_CardBcakSkinList.assign(cardbacknamelist.size(), nullptr);
    m_SkinCardType = settings.ThemeCardFaceIndex;
    // Update dereferences FaceList(m_Preloading) unchecked, so an index outside 1..4 is replaced
    // by set 1 before it is copied there.
    if (!FaceList(m_SkinCardType)) m_SkinCardType = CardUp_1;
    GetCardBackIcon(settings.ThemeCardBackIndex);
    m_Preloading = m_SkinCardType;
    eng::Log::Info("loadskinend:" + LocalTimeText());
}

void PQCardSkinManager::Update() {
    if (m_Preloading == 0) return;
    std::vector<eng::TexturePtr>& list = *FaceList(m_Preloading);
    LoadFaceSet(m_Preloading, list.size() + kPreloadPerFrame);
    if (list.size() < kFaceCount) {
        WakeWithin(0);
    } else {
        m_Preloading = 0;
    }
}

const std::vector<eng::TexturePtr>& PQCardSkinManager::FaceSet(int set) {
    static const std::vector<eng::TexturePtr> none;
    std::vector<eng::TexturePtr>* list = FaceList(set);
    if (!list) {
        eng::Log::Error("No card face set " + std::to_string(set));
        return none;
    }
    // Only a set with nothing loaded pushes others out; one partly preloaded, say with 20 faces,
    // just gets its remaining 32.
    if (list->empty()) LetGoOfFaceSetsBut(set);
    if (list->size() < kFaceCount) LoadFaceSet(set, kFaceCount);
    if (m_Preloading == set) m_Preloading = 0;
    return *list;
}

// Appends the set's next faces in canonical order until it holds `upTo` of them.
void PQCardSkinManager::LoadFaceSet(int set, std::size_t upTo) {
    std::vector<eng::TexturePtr>& list = *FaceList(set);
    list.reserve(kFaceCount);
    while (list.size() < std::min(upTo, kFaceCount)) {
        // With 30 faces held, the next is suit 30 / 13 = 2 and rank 30 % 13 + 1 = 5, the five of
        // hearts.
        const int suit = static_cast<int>(list.size()) / kRanksPerSuit;
        const int rank = static_cast<int>(list.size()) % kRanksPerSuit + 1;
        const std::string path = CardUpPath(set, suit, rank);
        eng::Log::Info(fmt::format("cardload:{}=={}=={}", set, rank, path));
        list.push_back(eng::Resources::LoadTexture(path));
    }
}

// Keeps the set in use and `kept`; the pictures of the others stay only as long as
// cards still show them (a table dealt before the set changed).
void PQCardSkinManager::LetGoOfFaceSetsBut(int kept) {
    for (int set = 1; set <= kFaceSetCount; ++set) {
        if (set == kept || set == m_SkinCardType) continue;
        // Otherwise Update would refill the list emptied below.
        if (m_Preloading == set) m_Preloading = 0;
        std::vector<eng::TexturePtr>& list = *FaceList(set);
        list.clear();
        list.shrink_to_fit();
    }
    // Comes after the lists have dropped their pictures, which would still count as held before
    // that.
    eng::Resources::ReleaseUnusedTextures("Skin/CardUp/");
}

eng::TexturePtr PQCardSkinManager::GetCardBackIcon(int index) {
    if (index < 0 || index >= static_cast<int>(cardbacknamelist.size())) {
        eng::Log::Error("No card back " + std::to_string(index));
        return nullptr;
    }
    // Covers a call made before OnLoad has sized the list.
    if (m_CardBcakSkinList.size() < cardbacknamelist.size()) m_CardBcakSkinList.resize(cardbacknamelist.size());
    eng::TexturePtr& back = m_CardBcakSkinList[static_cast<std::size_t>(index)];
    if (!back) {
        const std::string path = CardBackPath(cardbacknamelist[static_cast<std::size_t>(index)]);
        eng::Log::Info(fmt::format("cardbackload:{}=={}", index, path));
        back = eng::Resources::LoadTexture(path);
    }
    return back;
}

// The pointer form of any_cast gives null for another type instead of throwing, so such an asset
// is ignored; a repeated name replaces the earlier picture.
void PQCardSkinManager::Finish(const std::any& asset, const std::string& name) {
    if (const auto* texture = std::any_cast<eng::TexturePtr>(&asset)) m_LoadedSkins[name] = *texture;
}

void PQCardSkinManager::Failure(const std::string& name) { eng::Log::Error("资源加载失败：" + name); }
