#pragma once
// The player's switches and theme choices, stored as one JSON record under
// "SettingGameData". The field order below is the order of the written object.
//
// The two sound fields are crossed over: IsOpenMusic holds the sound-effects switch and
// IsOpenSound the music switch. Saved records rely on that, so it stays.
#include <vector>

struct PQSettingStatuJson {
    bool IsUseEn = false;     // force English
    bool IsUseJoker = true;   // the settings screen's joker switch
    bool Is3Cards = false;    // draw three cards per stock tap
    bool IsOpenSound = true;  // background music
    bool IsOpenMusic = true;  // sound effects
    bool IsOpenShaKe = true;  // vibration
    int ThemeCardFaceIndex = 1;        // card-face set 1..4
    int ThemeCardBackIndex = 1;        // card back 0..8
    int ThemeBackGroundIndex = 0;      // background 0..10
    int ThemeParticleIconIndex = -1;   // particle effect 0..7, -1 none
    // Per theme item: 1 locked, 0 unlocked.
    std::vector<int> ThemeBgLockStatuArr{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    std::vector<int> CardBgLockStatuArr{0, 0, 0, 0, 1, 1, 1, 1, 1};
    std::vector<int> CardFaceLockStatuArr{0, 0, 1, 1};  // entry set - 1
    std::vector<int> ParticalLockStatuArr{0, 0, 0, 0, 1, 1, 1, 1};

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("IsUseEn", IsUseEn);
        v("IsUseJoker", IsUseJoker);
        v("Is3Cards", Is3Cards);
        v("IsOpenSound", IsOpenSound);
        v("IsOpenMusic", IsOpenMusic);
        v("IsOpenShaKe", IsOpenShaKe);
        v("ThemeCardFaceIndex", ThemeCardFaceIndex);
        v("ThemeCardBackIndex", ThemeCardBackIndex);
        v("ThemeBackGroundIndex", ThemeBackGroundIndex);
        v("ThemeParticleIconIndex", ThemeParticleIconIndex);
        v("ThemeBgLockStatuArr", ThemeBgLockStatuArr);
        v("CardBgLockStatuArr", CardBgLockStatuArr);
        v("CardFaceLockStatuArr", CardFaceLockStatuArr);
        v("ParticalLockStatuArr", ParticalLockStatuArr);
    }
};
