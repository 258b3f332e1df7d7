#include "app/map/LevelMap.h"

#include "app/cli/OptionPaths.h"
#include "app/run/Session.h"
#include "content/Game.h"
#include "content/gameplay/HazardBuild.h"
#include "content/readers/LookFile.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Window.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <variant>

namespace app {

using namespace content::gameplay;
using namespace platform;

// Outside the anonymous namespace: LevelMap::Run holds one.
namespace level_map {

// A data folder of the map's own, removed with it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "numroll-map-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the map's run");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace level_map

namespace {

constexpr float kPitch = 60;           // degrees below the horizon: steep, yet walls and tiles face up
constexpr float kDistance = 2000;      // from the camera to the floor: far enough to look flat
constexpr float kPixelsPerUnit = 32;   // a ball of 1 unit is 32 pixels wide, its number easy to read
constexpr float kAspect = 1.6f;        // the map's width over its height, about
constexpr float kBehindStart = 3;      // track shown before the ball's start
constexpr float kSideMargin = 1;       // beyond what the map must show sideways
constexpr float kOverlap = 2;          // of each column into the next, so that nothing tall is cut off
constexpr double kSettleSeconds = 0.5; // the scene enters play after 0.1 s and activates the level
constexpr float kFinaleHalfWidth = 2;  // of a finale's wall, tile or end box, with a little room
constexpr std::uint8_t kGapGrey = 40;

// The sideways extent of what the map must show: the track's edges along its centre line, and the
// finale's walls, or its tiles and the box the ball is thrown into.
std::pair<float, float> Extent(const Level& level) {
    float low = -0.5f * level.width, high = 0.5f * level.width;
    const auto cover = [&](float x, float half) {
        low = std::min(low, x - half);
        high = std::max(high, x + half);
    };
    for (float z = 0; z <= level.length(); z += 1)
        cover(TrackCentreX(level, z), 0.5f * level.width);
    const float endX = TrackCentreX(level, level.length()) + level.endPoint.x;
    if (const auto* glass = std::get_if<GlassWallLayout>(&level.finaleLayout))
        for (const GlassWallPlacement& w : glass->walls)
            cover(endX + w.at.x, kFinaleHalfWidth);
    if (const auto* tiles = std::get_if<TileLayout>(&level.finaleLayout)) {
        for (const TilePlacement& t : tiles->tiles)
            cover(endX + t.at.x, kFinaleHalfWidth);
        cover(endX + tiles->endBox.x, kFinaleHalfWidth);
    }
    return {low, high};
}

float FinaleReach(const Level& level) {
    float reach = 4;
    if (const auto* glass = std::get_if<GlassWallLayout>(&level.finaleLayout))
        for (const GlassWallPlacement& w : glass->walls)
            reach = std::max(reach, w.at.z + 2);
    if (const auto* tiles = std::get_if<TileLayout>(&level.finaleLayout))
        for (const TilePlacement& t : tiles->tiles)
            reach = std::max(reach, t.at.z + 2);
    return reach;
}

SimOptions MapRun(SimOptions options, int row, const std::filesystem::path& dir) {
    options.scene = "GamePlay";
    options.level = row;
    options.timeline.reset();
    options.dataDir = dir;
    options.telemetryDir = dir / "telemetry";
    options.seconds = kSettleSeconds;
    return options;
}

Camera& MainCamera() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("the level's scene has no main camera to draw its map with");
    return *camera;
}

} // namespace

void MapLayout::Aim(Camera& camera, int column) const {
    const float sine = std::sin(glm::radians(kPitch));
    const float shown = columnLength + kOverlap;
    const Vec3 centre{0.5f * (left + right), 0, start + float(column) * columnLength + 0.5f * shown};
    const Quat rotation = Euler(kPitch, 0, 0);
    Transform& t = camera.transform();
    t.SetRotation(rotation);
    t.SetPosition(centre - rotation * vec3::forward * kDistance);
    camera.fieldOfView = glm::degrees(2 * std::atan(0.5f * shown * sine / kDistance));
    camera.nearClipPlane = kDistance - shown;
    camera.farClipPlane = kDistance + shown;
    camera.fixedScreenSize = Vec2(float(columnWidth), float(columnHeight));
    camera.keepDefaultWidth = false;
    camera.viewOffset = {0, 0, 0};
}

Vec2 MapLayout::PixelOf(Camera& camera, Vec3 world) const {
    const int column = std::clamp(int(std::floor((world.z - start) / columnLength)), 0, columns - 1);
    Aim(camera, column);
    const Vec3 screen = camera.WorldToScreenPoint(world);
    return {float(column * (columnWidth + kGap)) + screen.x, float(columnHeight) - screen.y};
}

MapLayout LayOutMap(const Level& level) {
    MapLayout m;
    const auto [low, high] = Extent(level);
    m.left = low - kSideMargin;
    m.right = high + kSideMargin;
    m.start = -kBehindStart;
    const float end = level.length() + level.endPoint.z + FinaleReach(level);
    const float total = end - m.start, across = m.right - m.left;
    const float sine = std::sin(glm::radians(kPitch));
    // k columns of across × total/k: width k·across over height total·sine/k, near kAspect.
    m.columns = std::max(1, int(std::lround(std::sqrt(kAspect * total * sine / across))));
    m.columnLength = total / float(m.columns);
    m.columnWidth = int(std::lround(across * kPixelsPerUnit));
    m.columnHeight = int(std::lround((m.columnLength + kOverlap) * sine * kPixelsPerUnit));
    return m;
}

struct LevelMap::Run {
    Run(const SimOptions& options, int row) : session(MapRun(options, row, dir.path()), false) {
        while (!session.finished())
            session.Step(options.frameTime);
    }
    level_map::ScratchDir dir;
    Session session;
};

LevelMap::LevelMap(const SimOptions& options, int row)
    : data_(LoadGamePlayData(options.contentDir.value_or(content::BuiltInContentDir()))), row_(row) {
    RequireLevelRow("--map", row, data_.levels.size());
    layout_ = LayOutMap(level());
    run_ = std::make_unique<Run>(options, row);
}

LevelMap::~LevelMap() = default;

Engine& LevelMap::engine() {
    return run_->session.engine();
}

render::Picture LevelMap::Draw(Screen& screen) {
    // The map shows the level, not the screens over it.
    for (Canvas* canvas : engine().FindObjectsOfType<Canvas>())
        canvas->gameObject().SetActive(false);
    const MapLayout& m = layout_;
    render::Picture map{
        m.width(), m.height(),
        std::vector<std::uint8_t>(std::size_t(m.width()) * std::size_t(m.height()) * 4, kGapGrey)};
    render::FrameTarget target(m.columnWidth, m.columnHeight);
    const render::Viewport full{0, 0, m.columnWidth, m.columnHeight};
    Camera& camera = MainCamera();
    for (int column = 0; column < m.columns; ++column) {
        m.Aim(camera, column);
        screen.Gather(engine());
        target.Bind();
        screen.Draw(full, full);
        const render::Picture strip = target.Read();
        const std::size_t rowBytes = std::size_t(m.columnWidth) * 4;
        for (int y = 0; y < m.columnHeight; ++y)
            std::memcpy(map.rgba.data() + (std::size_t(y) * std::size_t(m.width()) +
                                           std::size_t(column * (m.columnWidth + MapLayout::kGap))) *
                                              4,
                        strip.at(0, y), rowBytes);
    }
    return map;
}

Vec2 LevelMap::PixelOf(Vec3 world) {
    return layout_.PixelOf(MainCamera(), world);
}

nlohmann::json DrawLevelMap(const SimOptions& options, const ShotOptions& shot) {
    const int row = shot.map.value_or(0);
    MakeFolder("--out", shot.out);
    LevelMap map(options, row);
    const auto window = window::OpenWindow({"numroll shot", 64, 64, false});
    Screen screen(LoadLook(options.contentDir.value_or(content::BuiltInContentDir())),
                  render::DefaultFontFile());
    const render::Picture picture = map.Draw(screen);
    const std::filesystem::path file = shot.out / ("level" + std::to_string(row + 1) + ".png");
    render::WritePng(picture, file);
    return {{"map", file.string()}, {"level", row}, {"width", picture.width}, {"height", picture.height}};
}

} // namespace app
