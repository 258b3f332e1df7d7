/*
 * Renders into a framebuffer of its own and turns finished pixels into a picture in memory or a
 * PNG. The constructor attaches a colour and a depth renderbuffer; drawing goes there after Bind,
 * and Read binds again before it hands over to ReadPixels. ReadPixels itself takes whichever
 * framebuffer is bound, so its caller settles the source. Nothing here restores an earlier
 * binding.
 */
#include "platform/render/FrameTarget.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <stdexcept>

namespace platform::render {

FrameTarget::FrameTarget(int width, int height)
    : width_(width), height_(height), framebuffer_(GlFramebuffer::Make()), color_(GlRenderbuffer::Make()),
      depth_(GlRenderbuffer::Make()) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glBindRenderbuffer(GL_RENDERBUFFER, color_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.id());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    // Completeness can only be judged once both attachments are in place. The members already
    // exist by now, so a throw still frees their GL names.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("renderer: cannot make an offscreen target of " + std::to_string(width) +
                                 " x " + std::to_string(height));
}

void FrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
}

Picture FrameTarget::Read() const {
    Bind();
    return ReadPixels(width_, height_);
}

Picture ReadPixels(int width, int height) {
    Picture p{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    // Rows come tightly packed, matching the buffer's size of width * height * 4. The setting
    // stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL rows run from the bottom; pictures from the top.
    const std::size_t row = std::size_t(width) * 4;
    // Swapping row pairs flips the picture in place; at height 5, rows 0 and 4 then 1 and 3 change
    // places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(p.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         p.rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         p.rgba.begin() + std::ptrdiff_t(std::size_t(height - 1 - y) * row));
    return p;
}

void WritePng(const Picture& picture, const std::filesystem::path& file) {
    if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4))
        throw std::runtime_error(file.string() + ": cannot write this PNG file");
}

} // namespace platform::render
