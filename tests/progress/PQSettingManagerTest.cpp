/*
 * Verifies that the settings in PQGameConst go to the stored "SettingGameData" record and come
 * back. OnInit reads the record, repairs what it can and applies it to the PQGameConst flags;
 * SaveData builds the record from those flags and writes it. Tests change the flags directly,
 * save, restart and call OnInit again, so both directions are exercised. In the lock arrays 0
 * means unlocked and 1 locked, and the chosen theme of a kind is unlocked on loading.
 */
#include "progress/settings/PQSettingManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/defines/PQGameConst.h"
#include "platform/json/JsonRecord.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

class PQSettingManagerTest : public ProgressTest {
protected:
    // Parses the record text held in the given store, so a test can look at the stored fields
    // without going through OnInit. A failed read marks the test as failed but still returns the
    // record.
    static PQSettingStatuJson StoredRecord(const eng::PrefStore& store) {
        PQSettingStatuJson record;
        EXPECT_TRUE(eng::json::ReadRecord(store.GetString("SettingGameData"), record));
        return record;
    }
};

TEST_F(PQSettingManagerTest, FreshInstallAppliesTheFreshRecordWithOneWarning) {
    PQSettingManager::instance().OnInit();
    EXPECT_TRUE(PQGameConst::IsRadioOn);
    EXPECT_TRUE(PQGameConst::IsVoice);
    EXPECT_TRUE(PQGameConst::IsShake);
    EXPECT_FALSE(PQGameConst::Is3CardMode);
    EXPECT_FALSE(PQGameConst::IsUseEn);
    EXPECT_TRUE(PQGameConst::IsCanUseJoker);
    EXPECT_EQ(PQGameConst::CardFaceSkinIndex, 1);  // the start value 0 is overwritten
    EXPECT_EQ(PQGameConst::CardBackSkinIndex, 1);
    EXPECT_EQ(PQGameConst::PQBackGroundIconIndex, 0);
    EXPECT_EQ(PQGameConst::PQThemeParticleIconIndex, -1);
    // The first two card faces start unlocked. The chosen index 1 means entry 0 here, because card
    // faces count from 1.
    EXPECT_EQ(PQGameConst::CardFaceLockStatuArr, (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"没有找到保存的数据，返回默认值"});
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SettingGameData"));  // loading writes nothing
}

TEST_F(PQSettingManagerTest, EachSoundSwitchSurvivesARestartUnderItsCrossedField) {
    struct Case {
        bool effects, music;
    };
    // Both switches on is the fresh state, so the three other combinations are the ones that prove
    // something was stored.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string("effects ") + (c.effects ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
        Restart();
        PQSettingManager::instance().OnInit();
        PQGameConst::IsRadioOn = c.effects;
        PQGameConst::IsVoice = c.music;
        PQSettingManager::instance().SaveData();

        // The stored fields are checked as well as the round trip: swapping the two fields in both
        // loading and saving would still restore the switches, but would misread records that
        // players already have.
        const PQSettingStatuJson stored = StoredRecord(*OnDisk());
        EXPECT_EQ(stored.IsOpenMusic, c.effects);  // the effects switch, by its field name
        EXPECT_EQ(stored.IsOpenSound, c.music);

        Restart();
        PQSettingManager::instance().OnInit();
        EXPECT_EQ(PQGameConst::IsRadioOn, c.effects);
        EXPECT_EQ(PQGameConst::IsVoice, c.music);
    }
}

TEST_F(PQSettingManagerTest, SwitchesThemesAndUnlocksSurviveARestart) {
    PQSettingManager::instance().OnInit();
    // These switches are set to the opposite of their fresh values, so falling back to the
    // defaults after the restart cannot pass.
    PQGameConst::Is3CardMode = true;
    PQGameConst::IsUseEn = true;
    PQGameConst::IsCanUseJoker = false;
    PQGameConst::IsShake = false;
    PQGameConst::CardFaceSkinIndex = 3;
    PQGameConst::CardBackSkinIndex = 8;
    PQGameConst::PQBackGroundIconIndex = 6;
    PQGameConst::PQThemeParticleIconIndex = 7;
    // Entries that start locked are opened here. Card face 3 goes with entry 2, while background 6
    // and card back 8 use their index directly.
    PQGameConst::ThemeBgLockStatuArr[6] = 0;
    PQGameConst::CardBgLockStatuArr[8] = 0;
    PQGameConst::CardFaceLockStatuArr[2] = 0;
    PQGameConst::ParticalLockStatuArr[7] = 0;
    PQGameConst::SoundVolume = 0.25f;  // not part of the record
    PQSettingManager::instance().SaveData();

    eng::json::Json written;
    // Has to succeed before the keys can be listed, hence the assertion that ends the test.
    ASSERT_TRUE(eng::json::ParseJson(OnDisk()->GetString("SettingGameData"), written));
    std::vector<std::string> keys;
    for (const auto& item : written.items()) keys.push_back(item.key());
    const std::vector<std::string> fieldOrder = {
        "IsUseEn", "IsUseJoker", "Is3Cards", "IsOpenSound", "IsOpenMusic", "IsOpenShaKe", "ThemeCardFaceIndex",
        "ThemeCardBackIndex", "ThemeBackGroundIndex", "ThemeParticleIconIndex", "ThemeBgLockStatuArr",
        "CardBgLockStatuArr", "CardFaceLockStatuArr", "ParticalLockStatuArr"};
    // The keys are compared as a sequence, so moving a field in the record fails here even if its
    // value still loads.
    EXPECT_EQ(keys, fieldOrder);

    Restart();
    PQSettingManager::instance().OnInit();
    EXPECT_TRUE(PQGameConst::Is3CardMode);
    EXPECT_TRUE(PQGameConst::IsUseEn);
    EXPECT_FALSE(PQGameConst::IsCanUseJoker);
    EXPECT_FALSE(PQGameConst::IsShake);
    EXPECT_EQ(PQGameConst::CardFaceSkinIndex, 3);
    EXPECT_EQ(PQGameConst::CardBackSkinIndex, 8);
    EXPECT_EQ(PQGameConst::PQBackGroundIconIndex, 6);
    EXPECT_EQ(PQGameConst::PQThemeParticleIconIndex, 7);
    // The fresh locks with only entry 6 opened; the other arrays differ from their fresh state in
    // one entry likewise.
    EXPECT_EQ(PQGameConst::ThemeBgLockStatuArr, (std::array<int, 11>{0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(PQGameConst::CardBgLockStatuArr, (std::array<int, 9>{0, 0, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(PQGameConst::CardFaceLockStatuArr, (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(PQGameConst::ParticalLockStatuArr, (std::array<int, 8>{0, 0, 0, 0, 1, 1, 1, 0}));
    // The 0.25 set above is gone after the restart because the record has no field for it.
    EXPECT_EQ(PQGameConst::SoundVolume, 1.0f);
}

TEST_F(PQSettingManagerTest, StoredLockArraysOfOtherLengthsFillOnlyTheirEntries) {
    // Backgrounds: 14 stored entries for 11 flags. Card backs: 2 stored entries for 9.
    eng::PlayerPrefs::SetString("SettingGameData",
                                R"({"ThemeBgLockStatuArr":[1,1,1,1,1,1,1,1,1,1,0,7,7,7],)"
                                R"("CardBgLockStatuArr":[1,1]})");
    PQSettingManager::instance().OnInit();
    // The chosen background 0 and card back 1 stay unlocked whatever the store says.
    EXPECT_EQ(PQGameConst::ThemeBgLockStatuArr, (std::array<int, 11>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    // The two stored entries replace the first two flags and the other seven keep their fresh
    // values. Entry 0 stays locked as stored because it is not the chosen card back.
    EXPECT_EQ(PQGameConst::CardBgLockStatuArr, (std::array<int, 9>{1, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(PQGameConst::CardFaceLockStatuArr, (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_TRUE(Errors().empty());

    PQSettingManager::instance().SaveData();  // the record takes the flags' lengths
    const PQSettingStatuJson stored = StoredRecord(*OnDisk());
    // The 14 stored background entries shrink to 11, and the 2 card back entries grow to 9.
    EXPECT_EQ(stored.ThemeBgLockStatuArr.size(), 11u);
    EXPECT_EQ(stored.CardBgLockStatuArr, (std::vector<int>{1, 0, 0, 0, 1, 1, 1, 1, 1}));
}

TEST_F(PQSettingManagerTest, StoredThemesOutOfRangeFallBackWithAWarningAndTheChoiceStaysUnlocked) {
    // One stored text and the full state expected after OnInit. Fields absent from the text keep
    // their fresh values without a warning.
    struct Case {
        const char* stored;
        int face, back, background, particle;
        std::array<int, 11> backgroundLocks;
        std::array<int, 9> backLocks;
        std::array<int, 4> faceLocks;
        std::array<int, 8> particleLocks;
        int warnings;
    };
    const std::array<int, 11> freshBg{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    const std::array<int, 9> freshBack{0, 0, 0, 0, 1, 1, 1, 1, 1};
    const std::array<int, 4> freshFace{0, 0, 1, 1};
    const std::array<int, 8> freshParticle{0, 0, 0, 0, 1, 1, 1, 1};
    // The first two cases step just outside the ranges at both ends, such as 0 and 5 for card
    // faces 1 to 4, or -1 and 11 for backgrounds 0 to 10. Each of the four bad indexes warns once.
    // In the third case a single wrong entry, the 2 or the -1, discards its whole lock array in
    // favour of the fresh one. Particle index 5 unlocks entry 6, one place further, because -1 is
    // also a valid choice there.
    const Case cases[] = {
        {R"({"ThemeCardFaceIndex":0,"ThemeCardBackIndex":9,"ThemeBackGroundIndex":-1,"ThemeParticleIconIndex":8})",
         1, 1, 0, -1, freshBg, freshBack, freshFace, freshParticle, 4},
        {R"({"ThemeCardFaceIndex":5,"ThemeCardBackIndex":-2,"ThemeBackGroundIndex":11,"ThemeParticleIconIndex":-2})",
         1, 1, 0, -1, freshBg, freshBack, freshFace, freshParticle, 4},
        // Entries other than 0 and 1 among the read ones: the fresh locks, then the choice
        // (background 9, particle button 6) is unlocked.
        {R"({"ThemeBackGroundIndex":9,"ThemeBgLockStatuArr":[0,0,0,0,2,1,1,1,1,1,1],)"
         R"("ThemeParticleIconIndex":5,"ParticalLockStatuArr":[0,0,0,0,0,0,0,-1]})",
         1, 1, 9, 5, {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1}, freshBack, freshFace, {0, 0, 0, 0, 1, 1, 0, 1}, 2},
        // A chosen item stored as locked is unlocked, silently.
        {R"({"ThemeCardFaceIndex":4,"ThemeCardBackIndex":7,"CardBgLockStatuArr":[0,0,0,0,1,1,1,1,1]})",
         4, 7, 0, -1, freshBg, {0, 0, 0, 0, 1, 1, 1, 0, 1}, {0, 0, 1, 0}, freshParticle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        eng::Log::ClearRecent();
        eng::PlayerPrefs::SetString("SettingGameData", c.stored);
        PQSettingManager::instance().OnInit();
        EXPECT_EQ(PQGameConst::CardFaceSkinIndex, c.face);
        EXPECT_EQ(PQGameConst::CardBackSkinIndex, c.back);
        EXPECT_EQ(PQGameConst::PQBackGroundIconIndex, c.background);
        EXPECT_EQ(PQGameConst::PQThemeParticleIconIndex, c.particle);
        EXPECT_EQ(PQGameConst::ThemeBgLockStatuArr, c.backgroundLocks);
        EXPECT_EQ(PQGameConst::CardBgLockStatuArr, c.backLocks);
        EXPECT_EQ(PQGameConst::CardFaceLockStatuArr, c.faceLocks);
        EXPECT_EQ(PQGameConst::ParticalLockStatuArr, c.particleLocks);
        EXPECT_EQ(static_cast<int>(Warnings().size()), c.warnings);
        // Out-of-range values are repaired with warnings; errors are kept for records that cannot
        // be read properly.
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(PQSettingManagerTest, UnreadableRecordIsBackedUpReportedOnceAndReplacedByTheNextSave) {
    // One text that is cut off and two that are valid JSON with a wrong type: a number for a
    // switch and a string for an array.
    const char* const badTexts[] = {"{\"Is3Cards\": tru", R"({"Is3Cards": 1})", R"({"ThemeBgLockStatuArr": "all"})"};
    for (const char* bad : badTexts) {
        SCOPED_TRACE(bad);
        Restart();
        // Clears the backup and the record saved by the previous case, so that the backup found
        // below comes from this text.
        eng::PlayerPrefs::DeleteAll();
        eng::PlayerPrefs::SetString("SettingGameData", bad);
        // A value other than the fresh 1, so the check below can tell applying the fresh record
        // from leaving the flags alone.
        PQGameConst::CardBackSkinIndex = 5;
        PQSettingManager::instance().OnInit();

        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"SettingGameData\""), std::string::npos) << errors[0];
        // The backup keeps the bad text unchanged under its own key, so the save that overwrites
        // the record does not lose it.
        EXPECT_EQ(eng::PlayerPrefs::GetString("SettingGameData.broken"), bad);
        EXPECT_FALSE(PQGameConst::Is3CardMode);
        EXPECT_EQ(PQGameConst::CardBackSkinIndex, 1);  // the fresh record is applied

        PQSettingManager::instance().SaveData();
        const auto disk = OnDisk();
        EXPECT_EQ(disk->GetString("SettingGameData.broken"), bad);
        EXPECT_EQ(StoredRecord(*disk).ThemeCardBackIndex, 1);
    }
}

// One bad switch must not lock the themes a player has bought again.
TEST_F(PQSettingManagerTest, ABadFieldResetsOnlyItselfAndTheUnlocksStay) {
    // The shake switch and the locks differ from their fresh values, which shows that they were
    // really read from the text beside the bad field.
    const char* text = R"({"Is3Cards": 1, "IsOpenShaKe": false, "ThemeBgLockStatuArr": [0,0,0,0,0,0,0,0,0,0,0]})";
    eng::PlayerPrefs::SetString("SettingGameData", text);
    PQSettingManager::instance().OnInit();
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Is3Cards"), std::string::npos) << errors[0];
    // The whole text is backed up even though only one field was rejected.
    EXPECT_EQ(eng::PlayerPrefs::GetString("SettingGameData.broken"), text);
    EXPECT_FALSE(PQGameConst::Is3CardMode);
    EXPECT_FALSE(PQGameConst::IsShake);
    PQSettingManager::instance().SaveData();
    // All eleven unlocks must also reach the disk, since this save replaces the record they came
    // from.
    EXPECT_EQ(StoredRecord(*OnDisk()).ThemeBgLockStatuArr, std::vector<int>(11, 0));
}

}  // namespace
