/*
 * Checks that draws of one key are gathered into shared groups without ever moving a draw past
 * another one it overlaps. A pass adds its draws, calls Finish and then reads the result: each
 * group is a range of the order list, which holds draw numbers in the sequence of the Add calls. A
 * table compares small passes as text, and random passes test the same rule pair by pair. The last
 * test covers how a projected point widens a screen box.
 */
#include "platform/render/DrawGroups.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::render;

namespace {

ScreenBox BoxOf(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

// One draw as given to Add; its index in the vector is the number it has in the groups' order.
struct KeyedDraw {
    int key;
    ScreenBox box;
};

// The groups as "key:draw,draw" in drawing order, e.g. "0:0,2 1:1,3".
std::string Grouped(const std::vector<KeyedDraw>& draws) {
    DrawGroups groups;
    groups.Add(7, BoxOf(0, 0, 1, 1)); // what a pass before left behind
    // Were the draw of key 7 left in, the draws below would be numbered one too high and no longer
    // match the expected texts.
    groups.Clear();
    for (const KeyedDraw& d : draws)
        groups.Add(d.key, d.box);
    groups.Finish();
    std::string out;
    for (const DrawGroups::Group& g : groups.groups()) {
        out += (out.empty() ? "" : " ") + std::to_string(g.key) + ":";
        for (std::uint32_t k = g.first; k < g.first + g.count; ++k)
            out += (k == g.first ? "" : ",") + std::to_string(groups.order()[k]);
    }
    return out;
}

TEST(DrawGroups, DrawsShareAGroupWhereNothingBetweenThemSharesTheirPixels) {
    const ScreenBox left = BoxOf(-0.9f, 0, -0.1f, 0.5f), right = BoxOf(0.1f, 0, 0.9f, 0.5f);
    // The corner lies above y = 0.5 and meets none of the others; touchingLeft shares just the
    // edge x = -0.1 with left.
    const ScreenBox corner = BoxOf(0.8f, 0.8f, 0.9f, 0.9f), touchingLeft = BoxOf(-0.1f, 0, 0.3f, 0.5f);
    struct Case {
        const char* name;
        std::vector<KeyedDraw> draws;
        const char* grouped;
    };
    // In the corner case draw 2 overlaps panel 1 and must follow it, while draw 0 overlaps neither
    // and may wait, so both texts land in one group after the panel: 0:1 1:0,2.
    const Case cases[] = {
        {"panels and their texts apart", {{0, left}, {1, left}, {0, right}, {1, right}}, "0:0,2 1:1,3"},
        {"a panel over an earlier text stays after it", {{1, left}, {0, left}}, "1:0 0:1"},
        {"a text, a panel over it and a text over that", {{1, left}, {0, left}, {1, left}}, "1:0 0:1 1:2"},
        {"overlapping draws of one key keep their order in one group", {{0, left}, {0, left}}, "0:0,1"},
        {"a corner's text first joins the panels' texts", {{1, corner}, {0, left}, {1, left}}, "0:1 1:0,2"},
        {"boxes that touch count as overlapping", {{0, corner}, {1, left}, {0, touchingLeft}}, "1:1 0:0,2"},
        {"a draw that may be anywhere keeps its place among all",
         {{1, left}, {0, ScreenBox::Everywhere()}, {1, right}},
         "1:0 0:1 1:2"},
        {"nothing to draw", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grouped(c.draws), c.grouped) << c.name;
}

// Whatever the boxes, every pair of draws that overlap is drawn in the pass's order, each draw once,
// and a group holds one key; also in passes of small draws far more than a group looks through.
TEST(DrawGroups, ManyRandomDrawsKeepTheOrderOfEveryOverlappingPair) {
    std::mt19937 random(20270101);
    std::uniform_real_distribution<float> at(-1, 1);
    std::uniform_int_distribution<int> key(0, 3);
    for (int pass = 0; pass < 60; ++pass) {
        const bool many = pass % 6 == 0;
        std::uniform_real_distribution<float> size(0.01f, many ? 0.1f : 0.6f);
        std::vector<KeyedDraw> draws;
        DrawGroups groups;
        for (int i = 0; i < (many ? 400 : 60); ++i) {
            const Vec2 min{at(random), at(random)};
            draws.push_back({key(random), {min, min + Vec2(size(random), size(random))}});
            groups.Add(draws.back().key, draws.back().box);
        }
        groups.Finish();
        // Maps each draw to its position in the drawing order. A slot filled twice is a repeated
        // draw, one still at -1 a lost draw.
        std::vector<int> place(draws.size(), -1);
        for (const DrawGroups::Group& g : groups.groups())
            for (std::uint32_t k = g.first; k < g.first + g.count; ++k) {
                const std::uint32_t d = groups.order()[k];
                ASSERT_EQ(place[d], -1) << "draw " << d << " twice";
                place[d] = int(k);
                EXPECT_EQ(draws[d].key, g.key);
            }
        for (std::size_t i = 0; i < draws.size(); ++i) {
            ASSERT_NE(place[i], -1) << "draw " << i << " left out";
            for (std::size_t j = i + 1; j < draws.size(); ++j)
                if (draws[i].box.Overlaps(draws[j].box)) {
                    EXPECT_LT(place[i], place[j]) << "draws " << i << " and " << j << " overlap";
                }
        }
        // One group per draw would pass all the checks above; this one demands that some merging
        // happens.
        EXPECT_LT(groups.groups().size(), draws.size()) << "some draws share a group";
    }
}

TEST(DrawGroups, APointAtOrBehindTheEyeMakesTheBoxTheWholeScreen) {
    const glm::mat4 perspective = glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, -0.1f, 0); // w = z
    ScreenBox box;
    AddProjected(box, perspective, {0.5f, 0.5f, 2});
    EXPECT_FLOAT_EQ(box.max.x, 0.25f) << "divided by its distance";
    EXPECT_FALSE(box.Overlaps(BoxOf(-1, -1, -0.5f, -0.5f)));
    // Here w = -1, and a plain division would give a mirrored point at -0.5, -0.5. The box far off
    // the screen, checked last, shows that the result covers everything and not just that point.
    AddProjected(box, perspective, {0.5f, 0.5f, -1});
    EXPECT_TRUE(box.Overlaps(BoxOf(-1, -1, -0.5f, -0.5f)));
    EXPECT_TRUE(box.Overlaps(BoxOf(50, 50, 60, 60)));
}

} // namespace
