#pragma once
// One row of the level table: a travel-map level with its move budget and reward.
#include <string>

struct PQLevelJson {
    int Level = 0;  // 1-based level number, the row's key
    std::string Name;
    std::string Desc;
    int ExpReward = 0;   // experience paid with the level reward
    int PassStep = 0;    // moves the player may make in the level
    int PassRaward = 0;  // reward kind 0..5; also picks the level's icon on the map

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("Level", Level);
        v("Name", Name);
        v("Desc", Desc);
        v("ExpReward", ExpReward);
        v("PassStep", PassStep);
        v("PassRaward", PassRaward);
    }
};
