#pragma once
// Process-wide game flags and theme selections. The settings record overwrites the
// persisted ones at start-up; the rest change while the game runs.
#include <array>

struct PQGameConst {
    static inline bool IsRadioOn = true;   // sound effects on
    static inline float SoundVolume = 1.0f;
    static inline bool IsLevelGame = false;  // the current game is a travel-map level
    static inline bool IsVoice = true;       // background music on
    static inline bool IsShake = true;       // vibration on
    static inline bool Is3CardMode = false;  // draw three cards per stock tap
    static inline bool IsUseEn = false;      // force English
    static inline bool IsCanUseJoker = true;

    static constexpr const char* Simple = "Simple";  // the only deal difficulty
    static constexpr int PQTask_1 = 45;
    static constexpr int PQTask_2 = 75;
    static constexpr int PQTask_3 = 100;
    static constexpr int PQTask_4 = 200;

    static inline bool IsJoker = false;  // a joker card is on the board
    static inline int CardBackSkinIndex = 0;
    static inline int PQBackGroundIconIndex = 0;
    static inline int PQThemeParticleIconIndex = -1;  // -1: no particle theme
    static inline int CardFaceSkinIndex = 0;

    // Per theme item: 0 unlocked, 1 locked.
    static inline std::array<int, 11> ThemeBgLockStatuArr = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    static inline std::array<int, 9> CardBgLockStatuArr = {0, 0, 0, 0, 1, 1, 1, 1, 1};
    static inline std::array<int, 4> CardFaceLockStatuArr = {0, 0, 1, 1};
    static inline std::array<int, 8> ParticalLockStatuArr = {0, 0, 0, 0, 1, 1, 1, 1};

    // Back to the start values (a fresh process; tests).
    static void ResetToStartValues();
};
