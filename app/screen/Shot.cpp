#include "app/screen/Shot.h"

#include "app/cli/OptionPaths.h"
#include "app/run/Session.h"
#include "app/screen/AdOverlay.h"
#include "app/screen/Screen.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/RenderPoint.h"
#include "platform/services/ServicesSystem.h"
#include "platform/window/Window.h"

#include <cstdio>

namespace app {

using namespace platform;

nlohmann::json RunShot(const SimOptions& sim, const ShotOptions& options, bool mainRun) {
    MakeFolder("--out", options.out);
    Session session(sim, mainRun);
    // The run plays on the pictures' screen, as a phone of that shape would show it.
    const window::ScreenFit fit = window::FitScreen(options.width, options.height);
    session.engine().System<GameScreen>().shape = fit.shape;
    const auto window = window::OpenWindow({"numroll shot", 64, 64, false});
    render::FrameTarget target(options.width, options.height);
    Screen screen(LoadLook(sim.contentDir.value_or(content::BuiltInContentDir())), render::DefaultFontFile());

    AdOverlay adverts;
    std::size_t next = 0;
    auto& point = session.engine().System<render::RenderPoint>();
    point.draw = [&] {
        const double now = session.engine().realTime();
        // The adverts as a player would meet them, followed every frame; a shot never acts for the
        // player (no reward, no close), so the summary stays that of sim.
        if (auto* services = session.engine().TrySystem<services::ServicesSystem>())
            (void)adverts.Update(services->local().ads(), now);
        if (next >= options.at.size() || now + 1e-9 < options.at[next].seconds) return;
        render::DrawList& list = screen.Gather(session.engine());
        adverts.Draw(list);
        target.Bind();
        screen.Draw({0, 0, options.width, options.height}, fit.viewport);
        const render::Picture picture = target.Read();
        while (next < options.at.size() && now + 1e-9 >= options.at[next].seconds)
            render::WritePng(picture, options.out / ("shot_" + options.at[next++].text + ".png"));
    };
    while (!session.finished())
        session.Step(session.NextFrameTime());
    point.draw = nullptr;
    return session.Finish();
}

} // namespace app
