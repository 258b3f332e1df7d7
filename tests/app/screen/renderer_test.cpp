// The renderer's own promises: every surface pattern has a program of its own on balls, boxes and glass,
// each drawing its pattern; a box's face shines as any flat surface in its place does; the UI's panels
// and texts share draws without changing what covers what; a steady frame is gathered and drawn without
// allocating; a program that does not compile is an error with GL's log; GL objects free themselves; and
// a renderer made again on the same context draws the same picture.
#include "platform/camera/Camera.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

using namespace platform;
using namespace platform::render;

namespace {

constexpr int kSide = 96;

// One thing in front of a camera, painted with a texture look of the pattern asked for, drawn small.
class Stage {
public:
    Stage() {
        for (int p = 0; p < kPatternCount; ++p)
            look.textures.push_back({"Pattern" + std::to_string(p),
                                     Pattern(p),
                                     {0.9f, 0.9f, 0.9f, 1},
                                     {0.1f, 0.2f, 0.6f, 1},
                                     0.3f,
                                     {}});
        world.Build([&] {
            GameObject& camera = world.Create("Main Camera");
            camera.tag = "MainCamera";
            camera.transform().SetLocalPosition({0, 0, -1.6f});
            camera.AddComponent<Camera>();
            GameObject& thing = world.Create("Thing");
            // Turned, so a box shows three faces and their edges.
            thing.transform().SetLocalRotation(Quat(Vec3(0.5f, 0.6f, 0)));
            renderer_ = &thing.AddComponent<MeshRenderer>();
        });
        renderer = std::make_unique<Renderer>(look, atlas);
    }

    Picture Draw(const std::string& mesh, Pattern pattern, bool glass) {
        renderer_->mesh = mesh;
        renderer_->sharedMaterials = {std::make_shared<Material>(Material{
            "Pattern" + std::to_string(int(pattern)), {1, 1, 1, glass ? 0.6f : 1.0f}, {}, {}, glass, {}})};
        list.Gather(world.engine());
        target.Bind();
        const Viewport full{0, 0, kSide, kSide};
        renderer->Draw(list, full, full);
        return target.Read();
    }

    // The GL context, made before the target that needs it even when this test runs first.
    screen_test::Display& display = screen_test::Display::Get();
    testing_support::TestWorld world;
    Look look;
    GlyphAtlas atlas{DefaultFontFile()};
    DrawList list{look, atlas};
    FrameTarget target{kSide, kSide};
    std::unique_ptr<Renderer> renderer;

private:
    MeshRenderer* renderer_ = nullptr;
};

double ShareDiffering(const Picture& a, const Picture& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 24) {
                ++differing;
                break;
            }
    return double(differing) / double(a.width * a.height);
}

TEST(Renderer, EveryPatternDrawsItselfOnBallsBoxesAndGlass) {
    Stage stage;
    for (const char* mesh : {"sphere", "cube"})
        for (bool glass : {false, true}) {
            SCOPED_TRACE(std::string(mesh) + (glass ? ", glass" : ", opaque"));
            const Picture plain = stage.Draw(mesh, Pattern::Plain, glass);
            for (int p = 1; p < kPatternCount; ++p) {
                // The dots sit where a lattice's corners meet a ball's surface; a box's faces miss them.
                if (Pattern(p) == Pattern::Dots && std::string(mesh) == "cube") continue;
                EXPECT_GT(ShareDiffering(stage.Draw(mesh, Pattern(p), glass), plain), 0.003)
                    << "pattern " << p << " shows on the surface";
            }
        }
}

// A box's faces have a program of their own that works out the way to the eye from the face's plane; a
// plane mesh laid on the box's top face goes through the program of curved surfaces. Under the box's
// stretch, turn, shear (a turned box in a stretched parent) or mirroring, the two show the same light
// and highlight wherever the box's edges do not darken it.
struct FaceCase {
    const char* name;
    Vec3 parentScale;
    Vec3 boxTurn; // radians
};

TEST(Renderer, ABoxsFaceShinesAsAFlatSurfaceInItsPlaceDoes) {
    constexpr int kFaceSide = 160;
    // The box is as many metres across, so its edges darken only a few pixels of it.
    constexpr float kMetres = 8;
    screen_test::Display::Get();
    Look look;
    look.lightDirection = {0.5f, -1.5f, -0.7f}; // its mirror image on the face comes towards the camera
    look.textures.push_back({"Metal", Pattern::Plain, {0.35f, 0.35f, 0.4f, 1}, {}, 0.6f, {}});
    GlyphAtlas atlas{DefaultFontFile()};
    DrawList list{look, atlas};
    FrameTarget target{kFaceSide, kFaceSide};
    Renderer renderer(look, atlas);
    const auto metal = std::make_shared<Material>(Material{"Metal", {1, 1, 1, 1}, {}, {}, false, {}});
    for (const FaceCase& c : {FaceCase{"upright", {1, 1, 1}, {0, 0, 0}},
                              FaceCase{"stretched and turned", {1.3f, 0.4f, 0.8f}, {0.25f, 0.5f, 0.1f}},
                              FaceCase{"sheared", {1.8f, 1, 0.6f}, {0, 0.7f, 0}},
                              FaceCase{"mirrored", {-1.2f, 0.5f, 1}, {0.2f, 0.3f, 0}}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        MeshRenderer *box = nullptr, *face = nullptr;
        world.Build([&] {
            GameObject& camera = world.Create("Main Camera");
            camera.tag = "MainCamera";
            camera.transform().SetLocalPosition(Vec3(0, 2.0f, -1.1f) * kMetres);
            camera.transform().SetLocalRotation(Quat(Vec3(1.0f, 0, 0)));
            camera.AddComponent<Camera>();
            GameObject& parent = world.Create("Parent");
            parent.transform().SetLocalScale(c.parentScale * kMetres);
            GameObject& boxObject = world.Create("Box", &parent.transform());
            boxObject.transform().SetLocalRotation(Quat(c.boxTurn));
            box = &boxObject.AddComponent<MeshRenderer>();
            box->mesh = "cube";
            GameObject& faceObject = world.Create("Face", &boxObject.transform());
            faceObject.transform().SetLocalPosition({0, 0.5f, 0});
            face = &faceObject.AddComponent<MeshRenderer>();
            face->mesh = "plane";
            for (MeshRenderer* r : {box, face})
                r->sharedMaterials = {metal};
        });
        const auto draw = [&](bool boxShown, bool faceShown) {
            box->SetEnabled(boxShown);
            face->SetEnabled(faceShown);
            list.Gather(world.engine());
            target.Bind();
            const Viewport full{0, 0, kFaceSide, kFaceSide};
            renderer.Draw(list, full, full);
            return target.Read();
        };
        const Picture sky = draw(false, false), boxPicture = draw(true, false), flat = draw(false, true);
        // The face's pixels, and of those the ones 6 pixels or more inside it, clear of its edges.
        const auto onFace = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= kFaceSide || y >= kFaceSide) return false;
            for (int k = 0; k < 3; ++k)
                if (flat.at(x, y)[k] != sky.at(x, y)[k]) return true;
            return false;
        };
        int inside = 0, worst = 0, darkest = 255, brightest = 0;
        for (int y = 0; y < kFaceSide; ++y)
            for (int x = 0; x < kFaceSide; ++x) {
                constexpr int kClear = 6;
                if (!onFace(x, y) || !onFace(x - kClear, y) || !onFace(x + kClear, y) ||
                    !onFace(x, y - kClear) || !onFace(x, y + kClear))
                    continue;
                ++inside;
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(int(boxPicture.at(x, y)[k]) - int(flat.at(x, y)[k])));
                darkest = std::min(darkest, int(flat.at(x, y)[1]));
                brightest = std::max(brightest, int(flat.at(x, y)[1]));
            }
        EXPECT_GT(inside, 1500) << "the face fills much of the picture";
        EXPECT_GT(brightest - darkest, 40) << "a highlight shows on the face";
        EXPECT_LE(worst, 2) << "the box's face and the plane differ by at most this in a channel";
    }
}

// A world's whole frame drawn small, a quarter of the default screen each way, by a renderer of its own.
struct SmallFrame {
    // The GL context, made before the target that needs it.
    screen_test::Display& display = screen_test::Display::Get();
    const Look look;
    const GlyphAtlas atlas{DefaultFontFile()};
    DrawList list{look, atlas};
    Renderer renderer{look, atlas};
    FrameTarget target{270, 480};

    void Draw(testing_support::TestWorld& world) {
        list.Gather(world.engine());
        target.Bind();
        const Viewport full{0, 0, 270, 480};
        renderer.Draw(list, full, full);
    }
};

// Two panels with a text each, then a text with a panel over its right part.
void BuildPanelsAndTexts(testing_support::TestWorld& world) {
    const Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    world.Build([&] {
        GameObject& canvas = world.Create("Canvas");
        canvas.AddComponent<Canvas>();
        const auto element = [&](const char* name, Vec2 at, Vec2 size) -> GameObject& {
            GameObject& o = world.Create(name, &canvas.transform());
            auto& rect = o.AddComponent<RectTransform>();
            rect.anchoredPosition = at;
            rect.sizeDelta = size;
            return o;
        };
        const auto panel = [&](const char* name, Vec2 at, Color color) {
            element(name, at, {440, 400}).AddComponent<Image>().color = color;
        };
        const auto text = [&](const char* name, Vec2 at, Vec2 size, const char* digits) {
            auto& t = element(name, at, size).AddComponent<Text>();
            t.text = digits;
            t.fontSize = 300;
            t.color = white;
        };
        panel("PanelLeft", {-270, 500}, grey);
        text("TextLeft", {-270, 500}, {440, 400}, "8");
        panel("PanelRight", {270, 500}, grey);
        text("TextRight", {270, 500}, {440, 400}, "8");
        text("TextBelow", {0, -400}, {1000, 400}, "888");
        panel("Cover", {270, -400}, red);
    });
}

// The panels apart share a draw, the texts under no later panel another, and the panel over a text is
// drawn after it.
TEST(Renderer, UiPanelsAndTextsShareDrawsAndWhatCoversATextStillCoversIt) {
    SmallFrame frame;
    testing_support::TestWorld world;
    BuildPanelsAndTexts(world);
    frame.Draw(world);
    const Picture picture = frame.target.Read();
    EXPECT_EQ(frame.renderer.drawCalls(), 3) << "panels, texts, the covering panel";

    // Pixels of a box of the canvas (centred, in the default screen's pixels, 4 to a picture's pixel).
    const auto count = [&](Vec2 min, Vec2 max, auto&& is) {
        int n = 0;
        for (int y = int((960 - max.y) / 4); y < int((960 - min.y) / 4); ++y)
            for (int x = int((min.x + 540) / 4); x < int((max.x + 540) / 4); ++x)
                n += is(picture.at(x, y)) ? 1 : 0;
        return n;
    };
    const auto whitish = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const auto notRed = [](const std::uint8_t* p) { return p[0] < 240 || p[1] > 16 || p[2] > 16; };
    EXPECT_GT(count({-440, 350}, {-100, 650}, whitish), 100) << "the left text over its panel";
    EXPECT_GT(count({-500, -550}, {0, -250}, whitish), 100) << "the text below where no panel covers it";
    EXPECT_EQ(count({60, -590}, {480, -210}, notRed), 0) << "the covering panel hides the text under it";
}

// Balls, glass with numbers on it and the panels and texts above: once a frame like it has been drawn,
// gathering and drawing it again reuses what the renderer keeps.
TEST(Renderer, DrawingASteadyFrameAllocatesNothing) {
    SmallFrame frame;
    testing_support::TestWorld world;
    world.Build([&] {
        GameObject& camera = world.Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetLocalPosition({0, 2, -10});
        camera.AddComponent<Camera>();
        for (int i = 0; i < 6; ++i) {
            GameObject& ball = world.Create("Ball" + std::to_string(i));
            ball.transform().SetLocalPosition({float(i % 3) - 1, 0, float(4 * i)});
            auto& r = ball.AddComponent<MeshRenderer>();
            r.mesh = i % 2 ? "sphere" : "cube";
            const bool glass = i >= 3;
            r.sharedMaterials = {std::make_shared<Material>(Material{
                                     "Paint", {0.8f, 0.2f, 0.2f, glass ? 0.4f : 1.0f}, {}, {}, glass, {}}),
                                 std::make_shared<Material>(
                                     Material{"Number", {1, 1, 1, 1}, std::to_string(2 << i), {}, true, {}})};
        }
    });
    BuildPanelsAndTexts(world);
    for (int i = 0; i < 3; ++i)
        frame.Draw(world);
    testing_support::CountAllocations allocations;
    frame.Draw(world);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GE(frame.list.seeThrough().size(), 3u) << "the glass is in view";
}

TEST(Renderer, AShaderThatDoesNotCompileIsAnErrorWithGlsLog) {
    screen_test::Display::Get();
    try {
        shaders::LinkProgram("void main() { gl_Position = vec4(0.0); }\n",
                             "out vec4 c; void main() { c = nope; }\n");
        FAIL() << "a broken shader links";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("does not compile"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos) << "GL's log: " << e.what();
    }
}

TEST(Renderer, GlObjectsFreeThemselvesWhenTheyGoOrAreReplacedAndMoveWithoutCopies) {
    screen_test::Display::Get();
    GLuint first = 0, second = 0;
    {
        GlBuffer buffer = GlBuffer::Make();
        first = buffer.id();
        glBindBuffer(GL_ARRAY_BUFFER, first); // a name is a buffer once bound
        ASSERT_TRUE(glIsBuffer(first));
        GlBuffer moved = std::move(buffer);
        EXPECT_FALSE(buffer) << "the moved-from holds nothing";
        EXPECT_EQ(moved.id(), first);
        EXPECT_TRUE(glIsBuffer(first)) << "a move frees nothing";
        moved = GlBuffer::Make();
        second = moved.id();
        glBindBuffer(GL_ARRAY_BUFFER, second);
        EXPECT_FALSE(glIsBuffer(first)) << "the replaced buffer is freed";
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    EXPECT_FALSE(glIsBuffer(second)) << "and the last one when it goes";
    GLuint program = 0;
    {
        const GlProgram p = shaders::LinkProgram("void main() { gl_Position = vec4(0.0); }\n",
                                                 "out vec4 c; void main() { c = vec4(1.0); }\n");
        program = p.id();
        EXPECT_TRUE(glIsProgram(program));
    }
    EXPECT_FALSE(glIsProgram(program));
}

TEST(Renderer, ARendererMadeAgainOnTheContextDrawsTheSamePicture) {
    Stage stage;
    const Picture before = stage.Draw("sphere", Pattern::Patches, false);
    stage.renderer.reset();
    stage.renderer = std::make_unique<Renderer>(stage.look, stage.atlas);
    EXPECT_EQ(ShareDiffering(stage.Draw("sphere", Pattern::Patches, false), before), 0);
}

} // namespace
