#pragma once
// Where a level's finale stands (format in content/README.md): a glass wall finale with its spring,
// swing, the two flights and the numbered walls, or a tile finale with its roll, the numbered tiles with
// their throws, the end box and the end camera's points. Positions are from the level's end point, where
// the player ball hands over, along the world axes.
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace content::gameplay {

enum class Finale { GlassWall, Tiles };

struct GlassWallPlacement {
    int number;
    platform::Vec3 at; // centre of the wall
};

struct GlassWallLayout {
    platform::Vec3 spring;              // top of the spring under the swing
    platform::Vec3 swing;               // pivot of the swing
    std::vector<platform::Vec3> flight; // the first ball's waypoints before it lands on the swing's back seat
    std::vector<platform::Vec3> flight2; // the second ball's waypoints, from the swing's front seat on
    std::vector<GlassWallPlacement> walls;
};

struct TilePlacement {
    int number;
    platform::Vec3 at;                     // top centre of the tile
    std::vector<platform::Vec3> throwPath; // waypoints of the throw into the end box
    float throwSeconds;
};

struct CameraPoint {
    platform::Vec3 at;
    platform::Vec3 lookAt;
};

struct TileLayout {
    std::vector<platform::Vec3> roll; // waypoints of the roll over the tiles
    std::vector<TilePlacement> tiles; // tile i holds ball number 2^(i+1)
    platform::Vec3 endBox;            // bottom centre of the box
    std::vector<CameraPoint> endCamera;
};

using FinaleLayout = std::variant<GlassWallLayout, TileLayout>;
using FinaleLayouts = std::map<std::string, FinaleLayout>;

inline Finale KindOf(const FinaleLayout& layout) {
    return std::holds_alternative<TileLayout>(layout) ? Finale::Tiles : Finale::GlassWall;
}

// The swing's seats, from its pivot: the first ball lands on the back one, the second waits on the front.
inline constexpr platform::Vec3 kSwingBackSeat{0, 0.7f, -1.2f};
inline constexpr platform::Vec3 kSwingFrontSeat{0, 0.7f, 1.2f};

// finales.json: the named layouts that level files refer to. Throws platform::DataError.
FinaleLayouts ReadFinaleLayouts(const platform::JsonNode& root);
// A level file's "finale": the name of a layout of finales.json, or a layout of its own.
FinaleLayout ReadFinale(const platform::JsonNode& node, const FinaleLayouts& named);

} // namespace content::gameplay
