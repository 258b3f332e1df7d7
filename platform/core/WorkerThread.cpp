/*
 * Runs a job to its end before returning, on a separate thread where the build has them.
 */
#include "platform/core/WorkerThread.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

namespace platform {

void RunOnWorkerThread(const std::function<void()>& job) {
    job();
}

} // namespace platform

#else

#include <thread>

namespace platform {

// An exception leaving the job on this thread ends the program through std::terminate, so the job
// must catch its own.
void RunOnWorkerThread(const std::function<void()>& job) {
    std::thread worker(job);
    worker.join();
}

} // namespace platform

#endif
