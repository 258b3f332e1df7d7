#pragma once
// The app's configuration values: the advert SDK key, the four advert unit ids, the privacy-policy
// address and where telemetry goes (a collector's address per service and the upload switch). They come from
// content/data/config.json; a private file (--config-file) and single values on the command line (--config
// KEY=VALUE) override them, in that order. Every value is checked for its form, so a run never starts on a
// malformed one. The SDK key is a secret: no error message or log line ever shows it.
#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct GameConfig {
    std::string sdkKey;         // 86 characters of letters, digits, '-' and '_'
    std::string bannerAdUnitId; // 16 lowercase hexadecimal digits, as the three below
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string mrecAdUnitId;
    std::string privacyPolicyUrl; // an http or https address
    // "on" or "off". With "on", each analytics service whose collector address is set uploads its
    // events there, and the remote configuration fetches its settings from its own.
    std::string telemetryUpload = "on";
    std::string progressionAnalyticsCollector; // an http or https address, or empty for none
    std::string eventAnalyticsCollector;
    std::string eventReportingCollector;
    std::string remoteConfigCollector;
};

struct ConfigSources {
    std::filesystem::path file;                       // every key
    std::vector<std::filesystem::path> overrideFiles; // some keys each
    std::vector<std::string> overrides;               // KEY=VALUE
};

// Throws platform::DataError naming the file (or the --config argument), the key and what is wrong.
GameConfig LoadGameConfig(const ConfigSources& sources);

// The keys, as written in the files and after --config.
std::vector<std::string> GameConfigKeys();

} // namespace content
