#include "platform/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::render;

namespace {

const GlyphAtlas& Atlas() {
    static const GlyphAtlas atlas(DefaultFontFile());
    return atlas;
}

TEST(GlyphAtlas, DigitsAndLettersHaveInkAndSpacesHaveOnlyAdvance) {
    const GlyphAtlas& a = Atlas();
    for (char c : std::string("0123456789ABZabz!?")) {
        const Glyph& g = a.glyph(c);
        EXPECT_GT(g.size.x, 0) << c;
        EXPECT_GT(g.size.y, 0) << c;
        EXPECT_GT(g.advance, 0) << c;
        EXPECT_GE(g.uvMin.x, 0) << c;
        EXPECT_LE(g.uvMax.x, 1) << c;
    }
    EXPECT_EQ(a.glyph(' ').size.x, 0);
    EXPECT_GT(a.glyph(' ').advance, 0);
}

TEST(GlyphAtlas, GlyphCentresHoldTheEdgeValueOfTheirDistanceField) {
    // The middle of the bar of an "l" is ink: its field value is above the edge value.
    const GlyphAtlas& a = Atlas();
    const Glyph& g = a.glyph('l');
    const int x = int((g.uvMin.x + g.uvMax.x) * 0.5f * float(a.width()));
    const int y = int((g.uvMin.y + g.uvMax.y) * 0.5f * float(a.height()));
    EXPECT_GT(a.pixels()[std::size_t(y * a.width() + x)], 128);
    // And a corner of its cell is far outside.
    EXPECT_LT(a.pixels()[std::size_t(int(g.uvMax.y * float(a.height())) * a.width() +
                                     int(g.uvMin.x * float(a.width())))],
              60);
}

TEST(GlyphAtlas, TextWidthGrowsWithItsCharactersAndUnknownCharactersDrawAsQuestionMarks) {
    const GlyphAtlas& a = Atlas();
    EXPECT_GT(a.Measure("2048"), a.Measure("204"));
    EXPECT_NEAR(a.Measure("22"), 2 * a.Measure("2"), 1e-6f);
    EXPECT_EQ(a.glyph('\x7f').advance, a.glyph('?').advance);
}

TEST(GlyphAtlas, AFileThatIsNoFontIsRefusedByName) {
    const auto file = std::filesystem::temp_directory_path() / "numroll-not-a-font.ttf";
    std::ofstream(file) << "not a font";
    try {
        GlyphAtlas bad(file);
        FAIL() << "a text file was read as a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

} // namespace
