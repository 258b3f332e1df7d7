#include "platform/core/Log.h"
#include "platform/window/DesktopDevice.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::window;

namespace {

TEST(DesktopDevice, OpensAWebAddressWithXdgOpenTakingItAsItsOnlyArgument) {
    std::vector<std::vector<std::string>> launched;
    DesktopDevice device([] { return 0.0; },
                         [&](const std::vector<std::string>& argv) {
                             launched.push_back(argv);
                             return true;
                         });
    // The ampersand, the semicolon and the $(id) must arrive unchanged inside one argument; an
    // address split or rewritten on the way would fail the comparison below.
    device.OpenURL("https://example.com/privacy?a=1&b=$(id);x");
    device.OpenURL("file:///etc/passwd");
    ASSERT_EQ(launched.size(), 1u) << "only the https address is opened";
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://example.com/privacy?a=1&b=$(id);x"}));
}

TEST(DesktopDevice, ARefusedOrUnopenableAddressIsAnErrorLineAndNothingElse) {
    Log::Clear();
    // The launcher reports failure, so the ftp address and the https address each leave one error
    // line.
    DesktopDevice device([] { return 0.0; }, [](const std::vector<std::string>&) { return false; });
    device.OpenURL("ftp://example.com");
    device.OpenURL("https://example.com");
    EXPECT_EQ(Log::Errors().size(), 2u);
}

TEST(DesktopDevice, AVibrationShakesTheScreenBrieflyAndLogsALine) {
    double now = 10;
    Log::Clear();
    DesktopDevice device([&] { return now; });
    EXPECT_EQ(device.Shake(), Vec2(0, 0));
    device.Vibrate();
    now += 0.02;
    EXPECT_GT(glm::length(device.Shake()), 1.0f);
    // The clock now reads 10.02 + kShakeSeconds, just past a shake that began at 10.
    now += DesktopDevice::kShakeSeconds;
    EXPECT_EQ(device.Shake(), Vec2(0, 0));
    EXPECT_EQ(Log::Messages().back(), "device: vibrate");
}

} // namespace
