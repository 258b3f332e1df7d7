/*
 * Turns typed game calls into telemetry events on one channel. Enum values become fixed lowercase
 * names, texts are copied into fields, and the channel emits the result under a kind for each
 * family of calls. The progression overloads meet in one private method that adds the optional
 * fields. Paid adverts take another path: handlers subscribed to the advert SDK call back into the
 * service, guarded by a token that expires with it.
 */
#include "platform/services/ProgressionAnalytics.h"

namespace platform::services {

// The switch has no default; a value outside the enumerators, such as one cast from an integer,
// falls through to "unknown".
std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "unknown";
}

// Unlike the other name functions this has no "unknown": every value but Source gives "sink".
std::string_view ResourceFlowName(ResourceFlow flow) {
    return flow == ResourceFlow::Source ? "source" : "sink";
}

std::string_view AdActionName(AdAction action) {
    switch (action) {
    case AdAction::Clicked:
        return "clicked";
    case AdAction::Show:
        return "show";
    case AdAction::FailedShow:
        return "failed_show";
    case AdAction::RewardReceived:
        return "reward_received";
    case AdAction::Request:
        return "request";
    case AdAction::Loaded:
        return "loaded";
    }
    return "unknown";
}

std::string_view AdTypeName(AdType type) {
    switch (type) {
    case AdType::Video:
        return "video";
    case AdType::RewardedVideo:
        return "rewarded_video";
    case AdType::Playable:
        return "playable";
    case AdType::Interstitial:
        return "interstitial";
    case AdType::OfferWall:
        return "offer_wall";
    case AdType::Banner:
        return "banner";
    }
    return "unknown";
}

namespace {
// Copies the view into an owned string, so the field does not depend on the caller's buffer.
TelemetryField Text(std::string key, std::string_view value) {
    return {std::move(key), std::string(value)};
}
} // namespace

ProgressionAnalytics::ProgressionAnalytics(TelemetrySink& sink, TimeSource clock)
    : channel_(TelemetryService::ProgressionAnalytics, sink, std::move(clock)) {}

void ProgressionAnalytics::Initialize() {
    // The flag is emitted before it is set: the first call records repeat = false, later ones
    // true. The other methods do not check it, so events are emitted even before a start.
    channel_.Emit(TelemetryKind::Start, {}, {{"repeat", initialized_}});
    initialized_ = true;
}

void ProgressionAnalytics::DesignEvent(std::string_view eventId) {
    channel_.Emit(TelemetryKind::Design, std::string(eventId));
}

// A null pointer means "not given", which keeps an empty level2 or a score of 0 distinct from a
// missing one. Complete with level1 "w1" and score 0 gives the name "w1" and the fields status =
// "complete", score = 0, without level2.
void ProgressionAnalytics::Progression(ProgressionStatus status, std::string_view level1,
                                       const std::string_view* level2, const std::int32_t* score) {
    std::vector<TelemetryField> fields{Text("status", ProgressionStatusName(status))};
    if (level2) fields.push_back(Text("level2", *level2));
    if (score) fields.push_back({"score", std::int64_t{*score}});
    channel_.Emit(TelemetryKind::Progression, std::string(level1), std::move(fields));
}

void ProgressionAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level1) {
    Progression(status, level1, nullptr, nullptr);
}
void ProgressionAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level1,
                                            std::int32_t score) {
    // Pointing at a by-value parameter is fine here because Progression copies what it needs
    // before it returns.
    Progression(status, level1, nullptr, &score);
}
void ProgressionAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level1,
                                            std::string_view level2) {
    Progression(status, level1, &level2, nullptr);
}
void ProgressionAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level1,
                                            std::string_view level2, std::int32_t score) {
    Progression(status, level1, &level2, &score);
}

void ProgressionAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                         std::string_view itemType, std::string_view itemId) {
    // The event name stays empty; what was gained or spent is told by the fields alone. The amount
    // is a float and goes through WidenFloat, whereas BusinessEvent widens a whole number.
    channel_.Emit(TelemetryKind::Resource, {},
                  {Text("flow", ResourceFlowName(flow)),
                   Text("currency", currency),
                   {"amount", WidenFloat(amount)},
                   Text("item_type", itemType),
                   Text("item_id", itemId)});
}

void ProgressionAnalytics::BusinessEvent(std::string_view currency, std::int32_t amount,
                                         std::string_view itemType, std::string_view itemId,
                                         std::string_view cartType) {
    channel_.Emit(TelemetryKind::Business, {},
                  {Text("currency", currency),
                   {"amount", std::int64_t{amount}},
                   Text("item_type", itemType),
                   Text("item_id", itemId),
                   Text("cart_type", cartType)});
}

void ProgressionAnalytics::AdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                   std::string_view placement) {
    channel_.Emit(TelemetryKind::Ad, {},
                  {Text("action", AdActionName(action)), Text("ad_type", AdTypeName(type)),
                   Text("ad_sdk_name", adSdkName), Text("placement", placement)});
}

void ProgressionAnalytics::RecordImpression(const AdInfo& ad) {
    // The advert format is written twice, as the event name and as a field.
    channel_.Emit(TelemetryKind::Impression, ad.adFormat,
                  {Text("ad_unit_id", ad.adUnitId),
                   Text("ad_format", ad.adFormat),
                   Text("network_name", ad.networkName),
                   Text("network_placement", ad.networkPlacement),
                   Text("placement", ad.placement),
                   Text("creative_id", ad.creativeId),
                   {"revenue", ad.revenue},
                   Text("revenue_precision", ad.revenuePrecision)});
}

void ProgressionAnalytics::SubscribeAdImpressions(AdSdk& ads) {
    // The subscription ids are not kept, so these handlers stay in the SDK after the service is
    // gone. Each holds a weak reference to alive_, which the service alone owns, and must test it
    // before using the captured this pointer.
    auto report = [this, alive = std::weak_ptr<char>(alive_)](const std::string&, const AdInfo& ad) {
        if (!alive.expired()) RecordImpression(ad);
    };
    // Each format gets its own copy of the handler. Subscribing twice therefore records one paid
    // advert as two impressions.
    ads.banner.revenuePaid.Subscribe(report);
    ads.interstitial.revenuePaid.Subscribe(report);
    ads.rewarded.revenuePaid.Subscribe(report);
    ads.mrec.revenuePaid.Subscribe(report);
}

} // namespace platform::services
