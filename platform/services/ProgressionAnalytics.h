#pragma once
// The progression analytics service: progression, design, resource, business and ad events, and the
// reporting of paid ad impressions. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/services/AdSdk.h"
#include "platform/services/TelemetryChannel.h"

namespace platform::services {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// Names written into the telemetry fields: "start"/"complete"/"fail", "source"/"sink",
// "clicked"/"show"/…, "video"/"rewarded_video"/"interstitial"/"banner"/….
std::string_view ProgressionStatusName(ProgressionStatus status);
std::string_view ResourceFlowName(ResourceFlow flow);
std::string_view AdActionName(AdAction action);
std::string_view AdTypeName(AdType type);

class ProgressionAnalytics {
public:
    ProgressionAnalytics(TelemetrySink& sink, TimeSource clock = {});

    // Starts the service. A later start is recorded (field "repeat" true) and changes nothing.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void DesignEvent(std::string_view eventId);

    // Fields: status; level2 and score only when given.
    void ProgressionEvent(ProgressionStatus status, std::string_view level1);
    void ProgressionEvent(ProgressionStatus status, std::string_view level1, std::int32_t score);
    void ProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2);
    void ProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2,
                          std::int32_t score);

    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId);
    void BusinessEvent(std::string_view currency, std::int32_t amount, std::string_view itemType,
                       std::string_view itemId, std::string_view cartType);
    void AdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement);

    // From now on every revenue-paid notification of the SDK, in all four formats, is recorded as an
    // impression. Each call adds one more subscription. Safe if this service goes first: its handlers
    // then do nothing.
    void SubscribeAdImpressions(AdSdk& ads);

private:
    void Progression(ProgressionStatus status, std::string_view level1, const std::string_view* level2,
                     const std::int32_t* score);
    void RecordImpression(const AdInfo& ad);

    TelemetryChannel channel_;
    bool initialized_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace platform::services
