#pragma once
// The hazards of a level file's "hazards" list (format in content/README.md): loose numbered balls,
// spikes, glass gates, release gates with the balls they hold, stretches of the volume beyond the
// track's edge, and magnet and skin pickups. Positions are along the track (z) and sideways from its
// centre line at that z (x).
#include "platform/core/JsonData.h"

#include <vector>

namespace content::gameplay {

struct PlacedBall {
    int row; // of the ball table: ball number 2^(row+1)
    float x, z;
    float height = 0; // of its bottom above the floor
};

struct SpikesPlacement {
    float x, z; // z of the front
    float width;
};

struct ReleaseGatePlacement {
    float z;
    std::vector<PlacedBall> held; // kinematic until the player passes the gate
};

struct EdgeStretch {
    float z, length;
};

// A magnet or skin pickup standing on the track.
struct PickupPlacement {
    float x, z;
};

struct Hazards {
    std::vector<PlacedBall> balls;
    std::vector<SpikesPlacement> spikes;
    std::vector<float> glassGates; // z of each gate's front
    std::vector<ReleaseGatePlacement> releaseGates;
    std::vector<EdgeStretch> edges;
    std::vector<PickupPlacement> magnets;
    std::vector<PickupPlacement> skinPickups;
};

// Throws platform::DataError naming the file, the JSON path and what is wrong.
Hazards ReadHazards(const platform::JsonNode& list, float trackLength, float width);

} // namespace content::gameplay
