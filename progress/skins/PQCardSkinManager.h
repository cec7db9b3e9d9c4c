#pragma once
// The card pictures of the game, handed out by position.
//
// Each face list holds the 52 faces of one set in canonical order, clubs ace to king,
// then diamonds, hearts and spades: the card of suit index k and rank r (1 = ace) is
// entry 13 * k + r - 1. The back list has nine places in the order of
// cardbacknamelist, so its position is the card-back index. A picture missing from the
// content keeps its place as the resource store's visible placeholder.
//
// Only what is shown is loaded: start-up loads the back in use at once and the face set
// in use a few pictures a frame behind the loading screen (FaceSet finishes it at once
// when asked for sooner); FaceSet and GetCardBackIcon load the others when they are
// first asked for (the theme screens' previews). At most two face sets stay loaded, the one in use and the last
// one asked for; a set let go is emptied, and its pictures leave the resource store once
// no card holds them any more, so switching sets back and forth does not pile them up.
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
    static constexpr std::size_t kFaceCount = 52;
    static constexpr std::array<const char*, 4> namekey = {"C", "D", "H", "S"};
    static constexpr std::array<const char*, 9> cardbacknamelist = {"b2", "b4", "b7", "b8", "b3",
                                                                    "b5", "b6", "b9", "b10"};

    // Empty until the set is asked for through FaceSet (or loaded at start-up).
    std::vector<eng::TexturePtr> m_CardupSkinList_1;
    std::vector<eng::TexturePtr> m_CardupSkinList_2;
    std::vector<eng::TexturePtr> m_CardupSkinList_3;
    std::vector<eng::TexturePtr> m_CardupSkinList_4;
    std::vector<eng::TexturePtr> m_CardBcakSkinList;  // nine places, null until asked for
    int m_SkinCardType = CardUp_1;  // the face set in use

    static constexpr int kPreloadPerFrame = 4;  // face pictures decoded per frame at start-up

    // Loads the back of the settings record, starts loading its face set and makes that
    // set the one in use, so settings load first; later calls change nothing.
    void OnLoad();
    // Goes on with the start-up loading of the face set in use.
    void Update() override;

    // The 52 faces of set 1..4, loaded when first asked for; an empty list (with an
    // error) for another set.
    const std::vector<eng::TexturePtr>& FaceSet(int set);

    // The back picture of a card-back index, loaded when first asked for; null (with an
    // error) outside 0..8.
    eng::TexturePtr GetCardBackIcon(int index);

    // Resource-loader callbacks for pictures loaded by name; start-up loading does not
    // use them. Finish files a picture (an eng::TexturePtr) in m_LoadedSkins.
    void Finish(const std::any& asset, const std::string& name) override;
    void Failure(const std::string& name) override;
    std::map<std::string, eng::TexturePtr> m_LoadedSkins;

    static std::string CardUpPath(int set, int suitIndex, int rank);
    static std::string CardBackPath(const std::string& name);

private:
    std::vector<eng::TexturePtr>* FaceList(int set);
    void LoadFaceSet(int set, std::size_t upTo);
    void LetGoOfFaceSetsBut(int kept);

    bool m_IsLoaded = false;
    int m_Preloading = 0;  // the face set loading a few pictures a frame; 0: none
};
