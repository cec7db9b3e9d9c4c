#include "progress/tables/StaticJsonData.h"

namespace {

std::string TierArrayError(const char* name, const std::vector<int>& entries) {
    if (entries.size() == StaticJsonData::kTierCount) return {};
    return std::string(name) + ": expected " + std::to_string(StaticJsonData::kTierCount) + " entries, got " +
           std::to_string(entries.size());
}

}  // namespace

std::string StaticJsonData::ShapeError() const {
    // The task screens index both arrays by tier, so a short array is not a record we can use.
    if (std::string error = TierArrayError("TaskGetStatuArr", TaskGetStatuArr); !error.empty()) return error;
    return TierArrayError("TaskListIndexArr", TaskListIndexArr);
}
