#pragma once
// Every card picture of the game, loaded once at start-up and handed out by position.
//
// Each face list holds the 52 faces of one set in canonical order, clubs ace to king,
// then diamonds, hearts and spades: the card of suit index k and rank r (1 = ace) is
// entry 13 * k + r - 1. The back list holds the nine backs in the order of
// cardbacknamelist, so its position is the card-back index. A picture missing from the
// content keeps its place as the resource store's visible placeholder.
// Main thread only.
#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "framework/core/MonoSingleton.h"
#include "framework/resources/IResLoadListener.h"
#include "platform/render/Texture.h"
#include "progress/skins/SkinCardType.h"

class PQCardSkinManager : public Framework::MonoSingleton<PQCardSkinManager>, public Framework::IResLoadListener {
public:
    static constexpr const char* kTypeName = "PQCardSkinManager";

    static constexpr int kFaceSetCount = 4;
    static constexpr int kRanksPerSuit = 13;
    static constexpr std::array<const char*, 4> namekey = {"C", "D", "H", "S"};
    static constexpr std::array<const char*, 9> cardbacknamelist = {"b2", "b4", "b7", "b8", "b3",
                                                                    "b5", "b6", "b9", "b10"};

    std::vector<eng::TexturePtr> m_CardupSkinList_1;
    std::vector<eng::TexturePtr> m_CardupSkinList_2;
    std::vector<eng::TexturePtr> m_CardupSkinList_3;
    std::vector<eng::TexturePtr> m_CardupSkinList_4;
    std::vector<eng::TexturePtr> m_CardBcakSkinList;
    int m_SkinCardType = CardUp_1;  // the face set in use

    // Loads every face and back picture; later calls change nothing. The face set in
    // use becomes the one of the settings record, so settings load first.
    void OnLoad();

    // The back picture of a card-back index; null (with an error) outside 0..8.
    eng::TexturePtr GetCardBackIcon(int index) const;

    // Resource-loader callbacks for pictures loaded by name; start-up loading does not
    // use them. Finish files a picture (an eng::TexturePtr) in m_LoadedSkins.
    void Finish(const std::any& asset, const std::string& name) override;
    void Failure(const std::string& name) override;
    std::map<std::string, eng::TexturePtr> m_LoadedSkins;

    static std::string CardUpPath(int set, int suitIndex, int rank);
    static std::string CardBackPath(const std::string& name);

private:
    std::vector<eng::TexturePtr>* FaceList(int set);
    void LoadFaceSet(int set);
    void LoadBacks();

    bool m_IsLoaded = false;
};
