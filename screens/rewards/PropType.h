#pragma once
// The four boosters a player can run out of, plus None for offers that grant no booster
// (more moves, a skipped task). The numbers are stored nowhere; they only name the kind.
enum class PropType { None = 0, Joker = 1, Magic = 2, Undo = 3, Hint = 4 };
