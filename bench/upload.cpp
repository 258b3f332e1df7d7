// What logging one event costs the frame once a collector is configured: the uplink gives it its
// identity and appends its line to the upload queue in the data folder (the sending is another
// thread's, never the frame's). The fixed events are those a level logs most.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

#include "platform/upload/Uplink.h"

namespace {

using namespace platform;

struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("numroll-bench-upload-" + std::to_string(::getpid()));
    Folder() { std::filesystem::remove_all(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

void Record(benchmark::State& state, const services::TelemetryEvent& event) {
    Folder folder;
    upload::UplinkOptions options;
    options.directory = folder.path;
    options.session = std::string(1, '1'); // (a literal assigned here trips GCC 12 -O3 -Wrestrict)
    options.collectors = {"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"};
    // Nothing is sent: the queue grows as on a phone without network, up to its cap.
    options.ownThread = false;
    options.limits.capBytes = std::size_t(1) << 40;
    upload::Uplink uplink(options);
    for (auto _ : state)
        uplink.Record(event);
    state.SetItemsProcessed(state.iterations());
}

void BM_LogOneEvent_Progression(benchmark::State& state) {
    Record(state, {services::TelemetryService::ProgressionAnalytics,
                   services::TelemetryKind::Progression,
                   "Mode_2048_Failed_Level_4_SpikeHit",
                   {{"status", std::string("fail")}, {"score", std::int64_t(7)}},
                   12.5});
}
BENCHMARK(BM_LogOneEvent_Progression);

void BM_LogOneEvent_AdImpression(benchmark::State& state) {
    Record(state, {services::TelemetryService::EventAnalytics,
                   services::TelemetryKind::Event,
                   "ad_impression",
                   {{"ad_platform", std::string("AppLovin")},
                    {"ad_source", std::string("SimulatedNetwork")},
                    {"ad_unit_name", std::string("b000000000000a01")},
                    {"ad_format", std::string("BANNER")},
                    {"value", 0.01},
                    {"currency", std::string("USD")}},
                   1.0333333333333345});
}
BENCHMARK(BM_LogOneEvent_AdImpression);

} // namespace
