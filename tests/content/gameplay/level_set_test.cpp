// The shipped level set as a whole: its length and difficulty curve (pars, widths, lengths, spikes), both
// finales throughout, one new element at a time early on, and the edge volume under every track.
#include "content/Game.h"
#include "content/readers/GamePlayData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace content::gameplay;

namespace {

const std::vector<Level>& ShippedLevels() {
    static const GamePlayData data = LoadGamePlayData(content::BuiltInContentDir());
    return data.levels;
}

// What a level asks of the player beyond steering and merging.
std::set<std::string> Elements(const Level& level) {
    std::set<std::string> elements;
    const Hazards& h = level.hazards;
    if (level.isCurved()) elements.insert("curves");
    if (!h.spikes.empty()) elements.insert("spikes");
    if (!h.glassGates.empty()) elements.insert("glass gates");
    if (!h.releaseGates.empty()) elements.insert("release gates");
    if (!h.magnets.empty() || !h.skinPickups.empty()) elements.insert("pickups");
    return elements;
}

std::string NameList(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The levels of one third of the set: 0 the first, 2 the last.
std::vector<const Level*> Third(int third) {
    const std::vector<Level>& levels = ShippedLevels();
    const std::size_t from = levels.size() * third / 3, to = levels.size() * (third + 1) / 3;
    std::vector<const Level*> out;
    for (std::size_t i = from; i < to; ++i)
        out.push_back(&levels[i]);
    return out;
}

TEST(LevelSet, TwentyLevelsOrMoreWithParsRisingFrom16To2048) {
    const std::vector<Level>& levels = ShippedLevels();
    ASSERT_GE(levels.size(), 20u);
    EXPECT_EQ(levels.front().par, 16);
    EXPECT_EQ(levels.back().par, 2048);
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_GE(levels[i].par, levels[i - 1].par)
            << levels[i].file << " has a lower par than the level before";
}

TEST(LevelSet, LaterLevelsAreNarrowerLongerAndDenserWithSpikes) {
    const std::vector<Level>& levels = ShippedLevels();
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_LE(levels[i].width, levels[i - 1].width)
            << levels[i].file << " is wider than the level before";
    const auto mean = [](const std::vector<const Level*>& third, auto of) {
        double sum = 0;
        for (const Level* level : third)
            sum += of(*level);
        return sum / double(third.size());
    };
    const auto length = [](const Level& l) { return l.length(); };
    const auto spikesPer100 = [](const Level& l) {
        return 100.0 * double(l.hazards.spikes.size()) / l.length();
    };
    EXPECT_GT(mean(Third(2), length), 1.5 * mean(Third(0), length)) << "the last third's runs are longer";
    EXPECT_GT(mean(Third(2), spikesPer100), 2 * mean(Third(0), spikesPer100)) << "and their spikes denser";
}

TEST(LevelSet, BothFinalesInEveryThirdOfTheSet) {
    for (int third = 0; third < 3; ++third) {
        std::set<Finale> finales;
        for (const Level* level : Third(third))
            finales.insert(level->finale);
        EXPECT_EQ(finales.size(), 2u) << "third " << third + 1 << " of the set lacks a finale";
    }
}

// The first level teaches steering and merging with the rest standing off its line; each level after it
// brings in at most one element, every element is in by the sixth, and from there levels combine them.
TEST(LevelSet, EarlyLevelsBringInOneElementAtATimeAndLaterOnesCombineThem) {
    const std::vector<Level>& levels = ShippedLevels();
    std::set<std::string> seen = Elements(levels.front());
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const std::set<std::string> mine = Elements(levels[i]);
        std::set<std::string> fresh;
        std::set_difference(mine.begin(), mine.end(), seen.begin(), seen.end(),
                            std::inserter(fresh, fresh.end()));
        EXPECT_LE(fresh.size(), 1u) << levels[i].file << " brings in " << NameList(fresh) << " at once";
        seen.insert(mine.begin(), mine.end());
        if (i == 5) {
            EXPECT_EQ(NameList(seen), "curves, glass gates, pickups, release gates, spikes")
                << "by " << levels[i].file;
        }
        if (i >= 6) {
            EXPECT_GE(mine.size(), 2u) << levels[i].file << " combines no elements: " << NameList(mine);
        }
    }
}

TEST(LevelSet, EveryLevelHasLooseBallsAndTheEdgeVolumeUnderItsWholeTrack) {
    for (const Level& level : ShippedLevels()) {
        EXPECT_FALSE(level.hazards.balls.empty()) << level.file;
        std::vector<EdgeStretch> edges = level.hazards.edges;
        std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
        float covered = 0;
        for (const EdgeStretch& edge : edges)
            if (edge.z <= covered) covered = std::max(covered, edge.z + edge.length);
        EXPECT_GE(covered, level.length()) << level.file << ": the edge volume ends at z " << covered;
    }
}

} // namespace
