// What a player sees at key moments of scripted runs, drawn by the renderer on a virtual display.
#include "content/readers/SceneData.h"
#include "content/shared/Screens.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/app/screen/ScreenRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace screen_test;
using testing_support::TestWorld;

namespace {

app::SimOptions Options(const std::filesystem::path& dataDir, double seconds,
                        const char* timeline = nullptr) {
    app::SimOptions o;
    o.dataDir = dataDir;
    o.echoLog = false;
    o.seconds = seconds;
    if (timeline) o.timeline = content::BuiltInContentDir() / "timelines" / timeline;
    return o;
}

const Rgb kAcceptGreen = Hex(0x27AE60), kBarYellow = Hex(0xFFD54A);

// The completion card's rounded corners, in pixels of the picture.
constexpr int kCardCorner = 20;
PixelBox Inside(const PixelBox& box, int margin) {
    return {box.x0 + margin, box.y0 + margin, box.x1 - margin, box.y1 - margin};
}

TEST(Splash, TheConsentPanelIsOnScreenOnAFirstLaunchOnly) {
    TestWorld world;
    const auto data = world.dataDir() / "run";
    double firstLaunch = -1, laterLaunch = -1;
    const auto acceptShare = [](double& share) {
        return [&share](Engine& e, const render::Picture& p) {
            const auto box = BoxOf(e, "AcceptButton");
            share = box ? ShareNear(p, *box, kAcceptGreen) : 0;
        };
    };
    Film(Options(data, 3, "first_launch.json"), {{1.3, acceptShare(firstLaunch)}});
    Film(Options(data, 2), {{1.3, acceptShare(laterLaunch)}});
    EXPECT_GT(firstLaunch, 0.6) << "the accept button fills most of its rectangle";
    EXPECT_EQ(laterLaunch, 0) << "a later launch asks nothing";
}

// The panel hides the splash behind it: its title and text read on a plain backdrop, not over the logo.
TEST(Splash, NothingOfTheSplashShowsThroughTheConsentPanel) {
    TestWorld world;
    double throughPanel = -1;
    Film(Options(world.dataDir() / "run", 2, "first_launch.json"),
         {{1.3, [&](Engine& e, const render::Picture& p) {
               std::vector<Image*> splash;
               for (const char* name : {"SplashBackground", "Logo", "LoadingBarFrame", "LoadingBar"})
                   splash.push_back(e.Find(name)->GetComponent<Image>());
               // Inside the panel's smoothed outer edge.
               const PixelBox inside{2, 2, kWidth - 2, kHeight - 2};
               throughPanel = ShareChanged(p, DrawWithout(e, splash), inside, 2);
           }}});
    EXPECT_EQ(throughPanel, 0);
}

TEST(Splash, TheLoadingBarGrowsOnScreen) {
    TestWorld world;
    std::vector<double> shares;
    const FrameCheck bar = [&](Engine& e, const render::Picture& p) {
        const auto box = BoxOf(e, "LoadingBarFrame");
        ASSERT_TRUE(box);
        shares.push_back(ShareNear(p, *box, kBarYellow));
    };
    Film(Options(world.dataDir() / "run", 5, "first_launch.json"), {{2.5, bar}, {3.5, bar}, {4.8, bar}});
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_GT(shares[0], 0.05);
    EXPECT_GT(shares[1], shares[0] + 0.1);
    EXPECT_GT(shares[2], shares[1] + 0.1);
}

// Where a ball is on screen: its centre and its radius in picture pixels.
struct OnScreen {
    int x, y, radius;
};
std::optional<OnScreen> Project(const Transform& ball, float radius) {
    const Camera* camera = Camera::main();
    const Vec3 c = camera->WorldToScreenPoint(ball.position());
    const Vec3 edge = camera->WorldToScreenPoint(ball.position() + camera->transform().right() * radius);
    if (c.z <= 0) return std::nullopt;
    const float sx = float(kWidth) / 1080;
    return OnScreen{int(c.x * sx), int((1920 - c.y) * sx), int(std::abs(edge.x - c.x) * sx)};
}

TEST(GamePlay, AtLevelStartEachBallsColourSitsWhereItProjectsWithItsNumberOnIt) {
    TestWorld world;
    app::SimOptions o = Options(world.dataDir() / "run", 1);
    o.scene = "GamePlay";
    int checked = 0;
    Film(o,
         {{0.5, [&](Engine& e, const render::Picture& p) {
               for (const MeshRenderer* r : e.FindObjectsOfType<MeshRenderer>()) {
                   if (r->mesh != "sphere" || r->sharedMaterials.size() != 2 || !r->sharedMaterials[1])
                       continue;
                   const Material& colour = *r->sharedMaterials[0];
                   const float radius = 0.5f * r->transform().lossyScale().x;
                   const auto at = Project(r->transform(), radius);
                   if (!at || at->radius < 8 || at->x < 0 || at->x >= kWidth || at->y < 0 || at->y >= kHeight)
                       continue;
                   // The far end of the track lies under the HUD's score plate.
                   if (const auto plate = BoxOf(e, "ScorePlate"); plate && at->x + at->radius > plate->x0 &&
                                                                  at->x - at->radius < plate->x1 &&
                                                                  at->y - at->radius < plate->y1)
                       continue;
                   const Rgb want{int(colour.color.r * 255), int(colour.color.g * 255),
                                  int(colour.color.b * 255)};
                   const GameObject& ball = r->transform().parent()->gameObject();
                   const int q = at->radius;
                   // Between the label and the rim, the ball's own colour, lit (the player's is under its
                   // skin).
                   const PixelBox side{at->x - q * 8 / 10, at->y - 1, at->x - q * 6 / 10, at->y + 2};
                   if (ball.tag != "Player") {
                       EXPECT_GT(ShareOfHue(p, side, want), 0.5) << ball.name;
                   }
                   // The number label at the centre: white ink and its dark outline, not the ball's colour.
                   const PixelBox label{at->x - q / 3, at->y - q / 3, at->x + q / 3, at->y + q / 3};
                   EXPECT_GT(ShareNear(p, label, Hex(0xFFFFFF), 40) + ShareNear(p, label, Hex(0x1B2233), 60),
                             0.15)
                       << ball.name;
                   ++checked;
               }
           }}});
    EXPECT_GE(checked, 2) << "balls near enough to check";
}

TEST(GamePlay, TheHudLevelTextIsDrawnInsideItsRectangle) {
    TestWorld world;
    app::SimOptions o = Options(world.dataDir() / "run", 1);
    o.scene = "GamePlay";
    Film(o, {{0.5, [&](Engine& e, const render::Picture& p) {
                  const auto box = BoxOf(e, "LevelText");
                  ASSERT_TRUE(box);
                  EXPECT_EQ(e.Find("LevelText")->GetComponent<Text>()->text, "LEVEL 1");
                  const auto ink = [&](const PixelBox& b) {
                      return ShareNear(p, b, Hex(0xFFFFFF), 20) + ShareNear(p, b, Hex(0x1B2233), 40);
                  };
                  const double inside = ink(*box);
                  EXPECT_GT(inside, 0.05) << "white letters with their outline in the rectangle";
                  const PixelBox below{box->x0, box->y1 + 4, box->x1,
                                       std::min(kHeight, box->y1 + 4 + (box->y1 - box->y0))};
                  EXPECT_LT(ink(below), inside / 4) << "and not below it";
              }}});
}

} // namespace

namespace {

// A caption is what changes when its text is not drawn: letters a player reads at a glance on a phone
// (at least 28 pixels of the 1920-pixel screen high), inside the button, on the consent panel and the
// play HUD, whatever size the button was given after it was made.
TEST(Buttons, CaptionsReadAtAGlanceInsideTheirButtons) {
    TestWorld world;
    const auto captions = [](std::vector<const char*> buttons) {
        return [buttons](Engine& e, const render::Picture& p) {
            for (const char* name : buttons) {
                SCOPED_TRACE(name);
                const auto button = BoxOf(e, name);
                ASSERT_TRUE(button) << "the button is on screen";
                Text* caption = e.Find(name)->GetComponentInChildren<Text>();
                ASSERT_TRUE(caption);
                const auto letters = ChangedBox(p, DrawWithout<Text>(e, {caption}), kWholePicture);
                ASSERT_TRUE(letters) << "the caption \"" << caption->text << "\" shows";
                EXPECT_GE(letters->y1 - letters->y0, 28 * kHeight / 1920) << caption->text;
                EXPECT_GE(letters->x0, button->x0);
                EXPECT_LE(letters->x1, button->x1);
                EXPECT_GE(letters->y0, button->y0);
                EXPECT_LE(letters->y1, button->y1);
            }
        };
    };
    Film(Options(world.dataDir() / "run", 6.3, "first_launch.json"),
         {{1.3, captions({"AcceptButton", "PolicyLinkButton"})},
          {6.2, captions({"TapToPlayButton", "RestartButton"})}});
}

TEST(Completion, TheScreenShowsTheReachedBallInItsColourWithItsNumber) {
    TestWorld world;
    Film(Options(world.dataDir() / "run", 29.5, "first_launch.json"),
         {{29.2, [&](Engine& e, const render::Picture& p) {
               const auto* number = e.Find("ComBallNumber");
               ASSERT_TRUE(number) << "the completion screen is open";
               EXPECT_EQ(number->GetComponent<Text>()->text, "16");
               const auto ball = BoxOf(e, "ComBall");
               ASSERT_TRUE(ball);
               // The reached ball's colour from balls.json ("16": #BB6BD9) fills the picture's disc...
               const int cx = (ball->x0 + ball->x1) / 2, cy = (ball->y0 + ball->y1) / 2,
                         r = (ball->x1 - ball->x0) / 2;
               const PixelBox rim{cx - r * 8 / 10, cy - 2, cx - r * 6 / 10, cy + 2};
               EXPECT_GT(ShareOfHue(p, rim, Hex(0xBB6BD9)), 0.8);
               // ...with its number written over the middle.
               const auto text = BoxOf(e, "ComBallNumber");
               ASSERT_TRUE(text);
               EXPECT_GT(ShareNear(p, *text, Hex(0xFFFFFF), 30) + ShareNear(p, *text, Hex(0x1B2233), 50),
                         0.08);
               // The celebration has just burst out of the ball: golden sparks over its upper half and
               // above it, where the screen is otherwise blue and the ball purple.
               const PixelBox above{ball->x0, ball->y0 - r / 2, ball->x1, cy};
               EXPECT_GT(ShareOfHue(p, above, Hex(0xF2C94C), 0.3f), 0.02);
               // Nothing of the world shows through the card under the title, the ball and Next: not the
               // end ball, which stands right below the screen's ball, nor the numbers of the walls.
               const PixelBox card = Inside(*BoxOf(e, "CompleteCard"), kCardCorner);
               EXPECT_EQ(ShareChanged(p, DrawWithout(e, e.FindObjectsOfType<MeshRenderer>()), card, 2), 0);
           }}});
}

// The completion screen after a tile finale, two seconds apart: the camera's orbit about the box turns
// in view around the card, seen through the backdrop, while the card stays as it was.
TEST(Completion, TheOrbitTurnsInViewAroundACalmCard) {
    TestWorld world;
    app::SimOptions options = Options(world.dataDir() / "run", 33.2, "level2.json");
    options.scene = "GamePlay";
    options.level = 1;
    std::vector<render::Picture> seen;
    std::optional<PixelBox> card;
    double worldBesideCard = 0;
    const FrameCheck look = [&](Engine& e, const render::Picture& p) {
        ASSERT_TRUE(e.Find("ComBallNumber")) << "the completion screen is open";
        card = BoxOf(e, "CompleteCard");
        ASSERT_TRUE(card);
        const PixelBox beside{0, card->y0, card->x0, card->y1};
        worldBesideCard = ShareChanged(p, DrawWithout(e, e.FindObjectsOfType<MeshRenderer>()), beside);
        seen.push_back(p);
    };
    Film(options, {{31, look}, {33, look}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(worldBesideCard, 0.3) << "the world shows beside the card";
    const PixelBox beside{0, card->y0, card->x0, card->y1}, below{0, card->y1, kWidth, card->y1 + 40};
    EXPECT_GT(ShareChanged(seen[0], seen[1], beside, 4), 0.2) << "the orbit turns beside the card";
    EXPECT_GT(ShareChanged(seen[0], seen[1], below, 4), 0.2) << "and below it";
    EXPECT_EQ(ShareChanged(seen[0], seen[1], Inside(*card, kCardCorner), 2), 0) << "the card is calm";
}

// The main menu, opened from the completion screen of the first level: the glass finale's end ball stands
// where the menu's title is; nothing of it, nor of the rest of the world, shows through the menu's card.
TEST(MainMenu, NothingOfTheWorldShowsThroughItsCard) {
    TestWorld world;
    nlohmann::json timeline = nlohmann::json::parse(
        std::ifstream(content::BuiltInContentDir() / "timelines" / "first_launch.json"));
    timeline["events"].push_back({{"t", 29.5}, {"action", "click"}, {"button", content::kHomeButton}});
    const auto file = world.dataDir() / "home.json";
    std::ofstream(file) << timeline.dump();
    app::SimOptions options = Options(world.dataDir() / "run", 30.6);
    options.timeline = file;
    double throughCard = -1;
    Film(options, {{30.5, [&](Engine& e, const render::Picture& p) {
                        const auto card = BoxOf(e, "MainMenuCard");
                        ASSERT_TRUE(card) << "the main menu is open";
                        throughCard = ShareChanged(p, DrawWithout(e, e.FindObjectsOfType<MeshRenderer>()),
                                                   Inside(*card, kCardCorner), 2);
                    }}});
    EXPECT_EQ(throughCard, 0);
}

// The share of pixels that differ by more than `tolerance` on a channel between two boxes of one picture,
// laid over each other at their top left corners.
double ShareDiffering(const render::Picture& p, const PixelBox& a, const PixelBox& b, int tolerance = 16) {
    const int w = std::min(a.x1 - a.x0, b.x1 - b.x0), h = std::min(a.y1 - a.y0, b.y1 - b.y0);
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t *pa = p.at(a.x0 + x, a.y0 + y), *pb = p.at(b.x0 + x, b.y0 + y);
            changed += std::abs(pa[0] - pb[0]) > tolerance || std::abs(pa[1] - pb[1]) > tolerance ||
                       std::abs(pa[2] - pb[2]) > tolerance;
        }
    return w > 0 && h > 0 ? double(changed) / (w * h) : 0;
}

// The share of a box's pixels that step sharply to the pixel two to the right or two below: the edges of
// a pattern, where a plain lit ball changes only smoothly.
double ShareOfSharpSteps(const render::Picture& p, const PixelBox& box) {
    int sharp = 0, all = 0;
    for (int y = box.y0; y + 2 < box.y1; ++y)
        for (int x = box.x0; x + 2 < box.x1; ++x) {
            const std::uint8_t *c = p.at(x, y), *r = p.at(x + 2, y), *d = p.at(x, y + 2);
            int step = 0;
            for (int k = 0; k < 3; ++k)
                step = std::max({step, std::abs(c[k] - r[k]), std::abs(c[k] - d[k])});
            sharp += step > 40;
            ++all;
        }
    return all ? double(sharp) / all : 0;
}

// A level scene run of `seconds` whose player opens the gallery at 0.5 s.
app::SimOptions GalleryRun(TestWorld& world, double seconds) {
    const auto timeline = world.dataDir() / "gallery.json";
    std::ofstream(timeline) << R"({"events": [{"t": 0.5, "action": "click", "button": "BallSelectButton"}]})";
    app::SimOptions o = Options(world.dataDir() / "run", seconds);
    o.scene = "GamePlay";
    o.timeline = timeline;
    return o;
}

// Each skin's picture in the gallery shows what the skin looks like, unlike every other skin's, and the
// advert badge of a locked one sits in a corner, leaving the picture in view.
TEST(Gallery, EachSkinsPictureShowsItsOwnPatternBesideASmallAdvertBadge) {
    TestWorld world;
    const app::SimOptions o = GalleryRun(world, 1.6);
    Film(o, {{1.5, [](Engine& e, const render::Picture& p) {
                  std::vector<PixelBox> middles;
                  for (int n = 0; n < content::kSkins; ++n) {
                      SCOPED_TRACE(n);
                      const Transform& button = e.Find(content::kSkinButton + std::to_string(n))->transform();
                      const auto placed = PlaceOnScreen(button.GetChild(0).gameObject());
                      ASSERT_TRUE(placed) << "the skin's picture is on screen";
                      const PixelBox icon = ToPixels(placed->rect.min, placed->rect.max);
                      // The ball's middle, clear of the marks in the button's corners.
                      const int inset = (icon.x1 - icon.x0) / 4;
                      middles.push_back({icon.x0 + inset, icon.y0 + inset, icon.x1 - inset, icon.y1 - inset});
                      const GameObject& badge = button.GetChild(3).gameObject();
                      if (n == 0) {
                          EXPECT_FALSE(badge.activeInHierarchy()) << "the first skin is never locked";
                          continue;
                      }
                      ASSERT_TRUE(badge.activeInHierarchy()) << "a skin bought with an advert starts locked";
                      const render::Picture unbadged = DrawWithout<Image>(e, {badge.GetComponent<Image>()});
                      const auto shown = ChangedBox(p, unbadged, kWholePicture);
                      ASSERT_TRUE(shown) << "the badge shows";
                      EXPECT_LT(ShareChanged(p, unbadged, icon), 0.1) << "and hides little of the picture";
                  }
                  // Its pattern as the look gives it: edges on a patterned skin, none on a plain one.
                  const render::Look look = app::LoadLook(content::BuiltInContentDir());
                  const auto skins =
                      content::ReadSkins(content::LoadDataFile(content::BuiltInContentDir(), "skins.json"));
                  for (int n = 0; n < content::kSkins; ++n) {
                      const render::TextureLook* paint = look.texture(skins[std::size_t(n)].texture);
                      ASSERT_TRUE(paint);
                      const double sharp = ShareOfSharpSteps(p, middles[std::size_t(n)]);
                      if (paint->pattern == render::Pattern::Plain) {
                          EXPECT_LT(sharp, 0.005) << skins[std::size_t(n)].name << " is plain";
                      } else if (paint->pattern != render::Pattern::Rainbow) {
                          EXPECT_GT(sharp, 0.02) << skins[std::size_t(n)].name << " shows its pattern";
                      }
                  }
                  for (int a = 0; a < content::kSkins; ++a)
                      for (int b = a + 1; b < content::kSkins; ++b)
                          EXPECT_GT(ShareDiffering(p, middles[a], middles[b]), 0.1)
                              << "skins " << a << " and " << b << " look alike";
              }}});
}

// The gallery's stage below the skin buttons: the player ball in view there, held in its place while the
// camera circles it, so that what stands behind it turns.
TEST(Gallery, ThePlayerBallShowsOnTheStageWhileTheCameraCirclesIt) {
    TestWorld world;
    const app::SimOptions o = GalleryRun(world, 5);
    const float stageTop = 1920 * content::kGalleryStageTop;
    const PixelBox stage = ToPixels({0, 0}, {1080, stageTop}), above = ToPixels({0, stageTop}, {1080, 1920});
    struct Seen {
        Vec3 ball; // on the default screen
        render::Picture picture;
    };
    std::vector<Seen> seen;
    const FrameCheck look = [&](Engine& e, const render::Picture& p) {
        ASSERT_TRUE(e.Find("BallSelectionScreen")) << "the gallery is open";
        const GameObject& player = *e.Find("Player");
        const render::Picture without = DrawWithout(e, RenderersOf(e, player));
        EXPECT_GT(ShareChanged(p, without, stage), 0.15) << "the ball fills much of the stage";
        EXPECT_EQ(ShareChanged(p, without, above), 0) << "and shows nowhere else";
        seen.push_back({Camera::main()->WorldToScreenPoint(player.transform().position()), p});
    };
    Film(o, {{1.5, look}, {4.5, look}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].ball.y, 0.5f * stageTop, 2) << "in the middle of the stage";
    EXPECT_NEAR(seen[1].ball.x, seen[0].ball.x, 2) << "and held there";
    EXPECT_NEAR(seen[1].ball.y, seen[0].ball.y, 2);
    EXPECT_GT(ShareChanged(seen[0].picture, seen[1].picture, stage), 0.1) << "while the world behind turns";
    EXPECT_LT(ShareChanged(seen[0].picture, seen[1].picture, above), 0.01) << "under the still buttons";
}

} // namespace
