#pragma once
// The form in which an event waits in the upload queue and travels to the collector: one JSON object
// on one line, the event's identity first, then the fields of the local JSON-lines files:
// {"event_id":…,"install_id":…,"session":"3","seq":12,"client_time":1798765432101,"time":…,
//  "service":…,"kind":…,"name":…,"fields":{…}}
// Written into a buffer the caller keeps, so logging an event allocates nothing once the buffer has
// grown to the size of the longest event.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/Telemetry.h"

namespace platform::upload {

struct EventIdentity {
    std::string_view eventId;
    std::string_view installId;
    std::string_view session;
    std::int64_t seq = 0;          // 1, 2, … within the session, across the three services
    std::int64_t clientTimeMs = 0; // the device's clock, milliseconds since 1970
};

// Replaces `out` with the event's line, ending in '\n'. Texts that are not UTF-8 have the bad bytes
// replaced, as the local files do.
void WriteUploadLine(std::string& out, const services::TelemetryEvent& event, const EventIdentity& identity);

// The session of a line written above ("" when the line has none).
std::string_view LineSession(std::string_view line);

} // namespace platform::upload
