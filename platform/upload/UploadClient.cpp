/*
 * Decides when the waiting events of one queue go out and settles a batch by its answer. Due takes
 * a batch from the queue and turns it into a request, and Finish either removes that batch or
 * leaves it queued for a later try; at most one is in flight between the two. next_, flush_ and
 * the back-off together hold the timing, on whatever clock the caller passes as now.
 */
#include "platform/upload/UploadClient.h"

#include <utility>

#include "platform/core/Log.h"

namespace platform::upload {

// backoff_ is built from the member settings_, as the parameter has been moved from by then, so
// settings_ must stay declared before it.
UploadClient::UploadClient(UploadQueue& queue, UploadSettings settings, std::uint64_t jitterSeed)
    : queue_(queue), settings_(std::move(settings)), backoff_(settings_.backoff, jitterSeed) {}

bool UploadClient::Refuses(int status) {
    return status == 400 || status == 401 || status == 403 || status == 410 || status == 422;
}

// These conditions must match those in Due, or the caller would wake for nothing or sleep past a
// batch; 0.0 means at once.
std::optional<double> UploadClient::NextDue() const {
    if (inFlight_ || queue_.pendingEvents() == 0) return std::nullopt;
    if (backingOff()) return next_;
    if (flush_ || queue_.pendingEvents() >= settings_.maxEvents || !next_) return 0.0;
    return next_;
}

std::optional<HttpRequest> UploadClient::Due(double now) {
    if (inFlight_) return std::nullopt;
    // Runs only with no batch in flight, as a compaction starts a new generation and Remove would
    // then ignore that batch. It also runs during a back-off, so the cap is applied while the
    // collector cannot be reached.
    queue_.Maintain();
    // What waited at start-up goes at once; after that, every interval.
    if (!next_) next_ = now;
    const bool due = backingOff() ? now >= *next_
                                  : flush_ || now >= *next_ || queue_.pendingEvents() >= settings_.maxEvents;
    if (!due) return std::nullopt;
    inFlight_ = queue_.Next(settings_.maxEvents, settings_.maxBytes);
    if (!inFlight_) {
        flush_ = false;
        next_ = now + settings_.interval;
        return std::nullopt;
    }
    HttpRequest request;
    request.url = settings_.collector + "/v1/events";
    request.body = inFlight_->body;
    request.gzip = true;
    request.timeout = settings_.timeout;
    return request;
}

void UploadClient::Finish(const HttpResponse& response, double now) {
    if (!inFlight_) return;
    const UploadQueue::Batch batch = std::move(*inFlight_);
    inFlight_.reset();
    if (response.ok() || Refuses(response.status)) {
        if (!response.ok())
            Log::Error("upload: " + LoggableAddress(settings_.collector) + " refused a batch of " +
                       std::to_string(batch.events) + " events with " + std::to_string(response.status) +
                       "; the batch is dropped");
        queue_.Remove(batch);
        backoff_.Reset();
        failureReported_ = false;
        // More waiting goes at once; the interval starts again when the queue is empty.
        flush_ = queue_.pendingEvents() > 0 || flush_;
        next_ = now + settings_.interval;
        if (queue_.pendingEvents() == 0) flush_ = false;
        return;
    }
    const double delay = backoff_.Next();
    next_ = now + delay;
    // One line for a run of failures, not one a retry: a phone in a tunnel fails for a long time.
    if (!std::exchange(failureReported_, true))
        Log::Message("upload: " + LoggableAddress(settings_.collector) + " did not take a batch (" +
                     (response.status ? "answered " + std::to_string(response.status) : response.error) +
                     "); the events stay queued and are sent again with back-off");
}

} // namespace platform::upload
