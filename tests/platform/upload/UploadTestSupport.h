#pragma once
// A fresh folder per test, events made as the services make them, and batches read back as JSON.
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/services/Telemetry.h"

namespace platform::upload::test {

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("numroll-upload-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Log::Clear();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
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
