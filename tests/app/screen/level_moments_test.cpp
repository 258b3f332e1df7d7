// What a player sees at the moments a level turns on: a merge, a glass pane cracking, each finale.
#include "game/common/NumberedBall.h"
#include "game/level/BallTrigger.h"
#include "game/level/GlassScript.h"
#include "game/level/TileScript.h"
#include "platform/store/Store.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/CommandLineRuns.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace screen_test;
using testing_support::TestWorld;

namespace {

app::SimOptions LevelRun(const TestWorld& world, int level, const char* timeline, double seconds) {
    return testing_support::SceneRun(world, "GamePlay", seconds, level,
                                     content::BuiltInContentDir() / "timelines" / timeline);
}

// The picture's box around what the object and its children draw (box meshes of unit size).
std::optional<PixelBox> BoxOnScreen(const Engine& e, const GameObject& object) {
    std::optional<PixelBox> all;
    for (const MeshRenderer* r : RenderersOf(e, object)) {
        if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
        const auto box = ProjectedBox(r->transform());
        if (!box) continue;
        all = all ? PixelBox{std::min(all->x0, box->x0), std::min(all->y0, box->y0),
                             std::max(all->x1, box->x1), std::max(all->y1, box->y1)}
                  : *box;
    }
    return all;
}

const game::NumberedBall& PlayerBall(const Engine& e) {
    for (const game::NumberedBall* b : e.FindObjectsOfType<game::NumberedBall>())
        if (b->IsPlayer) return *b;
    throw std::runtime_error("no player ball in the scene");
}

TEST(Merge, TheBallCoversMoreOfTheScreenAfterAMerge) {
    TestWorld world;
    // A green skin, so that every pixel of the ball stands out from the pale track.
    std::filesystem::create_directories(world.dataDir() / "run");
    Store(world.dataDir() / "run").SetInt("CurrentBall", 4);
    struct Seen {
        int number;
        double covers;
    };
    std::vector<Seen> seen;
    const FrameCheck measure = [&](Engine& e, const render::Picture& p) {
        seen.push_back({PlayerBall(e).BallCurrentNo, Covers(e, p, *e.Find("Player"))});
    };
    // The first merge comes at 1.3 s; its pop has settled by 1.8 s.
    Film(LevelRun(world, 0, "level1.json", 2.5), {{1.2, measure}, {2.0, measure}, {2.4, measure}});
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_EQ(seen[0].number, 2);
    EXPECT_GT(seen[0].covers, 0.01) << "the ball is in view before the merge";
    for (const Seen& after : {seen[1], seen[2]}) {
        ASSERT_EQ(after.number, 4) << "the merge has happened";
        EXPECT_GT(after.covers, seen[0].covers * 1.04)
            << "the merged ball (" << after.covers << " of the screen) is bigger than the ball before ("
            << seen[0].covers << ")";
    }
}

TEST(GlassGate, ACrackedPaneLooksDifferentFromAWholeOne) {
    TestWorld world;
    bool checked = false;
    // The player reaches level 4's glass gate at 5.4 s; the pane breaks 1.3 s later.
    Film(LevelRun(world, 3, "hazards.json", 6.2),
         {{5.9, [&](Engine& e, const render::Picture& cracked) {
               const auto* gate = e.Find("GlassGate0")->GetComponentInChildren<game::BallTrigger>();
               ASSERT_TRUE(gate);
               MeshRenderer* crack = gate->CrackGlass->GetComponent<MeshRenderer>();
               MeshRenderer* whole = gate->NormalGlass->GetComponent<MeshRenderer>();
               ASSERT_TRUE(crack->enabled() && !whole->enabled()) << "the pane is cracked now";
               const auto pane = ProjectedBox(crack->transform());
               ASSERT_TRUE(pane) << "the pane is in front of the camera";
               const render::Picture intact = DrawChanged(e, {{crack, false}, {whole, true}});
               EXPECT_GT(ShareChanged(cracked, intact, *pane), 0.05) << "the cracks show on the pane";
               const PixelBox above{0, 0, kWidth, std::max(0, pane->y0 - 2)};
               EXPECT_LT(ShareChanged(cracked, intact, above), 0.005) << "and nowhere else";
               checked = true;
           }}});
    EXPECT_TRUE(checked);
}

// Each finale's walls or tiles, as the finale plays: every one of them shows where it stands (drawing
// the scene without it changes what is seen there), the farthest too, through the nearer glass.
struct FinaleCase {
    const char* kind;
    int level;
    const char* timeline;
    double at; // seconds into the run, after the finale has begun
    std::function<std::vector<const GameObject*>(const Engine&)> parts;
};
template <class Part> std::vector<const GameObject*> PartsOfKind(const Engine& e) {
    std::vector<const GameObject*> parts;
    for (const Part* part : e.FindObjectsOfType<Part>())
        parts.push_back(&part->gameObject());
    return parts;
}

TEST(Finale, EachWallOrTileIsInViewWhenTheFinalePlays) {
    const FinaleCase cases[] = {
        {"glass", 0, "level1.json", 18.0, PartsOfKind<game::GlassScript>},
        {"tiles", 1, "level2.json", 19.0, PartsOfKind<game::TileScript>},
    };
    for (const FinaleCase& c : cases) {
        SCOPED_TRACE(c.kind);
        TestWorld world;
        std::size_t seen = 0;
        const auto summary = Film(LevelRun(world, c.level, c.timeline, c.at + 0.1),
                                  {{c.at, [&](Engine& e, const render::Picture& p) {
                                        for (const GameObject* part : c.parts(e)) {
                                            const auto box = BoxOnScreen(e, *part);
                                            ASSERT_TRUE(box) << part->name << " is in front of the camera";
                                            EXPECT_GT(Covers(e, p, *part, *box), 0.005)
                                                << part->name << " shows";
                                            ++seen;
                                        }
                                    }}});
        const auto& finales = summary["report"]["finales"];
        ASSERT_EQ(finales.size(), 1u);
        EXPECT_EQ(finales[0]["kind"], c.kind) << "the level's finale plays";
        EXPECT_EQ(seen, 11u) << "a wall or tile for each ball number";
    }
}

} // namespace
