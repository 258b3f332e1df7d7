#pragma once
// Everything the "InfiniteMode" scene is built from beyond what it shares with "GamePlay" (camera and
// skins): the player ball and chain tuning, the endless ball table's tiers and per-number looks, and the
// ring of track patches with their loose balls, spikes and number walls (infinity.json; format in
// content/README.md).
#include "platform/core/JsonData.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content::infinity {

inline constexpr int kNumbersPerTier = 13; // 2 … 8192

struct EndlessTuning {
    float forwardSpeed;
    float sideSpeed;
    float trackWidth;
    float touchSensitivity;
    float startZ;     // on the starting patch, beyond its last-patch trigger
    float chainSpeed; // gain of the chain's follow
};

struct NumberLook {
    float scale;
    platform::Color color;
};

struct PatchBall {
    int row;           // of the endless table
    platform::Vec2 at; // x and z on the patch
    bool operator==(const PatchBall&) const = default;
};

struct NumberWall {
    int number;
    int tier;
    float z;
    bool operator==(const NumberWall&) const = default;
};

struct Patch {
    std::string name;
    std::vector<PatchBall> balls;
    std::vector<platform::Vec2> spikes; // x and z on the patch
    std::vector<NumberWall> walls;
    std::vector<platform::Vec2> magnets;     // magnet pickups, x and z on the patch
    std::vector<platform::Vec2> skinPickups; // skin pickups, x and z on the patch
};

struct InfinityData {
    EndlessTuning player;
    std::vector<std::string> tiers;  // suffix of each tier: "", "A", "B", "C"
    std::vector<NumberLook> numbers; // 13 looks, one per number of a tier
    float patchLength;
    float patchWidth;
    float lastTriggerZ;
    float nextTriggerZ;
    std::vector<Patch> patches; // the ring, the starting patch first; a repeating patch holds a copy

    int rows() const { return int(tiers.size()) * kNumbersPerTier; }
};

// The number and tier of a row of the endless table.
int RowNumber(int row);
int RowTier(int row);

// Throws platform::DataError naming the file, the JSON path and what is wrong.
InfinityData LoadInfinityData(const std::filesystem::path& contentDir);

} // namespace content::infinity
