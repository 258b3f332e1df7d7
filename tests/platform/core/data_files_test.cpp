/*
 * Checks that JSON data is read with errors that say where the problem is, and that a timeline
 * built from such data runs its actions in order. ParseJson gives a root node, and each step into
 * a member or element extends the path that a later error prints after the file's name.
 * Timeline::Parse takes the same nodes and hands each event to the factory registered for its
 * action, so bad events fail while loading, before anything runs.
 */
#include "platform/core/JsonData.h"
#include "platform/core/Timeline.h"
#include "tests/support/DataErrorOf.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(JsonData, ErrorsNameTheFileThePathAndTheProblem) {
    const JsonNode root =
        ParseJson(R"({"sections": [{"length": 5}, {"length": "long"}], "width": 4})", "level2.json");
    EXPECT_EQ(root["sections"].at(0)["length"].AsInt(), 5);
    EXPECT_EQ(root.GetNumber("missing", 1.5), 1.5);
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // The reads are wrapped in functions so that each error is raised inside DataErrorOf, which
    // returns its text.
    const std::vector<Case> cases = {
        {[&] { root["sections"].at(1)["length"].AsNumber(); },
         "level2.json: $.sections[1].length: expected a number, found a string"},
        {[&] { root["end"]; }, "level2.json: $: missing member \"end\""},
        {[&] { root["sections"].at(2); }, "level2.json: $.sections: index 2 is past the end"},
        {[&] { root["width"].AsInt(5, 10); },
         "level2.json: $.width: expected an integer in [5, 10], found 4"},
        {[&] { root.OnlyKeys({"sections"}); }, "level2.json: $: unknown member \"width\""},
        {[&] { ParseJson("{\"a\": }", "bad.json"); }, "bad.json: not valid JSON"},
        {[&] { LoadJsonFile("/nonexistent/x.json"); }, "/nonexistent/x.json: cannot be read"},
    };
    for (auto& c : cases) {
        const std::string error = testing_support::DataErrorOf(c.read);
        // rfind from position 0 tests for a prefix, so an error may go on with more detail, such
        // as a parser's own message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(JsonData, NumbersBeyondTheirRangeAreRefusedWithTheFileAndThePath) {
    // A float ends near 3.4e38 and a double near 1.8e308, so 1e308 and 3.5e38 parse but cannot be
    // read as floats.
    const JsonNode root = ParseJson(R"({"end": [0, 1e308, 2], "far": 3.5e38, "tiny": 1e-50})", "level.json");
    EXPECT_EQ(root["tiny"].AsFloat(), 0.0f) << "a tiny number is a number a float holds, as zero";
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // 1e999 and -1e400 do not fit a double either, so ParseJson itself refuses them and still
    // gives the path, down to "$" for a bare number.
    const std::vector<Case> cases = {
        {[&] { root["end"].at(1).AsFloat(); },
         "level.json: $.end[1]: expected a number within a float's range"},
        {[&] { root["far"].AsFloat(); }, "level.json: $.far: expected a number within a float's range"},
        {[&] { ParseJson(R"({"a": {"b": [1, 2, 1e999]}})", "run.json"); },
         "run.json: $.a.b[2]: a number beyond the range of numbers"},
        {[&] { ParseJson(R"({"a": [{"x": 1}, {"x": -1e400}]})", "run.json"); },
         "run.json: $.a[1].x: a number beyond the range of numbers"},
        {[&] { ParseJson("1e999", "run.json"); }, "run.json: $: a number beyond the range of numbers"},
        {[&] { ParseJson(R"({"events": [1, 2, 3]})", "run.json")["events"].SizeAtMost(2); },
         "run.json: $.events: at most 2 elements, found 3"},
    };
    for (auto& c : cases) {
        const std::string error = testing_support::DataErrorOf(c.read);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(Timeline, RunsActionsInTimeOrderAndRefusesUnknownOnes) {
    ActionRegistry actions;
    std::vector<std::string> done;
    // The outer function runs while parsing and reads the event; the one it returns runs when the
    // event is due. The word is copied into it, while done is held by reference and must outlive
    // the timeline.
    actions.Add("say", [&](const JsonNode& e) {
        std::string word = e["word"].AsString();
        return [&done, word] { done.push_back(word); };
    });
    // Listed out of time order, with two events at 1.0, which must keep the order of the file: a,
    // then b, then c.
    Timeline t = Timeline::Parse(ParseJson(R"({"events": [
        {"t": 1.0, "action": "say", "word": "b"},
        {"t": 0.5, "action": "say", "word": "a"},
        {"t": 1.0, "action": "say", "word": "c"}]})",
                                           "run.json"),
                                 actions);
    t.RunDue(0.4);
    EXPECT_TRUE(done.empty());
    std::vector<std::string> ran;
    // Given a callback, RunDue leaves the running to it: each step runs once, through step.run().
    // An event at exactly the given time is due.
    t.RunDue(1.0, [&](const TimelineStep& step) {
        ran.push_back(step.action);
        step.run();
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"say", "say", "say"}));
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(t.Finished());

    const std::string unknown = testing_support::DataErrorOf([&] {
        Timeline::Parse(ParseJson(R"({"events": [{"t": 0, "action": "jump"}]})", "run.json"), actions);
    });
    EXPECT_EQ(unknown, "run.json: $.events[0].action: unknown action \"jump\" (known: say)");
    const std::string missing = testing_support::DataErrorOf([&] {
        Timeline::Parse(ParseJson(R"({"events": [{"t": 0, "action": "say"}]})", "run.json"), actions);
    });
    EXPECT_EQ(missing, "run.json: $.events[0]: missing member \"word\"");
    const std::string negative = testing_support::DataErrorOf([&] {
        Timeline::Parse(ParseJson(R"({"events": [{"t": -1, "action": "say", "word": "x"}]})", "run.json"),
                        actions);
    });
    // Only the start of the message is looked for, so the limits of the range can change without
    // breaking this.
    EXPECT_NE(negative.find("$.events[0].t: expected a number in"), std::string::npos) << negative;
}

} // namespace
