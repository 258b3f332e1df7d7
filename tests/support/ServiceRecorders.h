#pragma once
// What component tests assert on beyond the store and the device: the telemetry of the three analytics
// services, the calls and state of the simulated ad network, and every sound play, all of the world's
// engine. Header only, so every test program that links the game can use it.
#include "platform/audio/AudioSystem.h"
#include "platform/services/ServicesSystem.h"
#include "tests/support/TestWorld.h"

#include <charconv>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace testing_support {

// One event as a line that reads well in a failed expectation, without its time:
//   "event_reporting report Mode_2048_Start_Level_3"
//   "progression_analytics progression Mode_1_Failed_Level_4 status=fail score=7"
inline std::string Describe(const platform::services::TelemetryEvent& event) {
    std::ostringstream out;
    out << platform::services::TelemetryServiceName(event.service) << ' '
        << platform::services::TelemetryKindName(event.kind) << ' ' << event.name;
    for (const platform::services::TelemetryField& field : event.fields) {
        out << ' ' << field.key << '=';
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    out << (value ? "true" : "false");
                } else if constexpr (std::is_same_v<Value, double>) {
                    char text[32];
                    out << std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr);
                } else {
                    out << value;
                }
            },
            field.value);
    }
    return out.str();
}

inline std::vector<std::string> Describe(const std::vector<platform::services::TelemetryEvent>& events) {
    std::vector<std::string> out;
    for (const auto& event : events)
        out.push_back(Describe(event));
    return out;
}

class ServiceRecorders {
public:
    explicit ServiceRecorders(TestWorld& world) : engine_(world.engine()) {}

    platform::services::ServicesSystem& services() {
        return engine_.System<platform::services::ServicesSystem>();
    }
    // Replaces the service backends (ad fill, latency, dependency status...) before anything subscribes.
    void Configure(platform::services::LocalServicesOptions options) {
        services().Configure(std::move(options));
    }

    platform::services::TelemetryRecorder& telemetry() { return services().local().recorder(); }
    platform::services::SimulatedAdNetwork& ads() { return services().local().ads(); }
    platform::services::LocalRemoteConfig& remoteConfig() { return services().local().remoteConfig(); }
    platform::RecordingAudioBackend& sounds() { return *engine_.System<platform::AudioSystem>().recorder(); }

    // Every event of every service, described, in the order recorded.
    std::vector<std::string> Described() { return Describe(telemetry().Events()); }
    std::vector<platform::services::TelemetryEvent> Events(platform::services::TelemetryService service) {
        return telemetry().Events(service);
    }
    std::vector<std::string> Names(platform::services::TelemetryService service,
                                   platform::services::TelemetryKind kind) {
        return telemetry().Names(service, kind);
    }
    // The ad calls of one kind, in order.
    std::vector<platform::services::AdCall> AdCalls(platform::services::AdCallKind kind) {
        std::vector<platform::services::AdCall> out;
        for (const platform::services::AdCall& call : ads().Calls())
            if (call.kind == kind) out.push_back(call);
        return out;
    }

private:
    platform::Engine& engine_;
};

} // namespace testing_support
