#pragma once
// `numroll shot --map ROW`: a level drawn from above into a PNG through the renderer, for designers and
// the docs. The level's scene is built as a run builds it (track, loose and held balls with their numbers,
// spikes, glass and release gates, pickups, the finish and the finale's walls or tiles) and seen from
// high above at a slant, so that the numbers of balls, walls and tiles face the viewer. The track is cut
// into columns of equal length laid side by side: the start at the bottom of the first, on the left.
#include "app/cli/Cli.h"
#include "app/screen/Screen.h"
#include "content/readers/GamePlayData.h"
#include "platform/camera/Camera.h"
#include "platform/render/FrameTarget.h"

#include <nlohmann/json.hpp>

namespace app {

// How a level's map is framed, from its data.
struct MapLayout {
    float left = 0, right = 0; // world x of every column's sides
    float start = 0;           // world z at the bottom of the first column
    float columnLength = 0;    // of track (world z) per column; each shows a little of the next too
    int columns = 1;
    int columnWidth = 0, columnHeight = 0; // pixels
    static constexpr int kGap = 6;         // pixels between two columns

    int width() const { return columns * columnWidth + (columns - 1) * kGap; }
    int height() const { return columnHeight; }
    // Points the camera at column `column`, for a picture of columnWidth × columnHeight pixels.
    void Aim(platform::Camera& camera, int column) const;
    // The map's pixel (from its top left) where the world point is drawn, through `camera`.
    platform::Vec2 PixelOf(platform::Camera& camera, platform::Vec3 world) const;
};

MapLayout LayOutMap(const content::gameplay::Level& level);

// Builds level row `row` as a run does (on a data folder of its own, so no player's store is touched),
// and draws its map with `screen` (which needs a current GL context). A row past the last is a UsageError.
class LevelMap {
public:
    LevelMap(const SimOptions& options, int row);
    ~LevelMap();
    LevelMap(const LevelMap&) = delete;
    LevelMap& operator=(const LevelMap&) = delete;

    const MapLayout& layout() const { return layout_; }
    const content::gameplay::Level& level() const { return data_.levels.at(std::size_t(row_)); }
    platform::Engine& engine();
    platform::render::Picture Draw(Screen& screen);
    // Where the world point stands on the map drawn.
    platform::Vec2 PixelOf(platform::Vec3 world);

private:
    struct Run;
    content::gameplay::GamePlayData data_;
    int row_;
    MapLayout layout_;
    std::unique_ptr<Run> run_;
};

// Writes the map of shot.map to shot.out/levelN.png (N = row + 1) and returns {"map": file, "level": row,
// "width", "height"}. Needs a display.
nlohmann::json DrawLevelMap(const SimOptions& options, const ShotOptions& shot);

} // namespace app
