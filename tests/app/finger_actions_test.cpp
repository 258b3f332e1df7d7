// Live input hands a frame's presses, moves and lifts over together: a lift in the frame of its press or
// move happens where they put the finger, so a quick tap clicks and a press slid off a button does not.
#include "app/run/Session.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestWorld;

nlohmann::json Finger(const char* action, std::optional<platform::Vec2> at = std::nullopt) {
    nlohmann::json e{{"action", action}, {"finger", 0}};
    if (at) {
        e["x"] = at->x;
        e["y"] = at->y;
    }
    return e;
}

TEST(FingerActions, ALiftInTheFrameOfItsPressOrMoveIsWhereTheyPutTheFinger) {
    const platform::Vec2 accept{540, 480}, away{540, 100};
    struct Case {
        const char* what;
        std::vector<nlohmann::json> frame; // handed over between two steps
        bool accepted;
    };
    const Case cases[] = {
        {"a quick tap on the button", {Finger("finger_down", accept), Finger("finger_up")}, true},
        {"a press slid off the button",
         {Finger("finger_down", accept), Finger("finger_move", away), Finger("finger_up")},
         false},
        {"a press slid onto the button",
         {Finger("finger_down", away), Finger("finger_move", accept), Finger("finger_up")},
         false},
    };
    for (const Case& c : cases) {
        TestWorld world;
        app::SimOptions o;
        o.dataDir = world.dataDir() / "run";
        o.echoLog = false;
        app::Session session(o, false);
        const auto launch = [&session] { return session.Report()["launch"]; };
        while (launch()["consentShownAt"].is_null() && session.engine().unscaledTime() < 5)
            session.Step(o.frameTime);
        ASSERT_FALSE(launch()["consentShownAt"].is_null()) << "the consent panel shows";
        for (int i = 0; i < 30; ++i) // until the panel's buttons take taps
            session.Step(o.frameTime);
        for (const nlohmann::json& e : c.frame)
            session.RunAction(e);
        for (int i = 0; i < 10; ++i)
            session.Step(o.frameTime);
        EXPECT_EQ(!launch()["consentAcceptedAt"].is_null(), c.accepted) << c.what;
    }
}

} // namespace
