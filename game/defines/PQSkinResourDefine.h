#pragma once
#include <array>

// Names of the card back pictures, in their declared order.
struct PQSkinResourDefine {
    static constexpr std::array<const char*, 8> CardBackNames = {"b2", "b4", "b7", "b8", "b3", "b5", "b6", "b9"};
};
