#pragma once
// Work that must run off the calling thread, waited for. The browser build has no threads (threads there
// need cross-origin isolation, and the page must run from plain static hosting), so there the work runs
// on the calling thread instead; this is the one place that knows.
#include <functional>

namespace platform {

// Runs `job` on a worker thread and returns when it has ended; without threads, runs it here.
void RunOnWorkerThread(const std::function<void()>& job);

} // namespace platform
