// The two gates: a glass pane cracks at the player's contact, breaks and brakes the ball with a drag of
// 8 from 1.3 s to 3.3 s after it; a release gate lets its held balls fall.
#include "game/level/BallTrigger.h"
#include "tests/game/level/HazardRig.h"

#include <gtest/gtest.h>

namespace hazard_test {
namespace {

struct GlassGate {
    game::BallTrigger* gate;
    GameObject* normal;
    GameObject* crack;
    GameObject* broken;
};

// Leaves the gate as it stands before contact: the normal pane visible and alone in having a
// collider, the crack pane active with its renderer off, the broken pane inactive. The volume's
// centre lies 0.7 before the panes, so a ball rolling along z meets the trigger ahead of the
// glass: for z = 3 they sit at 3.5 and 4.2.
GlassGate BuildGlassGate(HazardRig& rig, float x, float z) {
    GameObject& volume = rig.Volume("GlassGate", z);
    volume.transform().SetPosition({x, 1, z + 0.5f});
    auto& gate = volume.AddComponent<game::BallTrigger>();
    gate.isGlass = true;
    const auto pane = [&](const char* name) -> GameObject& {
        GameObject& o = rig.world.Create(name);
        o.transform().SetPosition({x, 1, z + 1.2f});
        o.transform().SetLocalScale({4, 2, 0.1f});
        o.AddComponent<MeshRenderer>().mesh = "cube";
        return o;
    };
    GameObject& normal = pane("NormalGlass");
    normal.AddComponent<BoxCollider>();
    GameObject& crack = pane("CrackGlass");
    // Hidden by its renderer alone: contact shows it by enabling the renderer, and activeSelf then
    // tells when the broken pane has replaced it.
    crack.GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject& broken = pane("BrokenGlass");
    broken.SetActive(false);
    gate.NormalGlass = normal;
    gate.CrackGlass = crack;
    gate.BrokenGlass = broken;
    return {&gate, &normal, &crack, &broken};
}

TEST(GlassGate, BrakesThePlayerWithDrag8From1Point3To3Point3SecondsAfterContact) {
    HazardRig rig;
    rig.world.SetFrameTime(0.02); // one physics step a frame
    GlassGate glass{};
    rig.place = [&](HazardRig& r) { glass = BuildGlassGate(r, 0, 3); };
    rig.Start();
    // The normal pane's collider going off marks the contact, and the times below count from the
    // moment RunUntil returns for it.
    const auto contact = rig.RunUntil([&] { return !glass.normal->GetComponent<BoxCollider>()->enabled(); });
    ASSERT_TRUE(contact);
    EXPECT_FALSE(glass.normal->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(glass.crack->GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(rig.SoundCount("GlassCrackSound"), 1);
    EXPECT_EQ(rig.SoundCount("GlassBreakSound"), 0);

    // Sampled after every frame; a frame on either edge of the braking window may go either way.
    const double frame = 0.02 + 1e-6;
    int braked = 0, free = 0;
    while (rig.world.engine().time() < *contact + 4) {
        rig.world.RunFrames(1);
        const double since = rig.world.engine().time() - *contact;
        const float drag = rig.body->drag;
        // With 0.02 s frames this drops the samples from about 1.28 to 1.32 s and from 3.28 to
        // 3.32 s.
        if (std::abs(since - 1.3) < frame || std::abs(since - 3.3) < frame) continue;
        if (since > 1.3 && since < 3.3) {
            ++braked;
            EXPECT_EQ(drag, game::BallTrigger::kBrakeDrag) << "at " << since << " s";
            // The controller sets 6 each step and the drag takes it down to 6 / (1 + 8 * 0.02) = 5.17.
            EXPECT_NEAR(rig.body->velocity.z, 5.2f, 0.15f) << "slowed, not stopped, at " << since << " s";
        } else {
            ++free;
            EXPECT_EQ(drag, 0) << "at " << since << " s";
            EXPECT_GT(rig.body->velocity.z, 5.8f) << "at " << since << " s";
        }
        // The pane swap has a single edge, at 1.3 s: the broken pane stays after the brake ends,
        // so 3.3 s plays no part here.
        if (since > 1.3 + frame) {
            EXPECT_TRUE(glass.broken->activeSelf());
            EXPECT_FALSE(glass.crack->activeSelf());
        } else if (since < 1.3 - frame) {
            EXPECT_FALSE(glass.broken->activeSelf());
            EXPECT_TRUE(glass.crack->activeSelf());
        }
    }
    // Two seconds of braking at 0.02 s a frame give about 100 samples, less those skipped at the
    // edges. Both counts guard against a loop whose checks pass because one branch hardly ran.
    EXPECT_GT(braked, 90);
    EXPECT_GT(free, 30);
    EXPECT_EQ(rig.SoundCount("GlassBreakSound"), 1);
    // From contact near z = 3, four seconds at about 6, or 5.17 while braked, cover some 22 units;
    // a ball held up by the pane would fall short of 20.
    EXPECT_GT(rig.player->transform().position().z, 20) << "the ball got through";
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST(ReleaseGate, HeldBallsFallOnceThePlayerPassesTheGate) {
    HazardRig rig;
    game::BallTrigger* gate = nullptr;
    rig.place = [&](HazardRig& r) {
        gate = &r.Volume("ReleaseGate", 4).AddComponent<game::BallTrigger>();
        gate->Balls = {r.HeldBall(3, {1.5f, 3, 9}), r.HeldBall(5, {-1.5f, 3, 10})};
    };
    rig.Start();
    rig.world.RunSeconds(0.3); // the player is short of the gate
    for (const Ref<Rigidbody>& held : gate->Balls) {
        EXPECT_TRUE(held->isKinematic);
        EXPECT_FLOAT_EQ(held->position().y, 3) << "held in place";
    }
    rig.world.RunSeconds(0.8); // past it, and falling for a while
    for (const Ref<Rigidbody>& held : gate->Balls) {
        EXPECT_FALSE(held->isKinematic);
        EXPECT_LT(held->position().y, 2.5f) << "falling";
    }
    rig.world.RunSeconds(1);
    // At rest on the track a ball's centre is one radius up, and reading the radius from the
    // collider makes the check hold for either ball's size.
    for (const Ref<Rigidbody>& held : gate->Balls)
        EXPECT_NEAR(held->position().y, held->GetComponent<SphereCollider>()->worldSphere().radius, 0.05f)
            << "landed on the track";
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

// The two loose balls run in lanes 6 to either side of the centre line, one into each gate.
TEST(Gates, IgnoreCollidersNotTaggedPlayer) {
    HazardRig rig;
    GlassGate glass{};
    game::BallTrigger* release = nullptr;
    Rigidbody* held = nullptr;
    game::BallPhysics *intoGlass = nullptr, *intoRelease = nullptr;
    rig.place = [&](HazardRig& r) {
        glass = BuildGlassGate(r, -6, 4);
        intoGlass = &r.LooseBall(0, {-6, 0.5f, 1});
        release = &r.Volume("ReleaseGate", 4).AddComponent<game::BallTrigger>();
        release->transform().SetPosition({6, 1, 4.5f});
        intoRelease = &r.LooseBall(0, {6, 0.5f, 1});
        held = &r.HeldBall(2, {6, 3, 12});
        release->Balls = {*held};
    };
    rig.Start();
    // At 5 units a second from z = 1, 1.5 s allows about 7.5 units, enough to pass the release
    // gate at 4.5 with some loss to friction.
    intoGlass->GetComponent<Rigidbody>()->velocity = {0, 0, 5};
    intoRelease->GetComponent<Rigidbody>()->velocity = {0, 0, 5};
    rig.world.RunSeconds(1.5);
    // Without this, the held ball staying kinematic would prove nothing, as the loose ball might
    // not have reached the gate.
    ASSERT_GT(intoRelease->transform().position().z, 5) << "it went through the release gate";
    EXPECT_TRUE(held->isKinematic);
    EXPECT_TRUE(glass.normal->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(glass.normal->GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(rig.SoundCount("GlassCrackSound"), 0);
}

} // namespace
} // namespace hazard_test
