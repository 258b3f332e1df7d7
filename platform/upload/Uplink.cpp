/*
 * Takes telemetry events into per-collector queues and sends them, along with requests handed to
 * Send. Work leaves by one of three ways: Run on its own thread, Step called by hand, or Pump with
 * an asynchronous transport. All three get their next request from TakeWork. mutex_ guards the
 * jobs, the clients and the flush and stop flags, and is not held during an exchange; recordMutex_
 * guards the line buffer, the ids and the sequence number. Close ends the sending and joins the
 * thread.
 */
#include "platform/upload/Uplink.h"

#include <chrono>
#include <utility>

#include "platform/core/Log.h"
#include "platform/upload/UploadLine.h"

namespace platform::upload {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A level's end: the moment a player is most likely to put the phone away.
bool EndsLevel(const services::TelemetryEvent& event) {
    if (event.kind != services::TelemetryKind::Progression) return false;
    // A status that is missing or not a string gives a null text, so the event does not count as
    // an end.
    const services::TelemetryValue* status = event.Find("status");
    const std::string* text = status ? std::get_if<std::string>(status) : nullptr;
    return text && (*text == "complete" || *text == "fail");
}

} // namespace

Uplink::Uplink(UplinkOptions options) : options_(std::move(options)), ids_(options_.seed) {
    if (!options_.clock) options_.clock = SteadySeconds;
    installId_ = LoadOrMakeInstallId(options_.directory, ids_);
    // A generator of its own, seeded differently from ids_, so drawing client seeds does not shift
    // the sequence of ids.
    RandomGenerator seeds(options_.seed ^ 0x9e3779b97f4a7c15ull);
    // "http://host/" and "http://host" name the same collector.
    for (std::string& collector : options_.collectors)
        if (!collector.empty() && collector.back() == '/') collector.pop_back();
    // Services with the same collector share one queue and one client. If services 0 and 2 name
    // one address and 1 another, 0 and 1 make queues and 2 takes that of 0, in the folder named
    // after 0. An empty address leaves the queue null, and Record drops that service's events.
    for (std::size_t service = 0; service < options_.collectors.size(); ++service) {
        const std::string& collector = options_.collectors[service];
        if (collector.empty()) continue;
        for (std::size_t earlier = 0; earlier < service && !queueOf_[service]; ++earlier)
            if (options_.collectors[earlier] == collector) queueOf_[service] = queueOf_[earlier];
        if (queueOf_[service]) continue;
        const auto name = services::TelemetryServiceName(services::TelemetryService(service));
        queues_.push_back(std::make_unique<UploadQueue>(options_.directory / std::string(name),
                                                        options_.session, options_.limits));
        UploadSettings settings = options_.upload;
        settings.collector = collector;
        clients_.push_back(std::make_unique<UploadClient>(*queues_.back(), settings, seeds.Next()));
        queueOf_[service] = queues_.back().get();
    }
    line_.reserve(4096);
#if defined(__EMSCRIPTEN__)
    async_ = SendInBrowser;
#endif
    // Started last, because Run uses the clients and the clock set up above.
    if (options_.ownThread) thread_ = std::thread([this] { Run(); });
}

Uplink::~Uplink() {
    Close(0);
}

double Uplink::Now() const {
    return options_.clock();
}

void Uplink::Record(const services::TelemetryEvent& event) {
    UploadQueue* queue = queueOf_.at(static_cast<std::size_t>(event.service));
    if (!queue) return;
    {
        // Held from drawing the number to appending the line, so lines enter the queues in
        // sequence order and line_ can be reused. An oversized event has already used its number
        // and leaves a gap.
        std::lock_guard lock(recordMutex_);
        const UuidText id = ids_.Next();
        WriteUploadLine(line_, event,
                        {std::string_view(id.data(), id.size()), installId_, options_.session, ++seq_,
                         options_.wallClockMs()});
        if (line_.size() > kMaxLineBytes) {
            if (!std::exchange(oversizeReported_, true))
                Log::Error("upload: an event of " + std::to_string(line_.size()) + " bytes is over the " +
                           std::to_string(kMaxLineBytes) +
                           " a collector takes; such events are not uploaded");
            return;
        }
        queue->Append(line_);
    }
    // Called after recordMutex_ is released, so the two locks are not held together here.
    if (EndsLevel(event)) Flush();
}

void Uplink::Flush() {
    std::lock_guard lock(mutex_);
    flush_ = true;
    wake_.notify_all();
}

void Uplink::Pump() {
    if (!async_ || asyncBusy_) return;
    std::optional<Job> work;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        work = TakeWork();
    }
    if (!work) return;
    // Set before the call, since a transport that answers at once clears it inside; setting it
    // afterwards would leave Pump blocked.
    asyncBusy_ = true;
    async_(work->request, [this, done = std::move(work->done)](const HttpResponse& response) {
        asyncBusy_ = false;
        done(response);
    });
}

std::vector<HttpRequest> Uplink::Beacons(std::size_t maxBytes) {
    std::lock_guard lock(mutex_);
    std::vector<HttpRequest> beacons;
    for (auto& client : clients_) {
        // At most one batch per client, held to maxBytes. The requests are only built here;
        // sending them is up to the caller.
        const auto batch = client->queue().Next(client->settings().maxEvents, maxBytes);
        if (!batch) continue;
        HttpRequest request;
        request.url = client->settings().collector + "/v1/events";
        request.body = batch->body;
        beacons.push_back(std::move(request));
    }
    return beacons;
}

void Uplink::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    std::lock_guard lock(mutex_);
    // Replaces any flag the caller set, so that Close can cancel this request as well.
    request.cancel = &cancel_;
    jobs_.push_back({std::move(request), std::move(done)});
    wake_.notify_all();
}

bool Uplink::Step() {
    std::unique_lock lock(mutex_);
    return StepLocked(lock);
}

// The caller must hold mutex_. Jobs from Send go first, in order; then the first client with a
// request due. The flush flag is passed on to the clients once and cleared.
std::optional<Uplink::Job> Uplink::TakeWork() {
    if (std::exchange(flush_, false))
        for (auto& client : clients_)
            client->RequestFlush();
    if (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }
    for (auto& client : clients_) {
        std::optional<HttpRequest> request = client->Due(Now());
        if (!request) continue;
        request->cancel = &cancel_;
        // The answer comes back on this thread (the worker, or the page's main thread).
        return Job{std::move(*request), [this, client = client.get()](const HttpResponse& response) {
                       std::lock_guard lock(mutex_);
                       client->Finish(response, Now());
                       // Statuses that Refuses accepts are answers, not failed tries, so they do
                       // not end the wait in Close.
                       if (!response.ok() && !UploadClient::Refuses(response.status)) ++failuresSinceClose_;
                       wake_.notify_all();
                   }};
    }
    return std::nullopt;
}

bool Uplink::StepLocked(std::unique_lock<std::mutex>& lock) {
    std::optional<Job> work = TakeWork();
    if (!work) return false;
    // Recording, Send and Close can go on during the exchange. A client's done callback locks
    // mutex_ itself and would deadlock if it were still held. The lock is held again on return, as
    // Run expects.
    lock.unlock();
    const HttpResponse response = transport_(work->request);
    if (work->done) work->done(response);
    lock.lock();
    return true;
}

void Uplink::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (StepLocked(lock)) continue;
        double wait = 1;
        const double now = Now();
        // Sleeps until the earliest due time but at most 1 s: with tries due in 0.3 s and 4 s it
        // waits 0.3 s, and an overdue one gives 0. A notification ends the sleep sooner.
        for (auto& client : clients_)
            if (const auto due = client->NextDue()) wait = std::min(wait, std::max(0.0, *due - now));
        wake_.wait_for(lock, std::chrono::duration<double>(wait));
    }
}

void Uplink::Close(double graceSeconds) {
    std::unique_lock lock(mutex_);
    if (stop_) return;
    flush_ = true;
    failuresSinceClose_ = 0;
    wake_.notify_all();
    if (thread_.joinable() && graceSeconds > 0) {
        // Until everything is sent, a try fails (the next is a back-off away), or the grace is over.
        wake_.wait_for(lock, std::chrono::duration<double>(graceSeconds), [&] {
            if (failuresSinceClose_ > 0) return true;
            // flush_ stays set until TakeWork hands it to the clients; without this test the wait
            // could end before the worker has acted on it.
            if (!jobs_.empty() || flush_) return false;
            for (auto& client : clients_)
                if (client->inFlight() || (client->queue().pendingEvents() > 0 && !client->backingOff()))
                    return false;
            return true;
        });
    }
    stop_ = true;
    // Requests point at this flag, so an exchange under way gives up and the join below need not
    // wait for its timeout.
    cancel_ = true;
    wake_.notify_all();
    // The worker needs mutex_ to leave its loop, so joining with it held would deadlock.
    lock.unlock();
    if (thread_.joinable()) thread_.join();
}

} // namespace platform::upload
