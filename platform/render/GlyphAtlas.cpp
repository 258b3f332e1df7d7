/*
 * Turns a font file into one distance-field image and a table of glyph measures, then answers
 * lookups from that table. The constructor rasterises each character, packs the bitmaps in rows,
 * sizes the image to fit and copies them in, since texture coordinates need the final height.
 * Glyph measures are fractions of kPixelHeight, so text scales to any size. CharacterAt and
 * IndexOf must agree on the order of the table, and Measure reads UTF-8 through NextCharacter.
 */
#include "platform/render/GlyphAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform::render {

namespace {
constexpr float kPixelHeight = 48; // em size of the rasterised glyphs
constexpr int kPadding = 6;        // distance-field spread in pixels around each glyph
constexpr int kAtlasWidth = 512;

// The table holds the range kFirst to kLast first, then kSymbols in their own order.
char32_t CharacterAt(std::size_t index) {
    constexpr std::size_t ascii = GlyphAtlas::kLast - GlyphAtlas::kFirst + 1;
    return index < ascii ? char32_t(GlyphAtlas::kFirst + int(index)) : GlyphAtlas::kSymbols[index - ascii];
}

// The inverse of CharacterAt. A character outside the table gets the index of '?', so a lookup
// always lands on a real glyph.
std::size_t IndexOf(char32_t c) {
    if (c >= char32_t(GlyphAtlas::kFirst) && c <= char32_t(GlyphAtlas::kLast)) return c - GlyphAtlas::kFirst;
    const auto* symbol = std::find(GlyphAtlas::kSymbols.begin(), GlyphAtlas::kSymbols.end(), c);
    if (symbol != GlyphAtlas::kSymbols.end())
        return std::size_t(GlyphAtlas::kLast - GlyphAtlas::kFirst + 1) +
               std::size_t(symbol - GlyphAtlas::kSymbols.begin());
    return '?' - GlyphAtlas::kFirst;
}
} // namespace

GlyphAtlas::GlyphAtlas(const std::filesystem::path& fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    // A file that cannot be opened gives no bytes, and the size check below then reports it.
    std::vector<unsigned char> ttf{std::istreambuf_iterator<char>(in), {}};
    // stb_truetype trusts its input: look for a font's signature before handing the bytes over.
    const bool signed_ = ttf.size() >= 12 && stbtt__isfont(ttf.data()) != 0;
    stbtt_fontinfo font;
    if (!signed_ || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        throw std::runtime_error(fontFile.string() + ": cannot read this font file");
    const float scale = stbtt_ScaleForPixelHeight(&font, kPixelHeight);
    // The spread as a fraction of the glyph height: 6 / 48 = 0.125.
    spread_ = kPadding / kPixelHeight;

    struct Bitmap {
        // The zeros matter: for a blank glyph such as the space, stb_truetype returns null without
        // setting the size, and the packing and copying below then handle an empty bitmap.
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* data = nullptr;
    };
    std::array<Bitmap, kCount> bitmaps{};
    for (std::size_t i = 0; i < kCount; ++i) {
        const int c = int(CharacterAt(i));
        Bitmap& b = bitmaps[i];
        // The outline lies at value 128 and each pixel of distance changes it by 128 / 6, so the
        // field reaches 0 just at the padding's edge, 6 pixels outside.
        b.data = stbtt_GetCodepointSDF(&font, scale, c, kPadding, 128, 128.0f / kPadding, &b.w, &b.h, &b.xoff,
                                       &b.yoff);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        glyphs_[i].advance = float(advance) * scale / kPixelHeight;
    }

    // Shelf packing, one row after another.
    struct Spot {
        int x, y;
    };
    std::array<Spot, kCount> spots{};
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        // A bitmap that would cross the right edge starts a new row: at x = 490 a width of 30
        // would end at 520, past 512. The one-pixel gaps keep neighbours apart when the texture is
        // filtered.
        if (x + bitmaps[i].w > kAtlasWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        spots[i] = {x, y};
        x += bitmaps[i].w + 1;
        rowHeight = std::max(rowHeight, bitmaps[i].h);
    }
    width_ = kAtlasWidth;
    height_ = 1;
    // Doubles up to a power of two that holds the last row: 150 used rows give a height of 256.
    while (height_ < y + rowHeight)
        height_ *= 2;
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);

    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        Glyph& g = glyphs_[i];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.data + row * b.w, b.w,
                        pixels_.begin() + std::ptrdiff_t((spots[i].y + row) * width_ + spots[i].x));
        // Atlas rows run downward while the glyph's y runs up: the quad's top takes the bitmap's row 0.
        g.uvMin = {float(spots[i].x) / float(width_), float(spots[i].y + b.h) / float(height_)};
        g.uvMax = {float(spots[i].x + b.w) / float(width_), float(spots[i].y) / float(height_)};
        // The bitmap's yoff counts downward from the baseline to its top, so its bottom is yoff +
        // h, negated for y up: -40 and 52 give -12 / 48 = -0.25.
        g.offset = {float(b.xoff) / kPixelHeight, -float(b.yoff + b.h) / kPixelHeight};
        g.size = {float(b.w) / kPixelHeight, float(b.h) / kPixelHeight};
        stbtt_FreeSDF(b.data, nullptr);
    }
}

const Glyph& GlyphAtlas::glyph(char32_t c) const {
    return glyphs_[IndexOf(c)];
}

// Adds up advances alone, without kerning; empty text measures 0.
float GlyphAtlas::Measure(std::string_view text) const {
    float width = 0;
    for (std::size_t at = 0; at < text.size();)
        width += glyph(NextCharacter(text, at)).advance;
    return width;
}

// Needs `at` inside the text. On malformed or cut-off input it returns U+FFFD having passed only
// the lead byte, so a loop still moves on.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return unsigned(static_cast<unsigned char>(text[i])); };
    const unsigned lead = byte(at++);
    if (lead < 0x80) return lead;
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || at + std::size_t(extra) > text.size()) return U'\uFFFD';
    // Keeps the lead byte's payload bits, then each following byte adds six: E2 82 AC gives 0x2,
    // 0x82 and finally 0x20AC.
    char32_t c = lead & (0x3Fu >> extra);
    for (std::size_t k = 0; k < std::size_t(extra); ++k) {
        const unsigned next = byte(at + k);
        if ((next & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (next & 0x3F);
    }
    at += std::size_t(extra);
    return c;
}

std::filesystem::path DefaultFontFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

} // namespace platform::render
