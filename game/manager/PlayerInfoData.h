#pragma once
// This header moved to the game core's state floor; the old path keeps working.
#include "game/state/PlayerInfoData.h"
