/*
 * Builds small worlds and checks what a draw list collects from them for one frame: mesh instances
 * in batches, shadows, label glyphs, glass in drawing order, particles and UI quads. A test fills
 * the scene's world and look, calls Gather and reads the lists, often after changing something and
 * gathering again. Glyphs, sparks and images are quads of two triangles, so the expected vertex
 * counts are multiples of 6. What lies outside the camera's view is dropped, which is why the
 * positions of the balls matter.
 */
#include "platform/camera/Camera.h"
#include "platform/core/Visuals.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace platform;
using namespace platform::render;

namespace {

// A material with a label is drawn as text instead of as a surface. Tests that expect one batch
// hand the same MaterialRef to several balls.
MaterialRef Paint(const std::string& name, Color color, std::string label = {}, bool transparent = false) {
    return std::make_shared<Material>(Material{name, color, std::move(label), {}, transparent, {}});
}

// A camera looking along +z from the origin, and the look and atlas a draw list needs.
class Scene {
public:
    Scene() {
        world.Build([&] {
            GameObject& camera = world.Create("Main Camera");
            camera.tag = "MainCamera";
            // The view distances in the tests count from here: an object at z = 10 is 20 m away.
            camera.transform().SetLocalPosition({0, 2, -10});
            camera.AddComponent<Camera>();
        });
    }
    // At scale 1 the ball has a radius of 0.5. Tests may still change the returned object, for
    // example its mesh, before they gather.
    GameObject& Ball(const std::string& name, Vec3 at, std::vector<MaterialRef> materials, float scale = 1) {
        GameObject* o = nullptr;
        world.Build([&] {
            o = &world.Create(name);
            o->transform().SetLocalPosition(at);
            o->transform().SetLocalScale(Vec3(scale));
            auto& r = o->AddComponent<MeshRenderer>();
            r.mesh = "sphere";
            r.sharedMaterials = std::move(materials);
        });
        return *o;
    }
    // Returns the scene's single list, so a reference kept from an earlier call shows the latest
    // gather, not the state it was taken in.
    DrawList& Gather() {
        list.Gather(world.engine());
        return list;
    }

    // The atlas is made from the font at the first call and then shared by all scenes, so the font
    // isn't processed again for each test.
    static const GlyphAtlas& Atlas() {
        static const GlyphAtlas atlas{DefaultFontFile()};
        return atlas;
    }

    testing_support::TestWorld world;
    Look look;
    // Declared after look, which it is given: members are constructed in this order and destroyed
    // in reverse. Tests add entries to look once the list exists and expect the next Gather to
    // follow them, so the list has to read the scene's own look and not a copy.
    DrawList list{look, Atlas()};
};

int Instances(const std::vector<Batch*>& batches) {
    int n = 0;
    for (const Batch* b : batches)
        n += int(b->instances.size());
    return n;
}

TEST(DrawList, BallsOfOneMaterialShareOneBatchWhateverTheirNumber) {
    for (int count : {1, 7, 300}) {
        Scene s;
        const MaterialRef red = Paint("Red", {1, 0, 0, 1}), blue = Paint("Blue", {0, 0, 1, 1});
        for (int i = 0; i < count; ++i) {
            // Rows of ten keep all balls in view, as a culled one would spoil the counts. At z = 0
            // the camera sees 3.25 m to each side, and the outermost ball reaches 2.25 + 0.5 =
            // 2.75.
            s.Ball("Red" + std::to_string(i), {0.5f * float(i % 10) - 2.25f, 0, float(i / 10)}, {red});
            s.Ball("Blue" + std::to_string(i), {0.5f * float(i % 10) - 2.25f, 1, float(i / 10)}, {blue});
        }
        const DrawList& d = s.Gather();
        ASSERT_EQ(d.opaque().size(), 2u) << count << " balls of each colour";
        EXPECT_EQ(Instances(d.opaque()), 2 * count);
        EXPECT_EQ(d.shadows().size(), std::size_t(2 * count)) << "a blob shadow under every ball";
    }
}

// The camera stands 10 m before z = 0, 2 m up, looking along +z: at z = 10 it sees 6.5 m to each side
// and 11.5 m up and down.
TEST(DrawList, WhatTheCameraCannotSeeIsLeftOutWithItsShadowAndNumber) {
    struct Case {
        const char* name;
        Vec3 at;
        float scale;
        bool gathered;
    };
    // The last two cases tell a test of the whole ball from one of its centre. At scale 2 the
    // radius is 1 and the view's side is at 6.5: from 7.2 the ball reaches in to 6.2 and is kept,
    // from 8.5 just to 7.5 and is dropped.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind the camera", {0, 0, -20}, 1, false},
        {"beside the view", {30, 0, 10}, 1, false},
        {"above the view", {0, 40, 10}, 1, false},
        {"beyond the far plane", {0, 0, 1100}, 1, false},
        {"its edge inside the view's side", {7.2f, 0, 10}, 2, true},
        {"its edge beside the view's side", {8.5f, 0, 10}, 2, false},
    };
    for (const Case& c : cases) {
        Scene s;
        s.Ball("Ball", c.at, {Paint("Red", {1, 0, 0, 1}), Paint("Number", {1, 1, 1, 1}, "8", true)}, c.scale);
        // The pane must come and go with the ball although it stands 2 m farther and keeps scale
        // 1. There the view reaches 7.15 m: at x = 7.2 the pane's edge is at 6.7, inside, and at
        // 8.5 it is at 8, outside.
        s.Ball("Pane", c.at + Vec3(0, 0, 2),
               {Paint("Glass", {1, 1, 1, 0.3f}, {}, true), Paint("Wall", {1, 1, 1, 1}, "16", true)});
        const DrawList& d = s.Gather();
        const std::size_t n = c.gathered ? 1 : 0;
        EXPECT_EQ(std::size_t(Instances(d.opaque())), n) << c.name;
        EXPECT_EQ(d.shadows().size(), 2 * n) << c.name << ": under each ball";
        // Six vertices per glyph: \"8\" is one glyph, and \"16\" on the pane makes two, hence 12
        // below. The label count in the stats goes by texts, not glyphs.
        EXPECT_EQ(d.surfaceLabels().size(), n * 6) << c.name << ": the ball's number";
        EXPECT_EQ(d.seeThrough().size(), n) << c.name << ": the glass ball";
        EXPECT_EQ(d.seeThroughLabels().size(), n * 12) << c.name << ": the glass ball's number";
        EXPECT_EQ(d.stats().labels, int(n) * 2) << c.name;
    }
}

TEST(DrawList, ALabelMaterialDrawsItsTextFacingTheCameraAndNoSurface) {
    Scene s;
    s.Ball("Ball", {0, 0, 0},
           {Paint("Ball8Color", {1, 0, 0, 1}), Paint("Ball8Number", {1, 1, 1, 1}, "8", true)});
    const DrawList& d = s.Gather();
    EXPECT_EQ(d.opaque().size(), 1u);
    EXPECT_TRUE(d.transparent().empty()) << "the number material is text, not a see-through ball";
    EXPECT_EQ(d.stats().labels, 1);
    ASSERT_EQ(d.surfaceLabels().size(), 6u) << "one glyph, two triangles";
    EXPECT_TRUE(d.seeThroughLabels().empty()) << "drawn with the ball, before any glass";
    // The glyph sits on the ball's surface on the camera's side.
    for (const QuadVertex& v : d.surfaceLabels()) {
        // Towards a camera 10 m back and 2 m up, the surface point of a ball of radius 0.5 lies at
        // z = -0.5 * 10 / 10.2 = -0.49, so -0.4 leaves some room for the tilt of the glyph.
        EXPECT_LT(v.position.z, -0.4f);
        EXPECT_LT(std::abs(v.position.x), 0.5f);
    }
}

TEST(DrawList, WhatIsInactiveOrDisabledIsNotDrawn) {
    Scene s;
    const MaterialRef red = Paint("Red", {1, 0, 0, 1});
    GameObject& hidden = s.Ball("Hidden", {0, 0, 0}, {red});
    GameObject& disabled = s.Ball("Disabled", {1, 0, 0}, {red});
    s.Ball("Shown", {2, 0, 0}, {red});
    hidden.SetActive(false);
    disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Instances(s.Gather().opaque()), 1);
    // The active state is read anew by each Gather: the hidden ball comes back, while the one with
    // the disabled renderer stays out, giving 2 and not 3.
    hidden.SetActive(true);
    EXPECT_EQ(Instances(s.Gather().opaque()), 2);
}

// Glass is drawn pane by pane, farthest first whatever its batch, each pane's own number right after it:
// a near pane writes depth, so what lies behind it must already be drawn to show through it. The number
// on a ball is drawn before all glass, with the ball.
TEST(DrawList, GlassComesFarthestFirstEachPaneWithItsOwnNumber) {
    Scene s;
    // Shared by the panes at z = 0, 3 and 30, with another material at 20 between them, so drawing
    // farthest first has to leave this batch and return to it.
    const MaterialRef nearGlass = Paint("NearGlass", {1, 1, 1, 0.3f}, {}, true);
    s.Ball("Near", {0, 0, 0}, {nearGlass});
    s.Ball("Far", {0, 0, 20}, {Paint("FarGlass", {1, 1, 1, 0.3f}, {}, true)});
    s.Ball("Solid", {0, 0, 5}, {Paint("Solid", {1, 1, 1, 1}), Paint("Number", {1, 1, 1, 1}, "4", true)});
    // Panes of one material in the scene's order, near to far: a near pane drawn first would hide the rest.
    s.Ball("NearToo", {0, 0, 3}, {nearGlass, Paint("Wall8", {1, 1, 1, 1}, "8", true)});
    s.Ball("Farthest", {0, 0, 30}, {nearGlass, Paint("Wall16", {1, 1, 1, 1}, "16", true)});
    const DrawList& d = s.Gather();
    ASSERT_EQ(d.transparent().size(), 2u);
    EXPECT_EQ(d.opaque().size(), 1u);
    std::vector<float> z;
    std::vector<std::size_t> glyphs;
    for (const SeeThroughPiece& p : d.seeThrough()) {
        // A piece names its batch and its instance within it; column 3 of the instance matrix is
        // the translation, so this is the pane's z.
        z.push_back(d.transparent().at(p.batch)->instances.at(p.instance)[3].z);
        // The label range counts vertices, six to a glyph. A pane without a number has an empty
        // range and gives 0.
        glyphs.push_back((p.labelEnd - p.labelBegin) / 6);
    }
    EXPECT_EQ(z, (std::vector<float>{30, 20, 3, 0}));
    EXPECT_EQ(glyphs, (std::vector<std::size_t>{2, 0, 1, 0})) << "each pane's number after it";
    EXPECT_EQ(d.seeThroughLabels().size(), 18u);
    EXPECT_EQ(d.surfaceLabels().size(), 6u) << "the ball's number goes with the ball";
}

TEST(DrawList, MaterialsTakeTheLookOfTheirTextureOrOfTheirOwnName) {
    Scene s;
    s.look.textures.push_back({"skin_checks", Pattern::Checker, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.5f, {}});
    // The star matches any ending, so this entry applies to CrackedGlass through the material's
    // own name.
    s.look.textures.push_back({"Cracked*", Pattern::Cracks, {1, 1, 1, 1}, {1, 1, 1, 1}, 0.9f, {}});
    auto skin = Paint("SkinChecks", {1, 1, 1, 1});
    // The material's name, SkinChecks, differs from the entry's, so the match has to come from the
    // texture.
    skin->texture = "skin_checks";
    s.Ball("Skin", {0, 0, 0}, {skin});
    s.Ball("Pane", {1, 0, 0}, {Paint("CrackedGlass", {1, 1, 1, 0.5f}, {}, true)});
    const DrawList& d = s.Gather();
    ASSERT_EQ(d.opaque().size(), 1u);
    EXPECT_EQ(d.opaque()[0]->pattern, Pattern::Checker);
    ASSERT_EQ(d.transparent().size(), 1u);
    EXPECT_EQ(d.transparent()[0]->pattern, Pattern::Cracks);
}

TEST(DrawList, ALookCanDrawAMaterialWithAnotherMeshInItsOwnBatch) {
    Scene s;
    s.look.textures.push_back({"Spikes", Pattern::Plain, {1, 1, 1, 1}, {0, 0, 0, 1}, 1, MeshKind::Spikes});
    const MaterialRef spikes = Paint("Spikes", {0.6f, 0.6f, 0.6f, 1}), plain = Paint("Plain", {1, 1, 1, 1});
    // Both objects ask for a cube. The look entry for Spikes names a mesh of its own, which wins
    // over the renderer's, while Plain has no entry and stays a cube.
    s.Ball("Strip", {0, 0, 0}, {spikes}).GetComponent<MeshRenderer>()->mesh = "cube";
    s.Ball("Box", {1, 0, 0}, {plain}).GetComponent<MeshRenderer>()->mesh = "cube";
    const DrawList& d = s.Gather();
    ASSERT_EQ(d.opaque().size(), 2u);
    for (const Batch* b : d.opaque())
        EXPECT_EQ(b->mesh, b->material->name == "Spikes" ? MeshKind::Spikes : MeshKind::Cube)
            << b->material->name;
}

TEST(DrawList, APlayedParticleSystemBurstsForItsLookedUpTimeAndThenStops) {
    Scene s;
    // The checks below rest on two of these values: 10 particles, and 0.5 s of life, which the
    // later run of 0.6 s outlasts.
    s.look.bursts.push_back({"Spark", {1, 1, 0, 1}, 10, 0.2f, 3, 0.5f});
    ParticleSystem* spark = nullptr;
    s.world.Build([&] { spark = &s.world.Create("Spark").AddComponent<ParticleSystem>(); });
    s.Gather();
    EXPECT_EQ(s.list.stats().particles, 0) << "nothing before Play";
    spark->Play();
    s.world.RunFrames(1);
    EXPECT_EQ(s.Gather().stats().particles, 10);
    s.world.RunSeconds(0.6);
    EXPECT_EQ(s.Gather().stats().particles, 0) << "the burst is over";
}

// An effect on a UI element that plays when switched on (the completion screen's celebration): its
// sparks are UI quads that fly out of the element's middle, each time the element is switched on.
TEST(DrawList, AnEffectOnAUiElementBurstsFromItsMiddleEachTimeItIsSwitchedOn) {
    Scene s;
    s.look.bursts.push_back({"Confetti", {1, 0, 1, 1}, 12, 0.3f, 5, 1});
    GameObject* confetti = nullptr;
    s.world.Build([&] {
        GameObject& canvas = s.world.Create("Canvas");
        canvas.AddComponent<Canvas>();
        confetti = &s.world.Create("Confetti", &canvas.transform());
        auto& rect = confetti->AddComponent<RectTransform>();
        rect.sizeDelta = {400, 400};
        rect.anchoredPosition = {200, 0};
        confetti->AddComponent<ParticleSystem>().playOnAwake = true;
        // Switched off while still being built, so that playOnAwake has nothing to show until the
        // loop turns the element on.
        confetti->SetActive(false);
    });
    EXPECT_EQ(s.Gather().stats().particles, 0) << "nothing while it is off";
    for (int shown = 0; shown < 2; ++shown) {
        confetti->SetActive(true);
        s.world.RunFrames(3);
        const DrawList& d = s.Gather();
        EXPECT_EQ(d.stats().particles, 12);
        EXPECT_TRUE(d.worldQuads().empty()) << "not in the world";
        ASSERT_EQ(d.frontUi().size(), 12u * 6);
        Vec2 sum{0, 0};
        for (const QuadVertex& v : d.frontUi()) {
            EXPECT_EQ(int(v.shape.x), int(QuadKind::Spark));
            // Turns device coordinates of -1 to 1 into pixels of a 1080 by 1920 screen: x = 0
            // becomes 540, y = 0 becomes 960.
            sum += Vec2((v.position.x + 1) * 540, (v.position.y + 1) * 960);
        }
        // Single sparks fly apart, but their mean stays near the origin of the burst: 200 pixels
        // right of the screen's middle, at x = 740.
        const Vec2 mean = sum / float(d.frontUi().size());
        EXPECT_NEAR(mean.x, 540 + 200, 40) << "around the element's middle";
        EXPECT_NEAR(mean.y, 960, 40);
        s.world.RunSeconds(1.1);
        EXPECT_EQ(s.Gather().stats().particles, 0) << "the burst is over";
        confetti->SetActive(false);
        // Gathers once while the element is off, so the list meets that state between the two
        // showings; the second round must burst again with all 12 sparks.
        s.Gather();
    }
}

// A canvas of the default screen with one element; UI quads are in normalised device coordinates.
struct UiCase {
    const char* name;
    float fill;
    const char* sprite;
    bool drawn;
    float width; // of the drawn quad, in screen pixels
};

class ImageOnCanvas : public ::testing::TestWithParam<UiCase> {};

TEST_P(ImageOnCanvas, DrawsItsFilledPartUnlessItsSpriteIsHidden) {
    const UiCase& c = GetParam();
    Scene s;
    s.look.sprites.push_back({"marker", {1, 1, 1, 1}, Shape::Rect, true, {}, {}, {}});
    s.world.Build([&] {
        GameObject& canvas = s.world.Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& bar = s.world.Create("Bar", &canvas.transform());
        auto& rect = bar.AddComponent<RectTransform>();
        // Centred on a screen 1080 wide, the bar runs from 140 to 940. Half filled it ends at 540,
        // with its left edge still at 140.
        rect.sizeDelta = {800, 40};
        auto& image = bar.AddComponent<Image>();
        image.sprite = c.sprite;
        image.SetFillAmount(c.fill);
    });
    const DrawList& d = s.Gather();
    ASSERT_EQ(d.frontUi().size(), c.drawn ? 6u : 0u);
    if (!c.drawn) return;
    // Start at the opposite ends of the device range, so the first vertex on screen replaces both.
    float low = 1, high = -1;
    for (const QuadVertex& v : d.frontUi()) {
        low = std::min(low, v.position.x);
        high = std::max(high, v.position.x);
    }
    EXPECT_NEAR((high - low) * 0.5f * 1080, c.width, 0.5f);
    EXPECT_NEAR(low, (140.0f / 1080) * 2 - 1, 1e-3f) << "filled from the left";
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageOnCanvas,
                         ::testing::Values(UiCase{"Full", 1, "", true, 800},
                                           UiCase{"Half", 0.5f, "", true, 400},
                                           UiCase{"Empty", 0, "", false, 0},
                                           UiCase{"HiddenSprite", 1, "marker", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawList, UiTextWrapsAtSpacesWhereTheLinesFitTheHeightAndElseShrinksToTheWidth) {
    struct Case {
        const char* text;
        Vec2 size;
        float fontSize;
        int lines;
    };
    // Wrapping is kept if the lines fit the height: three lines at size 40 fit into 300. At size
    // 80 two lines already need over 100, so the second text goes back to one line and shrinks
    // until it fits the width of 200.
    const Case cases[] = {
        {"Wrap these words", {200, 300}, 40, 3},    // a word a line, at its font size
        {"A long line of text", {200, 100}, 80, 1}, // wrapped, too tall: shrinks
        {"Unbreakable", {100, 300}, 40, 1},         // one word: shrinks
        {"Two\nlines", {400, 200}, 40, 2},          // its own line break
    };
    for (const Case& c : cases) {
        Scene s;
        s.world.Build([&] {
            GameObject& canvas = s.world.Create("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& label = s.world.Create("Label", &canvas.transform());
            label.AddComponent<RectTransform>().sizeDelta = c.size;
            auto& text = label.AddComponent<Text>();
            text.text = c.text;
            text.fontSize = c.fontSize;
        });
        const DrawList& d = s.Gather();
        ASSERT_FALSE(d.frontUi().empty()) << c.text;
        std::vector<float> middles; // of each glyph, in screen pixels from the centre
        const auto& quads = d.frontUi();
        for (std::size_t q = 0; q < quads.size(); q += 6) {
            float y = 0;
            for (std::size_t k = q; k < q + 6; ++k) {
                EXPECT_LE(std::abs(quads[k].position.x * 540), 0.5f * c.size.x + 12)
                    << c.text << ": inside the rectangle, give or take a glyph's field margin";
                // The two triangles share a diagonal, so two opposite corners count twice and the
                // mean of the six is still the glyph's centre. Half the screen height, 960, turns
                // it into pixels.
                y += quads[k].position.y * 960 / 6;
            }
            middles.push_back(y);
        }
        // Glyphs of one line sit within a fraction of an em of each other; lines are more than one apart.
        std::sort(middles.begin(), middles.end());
        int lines = 1;
        // After sorting, a jump above 0.6 of the font size, 24 pixels at size 40, starts a new
        // line; smaller ones come from glyphs of different height on the same line.
        for (std::size_t k = 1; k < middles.size(); ++k)
            if (middles[k] - middles[k - 1] > 0.6f * c.fontSize) ++lines;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(DrawList, GatheringASteadySceneAllocatesNothing) {
    Scene s;
    const MaterialRef red = Paint("Red", {1, 0, 0, 1});
    for (int i = 0; i < 50; ++i)
        s.Ball("Ball" + std::to_string(i), {float(i), 0, 5},
               {red, Paint("Number", {1, 1, 1, 1}, "64", true)});
    s.Gather();
    s.Gather();
    // Counting starts after two gathers, which may allocate while the list's buffers grow to the
    // size this scene needs. From then on a Gather has to reuse them, so a temporary container on
    // its path would fail the test.
    testing_support::CountAllocations allocations;
    s.Gather();
    EXPECT_EQ(allocations.count(), 0);
}

} // namespace
