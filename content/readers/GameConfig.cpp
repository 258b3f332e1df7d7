/*
 * Builds the game's configuration from a main settings file, then override files, then KEY=VALUE
 * arguments, each layer replacing what the earlier ones set. One table describes every setting:
 * its name, its field in GameConfig, its check and how its form is worded in errors. Files and
 * arguments both end in Apply, so a value meets the same check wherever it comes from. Any fault
 * throws a DataError, so the caller gets a completely checked configuration or none. Error texts
 * are put together with care, because some values must not appear in them.
 */
#include "content/readers/GameConfig.h"

#include "platform/core/JsonData.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace content {

namespace {

using Check = std::function<bool(const std::string&)>;

// One row of the table. The field is a pointer to a member, so the same code can fill any setting.
// The form completes the phrase "expected ..." in error messages, and secret keeps the value out
// of them.
struct Key {
    const char* name;
    std::string GameConfig::*field;
    Check valid;
    const char* form;
    bool secret;
    bool optional = false; // may be left out of config.json: the telemetry keys, so older files still load
};

// The characters are taken as unsigned char because isalnum is undefined for negative values,
// which a plain char above 127 can have.
bool IsSdkKey(const std::string& v) {
    return v.size() == 86 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

// Only lowercase a to f count, so the same identifier in capitals is refused.
bool IsAdUnitId(const std::string& v) {
    return v.size() == 16 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

bool IsWebAddress(const std::string& v) {
    const bool scheme = v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0;
    return scheme && v.size() > v.find("//") + 2 && std::none_of(v.begin(), v.end(), [](unsigned char c) {
               return std::isspace(c) || std::iscntrl(c);
           });
}

// A collector's address may carry a token or a login: like the SDK key, it is never echoed.
constexpr const char* kCollectorForm = "an http:// or https:// address, or \"\" for none";

// Empty is a valid value here and means no collector, unlike for the privacy policy's address.
bool IsCollectorAddress(const std::string& v) {
    return v.empty() || IsWebAddress(v);
}

bool IsSwitch(const std::string& v) {
    return v == "on" || v == "off";
}

// Built on first use and kept for the rest of the program, so pointers to its rows stay valid. Its
// order is also the order in which settings are read and listed in messages. Adding a setting
// takes a field in GameConfig and a row here; a row without a sixth value is required in the main
// file.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"sdkKey", &GameConfig::sdkKey, IsSdkKey, "86 characters of letters, digits, '-' and '_'", true},
        {"bannerAdUnitId", &GameConfig::bannerAdUnitId, IsAdUnitId, "16 lowercase hexadecimal digits", false},
        {"interstitialAdUnitId", &GameConfig::interstitialAdUnitId, IsAdUnitId,
         "16 lowercase hexadecimal digits", false},
        {"rewardedAdUnitId", &GameConfig::rewardedAdUnitId, IsAdUnitId, "16 lowercase hexadecimal digits",
         false},
        {"mrecAdUnitId", &GameConfig::mrecAdUnitId, IsAdUnitId, "16 lowercase hexadecimal digits", false},
        {"privacyPolicyUrl", &GameConfig::privacyPolicyUrl, IsWebAddress, "an http:// or https:// address",
         false},
        {"telemetryUpload", &GameConfig::telemetryUpload, IsSwitch, "\"on\" or \"off\"", false, true},
        {"progressionAnalyticsCollector", &GameConfig::progressionAnalyticsCollector, IsCollectorAddress,
         kCollectorForm, true, true},
        {"eventAnalyticsCollector", &GameConfig::eventAnalyticsCollector, IsCollectorAddress, kCollectorForm,
         true, true},
        {"eventReportingCollector", &GameConfig::eventReportingCollector, IsCollectorAddress, kCollectorForm,
         true, true},
        {"remoteConfigCollector", &GameConfig::remoteConfigCollector, IsCollectorAddress, kCollectorForm,
         true, true},
    };
    return keys;
}

// Names must match exactly, including case. The result is null for an unknown name, which the
// callers turn into their own errors.
const Key* FindKey(std::string_view name) {
    for (const Key& key : Keys())
        if (name == key.name) return &key;
    return nullptr;
}

std::string KeyList() {
    std::string list;
    for (const Key& key : Keys())
        list += (list.empty() ? "" : ", ") + std::string(key.name);
    return list;
}

// What is wrong with a value, without showing a secret one.
std::string Problem(const Key& key, const std::string& value) {
    // For a secret value only the length is told: a 40-character key ends in "got 40 characters
    // (not shown)".
    std::string problem = std::string("expected ") + key.form + ", got ";
    if (key.secret) return problem + std::to_string(value.size()) + " characters (not shown)";
    return problem + "'" + value + "'";
}

// A value from a file comes with its node, so the error can point into that file. A value from the
// command line has none, and the text in where names its source instead. The field is written only
// after the check has passed.
void Apply(GameConfig& config, const Key& key, const std::string& value, const platform::JsonNode* node,
           const std::string& where) {
    if (!key.valid(value)) {
        if (node) node->Fail(Problem(key, value));
        throw platform::DataError(where + ": " + Problem(key, value));
    }
    config.*key.field = value;
}

// The parser's message quotes the text it read last, which may be part of the SDK key: that part is cut;
// the line and column stay.
platform::JsonNode LoadWithoutEcho(const std::filesystem::path& file) {
    try {
        return platform::LoadJsonFile(file);
    } catch (const platform::DataError& error) {
        std::string what = error.what();
        // Everything from the marker to the end goes. A message without the marker, such as one
        // about a file that cannot be opened, is passed on whole.
        if (const std::size_t quote = what.find("; last read:"); quote != std::string::npos)
            what.erase(quote);
        throw platform::DataError(what);
    }
}

// With allKeys the file must give every setting that is not optional; without it the file may hold
// just the few it changes.
void ReadFile(GameConfig& config, const std::filesystem::path& file, bool allKeys) {
    const platform::JsonNode root = LoadWithoutEcho(file);
    if (!root.IsObject()) root.Fail("expected an object of settings");
    // Unknown names are looked for before any value is applied, so a misspelt setting is reported
    // as such rather than as a missing one.
    for (const auto& [name, value] : root.raw().items())
        if (!FindKey(name)) root.Fail("unknown setting \"" + name + "\" (settings: " + KeyList() + ")");
    for (const Key& key : Keys()) {
        // A required setting missing from the main file is not skipped here: it goes on to the
        // lookup below, which has to report it. An optional one keeps the value it already has.
        if ((!allKeys || key.optional) && !root.Has(key.name)) continue;
        const platform::JsonNode node = root[key.name];
        Apply(config, key, node.AsString(), &node, {});
    }
}

} // namespace

std::vector<std::string> GameConfigKeys() {
    std::vector<std::string> names;
    for (const Key& key : Keys())
        names.push_back(key.name);
    return names;
}

// Later sources win: a setting given in the main file, an override file and an argument ends with
// the argument's value. Values that are replaced later are still checked, so a bad one in the main
// file fails even when an override would correct it.
GameConfig LoadGameConfig(const ConfigSources& sources) {
    GameConfig config;
    ReadFile(config, sources.file, true);
    for (const std::filesystem::path& file : sources.overrideFiles)
        ReadFile(config, file, false);
    for (const std::string& setting : sources.overrides) {
        // Splits at the first '=' only, so a value may contain more of them: "name=a=b" sets name
        // to "a=b".
        const std::size_t equals = setting.find('=');
        // Without '=' the argument may be a value given on its own, perhaps the key: not echoed.
        if (equals == std::string::npos)
            throw platform::DataError("--config: expected KEY=VALUE with KEY one of " + KeyList());
        const std::string name = setting.substr(0, equals);
        const Key* key = FindKey(name);
        // A mistyped name may be the key pasted in the wrong place: not echoed either.
        if (!key) throw platform::DataError("--config: unknown setting name (settings: " + KeyList() + ")");
        // Nothing after the '=' gives an empty value, which clears a collector's address but is
        // refused for the other settings.
        Apply(config, *key, setting.substr(equals + 1), nullptr, "--config " + name);
    }
    return config;
}

} // namespace content
