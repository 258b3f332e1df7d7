#pragma once
// The game's way to its collectors: every event of a service that has a collector gets its identity
// and is queued in the data folder before Record returns (that costs the frame one formatted line and
// one write, with no allocation once the line buffer has grown); batches go out off the frame's path,
// on a worker thread with libcurl on the desktop, by asynchronous fetch from the page. Services that
// share an address share one queue, `<directory>/<first such service>/`. A level's end (a progression
// event that completes or fails) asks for a batch at once, as do Flush (paused, hidden) and Close.
// Other requests (the remote settings' fetch) go the same way.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/TelemetryUplink.h"
#include "platform/upload/EventIdentity.h"
#include "platform/upload/UploadClient.h"
#include "platform/upload/UploadQueue.h"

namespace platform::upload {

struct UplinkOptions {
    std::filesystem::path directory; // <data-dir>/upload
    std::string session;
    // The collector of each service, in TelemetryService order; empty for none.
    std::array<std::string, 3> collectors;
    UploadSettings upload; // its collector is filled in per queue
    QueueLimits limits;
    std::uint64_t seed = 1; // event ids and the back-off's jitter
    std::function<std::int64_t()> wallClockMs = WallClockMs;
    // The uploader's clock in seconds (steady); tests script it and drive the uploader with Step.
    std::function<double()> clock;
    // false: nothing is sent but by Step (tests) or, with an asynchronous transport, by Pump (the page).
    bool ownThread = true;
};

// Whether this build's uplink sends on a thread of its own (the page has no threads).
constexpr bool UplinkHasThread() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return true;
#endif
}

class Uplink final : public services::TelemetryUplink {
public:
    static constexpr std::size_t kMaxLineBytes = 32 * 1024;

    // Opens the queues and the install id. Throws std::system_error when the folder cannot be used.
    explicit Uplink(UplinkOptions options);
    ~Uplink() override;

    void Record(const services::TelemetryEvent& event) override;
    void Pump() override;
    void Flush() override;
    void Close(double graceSeconds) override;

    // The oldest waiting batch of each queue within `maxBytes`, as the page hands them to
    // navigator.sendBeacon when it is hidden: they stay queued (a beacon is never answered), and a copy
    // that arrived is kept once by the collector.
    std::vector<HttpRequest> Beacons(std::size_t maxBytes);

    // Sends a request of another kind; `done` runs on the uplink's thread (the page's main thread).
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);

    // One round of work on the calling thread: requests that are due are sent, and waited for, in turn.
    // Returns whether anything was sent. Only for an uplink without its own thread.
    bool Step();

    const std::string& installId() const { return installId_; }
    const std::vector<std::unique_ptr<UploadClient>>& clients() const { return clients_; }

    // The sending function; tests put a scripted network here.
    using Transport = std::function<HttpResponse(const HttpRequest&)>;
    void SetTransport(Transport transport) { transport_ = std::move(transport); }
    // A sending function that answers later, on the main thread: Pump starts one request at a time.
    using AsyncTransport = std::function<void(const HttpRequest&, std::function<void(const HttpResponse&)>)>;
    void SetAsyncTransport(AsyncTransport transport) { async_ = std::move(transport); }

private:
    struct Job {
        HttpRequest request;
        std::function<void(const HttpResponse&)> done;
    };
    // The next request due and what its answer does; empty when nothing is due.
    std::optional<Job> TakeWork();
    void Run();
    bool StepLocked(std::unique_lock<std::mutex>& lock);
    double Now() const;

    UplinkOptions options_;
    IdSource ids_;
    std::string installId_;
    std::vector<std::unique_ptr<UploadQueue>> queues_;
    std::vector<std::unique_ptr<UploadClient>> clients_;
    std::array<UploadQueue*, 3> queueOf_{};
    Transport transport_ = SendBlocking;
    AsyncTransport async_;
    bool asyncBusy_ = false;

    std::mutex recordMutex_; // the line buffer and the sequence
    std::string line_;
    std::int64_t seq_ = 0;
    bool oversizeReported_ = false;

    std::mutex mutex_; // jobs, flags
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool flush_ = false, stop_ = false;
    std::atomic<bool> cancel_{false};
    int failuresSinceClose_ = 0;
    std::thread thread_;
};

} // namespace platform::upload
