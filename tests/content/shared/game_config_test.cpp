/*
 * Checks how the game's settings are put together from a base file, then override files, then
 * KEY=VALUE arguments, each layer replacing only the keys it names. The tests write small JSON
 * files into the test world's data folder, pass their paths to LoadGameConfig and compare either
 * the resulting values or the text of the DataError. A refusal has to name its source and its
 * problem, yet must not repeat the SDK key, so several tests also search the message for what
 * should be absent. One test loads the built-in file instead and pins its form and the list of
 * setting names.
 */
#include "content/Game.h"
#include "content/readers/GameConfig.h"
#include "platform/core/JsonData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using content::ConfigSources;
using content::GameConfig;
using content::LoadGameConfig;

namespace {

// The nine-character prefix holds both punctuation marks that a key may contain, and the 77
// letters fill it up to the required length.
const std::string kKey = "real-key_" + std::string(77, 'Q'); // 86 characters
// A template: the %KEY% marker becomes a well-formed key only when the text passes through Write.
const char* kGood = R"({"sdkKey": "%KEY%", "bannerAdUnitId": "b000000000000a01",
  "interstitialAdUnitId": "1000000000000a02", "rewardedAdUnitId": "2000000000000a03",
  "mrecAdUnitId": "3000000000000a04", "privacyPolicyUrl": "https://numroll.example/privacy"})";

class ConfigFiles : public ::testing::Test {
protected:
    // Fills in the key, writes the file and returns its path. Writing the same name again replaces
    // the earlier file, which the tests below rely on when they reuse config.json.
    std::filesystem::path Write(const std::string& name, std::string text) {
        // Each pass searches from the start again, and the loop ends because the key itself does
        // not contain the marker. The 5 is the marker's length.
        for (std::size_t at; (at = text.find("%KEY%")) != std::string::npos;)
            text.replace(at, 5, kKey);
        const std::filesystem::path file = world.dataDir() / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test loads it.
        std::ofstream(file) << text;
        return file;
    }
    // The error of loading, or "" when it loads.
    std::string ErrorOf(const ConfigSources& sources) {
        // Only DataError counts as a refusal; another kind of exception passes through and fails
        // the test.
        try {
            LoadGameConfig(sources);
        } catch (const platform::DataError& e) {
            return e.what();
        }
        return "";
    }

    testing_support::TestWorld world;
};

TEST_F(ConfigFiles, BuiltInFileHoldsEveryValueInItsForm) {
    const GameConfig config = LoadGameConfig({content::BuiltInContentDir() / "config.json", {}, {}});
    EXPECT_EQ(config.sdkKey.size(), 86u);
    for (const std::string* id : {&config.bannerAdUnitId, &config.interstitialAdUnitId,
                                  &config.rewardedAdUnitId, &config.mrecAdUnitId})
        EXPECT_EQ(id->size(), 16u) << *id;
    EXPECT_EQ(config.privacyPolicyUrl.rfind("https://", 0), 0u);
    // The comparison covers order as well as names, so a setting that is added, renamed or moved
    // has to be changed here too.
    EXPECT_EQ(content::GameConfigKeys(),
              (std::vector<std::string>{
                  "sdkKey", "bannerAdUnitId", "interstitialAdUnitId", "rewardedAdUnitId", "mrecAdUnitId",
                  "privacyPolicyUrl", "telemetryUpload", "progressionAnalyticsCollector",
                  "eventAnalyticsCollector", "eventReportingCollector", "remoteConfigCollector"}));
    // Shipped without collectors: nothing leaves the device until a studio sets an address.
    for (const std::string* address : {&config.progressionAnalyticsCollector, &config.eventAnalyticsCollector,
                                       &config.eventReportingCollector, &config.remoteConfigCollector})
        EXPECT_EQ(*address, "");
}

TEST_F(ConfigFiles, BadFileIsRefusedNamingFileKeyAndProblemButNeverTheKey) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected; // part of the message
    };
    const std::string good = kGood;
    // Changes the first occurrence only, in a fresh copy, so the cases do not affect each other.
    // The searched text must occur in the template, or replace throws for a position past the end.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case spoils one thing. The unknown key differs from the real one only in the case of a
    // letter, the uppercase id in a single digit, and the long id has 17 digits instead of 16.
    const Case cases[] = {
        {"missing key", with(R"("mrecAdUnitId": "3000000000000a04",)", ""),
         R"($: missing member "mrecAdUnitId")"},
        {"unknown key", with("{", R"({"sdkkey": "x", )"), R"(unknown setting "sdkkey")"},
        {"wrong type", with(R"("b000000000000a01")", "7"),
         "$.bannerAdUnitId: expected a string, found a number"},
        {"uppercase id", with("1000000000000a02", "1000000000000A02"),
         "$.interstitialAdUnitId: expected 16 lowercase hexadecimal digits, got '1000000000000A02'"},
        {"long id", with("2000000000000a03", "2000000000000a030"), "$.rewardedAdUnitId: expected 16"},
        {"address", with("https://numroll.example/privacy", "numroll.example/privacy"),
         "$.privacyPolicyUrl: expected an http:// or https:// address"},
        {"not an object", "[]", "expected an object of settings"},
        {"syntax", "{", "config.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string error = ErrorOf({Write("config.json", c.text), {}, {}});
        // Checked apart from the expected part because most of those parts do not mention the
        // file.
        EXPECT_NE(error.find("config.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(ConfigFiles, MalformedSdkKeyIsDescribedByItsLengthOnly) {
    // Dropping the first character leaves 85. With the "!" added the length is 86 again, so the
    // file is refused for the character alone, while the bare 85 used as an argument below fail on
    // length.
    const std::string shortKey = kKey.substr(1);
    std::string text = kGood;
    text.replace(text.find("%KEY%"), 5, shortKey + "!");
    const std::string fromFile = ErrorOf({Write("config.json", text), {}, {}});
    EXPECT_NE(
        fromFile.find("$.sdkKey: expected 86 characters of letters, digits, '-' and '_', got 86 characters"),
        std::string::npos)
        << fromFile;
    EXPECT_EQ(fromFile.find(shortKey), std::string::npos) << fromFile;

    // Puts a valid base file back, so that the errors below can come only from the argument or the
    // override file.
    const std::filesystem::path good = Write("config.json", kGood);
    const std::string fromArgument = ErrorOf({good, {}, {"sdkKey=" + shortKey}});
    EXPECT_NE(fromArgument.find("--config sdkKey: expected 86 characters"), std::string::npos)
        << fromArgument;
    EXPECT_EQ(fromArgument.find(shortKey), std::string::npos) << fromArgument;

    // Nor does a file whose JSON breaks inside the key.
    const std::string broken =
        ErrorOf({good, {Write("private.json", "{\"sdkKey\": \"" + shortKey + "\n}")}, {}});
    EXPECT_NE(broken.find("private.json: not valid JSON: parse error at line 2"), std::string::npos)
        << broken;
    // Looks for just the first 12 characters, so that even a partial quotation of the key is
    // caught.
    EXPECT_EQ(broken.find(shortKey.substr(0, 12)), std::string::npos) << broken;

    // A value given without its key name is not echoed either.
    const std::string bare = ErrorOf({good, {}, {kKey}});
    EXPECT_NE(bare.find("--config: expected KEY=VALUE"), std::string::npos) << bare;
    EXPECT_EQ(bare.find(kKey), std::string::npos) << bare;
}

TEST_F(ConfigFiles, OverrideFilesThenArgumentsReplaceOnlyTheirKeys) {
    const std::filesystem::path base = Write("config.json", kGood);
    const std::filesystem::path secret =
        Write("private.json", R"({"sdkKey": ")" + std::string(86, 'k') + R"("})");
    const std::filesystem::path units = Write(
        "units.json", R"({"bannerAdUnitId": "00000000000000aa", "rewardedAdUnitId": "00000000000000bb"})");
    // The rewarded id passes through all three layers: it ends in a03 in the base file, bb in
    // units.json and cc in the argument, and the last one wins. The interstitial and mrec ids are
    // named by no override and keep their base values.
    const GameConfig config =
        LoadGameConfig({base,
                        {secret, units},
                        {"rewardedAdUnitId=00000000000000cc", "privacyPolicyUrl=http://example.org/p"}});
    EXPECT_EQ(config.sdkKey, std::string(86, 'k'));
    EXPECT_EQ(config.bannerAdUnitId, "00000000000000aa");
    EXPECT_EQ(config.interstitialAdUnitId, "1000000000000a02");
    EXPECT_EQ(config.rewardedAdUnitId, "00000000000000cc");
    EXPECT_EQ(config.mrecAdUnitId, "3000000000000a04");
    EXPECT_EQ(config.privacyPolicyUrl, "http://example.org/p");
    // Values may hold '=' after the first one.
    EXPECT_EQ(LoadGameConfig({base, {}, {"privacyPolicyUrl=https://example.org/?a=b"}}).privacyPolicyUrl,
              "https://example.org/?a=b");
}

TEST_F(ConfigFiles, BadOverrideIsRefusedNamingItsSource) {
    const std::filesystem::path base = Write("config.json", kGood);
    const std::string badFile = ErrorOf({base, {Write("extra.json", R"({"mrecAdUnitId": "zz"})")}, {}});
    EXPECT_NE(badFile.find("extra.json: $.mrecAdUnitId: expected 16 lowercase hexadecimal digits, got 'zz'"),
              std::string::npos)
        << badFile;
    const std::string unknown = ErrorOf({base, {}, {"bannerId=0000000000000000"}});
    EXPECT_NE(unknown.find("--config: unknown setting name"), std::string::npos) << unknown;
    EXPECT_EQ(unknown.find("bannerId="), std::string::npos)
        << "a mistyped name may be a pasted key: " << unknown;
    // An override file that was asked for but does not exist is an error, not a layer to skip.
    const std::string missing = ErrorOf({base, {world.dataDir() / "absent.json"}, {}});
    EXPECT_NE(missing.find("absent.json"), std::string::npos) << missing;
}

} // namespace
