/*
 * Names the advert notifications as their groups are constructed. Each group hands its format to
 * Named, which joins it to the event with a space, so "banner" and "loaded" become "banner
 * loaded".
 */
#include "platform/services/AdSdk.h"

namespace platform::services {

namespace {
std::string Named(std::string_view format, std::string_view notification) {
    std::string name(format);
    name += ' ';
    name += notification;
    return name;
}
} // namespace

ViewAdNotifications::ViewAdNotifications(std::string_view format)
    : loaded(Named(format, "loaded")), loadFailed(Named(format, "load failed")),
      clicked(Named(format, "clicked")), revenuePaid(Named(format, "revenue paid")) {}

FullscreenAdNotifications::FullscreenAdNotifications(std::string_view format)
    : loaded(Named(format, "loaded")), loadFailed(Named(format, "load failed")),
      displayed(Named(format, "displayed")), displayFailed(Named(format, "display failed")),
      clicked(Named(format, "clicked")), hidden(Named(format, "hidden")),
      revenuePaid(Named(format, "revenue paid")) {}

// The base builds its names from "rewarded"; the reward's own name is written out whole, so a
// change of that word has to be made in both places.
RewardedAdNotifications::RewardedAdNotifications()
    : FullscreenAdNotifications("rewarded"), receivedReward("rewarded received reward") {}

} // namespace platform::services
