#pragma once
// The records that the advert SDK hands to the game: formats, screen positions, ad information, errors
// and rewards.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::services {

enum class AdFormat { Banner, Interstitial, Rewarded, MRec };
// The label carried in `AdInfo::adFormat`: "BANNER", "INTERSTITIAL", "REWARDED", "MREC".
std::string_view AdFormatLabel(AdFormat format);

// Positions of banners and medium rectangles; the same codes serve both.
enum class AdPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
bool IsValidAdPosition(AdPosition position);

// Error codes of the SDK. Any other value may arrive too (a network passes its own codes through), so
// the enumeration is open: use AdErrorCodeText to print one.
enum class AdErrorCode : std::int32_t {
    Unspecified = 0,
    NetworkError = 1,
    NetworkTimeout = 2,
    NoNetwork = 3,
    LoadFailed = 4,
    DisplayFailed = 10,
    FullscreenAdAlreadyShowing = 11,
    FullscreenAdNotReady = 12,
    NoFill = 204,
};
// The code's name, or empty when the SDK gives that code no name.
std::string_view AdErrorCodeName(AdErrorCode code);
// The name, or the number in decimal when the code has no name.
std::string AdErrorCodeText(AdErrorCode code);

struct AdInfo {
    std::string adUnitId;
    std::string adFormat; // AdFormatLabel of the format
    std::string networkName;
    std::string networkPlacement;
    std::string placement; // as given to the show call; empty for banners and medium rectangles
    std::string creativeId;
    double revenue = 0; // US dollars for this impression
    std::string revenuePrecision;
    bool operator==(const AdInfo&) const = default;
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    bool operator==(const AdError&) const = default;
};

struct AdReward {
    std::string label;
    int amount = 0;
    bool operator==(const AdReward&) const = default;
};

} // namespace platform::services
