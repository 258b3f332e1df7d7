#pragma once
// When one queue's batches go to its collector, and what an answer does to them. Driven by whoever owns
// the network (the desktop's worker thread, the page's main thread) with the time in seconds on a clock
// of its choosing, so tests script the clock:
// - a batch is due every `interval` seconds, at once when a flush is asked (a level's end, the game
//   paused or hidden, the app closing) or a full batch waits, but never before a back-off has run out;
// - a 2xx answer takes the batch out of the queue and the next one follows at once;
// - 400, 401, 403, 410 and 422 refuse the batch for good: it leaves the queue, one log line says so;
// - any other answer, and no answer, keep it and wait a back-off (about 3 s, doubling up to 30 min).
#include <cstddef>
#include <optional>
#include <string>

#include "platform/upload/Backoff.h"
#include "platform/upload/Http.h"
#include "platform/upload/UploadQueue.h"

namespace platform::upload {

struct UploadSettings {
    std::string collector; // the collector's base address; batches go to <collector>/v1/events
    double interval = 30;  // seconds between batches
    std::size_t maxEvents = 100;
    std::size_t maxBytes = 40 * 1024; // of a batch's body before compression
    BackoffSettings backoff;
    double timeout = 20; // seconds for one request
};

class UploadClient {
public:
    UploadClient(UploadQueue& queue, UploadSettings settings, std::uint64_t jitterSeed);

    // The request to send now, if one is due; the batch stays in flight until Finish.
    std::optional<HttpRequest> Due(double now);
    void Finish(const HttpResponse& response, double now);
    // Asks for a batch as soon as no back-off holds it back.
    void RequestFlush() { flush_ = true; }
    // The time of the next batch, when something waits and nothing is in flight.
    std::optional<double> NextDue() const;

    bool inFlight() const { return inFlight_.has_value(); }
    bool backingOff() const { return backoff_.failures() > 0; }
    UploadQueue& queue() { return queue_; }
    const UploadSettings& settings() const { return settings_; }

    // Whether an answer with this status refuses the batch for good.
    static bool Refuses(int status);

private:
    UploadQueue& queue_;
    UploadSettings settings_;
    Backoff backoff_;
    std::optional<UploadQueue::Batch> inFlight_;
    std::optional<double> next_; // regular or back-off time of the next batch; none before the first Due
    bool flush_ = false;
    bool failureReported_ = false;
};

} // namespace platform::upload
