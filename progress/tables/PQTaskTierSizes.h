#pragma once
// How many tasks each tier of the task table holds, tiers named by their coins (45, 75,
// 100, 200), as the task manager counted them when it indexed the table. The statistics
// record reads them to draw a fresh record's task positions. A tier not counted (the
// table not indexed yet, or no task in it) holds 0; the counts go when the task manager
// that made them goes. Main thread only.
#include <map>

class PQTaskTierSizes {
public:
    static int Of(int tierCoins);
    static void Set(int tierCoins, int size);
    static void Clear();

private:
    static std::map<int, int>& Sizes();
};
