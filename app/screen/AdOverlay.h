#pragma once
// The simulated network's adverts drawn where a player meets them, each marked as a test advert: the
// banner and the medium rectangle as panels at their positions inside the game screen's safe area, a
// full-screen interstitial that counts down to its close button, and a rewarded video that counts down to its
// reward and can be closed early without it. Its choices are timeline actions ("ad_reward", "ad_close"), so a
// recorded session replays.
#include "platform/camera/GameScreen.h"
#include "platform/render/DrawList.h"
#include "platform/services/SimulatedAdNetwork.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

class AdOverlay {
public:
    static constexpr double kInterstitialSeconds = 5; // until its close button shows
    static constexpr double kRewardedSeconds = 5;     // until the reward is paid

    // Follows the network at `now` (unscaled seconds) on the game's screen as it is; returns the action that
    // falls due by itself (the reward at the end of a rewarded video's countdown), if any.
    std::optional<nlohmann::json> Update(const platform::services::SimulatedAdNetwork& ads, double now);
    // A full-screen advert is up: the pointer is the advert's, not the game's.
    bool coversScreen() const { return showing_.has_value(); }
    // A tap at a point of the game screen: the action it asks for (closing the advert), if any.
    std::optional<nlohmann::json> Tap(platform::Vec2 screen) const;
    // The close button's rectangle while it shows.
    std::optional<std::pair<platform::Vec2, platform::Vec2>> closeButton() const;
    void Draw(platform::render::DrawList& list);

private:
    platform::ScreenShape screen_;
    std::optional<platform::services::AdFormat> showing_;
    double since_ = 0, now_ = 0;
    bool rewardPaid_ = false;
    std::vector<std::pair<platform::services::AdPosition, bool>> views_; // position, is a medium rectangle
    // The banners and medium rectangles the game made, from the calls it made on the network.
    std::vector<std::pair<std::string, bool>> units_;
    std::size_t callsRead_ = 0;
    std::string countdown_;
};

} // namespace app
