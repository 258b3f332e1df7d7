// Timeline files: the event list, times and actions, with the fields that actions read.
#include "platform/core/Timeline.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Reads every field of an event the way actions do, by kind.
std::function<void()> ReadFields(const platform::JsonNode& event) {
    for (const auto& [key, value] : event.raw().items()) {
        const platform::JsonNode field = event[key];
        if (value.is_number_integer()) field.AsInt(0, 9);
        if (value.is_number()) field.AsFloat();
        if (value.is_string()) field.AsString();
    }
    return [] {};
}

const platform::ActionRegistry& Actions() {
    static const platform::ActionRegistry actions = [] {
        platform::ActionRegistry a;
        for (const char* name : {"finger_down", "finger_move", "finger_up", "click", "ad_load_fails",
                                 "ad_fills", "ad_display_fails", "ad_reward", "ad_close"})
            a.Add(name, ReadFields);
        return a;
    }();
    return actions;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ExpectOnlyRefusals<platform::DataError>([&] {
        platform::Timeline::Parse(platform::ParseJson(fuzz::Text(data, size), "run.json"), Actions());
    });
    return 0;
}
