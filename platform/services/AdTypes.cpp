/*
 * Gives advert formats and error codes their text and checks positions, keeping no state. An empty
 * name from AdErrorCodeName is the signal on which AdErrorCodeText falls back to the number.
 */
#include "platform/services/AdTypes.h"

namespace platform::services {

std::string_view AdFormatLabel(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::Interstitial:
        return "INTERSTITIAL";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::MRec:
        return "MREC";
    }
    return "UNKNOWN";
}

// The enumeration can hold any 32-bit number through a cast, so the range is tested: 8 passes, -1
// and 9 do not. The bounds must follow the enumeration if it grows.
bool IsValidAdPosition(AdPosition position) {
    const auto code = static_cast<std::int32_t>(position);
    return code >= 0 && code <= 8;
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::Unspecified:
        return "Unspecified";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::NoNetwork:
        return "NoNetwork";
    case AdErrorCode::LoadFailed:
        return "LoadFailed";
    case AdErrorCode::DisplayFailed:
        return "DisplayFailed";
    case AdErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
        return "FullscreenAdNotReady";
    case AdErrorCode::NoFill:
        return "NoFill";
    }
    return {};
}

// For example, 204 gives "NoFill" and 205, which has no name, gives "205".
std::string AdErrorCodeText(AdErrorCode code) {
    const std::string_view name = AdErrorCodeName(code);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(code)) : std::string(name);
}

} // namespace platform::services
