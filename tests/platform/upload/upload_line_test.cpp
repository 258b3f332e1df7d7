// The uploaded line of an event: its identity, then exactly what the local JSON-lines file says of it.
#include "UploadTestSupport.h"
#include "platform/services/JsonlTelemetrySink.h"
#include "platform/upload/EventIdentity.h"
#include "platform/upload/UploadLine.h"

#include <set>

namespace platform::upload::test {
namespace {

using services::TelemetryEvent;
using services::TelemetryKind;
using services::TelemetryService;

// Checks what WriteUploadLine puts in an event's line, and the ids such lines carry. The first
// test writes four awkward events and compares each line with what TelemetryJsonLine gives for the
// same event, first as parsed values and then as text. The others check that equal seeds give
// equal ids, and that LoadOrMakeInstallId keeps its result in the fixture's folder from one call
// to the next.
TEST(UploadLine, CarriesTheIdentityAndTheSameMembersAsTheLocalFileLine) {
    const std::vector<TelemetryEvent> events = {
        {TelemetryService::EventAnalytics,
         TelemetryKind::Event,
         "ad_impression",
         {{"value", 0.01}, {"count", std::int64_t(-3)}, {"ok", true}, {"text", std::string("a\"b\\c\n\x01")}},
         1.0333333333333345},
        // A repeated key keeps its first place and its last value, as in the file.
        {TelemetryService::ProgressionAnalytics,
         TelemetryKind::Progression,
         "Mode_2048_Failed_Level_3",
         {{"status", std::string("fail")}, {"score", std::int64_t(7)}, {"status", std::string("again")}},
         12.5},
        // Bytes that are not UTF-8 are replaced, as the file does; good UTF-8 stays.
        {TelemetryService::EventReporting, TelemetryKind::Report, "bad \xff name \xc3\xa9", {}, 0},
        {TelemetryService::ProgressionAnalytics,
         TelemetryKind::Resource,
         "",
         {{"amount", 1e21}, {"tiny", 5e-324}},
         3},
    };
    // One string serves all four events, so WriteUploadLine has to replace its content: text left
    // from the event before would bring a second newline and fail the check below.
    std::string line;
    for (const TelemetryEvent& event : events) {
        WriteUploadLine(line, event,
                        {"0f8b2c4e-7d1a-4b6e-9c3f-2a5d8e1f0b7c", "inst", "3", 17, 1798765432101});
        ASSERT_EQ(line.back(), '\n');
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line";
        const nlohmann::json uploaded = nlohmann::json::parse(line);
        nlohmann::ordered_json local = nlohmann::ordered_json::parse(services::TelemetryJsonLine(event, "3"));
        EXPECT_EQ(uploaded["event_id"], "0f8b2c4e-7d1a-4b6e-9c3f-2a5d8e1f0b7c");
        EXPECT_EQ(uploaded["install_id"], "inst");
        EXPECT_EQ(uploaded["seq"], 17);
        EXPECT_EQ(uploaded["client_time"], 1798765432101);
        // Both sides become plain nlohmann::json, which sorts its keys, so this compares values
        // whatever their order; order is left to the text check.
        for (const auto& [key, value] : local.items())
            EXPECT_EQ(nlohmann::json(uploaded[key]), nlohmann::json(value)) << key << " of " << line;
        // The same text for each member, numbers included, not only the same values.
        EXPECT_NE(
            line.find(local["fields"].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
            std::string::npos)
            << line;
        EXPECT_EQ(LineSession(line), "3");
    }
}

TEST(EventIds, AreVersion4UuidsThatRepeatOnlyForTheSameSeed) {
    IdSource a(7), b(7), c(8);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const UuidText id = a.Next();
        const std::string text(id.begin(), id.end());
        ASSERT_TRUE(IsUuid(text)) << text;
        // In the 8-4-4-4-12 layout index 14 opens the third group (8+1+4+1) and holds the version;
        // index 19 opens the fourth and holds the variant.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(text, std::string(b.Next().data(), 36));
        seen.insert(text);
        seen.insert(std::string(c.Next().data(), 36));
    }
    // 1000 from a and 1000 from c; those of b equal a's and are not inserted.
    EXPECT_EQ(seen.size(), 2000u);
}

class InstallId : public UploadTest {};

TEST_F(InstallId, IsMadeOnceAndKeptAndADamagedOneIsMadeAnew) {
    IdSource ids(1);
    const std::string first = LoadOrMakeInstallId(dir_, ids);
    EXPECT_TRUE(IsUuid(first));
    // A different seed, so that an id made again by mistake would differ from the first.
    IdSource other(2);
    EXPECT_EQ(LoadOrMakeInstallId(dir_, other), first) << "a later launch keeps it";
    // The temporary stream closes at the end of the statement, so the bad text is written before
    // the next load.
    std::ofstream(dir_ / "install_id") << "not an id\n";
    const std::string made = LoadOrMakeInstallId(dir_, other);
    EXPECT_TRUE(IsUuid(made));
    EXPECT_NE(made, first);
}

} // namespace
} // namespace platform::upload::test
