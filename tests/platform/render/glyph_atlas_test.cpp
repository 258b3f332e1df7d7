/*
 * Checks the glyph atlas from metrics to text: ink and advance per character, distance field
 * values in the pixel buffer, measured widths, and the fallback to the question mark. The tests
 * that look at glyphs share one atlas of the default font and only read it. The UTF-8 decoding and
 * font refusal tests at the end stand apart from it, one feeding strings straight to the decoder
 * and the other building its own atlas from a text file.
 */
#include "platform/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace platform::render;

namespace {

// Built on the first call and kept for the rest of the run. If the constructor throws, the static
// stays unset and the next call tries again.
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
    // Texture coordinates run from 0 to 1, so the midpoint is scaled to texels and cut down to a
    // whole one: 0.25 and 0.35 on a width of 512 give 153.6, hence column 153.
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

TEST(GlyphAtlas, TheIconSymbolsHaveInkOfTheirOwn) {
    const GlyphAtlas& a = Atlas();
    const Glyph& unknown = a.glyph(U'?');
    for (char32_t c : GlyphAtlas::kSymbols) {
        const Glyph& g = a.glyph(c);
        EXPECT_GT(g.size.x, 0) << std::uint32_t(c);
        // Addresses are compared, not metrics: a symbol that fell back to the question mark's
        // entry would have ink too and pass the check above.
        EXPECT_NE(&g, &unknown) << std::uint32_t(c);
    }
    // A character outside the set, met in UTF-8 text, takes the question mark's place.
    EXPECT_NEAR(a.Measure("\u20AC"), a.Measure("?"), 1e-6f);
    EXPECT_NEAR(a.Measure("\u266A2"), a.glyph(U'\u266A').advance + a.glyph(U'2').advance, 1e-6f);
}

TEST(GlyphAtlas, Utf8TextReadsCharacterByCharacterAndBadBytesAsReplacements) {
    struct Case {
        std::string text;
        std::vector<char32_t> characters;
    };
    const Case cases[] = {
        {"A2", {U'A', U'2'}},
        {"\u00E9x", {U'\u00E9', U'x'}},
        {"\u2699\u266A", {U'\u2699', U'\u266A'}},
        {"\U0001F600", {U'\U0001F600'}},
        {"\xE2\x99", {U'\uFFFD', U'\uFFFD'}}, // cut short at the end
        {"\x80"
         "A",
         {U'\uFFFD', U'A'}}, // a continuation byte with no lead
        {"\xE2"
         "A",
         {U'\uFFFD', U'A'}}, // a lead byte followed by no continuation
    };
    for (const Case& c : cases) {
        std::vector<char32_t> read;
        // The loop has no step of its own: NextCharacter moves `at` past what it read, and must do
        // so for bad bytes too or the loop would never end.
        for (std::size_t at = 0; at < c.text.size();)
            read.push_back(NextCharacter(c.text, at));
        EXPECT_EQ(read, c.characters) << c.text;
    }
}

TEST(GlyphAtlas, AFileThatIsNoFontIsRefusedByName) {
    const auto file = std::filesystem::temp_directory_path() / "numroll-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // atlas opens the file.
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
