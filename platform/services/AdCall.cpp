/*
 * Turns a recorded advert call into one line of text for reading. The stream operator takes the
 * call's name from AdCallName and always prints the argument, then adds only those details the
 * call carries, so an interstitial may read ShowInterstitial("unit", placement "menu").
 */
#include "platform/services/AdCall.h"

namespace platform::services {

std::string_view AdCallName(AdCallKind kind) {
    switch (kind) {
    case AdCallKind::SetSdkKey:
        return "SetSdkKey";
    case AdCallKind::Initialize:
        return "Initialize";
    case AdCallKind::CreateBanner:
        return "CreateBanner";
    case AdCallKind::UpdateBannerPosition:
        return "UpdateBannerPosition";
    case AdCallKind::SetBannerExtraParameter:
        return "SetBannerExtraParameter";
    case AdCallKind::ShowBanner:
        return "ShowBanner";
    case AdCallKind::HideBanner:
        return "HideBanner";
    case AdCallKind::LoadInterstitial:
        return "LoadInterstitial";
    case AdCallKind::IsInterstitialReady:
        return "IsInterstitialReady";
    case AdCallKind::ShowInterstitial:
        return "ShowInterstitial";
    case AdCallKind::LoadRewardedAd:
        return "LoadRewardedAd";
    case AdCallKind::IsRewardedAdReady:
        return "IsRewardedAdReady";
    case AdCallKind::ShowRewardedAd:
        return "ShowRewardedAd";
    case AdCallKind::CreateMRec:
        return "CreateMRec";
    case AdCallKind::ShowMRec:
        return "ShowMRec";
    case AdCallKind::HideMRec:
        return "HideMRec";
    }
    // The switch has no default, so a compiler can warn about a kind without a name; only a value
    // cast from outside the enumeration gets here.
    return "Unknown";
}

std::ostream& operator<<(std::ostream& out, const AdCall& call) {
    out << AdCallName(call.kind) << "(\"" << call.argument << '"';
    // Printed as its number: BottomCenter appears as position 7.
    if (call.position) out << ", position " << static_cast<int>(*call.position);
    // One of the two is enough to print both, so a parameter set to an empty value still shows.
    if (!call.key.empty() || !call.value.empty()) out << ", \"" << call.key << "\" = \"" << call.value << '"';
    if (!call.placement.empty()) out << ", placement \"" << call.placement << '"';
    return out << ')';
}

} // namespace platform::services
