#pragma once
// One call that the game made on the advert SDK, as the simulated network records it.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/services/AdTypes.h"

namespace platform::services {

enum class AdCallKind {
    SetSdkKey,
    Initialize,
    CreateBanner,
    UpdateBannerPosition,
    SetBannerExtraParameter,
    ShowBanner,
    HideBanner,
    LoadInterstitial,
    IsInterstitialReady,
    ShowInterstitial,
    LoadRewardedAd,
    IsRewardedAdReady,
    ShowRewardedAd,
    CreateMRec,
    ShowMRec,
    HideMRec,
};
std::string_view AdCallName(AdCallKind kind);

struct AdCall {
    AdCallKind kind;
    std::string argument;                 // the ad unit id; the key itself for SetSdkKey
    std::optional<AdPosition> position{}; // create and update-position calls
    std::string key{}, value{};           // SetBannerExtraParameter
    std::string placement{};              // show calls of full-screen formats
    bool operator==(const AdCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AdCall& call);

} // namespace platform::services
