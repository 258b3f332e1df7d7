// What the operations do to their objects: transform moves, rotations the short way, punches, paths,
// value tweens and UI elements.
#include "TweenFixture.h"

#include "platform/tween/Punch.h"
#include "platform/tween/UiTweens.h"

#include <functional>

namespace platform::tween::test {
namespace {

// Runs each kind of operation on a real object and compares the result with the value asked for or
// with the shape of the motion. Transform operations go through a table whose entries start a
// tween and check where it ends. Punches are sampled first as the bare PunchOffset curve and then
// on a scale, and paths are recorded frame by frame to measure speed and facing. Value and UI
// tweens are read halfway and at the end. Most tests set a linear ease where they check values on
// the way.
float AngleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The minimum
    // keeps rounding from pushing the dot product past 1, where acos gives NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One operation to test: start creates the tween on the box, and check gets the finished box with
// an untouched sibling that still has the box's old position and rotation.
struct TransformCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<void(const Transform&, const Transform& before)> check;
};

// Under a parent that is moved, turned and scaled, so world and local values differ.
class TransformOps : public TweenFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformOps, EndsOnTheValueAskedFor) {
    Transform& parent = NewTransform("Parent");
    parent.SetLocalPosition({5, 1, -2});
    parent.SetLocalRotation(Euler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    Transform& box = NewTransform("Box", &parent);
    // The box's local y of 1 is 1 + 2 * 1 = 3 in the world, so an operation that mixed up the two
    // spaces would end in the wrong place.
    box.SetLocalPosition({1, 1, 1});
    box.SetLocalRotation(Euler(10, 20, 30));
    Transform& before = NewTransform("Before", &parent);
    before.SetLocalPosition(box.localPosition());
    before.SetLocalRotation(box.localRotation());

    const Tween t = GetParam().start(box);
    // Every entry in the table uses a duration of 1 s, so this run ends each of them.
    Run(1);
    EXPECT_FALSE(t.IsActive());
    GetParam().check(box, before);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TransformOps,
    ::testing::Values(TransformCase{"Move",
                                    [](Transform& t) {
                                        return Move(t, {1, 2, 3}, 1);
                                    },
                                    [](const Transform& t, const Transform&) {
                                        ExpectNear(t.position(), {1, 2, 3});
                                    }},
                      TransformCase{"MoveY", [](Transform& t) { return MoveY(t, 7, 1); },
                                    [](const Transform& t, const Transform& b) {
                                        // A move along one world axis must leave the other two
                                        // world coordinates alone. They are read from the sibling
                                        // because the box has already moved.
                                        ExpectNear(t.position(), {b.position().x, 7, b.position().z});
                                    }},
                      TransformCase{"LocalMove",
                                    [](Transform& t) {
                                        return LocalMove(t, {1, 2, 3}, 1);
                                    },
                                    [](const Transform& t, const Transform&) {
                                        ExpectNear(t.localPosition(), {1, 2, 3});
                                    }},
                      TransformCase{"LocalMoveZ", [](Transform& t) { return LocalMoveZ(t, -4, 1); },
                                    [](const Transform& t, const Transform&) {
                                        ExpectNear(t.localPosition(), {1, 1, -4});
                                    }},
                      TransformCase{"Rotate",
                                    [](Transform& t) {
                                        return Rotate(t, {0, 45, 0}, 1);
                                    },
                                    [](const Transform& t, const Transform&) {
                                        // The angle is coarse near zero: a dot product one float
                                        // step below 1 already reads as about 0.04 degrees, so the
                                        // limit is 0.05.
                                        EXPECT_LT(AngleBetween(t.rotation(), Euler(0, 45, 0)), 0.05f);
                                    }},
                      TransformCase{"LocalRotate",
                                    [](Transform& t) {
                                        return LocalRotate(t, {-5, 0, 0}, 1);
                                    },
                                    [](const Transform& t, const Transform&) {
                                        EXPECT_LT(AngleBetween(t.localRotation(), Euler(-5, 0, 0)), 0.05f);
                                    }},
                      TransformCase{
                          "ScaleUniform", [](Transform& t) { return Scale(t, 3, 1); },
                          [](const Transform& t, const Transform&) { ExpectNear(t.localScale(), Vec3(3)); }},
                      TransformCase{"ScaleVector", [](Transform& t) { return Scale(t, Vec3(1, 2, 3), 1); },
                                    [](const Transform& t, const Transform&) {
                                        ExpectNear(t.localScale(), {1, 2, 3});
                                    }},
                      TransformCase{"ScaleY", [](Transform& t) { return Scale(t, Axis::Y, 0.5f, 1); },
                                    [](const Transform& t, const Transform&) {
                                        ExpectNear(t.localScale(), {1, 0.5f, 1});
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

class TweenShapes : public TweenFixture {};

TEST_F(TweenShapes, RotationTakesTheShortWayRound) {
    Transform& box = NewTransform();
    box.SetLocalEulerAngles({0, 350, 0});
    LocalRotate(box, {0, 10, 0}, 1).SetEase(Ease::Linear);
    float largestTurn = 0;
    for (int frame = 1; frame <= 16; ++frame) {
        Run(kFrame);
        // Measured from no rotation at all, the short way goes from 10 degrees on one side to 10
        // on the other. The long way, 340 degrees round, would pass 180.
        largestTurn = std::max(largestTurn, AngleBetween(box.localRotation(), IdentityQuat()));
        if (frame == 8) { // halfway: through 0
            EXPECT_LT(AngleBetween(box.localRotation(), IdentityQuat()), 0.01f);
        }
    }
    EXPECT_LT(largestTurn, 10.01f); // never out past 350 or 10 degrees
    EXPECT_LT(AngleBetween(box.localRotation(), Euler(0, 10, 0)), 0.01f);
}

// Vibrato is the number of swings, and elasticity is how far the swings past the start reach
// compared with those on the punch's side. Zero means that the start is not passed.
struct PunchCase {
    int vibrato;
    float elasticity;
};

class PunchShape : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchShape, LeavesByThePunchSwingsWithFallingAmplitudeAndEndsAtTheStart) {
    const auto [vibrato, elasticity] = GetParam();
    // For vibrato 10 and elasticity 0.25 this is 0.25 * 0.9 = 0.225. With a vibrato of 1 it is 0,
    // as there is no second swing.
    const float farSide = elasticity * (1 - 1.0f / vibrato); // the first swing past the start
    float highest = 0, lowest = 0;
    std::vector<float> turns;
    float previous = 0, previousStep = 0;
    // Dense enough for a sample to fall within 1e-5 of the peak, which the check on the highest
    // value needs.
    constexpr int kSamples = 20000;
    for (int i = 1; i <= kSamples; ++i) {
        const float v = PunchOffset(float(i) / kSamples, vibrato, elasticity);
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
        const float step = v - previous;
        // A negative product means that the direction has changed, so the sample before this one
        // was a turning point.
        if (step * previousStep < 0) turns.push_back(previous);
        // Flat steps are skipped, so equal neighbours near a peak do not erase the direction that
        // the next step is compared with.
        if (step != 0) previousStep = step;
        previous = v;
    }
    EXPECT_EQ(PunchOffset(0, vibrato, elasticity), 0.0f);
    EXPECT_EQ(PunchOffset(1, vibrato, elasticity), 0.0f);
    EXPECT_NEAR(highest, 1.0f, 1e-5);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GE(lowest, -farSide - 1e-6f);
    EXPECT_NEAR(lowest, vibrato > 1 ? -farSide : 0.0f, 1e-4);
    // With zero elasticity the far side is flat and has no turns to count, so only the range
    // checks above apply.
    if (elasticity > 0) {
        ASSERT_EQ(turns.size(), std::size_t(vibrato));
        for (std::size_t i = 1; i < turns.size(); ++i) {
            EXPECT_LT(turns[i] * turns[i - 1], 0) << "turns alternate sides";
            // Turns with an odd index lie on the far side and are shrunk by the elasticity, so
            // each value is divided by its own side's factor before comparing. For vibrato 2 and
            // elasticity 0.5 the turns are 1 and -0.25, compared as 0.5 < 1.
            EXPECT_LT(std::abs(turns[i]) / (i % 2 ? elasticity : 1),
                      std::abs(turns[i - 1]) / (i % 2 ? 1 : elasticity))
                << "the amplitude falls";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Punches, PunchShape,
                         ::testing::Values(PunchCase{1, 1}, PunchCase{2, 0.5f}, PunchCase{10, 1},
                                           PunchCase{10, 0.25f}, PunchCase{7, 0}));

TEST_F(TweenShapes, PunchScaleEndsExactlyAtItsStartAndStaysWithinThePunch) {
    // At the fixture's 1/16 s a punch of 0.5 s would get 8 frames for its 10 swings. Here it gets
    // 128, enough to come within 0.01 of the peak.
    world.SetFrameTime(1.0 / 256);
    Transform& box = NewTransform();
    box.SetLocalScale(Vec3(2));
    const Tween punch = PunchScale(box, Vec3(0.5f), 0.5f, 10, 1);
    float highest = 2, lowest = 2;
    while (punch.IsActive()) {
        world.RunFrames(1);
        highest = std::max(highest, box.localScale().x);
        lowest = std::min(lowest, box.localScale().x);
    }
    // Compared without a tolerance: any remainder would add up when an object is punched again and
    // again.
    EXPECT_EQ(box.localScale(), Vec3(2));
    EXPECT_NEAR(highest, 2.5f, 0.01f);
    EXPECT_LE(highest, 2.5f);
    // The deepest swing is the punch of 0.5 times 1 - 1/10, so the scale may fall to 1.55.
    EXPECT_GE(lowest, 2 - 0.5f * 0.9f - 1e-5f);
}

// Flies a box once through fixed waypoints in 1 s and records where it was and which way it faced
// after each frame.
class PathMove : public TweenShapes {
protected:
    PathMove() { world.SetFrameTime(1.0 / 128); }
    // Unevenly spaced, in all three dimensions: a move by curve parameter would change speed at each point.
    const std::vector<Vec3> waypoints{{1, 0, 0}, {1.5f, 1, 0.5f}, {6, 3, 4}};

    // The returned list begins with the position before the flight, while forwards gets its first
    // entry after the first frame. So forwards[i - 1] belongs to positions[i].
    std::vector<Vec3> Fly(Transform& box, PathOptions options) {
        std::vector<Vec3> positions{box.position()};
        const Tween t = MovePath(box, waypoints, 1, options).SetEase(Ease::Linear);
        while (t.IsActive()) {
            world.RunFrames(1);
            positions.push_back(box.position());
            forwards.push_back(box.forward());
        }
        return positions;
    }
    std::vector<Vec3> forwards;
};

TEST_F(PathMove, PassesThroughEveryWaypointAtConstantSpeed) {
    Transform& box = NewTransform();
    const auto positions = Fly(box, {.resolution = 40});
    // 128 frames of 1/128 s and the starting position.
    ASSERT_EQ(positions.size(), 129u);
    float slowest = 1e9f, fastest = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const float step = Distance(positions[i], positions[i - 1]);
        slowest = std::min(slowest, step);
        fastest = std::max(fastest, step);
    }
    // With a linear ease, equal times should cover equal distances. The 5 percent allows for
    // measuring straight lines between points on a curve.
    EXPECT_LT(fastest / slowest, 1.05f);
    for (const Vec3& w : waypoints) {
        float nearest = 1e9f;
        for (const Vec3& p : positions)
            nearest = std::min(nearest, Distance(p, w));
        // A waypoint can fall between two frames, but then the nearer one is at most about half a
        // step away. The extra 0.01 is slack.
        EXPECT_LT(nearest, fastest * 0.51f) << w.x << "," << w.y << "," << w.z;
    }
    ExpectNear(positions.back(), waypoints.back(), 1e-4f);
}

TEST_F(PathMove, WithLookAtFacesAlongTheDirectionOfTravel) {
    Transform& box = NewTransform();
    const auto positions = Fly(box, {.resolution = 10, .lookAt = true});
    for (std::size_t i = 1; i + 1 < positions.size(); ++i) {
        // The direction of travel at a frame is taken from its two neighbours, which is why the
        // loop leaves out both ends. A dot product of 0.99 allows about 8 degrees.
        const Vec3 travel = glm::normalize(positions[i + 1] - positions[i - 1]);
        EXPECT_GT(glm::dot(forwards[i - 1], travel), 0.99f) << "frame " << i;
    }
}

TEST_F(TweenShapes, ValueTweensDriveFieldsThroughTheirAccessors) {
    Vec3 offset{0, 0, 0};
    Color tint{1, 1, 1, 1};
    // The accessors capture locals by reference, so both tweens have to end within this test, as
    // they do after the two runs below.
    To([&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2, 4, 6), 1).SetEase(Ease::Linear);
    To([&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 0, 0}, 1).SetEase(Ease::Linear);
    Run(0.5);
    ExpectNear(offset, {1, 2, 3});
    EXPECT_NEAR(tint.g, 0.5f, 1e-6);
    Run(0.5);
    EXPECT_EQ(offset, Vec3(2, 4, 6));
    EXPECT_EQ(tint, (Color{0, 0, 0, 0}));
}

TEST_F(TweenShapes, UiTweensDriveImagesTextsAndAnchoredPositions) {
    auto& element = world.Create("Element");
    auto& image = element.AddComponent<Image>();
    auto& text = element.AddComponent<Text>();
    auto& rect = element.AddComponent<RectTransform>();
    image.color = {0.2f, 0.4f, 0.6f, 0};
    rect.anchoredPosition = {10, 20};
    Fade(image, 1, 1).SetEase(Ease::Linear);
    Fill(image, 0, 1).SetEase(Ease::Linear);
    ColorTo(text, Color{1, 0, 0, 1}, 1).SetEase(Ease::Linear);
    AnchorMoveY(rect, 120, 1).SetEase(Ease::Linear);
    Run(0.5);
    // Fade changes the alpha and leaves the other channels as they were.
    EXPECT_EQ(image.color.r, 0.2f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-6);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-6);
    EXPECT_NEAR(text.color.g, 0.5f, 1e-6);
    EXPECT_EQ(rect.anchoredPosition.x, 10.0f);
    // Halfway from 20 to 120.
    EXPECT_NEAR(rect.anchoredPosition.y, 70.0f, 1e-4);
    Run(0.5);
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(text.color, (Color{1, 0, 0, 1}));
    ColorTo(image, Color{0, 0, 0, 1}, 1);
    AnchorMove(rect, {0, 0}, 1);
    // Killed with completion before any frame has run, so each tween starts and ends inside the
    // call. The count is 1 because the earlier Fade and Fill have ended and are no longer found.
    EXPECT_EQ(tween::Kill(image, true), 1);
    EXPECT_EQ(tween::Kill(rect, true), 1);
    EXPECT_EQ(image.color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, 0));
}

} // namespace
} // namespace platform::tween::test
