/*
 * Draws one level as SVG text and writes it to a file. LevelMapSvg measures the level first,
 * because the canvas needs its top edge before any point can be placed, then draws track, hazards
 * and finale in that order. The drawing helpers append to the stream held by Canvas, and SVG
 * paints later shapes over earlier ones, so the call order decides what stays visible. The header
 * and title are put in front once the body is complete.
 */
#include "app/LevelMap.h"

#include "content/Game.h"
#include "content/gameplay/HazardBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <variant>

namespace app {

using namespace content::gameplay;

namespace {

// Lengths below are in track units and become pixels only through Canvas, apart from the font
// sizes, stroke widths and small pixel offsets.
constexpr float kScale = 12;  // pixels per unit
constexpr float kMargin = 40; // pixels around the drawing
constexpr float kSpikeDepth = 0.6f;
constexpr float kPickupSize = 1.2f;
constexpr float kFinishDepth = 1;

// The buffer fits "#RRGGBB" and its terminator exactly, so the channels must lie within 0 to 1. A
// channel of 0.5 gives 127.5, which rounds to 128 and prints as 80.
std::string Hex(platform::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(std::lround(c.r * 255)),
                  int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    return text;
}

// World (z along the track, x across it) to the picture: z runs to the right, x down the page, as seen
// from above with the track ahead.
class Canvas {
public:
    Canvas(float length, float top, float bottom) : top_(top) {
        width_ = length * kScale + 2 * kMargin;
        // The extra 40 makes room for the title: Y moves the drawing down by 30 of it, and the
        // other 10 fall below.
        height_ = (bottom - top) * kScale + 2 * kMargin + 40;
    }
    float X(float z) const { return kMargin + z * kScale; }
    // top_ is the smallest x in the picture and lands at pixel 70. With a top of -5, an x of -3
    // gives 40 + 30 + 2 * 12 = 94.
    float Y(float x) const { return kMargin + 30 + (x - top_) * kScale; }

    std::ostringstream out;
    float width_, height_;

private:
    float top_;
};

// Corners are given as (z, x), along the track first, and the outline closes itself.
void Polygon(Canvas& c, std::initializer_list<std::pair<float, float>> zx, const char* style) {
    c.out << "<polygon points=\"";
    for (auto [z, x] : zx)
        c.out << c.X(z) << ',' << c.Y(x) << ' ';
    c.out << "\" style=\"" << style << "\"/>\n";
}

// Here x is a world position, with the track's centre already added. A row outside the ball table
// throws from at().
void Ball(Canvas& c, const GamePlayData& data, int row, float x, float z, bool held) {
    const BallRow& look = data.balls.at(std::size_t(row));
    // The scale acts as a diameter in track units: a scale of 1 gives a radius of 6 pixels.
    const float r = 0.5f * look.scale * kScale;
    c.out << "<circle cx=\"" << c.X(z) << "\" cy=\"" << c.Y(x) << "\" r=\"" << r << "\" fill=\""
          << Hex(look.color) << "\" stroke=\"#333\" stroke-width=\"1\""
          << (held ? " stroke-dasharray=\"3,2\" fill-opacity=\"0.6\"" : "") << "/>\n<text x=\"" << c.X(z)
          << "\" y=\"" << c.Y(x) + 3.5f
          << "\" font-size=\"9\" text-anchor=\"middle\" font-weight=\"bold\" fill=\"#111\">" << look.number
          << "</text>\n";
}

// Draws a band over the full track width, starting at z and reaching depth further. The centre is
// taken once, at z, so the band stays a plain rectangle even on a curve.
void Across(Canvas& c, const Level& level, float z, float depth, const char* style) {
    const float centre = TrackCentreX(level, z), half = 0.5f * level.width;
    Polygon(c,
            {{z, centre - half}, {z + depth, centre - half}, {z + depth, centre + half}, {z, centre + half}},
            style);
}

void Label(Canvas& c, float z, float x, const std::string& text, const char* anchor = "middle",
           int size = 9) {
    c.out << "<text x=\"" << c.X(z) << "\" y=\"" << c.Y(x) << "\" font-size=\"" << size << "\" text-anchor=\""
          << anchor << "\" fill=\"#333\">" << text << "</text>\n";
}

// Sections hold only their length, so z adds up the lengths to find where each begins. A section
// becomes one four-sided shape between the track centres at its two ends; a curved one therefore
// has straight edges and is told apart by its darker fill.
void DrawTrack(Canvas& c, const Level& level) {
    float z = 0;
    for (const Section& s : level.sections) {
        const float half = 0.5f * level.width;
        const float x0 = TrackCentreX(level, z), x1 = TrackCentreX(level, z + s.length);
        Polygon(c, {{z, x0 - half}, {z + s.length, x1 - half}, {z + s.length, x1 + half}, {z, x0 + half}},
                s.curved ? "fill:#d9d4c7;stroke:#8a8475;stroke-width:1"
                         : "fill:#e8e4d8;stroke:#8a8475;stroke-width:1");
        z += s.length;
    }
    // The finish band ends exactly at the end of the track, on top of the last section.
    Across(c, level, level.length() - kFinishDepth, kFinishDepth, "fill:#222;fill-opacity:0.8");
}

void DrawHazards(Canvas& c, const GamePlayData& data, const Level& level) {
    // Hazard positions are stored relative to the track's centre line, so the centre at the same z
    // is added to get the world x.
    const auto on = [&](float x, float z) { return TrackCentreX(level, z) + x; };
    const Hazards& h = level.hazards;
    for (float z : h.glassGates)
        Across(c, level, z, 1.2f, "fill:#9fd3f0;fill-opacity:0.7;stroke:#4a9fd0");
    for (const ReleaseGatePlacement& g : h.releaseGates) {
        Across(c, level, g.z, 0.3f, "fill:#5a4f4f");
        // Held balls are drawn at their own z, not at the gate's, and the dashed outline marks
        // them.
        for (const PlacedBall& b : g.held)
            Ball(c, data, b.row, on(b.x, b.z), b.z, true);
    }
    for (const SpikesPlacement& s : h.spikes) {
        const float x = on(s.x, s.z), half = 0.5f * s.width;
        Polygon(
            c,
            {{s.z, x - half}, {s.z + kSpikeDepth, x - half}, {s.z + kSpikeDepth, x + half}, {s.z, x + half}},
            "fill:#7a7a85;stroke:#c0392b;stroke-width:1.5");
    }
    // A pickup is centred on its z, whereas spikes and gates start at theirs. The letter's
    // baseline is lowered by 0.3 units, or 3.6 pixels, to bring it near the middle of the square.
    const auto pickup = [&](const PickupPlacement& p, const char* fill, const char* letter) {
        const float x = on(p.x, p.z), half = 0.5f * kPickupSize;
        Polygon(
            c,
            {{p.z - half, x - half}, {p.z + half, x - half}, {p.z + half, x + half}, {p.z - half, x + half}},
            fill);
        Label(c, p.z, x + 0.3f, letter);
    };
    for (const PickupPlacement& p : h.magnets)
        pickup(p, "fill:#e74c3c;stroke:#333", "M");
    for (const PickupPlacement& p : h.skinPickups)
        pickup(p, "fill:#fff;stroke:#333", "S");
    for (const PlacedBall& b : h.balls)
        Ball(c, data, b.row, on(b.x, b.z), b.z, false);
}

// The finale's walls or tiles, beyond the end point, each with the number it holds.
void DrawFinale(Canvas& c, const Level& level) {
    // Positions are chained: the end point is relative to the end of the track, and walls, tiles
    // and the end box are relative to the end point. A layout of any other type draws nothing.
    const float endZ = level.length() + level.endPoint.z,
                endX = TrackCentreX(level, level.length()) + level.endPoint.x;
    if (const auto* glass = std::get_if<GlassWallLayout>(&level.finaleLayout)) {
        for (const GlassWallPlacement& w : glass->walls) {
            const float z = endZ + w.at.z, x = endX + w.at.x;
            Polygon(c, {{z - 0.15f, x - 2}, {z + 0.15f, x - 2}, {z + 0.15f, x + 2}, {z - 0.15f, x + 2}},
                    "fill:#9fd3f0;stroke:#4a9fd0");
            Label(c, z, x - 2.3f, std::to_string(w.number), "middle", 7);
        }
        Label(c, endZ, endX + 3.5f, "glass wall finale", "start", 10);
    } else if (const auto* tiles = std::get_if<TileLayout>(&level.finaleLayout)) {
        for (const TilePlacement& t : tiles->tiles) {
            const float z = endZ + t.at.z, x = endX + t.at.x;
            Polygon(c,
                    {{z - 0.9f, x - 0.9f}, {z + 0.9f, x - 0.9f}, {z + 0.9f, x + 0.9f}, {z - 0.9f, x + 0.9f}},
                    "fill:#f6e7b4;stroke:#b59b3c");
            Label(c, z, x + 0.3f, std::to_string(t.number), "middle", 7);
        }
        const float bz = endZ + tiles->endBox.z, bx = endX + tiles->endBox.x;
        Polygon(
            c,
            {{bz - 1.3f, bx - 1.3f}, {bz + 1.3f, bx - 1.3f}, {bz + 1.3f, bx + 1.3f}, {bz - 1.3f, bx + 1.3f}},
            "fill:none;stroke:#333;stroke-dasharray:4,2");
        Label(c, endZ, endX + 3.5f, "tile finale", "start", 10);
    }
}

// The sideways extent of everything drawn: the track's edges along its centre line and the finale.
std::pair<float, float> Extent(const Level& level) {
    float low = -0.5f * level.width, high = 0.5f * level.width;
    for (float z = 0; z <= level.length(); z += 1) {
        low = std::min(low, TrackCentreX(level, z) - 0.5f * level.width);
        high = std::max(high, TrackCentreX(level, z) + 0.5f * level.width);
    }
    const float endX = TrackCentreX(level, level.length()) + level.endPoint.x;
    return {std::min(low, endX - 3), std::max(high, endX + 4.5f)};
}

// Gives the length to reserve past the end point: 2 units beyond the furthest wall or tile, and at
// least 4. A last wall at 10 gives 12.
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

} // namespace

std::string LevelMapSvg(const GamePlayData& data, int row) {
    const Level& level = data.levels.at(std::size_t(row));
    const auto [top, bottom] = Extent(level);
    Canvas c(level.length() + level.endPoint.z + FinaleReach(level), top, bottom);
    DrawTrack(c, level);
    DrawHazards(c, data, level);
    DrawFinale(c, level);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.width_ << "\" height=\"" << c.height_
        << "\" font-family=\"DejaVu Sans, sans-serif\">\n<rect width=\"100%\" height=\"100%\" "
           "fill=\"#fafafa\"/>\n"
        << "<text x=\"" << kMargin << "\" y=\"24\" font-size=\"14\" fill=\"#222\">Level " << row + 1 << " ("
        << level.file << "): par " << level.par << ", " << level.length() << " long, " << level.width
        << " wide; start at the left. Dashed balls are held by a release gate, M a magnet, S a skin.</text>\n"
        << c.out.str() << "</svg>\n";
    return svg.str();
}

// Rows count from 0 but file names from 1, so row 0 is written to level1.svg. The output folder is
// not created here and has to exist.
nlohmann::json DrawLevelMap(const SimOptions& options, const ShotOptions& shot) {
    const GamePlayData data = LoadGamePlayData(options.contentDir.value_or(content::BuiltInContentDir()));
    const int row = shot.map.value_or(0);
    // The cast would turn a negative row into a huge number, so this one comparison rejects it
    // too.
    if (std::size_t(row) >= data.levels.size())
        throw UsageError("--map: level row " + std::to_string(row) + " is past the last of the " +
                         std::to_string(data.levels.size()) + " levels");
    const std::filesystem::path file = shot.out / ("level" + std::to_string(row + 1) + ".svg");
    std::ofstream out(file);
    out << LevelMapSvg(data, row);
    // A failed open or write leaves the stream in a failed state, and flushing first also brings
    // out errors in data still buffered. One test therefore covers them all.
    if (!out.flush()) throw std::runtime_error(file.string() + ": cannot write the map");
    return {{"map", file.string()}, {"level", row}};
}

} // namespace app
