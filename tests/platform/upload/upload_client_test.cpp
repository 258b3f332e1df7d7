// When batches leave, on a scripted clock, and what each answer does to them.
#include "UploadTestSupport.h"
#include "platform/upload/UploadClient.h"

namespace platform::upload::test {
namespace {

class Client : public UploadTest {
protected:
    void SetUp() override {
        UploadTest::SetUp();
        queue = std::make_unique<UploadQueue>(dir_ / "q", "1");
        client = std::make_unique<UploadClient>(
            *queue, UploadSettings{"http://127.0.0.1:9", 30, 100, 40 * 1024, {3, 1800}, 20}, 42);
    }
    void Fill(int count) {
        for (int k = 0; k < count; ++k, ++next_)
            queue->Append(QueueLine("1", next_));
    }
    std::unique_ptr<UploadQueue> queue;
    std::unique_ptr<UploadClient> client;
    int next_ = 1;
};

TEST_F(Client, WhatWaitsAtStartGoesAtOnceThenABatchEveryIntervalOrWhenFlushedOrFull) {
    Fill(3);
    auto request = client->Due(100);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, "http://127.0.0.1:9/v1/events");
    EXPECT_TRUE(request->gzip);
    EXPECT_EQ(Events(request->body).size(), 3u);
    EXPECT_FALSE(client->Due(100)) << "one batch in flight at a time";
    client->Finish({200, "{}", ""}, 100.5);
    EXPECT_EQ(queue->pendingEvents(), 0u);

    Fill(2);
    EXPECT_FALSE(client->Due(110)) << "not before the interval";
    ASSERT_TRUE(client->NextDue());
    EXPECT_DOUBLE_EQ(*client->NextDue(), 130.5);
    auto regular = client->Due(130.5);
    ASSERT_TRUE(regular);
    client->Finish({204, "", ""}, 131);

    Fill(1);
    client->RequestFlush(); // a level's end, a pause
    EXPECT_TRUE(client->Due(131.1));
    client->Finish({200, "", ""}, 131.2);

    Fill(100); // a full batch does not wait
    auto full = client->Due(131.3);
    ASSERT_TRUE(full);
    EXPECT_EQ(Events(full->body).size(), 100u);
}

TEST_F(Client, AFullQueueDrainsBatchAfterBatchOnceTheCollectorTakesThem) {
    Fill(250);
    int batches = 0;
    for (double now = 0; queue->pendingEvents() > 0 && batches < 10; now += 0.1)
        if (auto request = client->Due(now)) {
            ++batches;
            client->Finish({200, "", ""}, now);
        }
    EXPECT_EQ(batches, 3);
}

TEST_F(Client, FailuresBackOffFromAboutThreeSecondsDoublingWithJitterUpToHalfAnHour) {
    Fill(5);
    double now = 0;
    std::vector<double> delays;
    for (int failure = 0; failure < 14; ++failure) {
        auto request = client->Due(now);
        ASSERT_TRUE(request) << "failure " << failure << " at " << now;
        client->Finish({failure % 2 ? 503 : 0, "", "Connection refused"}, now);
        const double due = *client->NextDue();
        delays.push_back(due - now);
        client->RequestFlush(); // a flush does not cut a back-off short
        EXPECT_FALSE(client->Due(due - 0.01));
        now = due;
    }
    for (std::size_t n = 0; n < delays.size(); ++n) {
        const double nominal = std::min(3 * std::ldexp(1.0, int(n)), 1800.0);
        EXPECT_GE(delays[n], std::min(nominal * 0.75, 1800.0)) << n;
        EXPECT_LE(delays[n], std::min(nominal * 1.25, 1800.0) + 1e-6) << n;
    }
    EXPECT_NEAR(delays.back(), 1800, 1e-6) << "the ceiling";
    EXPECT_NE(delays[3], 24) << "jittered";
    EXPECT_EQ(queue->pendingEvents(), 5u) << "failures keep the batch";
    // One log line for the whole run of failures.
    EXPECT_EQ(Log::Messages().size(), 1u);
    // Success ends the back-off.
    ASSERT_TRUE(client->Due(now));
    client->Finish({200, "", ""}, now);
    EXPECT_FALSE(client->backingOff());
    EXPECT_EQ(queue->pendingEvents(), 0u);
}

TEST_F(Client, RefusalsDropTheBatchWithOneLineAndOtherAnswersKeepIt) {
    struct Case {
        int status;
        bool dropped;
    };
    for (const Case c : {Case{400, true},
                         {401, true},
                         {403, true},
                         {410, true},
                         {422, true},
                         {404, false},
                         {408, false},
                         {413, false},
                         {429, false},
                         {500, false},
                         {502, false},
                         {503, false},
                         {0, false},
                         {302, false}}) {
        Log::Clear();
        UploadQueue queue(dir_ / std::to_string(c.status), "1");
        UploadClient client(queue, {"https://collector.example", 30, 100, 40 * 1024, {3, 1800}, 20}, 1);
        queue.Append(QueueLine("1", 1));
        queue.Append(QueueLine("1", 2));
        ASSERT_TRUE(client.Due(0));
        client.Finish({c.status, "", c.status ? "" : "Timeout was reached"}, 0);
        EXPECT_EQ(queue.pendingEvents(), c.dropped ? 0u : 2u) << c.status;
        EXPECT_EQ(client.backingOff(), !c.dropped) << c.status;
        EXPECT_EQ(Log::Errors().size(), c.dropped ? 1u : 0u) << c.status;
        if (c.dropped) {
            EXPECT_NE(Log::Errors().front().find(std::to_string(c.status)), std::string::npos);
        }
    }
}

TEST(LoggableAddress, LeavesOutLoginsQueriesAndFragments) {
    EXPECT_EQ(LoggableAddress("https://user:secret@collector.example:8443/path?token=abc#x"),
              "https://collector.example:8443/path");
    EXPECT_EQ(LoggableAddress("http://127.0.0.1:8787"), "http://127.0.0.1:8787");
    EXPECT_EQ(LoggableAddress("http://a@b@host?k=v"), "http://host");
}

} // namespace
} // namespace platform::upload::test
