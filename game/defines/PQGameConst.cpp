/*
 * Puts the flags and theme selections back to the initial values declared in the header, so both
 * places must change together.
 */
#include "game/defines/PQGameConst.h"

void PQGameConst::ResetToStartValues() {
    IsRadioOn = true;
    SoundVolume = 1.0f;
    IsLevelGame = false;
    IsVoice = true;
    IsShake = true;
    Is3CardMode = false;
    IsUseEn = false;
    IsCanUseJoker = true;
    IsJoker = false;
    CardBackSkinIndex = 0;
    PQBackGroundIconIndex = 0;
    PQThemeParticleIconIndex = -1;
    CardFaceSkinIndex = 0;
    // A shorter list here would fill up with zeros, which mean unlocked.
    ThemeBgLockStatuArr = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    CardBgLockStatuArr = {0, 0, 0, 0, 1, 1, 1, 1, 1};
    CardFaceLockStatuArr = {0, 0, 1, 1};
    ParticalLockStatuArr = {0, 0, 0, 0, 1, 1, 1, 1};
}
