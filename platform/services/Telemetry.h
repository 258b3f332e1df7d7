#pragma once
// What the analytics services hand to their backends: one record per event, with the service, the kind,
// the name, ordered fields and the game time. Backends (sinks) are thread-safe, because the event
// analytics service records from its dependency-check worker thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::services {

enum class TelemetryService { ProgressionAnalytics, EventAnalytics, EventReporting };
// "progression_analytics", "event_analytics", "event_reporting": also the JSONL file names.
std::string_view TelemetryServiceName(TelemetryService service);

enum class TelemetryKind {
    Start,           // progression: the service was started
    Design,          // progression: design event; name = event id
    Progression,     // progression: name = first level; fields status, level2?, score?
    Resource,        // progression: fields flow, currency, amount, item_type, item_id
    Business,        // progression: fields currency, amount, item_type, item_id, cart_type
    Ad,              // progression: fields action, ad_type, ad_sdk_name, placement
    Impression,      // progression: a paid ad impression; name = ad format label; the ad information fields
    DependencyCheck, // event analytics: fields status (name), code
    Collection,      // event analytics: field enabled
    Event,           // event analytics: name; fields = the event's parameters in order
    Report,          // event reporting: name
    SendBuffer,      // event reporting: field events (how many were buffered)
};
// Lower-case snake-case names: "start", "design", ..., "dependency_check", "send_buffer".
std::string_view TelemetryKindName(TelemetryKind kind);

using TelemetryValue = std::variant<std::string, std::int64_t, double, bool>;

struct TelemetryField {
    std::string key;
    TelemetryValue value;
    bool operator==(const TelemetryField&) const = default;
};

struct TelemetryEvent {
    TelemetryService service;
    TelemetryKind kind;
    std::string name;
    std::vector<TelemetryField> fields;
    double time = 0; // game time when the event was made
    bool operator==(const TelemetryEvent&) const = default;

    // The first field with that key, or null.
    const TelemetryValue* Find(std::string_view key) const;
};

// The game time that stamps each event. The event analytics service calls it from its worker thread
// too, while the main thread waits for that worker.
using TimeSource = std::function<double()>;

class TelemetrySink {
public:
    virtual ~TelemetrySink() = default;
    virtual void Record(const TelemetryEvent& event) = 0;
};

// A float handed over by the game, widened to the double with the same shortest decimal form, so 0.1f
// is written as 0.1 rather than 0.10000000149011612.
double WidenFloat(float value);

} // namespace platform::services
