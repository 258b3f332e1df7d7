/*
 * Fetches the settings document from the collector and reports where the current settings come
 * from. FetchConfigs hands a request to the uplink, whose callback runs Complete; the resulting
 * origin is then posted to the dispatcher, which raises fetchCompleted. The cache file is the only
 * store of the document: Complete replaces it, and CachedSettings reads and checks it anew on each
 * call.
 */
#include "platform/upload/HttpRemoteConfig.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileSync.h"

namespace platform::upload {

namespace {

bool IsSettingsDocument(const std::string& text) {
    // The last argument turns a parse error into a discarded value instead of an exception; that
    // value, like an array or a number, is not an object.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    return document.is_object();
}

} // namespace

HttpRemoteConfig::HttpRemoteConfig(Dispatcher& dispatcher, Uplink& uplink, std::string collector,
                                   std::filesystem::path cacheFile)
    : dispatcher_(dispatcher), uplink_(uplink),
      collector_(!collector.empty() && collector.back() == '/' ? collector.substr(0, collector.size() - 1)
                                                               : std::move(collector)),
      cacheFile_(std::move(cacheFile)) {}

std::string HttpRemoteConfig::CachedSettings() const {
    std::ifstream in{cacheFile_};
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return IsSettingsDocument(text) ? text : std::string();
}

void HttpRemoteConfig::FetchConfigs(const services::UserAttributes&, const services::AppAttributes&) {
    // Both attribute records have no fields yet: they travel as empty objects beside the install id.
    const nlohmann::json body = {{"install_id", uplink_.installId()},
                                 {"app", nlohmann::json::object()},
                                 {"user", nlohmann::json::object()}};
    HttpRequest request;
    request.url = collector_ + "/v1/settings";
    request.body = body.dump();
    request.timeout = 10;
    uplink_.Send(std::move(request),
                 [this, alive = std::weak_ptr<int>(alive_)](const HttpResponse& response) {
                     if (alive.expired()) return;
                     const services::ConfigOrigin origin = Complete(response);
                     // The object may be gone by the time the dispatcher runs this, so the weak
                     // pointer is tested again there.
                     dispatcher_.Post([this, alive, origin] {
                         if (!alive.expired()) fetchCompleted.Raise(services::ConfigResponse{origin});
                     });
                 });
}

services::ConfigOrigin HttpRemoteConfig::Complete(const HttpResponse& response) {
    // A 2xx answer that holds no JSON object counts as no settings, just like a failed request.
    if (response.ok() && IsSettingsDocument(response.body)) {
        // A failure to store must not escape into the uplink's thread, where it would end the
        // program; it is logged and the origin stays Remote.
        try {
            std::filesystem::create_directories(cacheFile_.parent_path());
            store::ReplaceFile(cacheFile_, response.body);
            store::SyncWrittenFile(cacheFile_);
        } catch (const std::exception& e) {
            Log::Error(std::string("remote config: the settings were fetched but not kept: ") + e.what());
        }
        return services::ConfigOrigin::Remote;
    }
    Log::Message("remote config: " + LoggableAddress(collector_) + " gave no settings (" +
                 (response.status ? "answered " + std::to_string(response.status) : response.error) + ")");
    return CachedSettings().empty() ? services::ConfigOrigin::Default : services::ConfigOrigin::Cached;
}

} // namespace platform::upload
