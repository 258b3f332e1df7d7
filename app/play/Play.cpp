/*
 * Drives a session in a window until the loop is finished, sleeping when a pass says it came too
 * early for a frame. One overload makes the session and the window and hands them to the other,
 * which gathers the live input. The recording is written after Finish, since the summary travels
 * in the error when the file has to go elsewhere.
 */
#include "app/play/Play.h"

#include "app/play/InputRecord.h"
#include "app/play/PlayLoop.h"
#include "app/run/RecordFile.h"
#include "app/run/Session.h"
#include "app/screen/Screen.h"
#include "content/Game.h"
#include "content/readers/LookFile.h"
#include "platform/window/Window.h"

#include <chrono>
#include <thread>

namespace app {

using namespace platform;

nlohmann::json RunPlay(const SimOptions& sim, const PlayOptions& play) {
    // Before the window opens: a session is never played for a file that cannot be written.
    if (play.record) CheckRecordPath(*play.record);
    Session session(sim, false);
    const auto window = window::OpenWindow({"numroll", play.width, play.height, true});
    return RunPlay(session, play, *window);
}

nlohmann::json RunPlay(Session& session, const PlayOptions& play, window::Window& display) {
    if (play.record) CheckRecordPath(*play.record);
    Screen screen(LoadLook(session.options().contentDir.value_or(content::BuiltInContentDir())),
                  render::DefaultFontFile());
    InputRecord record;
    {
        // The inner scope destroys the loop before Finish, so its draw callback is out of the
        // engine by then.
        PlayLoop loop(session, display, screen, &record);
        while (!loop.finished())
            if (const double wait = loop.Frame(); wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    nlohmann::json summary = session.Finish();
    if (play.record)
        WriteRecording(*play.record, record.Text(session.timelineFile()), session.dataDir(), summary);
    return summary;
}

} // namespace app
