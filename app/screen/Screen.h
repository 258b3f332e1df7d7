#pragma once
// What the window and the shot taker share to put the game on screen: the look, the glyph atlas, the
// frame's draw list and the GL renderer.
#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <memory>

namespace app {

class Screen {
public:
    // Needs a current GL context.
    Screen(platform::render::Look look, const std::filesystem::path& fontFile);

    // Reads the scene as it is now; overlays may be added to the returned list before Draw.
    platform::render::DrawList& Gather(const platform::Engine& engine, platform::Vec2 shake = {0, 0});
    // The world at `worldScale` of the viewport's pixels each way, the UI at all of them.
    void Draw(platform::render::Viewport framebuffer, platform::render::Viewport viewport,
              float worldScale = 1);
    int drawCalls() const { return renderer_->drawCalls(); }
    // Makes every GPU object anew: a fresh renderer, with its programs, meshes, the glyph atlas's texture
    // and its buffers, for a GL context that was lost and given back (all made before died with it).
    void RebuildGpuObjects();

private:
    platform::render::Look look_;
    platform::render::GlyphAtlas atlas_;
    platform::render::DrawList list_;
    std::unique_ptr<platform::render::Renderer> renderer_;
};

} // namespace app
