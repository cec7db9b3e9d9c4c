#include "progress/skins/PQCardSkinManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "progress/settings/PQSettingManager.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

class PQCardSkinManagerTest : public ProgressTest {
protected:
    // A tiny picture whose width tells which file it came from.
    void WritePicture(const std::string& resourcePath, int width) const {
        const std::filesystem::path file = ContentDir() / (resourcePath + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 20, 120, 200, 255));
        ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    static PQCardSkinManager& Loaded() {
        PQSettingManager::instance().OnInit();
        PQCardSkinManager* skins = PQCardSkinManager::instance();
        skins->OnLoad();
        return *skins;
    }
};

TEST_F(PQCardSkinManagerTest, FacesAndBacksSitAtTheirCanonicalPositionsAndMissingPicturesKeepTheirPlace) {
    WritePicture("Skin/CardUp/CardUpSkin_1/C1_1", 3);
    WritePicture("Skin/CardUp/CardUpSkin_1/D10_1", 4);
    WritePicture("Skin/CardUp/CardUpSkin_1/S13_1", 5);
    WritePicture("Skin/CardUp/CardUpSkin_2/H12_2", 6);
    WritePicture("Skin/CardBack/b4", 7);
    WritePicture("Skin/CardBack/b10", 8);
    PQCardSkinManager& skins = Loaded();

    struct Slot {
        int set;  // 0: the backs
        std::size_t position;
        std::string path;
        int width;  // 0: missing, so the placeholder
    };
    const Slot slots[] = {
        {1, 0, "Skin/CardUp/CardUpSkin_1/C1_1", 3},    // ace of clubs
        {1, 22, "Skin/CardUp/CardUpSkin_1/D10_1", 4},  // ten of diamonds
        {1, 51, "Skin/CardUp/CardUpSkin_1/S13_1", 5},  // king of spades
        {1, 1, "Skin/CardUp/CardUpSkin_1/C2_1", 0},
        {2, 37, "Skin/CardUp/CardUpSkin_2/H12_2", 6},  // queen of hearts
        {4, 13, "Skin/CardUp/CardUpSkin_4/D1_4", 0},
        {0, 1, "Skin/CardBack/b4", 7},
        {0, 4, "Skin/CardBack/b3", 0},
        {0, 8, "Skin/CardBack/b10", 8},
    };
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.path);
        eng::TexturePtr picture;
        if (slot.set == 0) {
            picture = skins.GetCardBackIcon(static_cast<int>(slot.position));
        } else {
            const std::vector<eng::TexturePtr>& faces = skins.FaceSet(slot.set);
            ASSERT_EQ(faces.size(), 52u);
            picture = faces[slot.position];
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->path(), slot.path);
        EXPECT_EQ(picture->isPlaceholder(), slot.width == 0);
        if (slot.width != 0) {
            EXPECT_EQ(picture->width(), slot.width);
        }
    }
    ASSERT_EQ(skins.m_CardBcakSkinList.size(), 9u);
    EXPECT_EQ(skins.m_CardBcakSkinList[4]->path(), "Skin/CardBack/b3");
}

// Start-up loads only what the table shows; the other sets come when first asked for,
// and a set neither in use nor asked for last is let go.
TEST_F(PQCardSkinManagerTest, OnlyTheFaceSetInUseAndTheLastAskedForStayLoaded) {
    eng::PlayerPrefs::SetString("SettingGameData", R"({"ThemeCardFaceIndex":2,"ThemeCardBackIndex":5})");
    PQCardSkinManager& skins = Loaded();
    EXPECT_EQ(skins.m_SkinCardType, CardUp_2);
    const auto sizes = [&] {
        return std::vector<std::size_t>{skins.m_CardupSkinList_1.size(), skins.m_CardupSkinList_2.size(),
                                        skins.m_CardupSkinList_3.size(), skins.m_CardupSkinList_4.size()};
    };
    // The set in use comes a few pictures a frame, behind the loading screen.
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 0, 0, 0}));
    eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, PQCardSkinManager::kPreloadPerFrame, 0, 0}));
    for (int frame = 0; frame < 20; ++frame) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 52, 0, 0}));
    for (int back = 0; back < 9; ++back) {
        EXPECT_EQ(skins.m_CardBcakSkinList.at(static_cast<std::size_t>(back)) != nullptr, back == 5) << back;
    }

    // A face picture still shown by a card stays the same picture after its set is let go.
    const eng::TexturePtr shown = skins.FaceSet(3).front();
    skins.FaceSet(4);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 52, 0, 52}));
    EXPECT_EQ(skins.FaceSet(3).front(), shown);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 52, 52, 0}));

    eng::Log::ClearRecent();
    EXPECT_TRUE(skins.FaceSet(5).empty());
    EXPECT_TRUE(skins.FaceSet(0).empty());
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(PQCardSkinManagerTest, BackIconsByIndexAndTheFaceSetInUseFollowTheSettings) {
    WritePicture("Skin/CardBack/b4", 7);
    PQCardSkinManager& fresh = Loaded();
    EXPECT_EQ(fresh.m_SkinCardType, CardUp_1);
    EXPECT_EQ(fresh.GetCardBackIcon(PQGameConst::CardBackSkinIndex)->path(), "Skin/CardBack/b4");
    EXPECT_EQ(fresh.GetCardBackIcon(8)->path(), "Skin/CardBack/b10");
    EXPECT_EQ(fresh.GetCardBackIcon(8), fresh.GetCardBackIcon(8));  // loaded once

    eng::Log::ClearRecent();
    EXPECT_EQ(fresh.GetCardBackIcon(9), nullptr);
    EXPECT_EQ(fresh.GetCardBackIcon(-1), nullptr);
    EXPECT_EQ(Errors().size(), 2u);

    fresh.Finish(eng::TexturePtr(fresh.m_CardBcakSkinList[1]), "b4");
    EXPECT_EQ(fresh.m_LoadedSkins.at("b4"), fresh.m_CardBcakSkinList[1]);
    fresh.Failure("b11");
    EXPECT_EQ(Errors().back(), "资源加载失败：b11");

    EXPECT_EQ(fresh.FaceSet(CardUp_1).size(), 52u);  // asked for before its loading ends: finished at once
    fresh.OnLoad();  // loaded once: nothing is appended
    for (int frame = 0; frame < 3; ++frame) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    EXPECT_EQ(fresh.m_CardupSkinList_1.size(), 52u);
    EXPECT_EQ(fresh.m_CardBcakSkinList.size(), 9u);

    Restart();
    eng::PlayerPrefs::SetString("SettingGameData", R"({"ThemeCardFaceIndex":3})");
    EXPECT_EQ(Loaded().m_SkinCardType, CardUp_3);
    // A face set the settings cannot name falls back to the first.
    Restart();
    eng::PlayerPrefs::SetString("SettingGameData", R"({"ThemeCardFaceIndex":7})");
    EXPECT_EQ(Loaded().m_SkinCardType, CardUp_1);
}

}  // namespace
