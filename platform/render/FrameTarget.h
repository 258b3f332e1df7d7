#pragma once
// An offscreen colour and depth target of a fixed size, and reading its pixels back: frames for PNG
// files and for tests that look at what a player would see.
#include "platform/render/GlObjects.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::render {

// RGBA pixels, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int yFromTop) const {
        return rgba.data() + (std::size_t(yFromTop) * std::size_t(width) + std::size_t(x)) * 4;
    }
};

class FrameTarget {
public:
    FrameTarget(int width, int height);

    void Bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    Picture Read() const;

private:
    int width_, height_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_, depth_;
};

// The pixels of the framebuffer bound now, from its bottom left corner: a target's, or a window's own.
Picture ReadPixels(int width, int height);

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const Picture& picture, const std::filesystem::path& file);

} // namespace platform::render
