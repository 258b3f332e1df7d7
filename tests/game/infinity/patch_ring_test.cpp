// The endless track: patches placed ahead of the ball at the point their predecessor froze, and hidden
// once the ball has crossed into the next one; each trigger fires once per showing of its patch.
#include "game/infinity/InfiniteModeManager.h"
#include "game/infinity/PatchTriggers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

constexpr float kPatchLength = 20;
constexpr float kLastTriggerZ = 2;  // local, from the patch's origin
constexpr float kNextTriggerZ = 10; // local

struct Patch {
    GameObject* root = nullptr;
    game::NextPatchFunc* next = nullptr;
    game::LastPatchFunc* last = nullptr;
};

class PatchRing : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    game::InfiniteModeManager* manager = nullptr;
    Patch a, b;
    GameObject* mover = nullptr;

    GameObject& Trigger(const char* name, Transform& patch, float z) {
        GameObject& o = world.Create(name, &patch);
        o.transform().SetLocalPosition({0, 1, z + 0.25f});
        o.transform().SetLocalScale({10, 2, 0.5f});
        o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }

    Patch MakePatch(const char* name, Vec3 at, bool active) {
        Patch p;
        p.root = &world.Create(name);
        p.root->transform().SetPosition(at);
        p.root->AddComponent<game::PatchHandler>();
        p.next = &Trigger("NextPatchTrigger", p.root->transform(), kNextTriggerZ)
                      .AddComponent<game::NextPatchFunc>();
        GameObject& end = world.Create("NextTrackPos", &p.root->transform());
        end.transform().SetLocalPosition({0, 0, kPatchLength});
        p.next->NextTrackPos = end.transform();
        p.last = &Trigger("LastPatchTrigger", p.root->transform(), kLastTriggerZ)
                      .AddComponent<game::LastPatchFunc>();
        p.root->SetActive(active);
        return p;
    }

    // A ball rolling along +z at 10 units a second from z, tagged as given.
    GameObject& Mover(float z, const char* tag) {
        GameObject& o = world.Create("Mover");
        o.tag = tag;
        o.transform().SetPosition({0, 1, z});
        auto& body = o.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.velocity = {0, 0, 10};
        o.AddComponent<SphereCollider>().radius = 0.2f;
        return o;
    }

    void SetUpRing(const char* tag = "Player") {
        world.Build([&] {
            manager = &world.Create("InfiniteModeManager").AddComponent<game::InfiniteModeManager>();
            a = MakePatch("PatchA", {0, 0, 0}, false);
            b = MakePatch("PatchB", {50, 0, 0}, false);
            a.next->NextTrack = *b.root;
            b.next->NextTrack = *a.root;
            manager->LastPatch = *a.root;
            manager->CurrentPatch = *a.root;
            a.root->SetActive(true); // as the run set-up shows the starting patch
            mover = &Mover(kLastTriggerZ + 2, tag);
        });
    }

    // Runs until the mover has passed world z.
    void RunTo(float z) {
        while (mover->transform().position().z < z)
            world.RunFrames(1);
        world.RunFrames(1);
    }
};

TEST_F(PatchRing, TwoPatchesLeapfrogAheadOfTheBall) {
    SetUpRing();
    RunTo(kNextTriggerZ + 1); // A's next-patch trigger
    EXPECT_TRUE(b.root->activeSelf());
    EXPECT_EQ(b.root->transform().position(), Vec3(0, 0, kPatchLength)) << "placed at A's end, not at x 50";
    EXPECT_EQ(manager->CurrentPatch.get(), b.root);
    EXPECT_TRUE(a.root->activeSelf());

    RunTo(kPatchLength + kLastTriggerZ + 1); // B's last-patch trigger
    EXPECT_FALSE(a.root->activeSelf());
    EXPECT_EQ(manager->LastPatch.get(), b.root);

    RunTo(kPatchLength + kNextTriggerZ + 1); // B's next-patch trigger
    EXPECT_TRUE(a.root->activeSelf());
    EXPECT_EQ(a.root->transform().position(), Vec3(0, 0, 2 * kPatchLength));
    EXPECT_EQ(manager->CurrentPatch.get(), a.root);

    RunTo(2 * kPatchLength + kLastTriggerZ + 1); // A's last-patch trigger, A re-used
    EXPECT_FALSE(b.root->activeSelf());
    EXPECT_EQ(manager->LastPatch.get(), a.root);

    RunTo(2 * kPatchLength + kNextTriggerZ + 1);
    EXPECT_EQ(b.root->transform().position(), Vec3(0, 0, 3 * kPatchLength)) << "a third lap";
}

TEST_F(PatchRing, OtherBallsCrossingTheTriggersChangeNothing) {
    SetUpRing("Ball");
    RunTo(kPatchLength + kNextTriggerZ + 1);
    EXPECT_TRUE(a.root->activeSelf());
    EXPECT_FALSE(b.root->activeSelf());
    EXPECT_EQ(manager->CurrentPatch.get(), a.root);
    EXPECT_EQ(manager->LastPatch.get(), a.root);
    EXPECT_TRUE(a.next->gameObject().GetComponent<BoxCollider>()->enabled()) << "still armed";
}

TEST_F(PatchRing, ATriggerFiresOncePerShowingOfItsPatch) {
    SetUpRing();
    RunTo(kNextTriggerZ + 1);
    EXPECT_FALSE(a.next->gameObject().GetComponent<BoxCollider>()->enabled());
    // Move B elsewhere and cross A's next-patch trigger again: nothing is placed a second time.
    b.root->transform().SetPosition({0, 0, 500});
    mover->transform().SetPosition({0, 1, kNextTriggerZ - 1});
    RunTo(kNextTriggerZ + 1);
    EXPECT_EQ(b.root->transform().position(), Vec3(0, 0, 500));
}

// The placement point is where NextTrackPos was when the patch was shown, whatever moves it later; a
// re-shown patch moves its one marker instead of making another.
TEST_F(PatchRing, ThePlacementPointIsFrozenAtEachShowing) {
    SetUpRing();
    Transform& end = *a.next->NextTrackPos;
    const GameObject* marker = a.next->NextTrackTempPos.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name, "TempPos");
    EXPECT_EQ(marker->transform().parent(), nullptr);
    end.SetLocalPosition({0, 0, 30}); // after the showing
    RunTo(kNextTriggerZ + 1);
    EXPECT_EQ(b.root->transform().position(), Vec3(0, 0, kPatchLength));

    a.root->SetActive(false);
    a.root->SetActive(true);
    EXPECT_EQ(a.next->NextTrackTempPos.get(), marker);
    EXPECT_EQ(marker->transform().position(), Vec3(0, 0, 30));
    EXPECT_TRUE(a.next->gameObject().GetComponent<BoxCollider>()->enabled()) << "re-armed";
}

TEST_F(PatchRing, AnEmptyLastPatchStopsTheHandlerWithAnError) {
    SetUpRing();
    manager->LastPatch = {};
    Log::Clear();
    RunTo(kPatchLength + kLastTriggerZ + 1);
    EXPECT_FALSE(Log::Errors().empty());
}

} // namespace
