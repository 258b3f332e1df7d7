// Every button of every scene, as its builder lays it out, is big enough to hit with a thumb on the
// narrowest phone the game is made for: 44 CSS pixels a side where the 1080-pixel-wide screen is 360 CSS
// pixels wide. Screens that are not up yet count too (their buttons have their places all the same), and
// the settings drawer is measured open.
#include "content/Game.h"
#include "content/shared/Screens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/Geometry.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

class ThumbTargets : public ::testing::TestWithParam<const char*> {};

TEST_P(ThumbTargets, EveryButtonIsAThumbWideAndHigh) {
    testing_support::TestWorld world;
    testing_support::InstallShippedGame(world);
    world.engine().LoadScene(GetParam());
    world.RunSeconds(0.3);
    if (UiSystem::Get().Click(content::kSettingsButton)) world.RunSeconds(0.5);
    const std::vector<Button*> buttons = world.engine().FindObjectsOfType<Button>(true);
    ASSERT_FALSE(buttons.empty());
    for (const Button* button : buttons) {
        const std::optional<UiPlacement> place = PlaceOnScreen(button->gameObject());
        ASSERT_TRUE(place) << button->gameObject().name << " is on no canvas";
        const Vec2 size = place->rect.size();
        EXPECT_GE(size.x, testing_support::kThumbPixels)
            << button->gameObject().name << " is " << size.x << " pixels wide";
        EXPECT_GE(size.y, testing_support::kThumbPixels)
            << button->gameObject().name << " is " << size.y << " pixels high";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThumbTargets, ::testing::Values("Splash", "GamePlay", "InfiniteMode"));

} // namespace
