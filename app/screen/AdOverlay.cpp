/*
 * Stands in for the adverts of a simulated network: works out what is on show, draws it and
 * answers taps. Update has to run first in a frame, because it stores the time, the screen and the
 * showing format that Draw and Tap then work from, which keeps the button that is drawn and the
 * one that is hit the same. Rewards and closes are not carried out here but returned as action
 * events, so the caller can run and record them like other input.
 */
#include "app/screen/AdOverlay.h"

#include "platform/camera/GameScreen.h"

#include <algorithm>
#include <cmath>

namespace app {

using namespace platform;
using services::AdFormat;
using services::AdPosition;

namespace {

constexpr Vec2 kBannerSize{1080, 170};
constexpr Vec2 kMRecSize{900, 750};
constexpr Vec2 kCloseSize{260, 150}; // a thumb high on the narrowest phone
constexpr float kMargin = 40;
const Color kPanel{0.12f, 0.13f, 0.18f, 0.96f}, kView{0.98f, 0.92f, 0.55f, 1}, kClose{0.92f, 0.33f, 0.33f, 1};
const Color kDark{0.1f, 0.1f, 0.12f, 1};

// Where a view of `size` stands for a position code: its corner or edge of the screen's safe area.
std::pair<Vec2, Vec2> Place(AdPosition position, Vec2 size, const ScreenShape& screen) {
    const int code = int(position);
    const int column = code == 3 ? 1 : code % 3 == 0 ? 0 : code % 3 == 1 ? 1 : 2; // 3 is the centre
    const int row = code <= 2 ? 0 : code <= 5 ? 1 : 2;                            // 0 top, 2 bottom
    const Vec2 low = screen.safeMin(), high = screen.safeMax();
    // y grows upwards, so the top row hangs from the high edge. A medium rectangle with code 7 in
    // a safe area of 1080 by 1920 from the origin gets column 1 and row 2: x is 0.5 * (1080 - 900)
    // = 90 and y is 0, so it spans (90, 0) to (990, 750).
    const float x = column == 0 ? low.x : column == 1 ? 0.5f * (low.x + high.x - size.x) : high.x - size.x;
    const float y = row == 0 ? high.y - size.y : row == 1 ? 0.5f * (low.y + high.y - size.y) : low.y;
    return {{x, y}, {x + size.x, y + size.y}};
}

bool Inside(Vec2 p, const std::pair<Vec2, Vec2>& r) {
    // The low edges belong to the rectangle and the high edges do not.
    return p.x >= r.first.x && p.x < r.second.x && p.y >= r.first.y && p.y < r.second.y;
}

} // namespace

std::optional<nlohmann::json> AdOverlay::Update(const services::SimulatedAdNetwork& ads, double now) {
    now_ = now;
    screen_ = GameScreen::Current();
    const auto& calls = ads.Calls();
    if (calls.size() < callsRead_) callsRead_ = 0; // the record was cleared
    // callsRead_ persists between updates, so a call is not read again while the record grows. The
    // search below keeps a unit from being listed, and so drawn, twice when it is created again;
    // the kind is part of the key.
    for (; callsRead_ < calls.size(); ++callsRead_) {
        const services::AdCall& call = calls[callsRead_];
        const bool mrec = call.kind == services::AdCallKind::CreateMRec;
        if ((mrec || call.kind == services::AdCallKind::CreateBanner) &&
            std::find(units_.begin(), units_.end(), std::pair{call.argument, mrec}) == units_.end())
            units_.push_back({call.argument, mrec});
    }
    // Rebuilt from the network's present state on every update, so a view that was hidden or moved
    // needs no event of its own. It has to be both shown and filled to be drawn.
    views_.clear();
    for (const auto& [unit, mrec] : units_) {
        const services::ViewAdState* view = mrec ? ads.MRec(unit) : ads.Banner(unit);
        if (view && view->shown && view->filled) views_.push_back({view->position, mrec});
    }
    const std::optional<AdFormat> showing = ads.ShowingFormat();
    // Any change restarts the clock and the reward, including the change to no advert at all.
    if (showing != showing_) {
        showing_ = showing;
        since_ = now;
        rewardPaid_ = false;
    }
    // The flag is set before the action is returned, so one showing pays once however many updates
    // follow.
    if (showing_ == AdFormat::Rewarded && !rewardPaid_ && now - since_ >= kRewardedSeconds) {
        rewardPaid_ = true;
        return nlohmann::json{{"action", "ad_reward"}};
    }
    return std::nullopt;
}

std::optional<std::pair<Vec2, Vec2>> AdOverlay::closeButton() const {
    if (!showing_) return std::nullopt;
    // The interstitial's button comes after its countdown; a rewarded video can always be closed.
    if (showing_ == AdFormat::Interstitial && now_ - since_ < kInterstitialSeconds) return std::nullopt;
    // On a screen of 1080 by 1920 without insets the high corner is (1040, 1880), and the button
    // runs from (780, 1730) to there.
    const Vec2 max = screen_.safeMax() - Vec2(kMargin, kMargin);
    return std::pair{max - kCloseSize, max};
}

std::optional<nlohmann::json> AdOverlay::Tap(Vec2 screen) const {
    const auto close = closeButton();
    if (close && Inside(screen, *close)) return nlohmann::json{{"action", "ad_close"}};
    return std::nullopt;
}

void AdOverlay::Draw(render::DrawList& list) {
    // The order is the stacking: banners first, so that a full-screen advert's panel, added later,
    // lies over them.
    for (const auto& [position, mrec] : views_) {
        const auto [min, max] = Place(position, mrec ? kMRecSize : kBannerSize, screen_);
        list.AddOverlay({min, max, kView, mrec ? "TEST ADVERT\nmedium rectangle" : "TEST ADVERT - banner",
                         mrec ? 64.0f : 56.0f, kDark});
    }
    if (!showing_) return;
    const bool rewarded = showing_ == AdFormat::Rewarded;
    // The panel covers the whole screen; what is on it keeps its place about the middle.
    list.AddOverlay({{0, 0}, screen_.size, kPanel, {}, 0, {}, render::Shape::Rect});
    // The positions below are written for the default height. On a screen 200 taller they all move
    // up by 100.
    const Vec2 middle = Vec2(0, 0.5f * (screen_.size.y - ScreenShape::kDefaultSize.y));
    list.AddOverlay({Vec2(90, 1050) + middle, Vec2(990, 1350) + middle, kView,
                     rewarded ? "TEST ADVERT\nrewarded video" : "TEST ADVERT\ninterstitial", 96, kDark});
    // Rounded up for display, so 2.3 seconds left reads 3 and the text does not show 0.
    const double left = (rewarded ? kRewardedSeconds : kInterstitialSeconds) - (now_ - since_);
    if (rewarded && rewardPaid_)
        countdown_ = "Reward earned";
    else if (left > 0)
        countdown_ = (rewarded ? "Reward in " : "Close in ") + std::to_string(int(std::ceil(left)));
    else
        countdown_.clear();
    if (!countdown_.empty())
        list.AddOverlay({Vec2(140, 700) + middle,
                         Vec2(940, 880) + middle,
                         {1, 1, 1, 0.12f},
                         countdown_,
                         80,
                         {1, 1, 1, 1}});
    if (const auto close = closeButton())
        list.AddOverlay({close->first,
                         close->second,
                         kClose,
                         rewarded && !rewardPaid_ ? "Skip" : "Close",
                         56,
                         {1, 1, 1, 1}});
}

} // namespace app
