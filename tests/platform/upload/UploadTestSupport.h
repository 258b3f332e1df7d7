#pragma once
// A fresh folder per test, events made as the services make them, and batches read back as JSON.
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/Telemetry.h"
#include "tests/support/FolderTest.h"

namespace platform::upload::test {

class UploadTest : public platform::test::FolderTest {
protected:
    UploadTest() : FolderTest("numroll-upload") {}
};

inline services::TelemetryEvent Design(std::string name, double time = 1.5) {
    return {services::TelemetryService::ProgressionAnalytics,
            services::TelemetryKind::Design,
            std::move(name),
            {},
            time};
}

inline services::TelemetryEvent LevelEnd(std::string status) {
    return {services::TelemetryService::ProgressionAnalytics,
            services::TelemetryKind::Progression,
            "Mode_2048_Complete_Level_1",
            {{"status", std::move(status)}},
            20};
}

// One line as the queue holds it, made by hand: the queue does not read the identity but the session.
inline std::string QueueLine(const std::string& session, int n, std::size_t padding = 0) {
    return "{\"event_id\":\"e" + std::to_string(n) + "\",\"install_id\":\"i\",\"session\":\"" + session +
           "\",\"seq\":" + std::to_string(n) + ",\"pad\":\"" + std::string(padding, 'x') + "\"}\n";
}

inline nlohmann::json Events(const std::string& body) {
    return nlohmann::json::parse(body).at("events");
}

} // namespace platform::upload::test
