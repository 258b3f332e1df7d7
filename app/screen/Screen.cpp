#include "app/screen/Screen.h"

namespace app {

using namespace platform;

Screen::Screen(render::Look look, const std::filesystem::path& fontFile)
    : look_(std::move(look)), atlas_(fontFile), list_(look_, atlas_),
      renderer_(std::make_unique<render::Renderer>(look_, atlas_)) {}

void Screen::RebuildGpuObjects() {
    renderer_.reset(); // the old objects' names go first, so the new ones do not sit beside them
    renderer_ = std::make_unique<render::Renderer>(look_, atlas_);
}

render::DrawList& Screen::Gather(const Engine& engine, Vec2 shake) {
    list_.Gather(engine, shake);
    return list_;
}

void Screen::Draw(render::Viewport framebuffer, render::Viewport viewport, float worldScale) {
    renderer_->Draw(list_, framebuffer, viewport, worldScale);
}

} // namespace app
