#pragma once
// The advert SDK as the game sees it: initialisation, the four formats and their notifications.
// Notifications are delivered on the main thread inside the frame loop. Handlers receive the ad unit id
// first, then the records of the notification.
#include <string>
#include <string_view>

#include "platform/services/AdTypes.h"
#include "platform/services/Notification.h"

namespace platform::services {

using AdInfoNotification = Notification<const std::string&, const AdInfo&>;
using AdErrorNotification = Notification<const std::string&, const AdError&>;
using AdDisplayErrorNotification = Notification<const std::string&, const AdError&, const AdInfo&>;
using AdRewardNotification = Notification<const std::string&, const AdReward&, const AdInfo&>;

// Banner and medium rectangle.
struct ViewAdNotifications {
    explicit ViewAdNotifications(std::string_view format);
    AdInfoNotification loaded;
    AdErrorNotification loadFailed;
    AdInfoNotification clicked;
    AdInfoNotification revenuePaid;
};

// Interstitial, and the common part of the rewarded video.
struct FullscreenAdNotifications {
    explicit FullscreenAdNotifications(std::string_view format);
    AdInfoNotification loaded;
    AdErrorNotification loadFailed;
    AdInfoNotification displayed;
    AdDisplayErrorNotification displayFailed;
    AdInfoNotification clicked;
    AdInfoNotification hidden; // the player closed the ad
    AdInfoNotification revenuePaid;
};

struct RewardedAdNotifications : FullscreenAdNotifications {
    RewardedAdNotifications();
    AdRewardNotification receivedReward;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    Notification<> initialized{"ad sdk initialised"};
    ViewAdNotifications banner{"banner"};
    FullscreenAdNotifications interstitial{"interstitial"};
    RewardedAdNotifications rewarded;
    ViewAdNotifications mrec{"medium rectangle"};

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Sends `initialized` once the SDK is ready; the formats work from then on.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // A banner is created hidden and loads (and refreshes) by itself.
    virtual void CreateBanner(const std::string& adUnitId, AdPosition position) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, AdPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) = 0;

    // A medium rectangle is created hidden and loads (and refreshes) by itself.
    virtual void CreateMRec(const std::string& adUnitId, AdPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
};

} // namespace platform::services
