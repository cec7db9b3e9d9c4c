/*
 * Gives advert kinds, consent states and errors their text form, with a fixed fallback name for an
 * enum value outside the listed ones.
 */
#include "platform/services/AdTypes.h"

namespace eng {

const char* AdKindName(AdKind kind) {
    // Without a default case a compiler can warn about a kind that has no name here.
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::AppOpen: return "appOpen";
    }
    return "banner";
}

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::NotRequired: return "notrequired";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
    }
    return "unknown";
}

std::string AdError::ToString() const {
    std::string text = "Code: " + std::to_string(code) + ", Message: " + message;
    // The network's answer is appended only when there is one, so no empty label trails the
    // message.
    if (!responseInfo.empty()) text += ", ResponseInfo: " + responseInfo;
    return text;
}

}  // namespace eng
