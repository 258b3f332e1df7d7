// Magnet and skin pickups in level files: how they are read (and refused), what the builder places, and
// the player ball's magnet volume in the built scene.
#include "content/Game.h"
#include "content/gameplay/GamePlay.h"
#include "content/gameplay/PickupBuild.h"
#include "content/gameplay/UiBuild.h"
#include "content/shared/PersistentObjects.h"
#include "game/common/Magnet.h"
#include "game/common/SkinTrigger.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/GameManager.h"
#include "game/level/MagnetTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"
#include "tests/content/gameplay/HazardFile.h"
#include "tests/support/ServiceRecorders.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace platform;
using namespace content;
using namespace content::gameplay;
using testing_support::ShippedSettings;
using testing_support::StartShippedGamePlay;
using testing_support::TestWorld;

namespace {

// Entries are sorted by kind into two lists, and each list keeps the order of the file: the magnet
// at z 80 becomes magnets[1], although a skin pickup stands between the two magnets.
TEST(PickupFile, ReadsMagnetsAndSkinPickupsWhereTheyStand) {
    const Hazards h = ReadTestHazards({{{"kind", "magnet"}, {"x", -1.5}, {"z", 12}},
                                       {{"kind", "skin"}, {"x", 2}, {"z", 40}},
                                       {{"kind", "magnet"}, {"x", 0}, {"z", 80}}});
    ASSERT_EQ(h.magnets.size(), 2u);
    EXPECT_EQ(h.magnets[0].x, -1.5f);
    EXPECT_EQ(h.magnets[0].z, 12);
    EXPECT_EQ(h.magnets[1].z, 80);
    ASSERT_EQ(h.skinPickups.size(), 1u);
    EXPECT_EQ(h.skinPickups[0].x, 2);
    EXPECT_EQ(h.skinPickups[0].z, 40);
}

// Each case has one thing wrong. The ranges in the messages are those of a track 5 wide and 116
// long: x reaches half the width to either side of the centre line, and z runs from the start to
// the track's end. The whole message is compared, so new wording in the reader has to be repeated
// here.
TEST(PickupFile, RefusesBadEntriesNamingThePathAndTheFault) {
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {{{"kind", "magnet"}, {"x", 0}}, "levels/test.json: $.hazards[0]: missing member \"z\""},
        {{{"kind", "skin"}, {"x", -3}, {"z", 5}},
         "levels/test.json: $.hazards[0].x: expected a number in [-2.5, 2.5], found -3"},
        {{{"kind", "magnet"}, {"x", 0}, {"z", 200}},
         "levels/test.json: $.hazards[0].z: expected a number in [0, 116], found 200"},
        {{{"kind", "skin"}, {"x", 0}, {"z", 5}, {"skin", 3}},
         "levels/test.json: $.hazards[0]: unknown member \"skin\""},
    };
    for (const auto& [hazard, error] : cases) {
        try {
            // ADD_FAILURE records an accepted entry and lets the remaining cases run, where an
            // ASSERT would leave the test at the first one.
            ReadTestHazards({hazard});
            ADD_FAILURE() << "accepted " << hazard.dump();
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), error);
        }
    }
}

TEST(PickupBuild, PickupsStandOnTheTrackWithTheirTriggerAndPreviews) {
    TestWorld world;
    Level level;
    level.file = "levels/test.json";
    level.width = 5;
    // The curve covers z 60 to 76 and takes the centre line from 0 to -3; the whole track is 60 +
    // 16 + 40 = 116 long.
    level.sections = {{60}, {16, true, -3, CurveCamera::Turn}, {40}};
    // x is an offset from the centre line, not a world position. The magnet at z 10 is on the
    // straight, where both are 1. The skin pickup at z 68 is 8 of 16 units into the curve, where
    // the line is at -1.5, so its offset of 0.5 puts it at world x -1.
    level.hazards = ReadTestHazards(
        {{{"kind", "magnet"}, {"x", 1}, {"z", 10}}, {{"kind", "skin"}, {"x", 0.5}, {"z", 68}}});
    std::vector<Skin> skins;
    for (int i = 0; i < 9; ++i)
        skins.push_back({"S" + std::to_string(i), "skin_" + std::to_string(i)});
    GameObject* root = nullptr;
    // The root is created inside the build step and handed out through the captured pointer for
    // the checks that follow.
    world.Build([&] {
        root = &world.Create("Level");
        BuildPickups(level, root->transform(), skins);
    });

    Transform* magnet = root->transform().Find("Magnet0");
    ASSERT_NE(magnet, nullptr);
    ASSERT_NE(magnet->gameObject().GetComponent<game::Magnet>(), nullptr);
    const auto* magnetBox = magnet->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(magnetBox, nullptr);
    EXPECT_TRUE(magnetBox->isTrigger);
    const physics::Box shape = magnetBox->worldBox();
    EXPECT_FLOAT_EQ(shape.center.x, 1);
    EXPECT_FLOAT_EQ(shape.center.z, 10);
    // Centre minus half height is the underside of the box, so this holds whatever height the
    // pickup has.
    EXPECT_NEAR(shape.center.y - shape.half.y, 0, 1e-5) << "it stands on the floor";

    Transform* skinPickup = root->transform().Find("SkinPickup0");
    ASSERT_NE(skinPickup, nullptr);
    EXPECT_TRUE(skinPickup->gameObject().GetComponent<BoxCollider>()->isTrigger);
    // z = 68 is halfway through the curve: the centre line is at -1.5 there.
    EXPECT_FLOAT_EQ(skinPickup->position().x, -1);
    const auto* trigger = skinPickup->gameObject().GetComponent<game::SkinTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The count is asserted first because the loop below would pass over an empty list without
    // checking anything.
    ASSERT_EQ(trigger->Skins.size(), 9u);
    for (const auto& preview : trigger->Skins) {
        EXPECT_FALSE(preview->activeSelf());
        EXPECT_TRUE(preview->transform().IsChildOf(*skinPickup));
    }
}

TEST(PickupScene, ThePlayersMagnetVolumeIsABodyOfItsOwnThatPullsToThePlayer) {
    TestWorld world;
    StartShippedGamePlay(world, ShippedSettings(world));

    const auto& ball = *game::GameManager::Instance->Player->GetComponent<game::BallController>();
    GameObject& volume = *ball.Magnet_Trigger;
    const auto* body = volume.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr) << "on the player's body its overlaps would reach the player's handlers";
    // A kinematic body without gravity is not carried off by forces or falling; its position is
    // left to the game's code.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    ASSERT_NE(volume.GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(volume.GetComponent<SphereCollider>()->isTrigger);
    const auto* attraction = volume.GetComponent<game::MagnetTrigger>();
    ASSERT_NE(attraction, nullptr);
    // The link back to this very ball is compared by address, since another controller would draw
    // loose balls to the wrong place.
    EXPECT_EQ(attraction->_ballController.get(), &ball);
    EXPECT_EQ(volume.tag, "Untagged") << "pickups and hazards answer only to the tag \"Player\"";
}

TEST(PickupScene, AShippedLevelOffersEachKindOfPickup) {
    const GamePlayData data = LoadGamePlayData(content::BuiltInContentDir());
    // The flags gather over the whole set, so the two kinds may stand in different levels.
    bool magnet = false, skin = false;
    for (const Level& level : data.levels) {
        magnet = magnet || !level.hazards.magnets.empty();
        skin = skin || !level.hazards.skinPickups.empty();
    }
    EXPECT_TRUE(magnet);
    EXPECT_TRUE(skin);
}

// The first level from tap to play, the ball held on the line of x (no finger steers it), until it has
// asked for a rewarded video; the video then pays and is closed, giving the game its focus back.
class FirstLevelPickup : public ::testing::Test {
protected:
    // Both pickup tests start here and differ only in x: -1.8 leads over the magnet, 1.8 over the
    // skin pickup. On return the advert has been paid and closed, so the tests can look straight
    // at the effect.
    void RollOnLineUntilRewarded(float x) {
        StartShippedGamePlay(world, ShippedSettings(world));
        world.RunSeconds(0.2); // the screen flow loads the level by itself
        ASSERT_TRUE(UiSystem::Get().Click(content::kTapToPlayButton));
        player = game::GameManager::Instance->Player.get();
        ball = player->GetComponent<game::BallController>();
        // Only x is replaced; height and distance stay as the level start set them, so the ball
        // still rolls the whole way to the pickup.
        Vec3 at = player->transform().position();
        at.x = x;
        player->transform().SetPosition(at);
        auto showings = [&] { return recorders.AdCalls(services::AdCallKind::ShowRewardedAd).size(); };
        // The loop ends on the first frame with a showing, and after 600 frames at the latest, so
        // a missed pickup fails the assertion below instead of hanging the test.
        for (int frame = 0; frame < 600 && showings() == 0; ++frame)
            world.RunFrames(1);
        ASSERT_EQ(showings(), 1u) << "the ball rolled past the pickup without an advert";
        // Completing comes before closing, as the reward belongs to a video watched to its end.
        // The extra frame afterwards lets the game run once with the outcome.
        ASSERT_TRUE(recorders.ads().Complete());
        ASSERT_TRUE(recorders.ads().Close());
        world.RunFrames(1);
    }
    bool Reported(const std::string& name) {
        const auto names =
            recorders.Names(services::TelemetryService::EventReporting, services::TelemetryKind::Report);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    TestWorld world;
    // Declared after the world because it is built from it; members are also destroyed in reverse
    // order, so the recorders go first.
    testing_support::ServiceRecorders recorders{world};
    GameObject* player = nullptr;
    game::BallController* ball = nullptr;
};

TEST_F(FirstLevelPickup, ItsMagnetSwitchesTheBallsMagnetOnForAFewSeconds) {
    RollOnLineUntilRewarded(-1.8f);
    EXPECT_TRUE(ball->Magnet_Trigger->activeSelf());
    EXPECT_TRUE(ball->MagnetParticle->activeSelf());
    EXPECT_TRUE(game::UIManager::Instance->magnetBar->activeSelf());
    EXPECT_TRUE(Reported("M_2048_Magnet_Ramp_Rwrd_LvlNum_1"));
    // The test brackets the duration loosely: the magnet is on one frame after the advert closes
    // and must be off about 5.3 seconds later.
    world.RunSeconds(5.3);
    EXPECT_FALSE(ball->Magnet_Trigger->activeSelf());
    EXPECT_FALSE(game::UIManager::Instance->magnetBar->activeSelf());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST_F(FirstLevelPickup, ItsSkinPickupDressesTheBall) {
    RollOnLineUntilRewarded(1.8f);
    // Which skin the pickup gives is left open; it only has to differ from 0, the look the ball
    // started with. The number then serves as index into BallSkin, where at() throws if it is out
    // of range.
    const int skin = game::GameManager::Instance->BallSkin_No;
    EXPECT_NE(skin, 0);
    EXPECT_TRUE(ball->BallSkin.at(std::size_t(skin))->activeSelf());
    EXPECT_FALSE(ball->BallSkin.at(0)->activeSelf());
    EXPECT_TRUE(ball->BallSkinChangeParticle->activeSelf());
    EXPECT_TRUE(Reported("M_2048_BallSkin_Ramp_Rwrd_Ad_LvlNum_1"));
    // The skin lasts for the run and must not become the stored choice. The default of 0 means a
    // key that was never written passes too.
    EXPECT_EQ(world.store().GetInt("CurrentBall", 0), 0);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

} // namespace
