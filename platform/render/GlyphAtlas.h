#pragma once
// Printable ASCII and the few symbols that icons show, of one TrueType font, rasterised once as signed
// distance fields into a single-channel atlas, so text scales to any size and takes an outline for free.
// Text is UTF-8.
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform::render {

struct Glyph {
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    Vec2 offset{0, 0}; // of the quad's bottom-left from the pen, in em units (y up)
    Vec2 size{0, 0};   // of the quad, in em units
    float advance = 0; // in em units
};

class GlyphAtlas {
public:
    static constexpr int kFirst = 32, kLast = 126;
    // The icons' symbols beyond ASCII: a ball, back, play, a note, a gear, waves, two ticks.
    static constexpr std::array<char32_t, 8> kSymbols{U'\u25CF', U'\u25C0', U'\u25B6', U'\u266A',
                                                      U'\u2699', U'\u224B', U'\u2713', U'\u2714'};
    static constexpr std::size_t kCount = std::size_t(kLast - kFirst + 1) + kSymbols.size();

    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    explicit GlyphAtlas(const std::filesystem::path& fontFile);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The glyph of a character; characters outside the set draw as '?'.
    const Glyph& glyph(char32_t c) const;
    // Width of a line of text, in em units.
    float Measure(std::string_view text) const;
    // The distance-field value of the glyph edge, and the field's spread in em units.
    static constexpr float kEdge = 0.5f;
    float spread() const { return spread_; }

private:
    int width_ = 0, height_ = 0;
    float spread_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::array<Glyph, kCount> glyphs_{};
};

// The character that starts at `at` in UTF-8 text, moving `at` past it; a byte that starts no valid
// character reads as U+FFFD and moves one byte.
char32_t NextCharacter(std::string_view text, std::size_t& at);

// Where the DejaVu font that text uses is installed.
std::filesystem::path DefaultFontFile();

} // namespace platform::render
