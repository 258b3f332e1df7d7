// Saves asked for inside a frame: one write serves them all, before the frame is drawn or anything
// leaves the process, and nothing asked for is left off the disk when the frame ends.
#include "StoreTestSupport.h"
#include "platform/core/Engine.h"

#include <functional>

namespace platform::test {
namespace {

// Ticks an Engine to check when a Store's writes reach the disk. Hook runs whatever lambdas a test
// gives it in Update and LateUpdate, so a test can save from inside a frame. There Save returns
// true at once and the write waits for the end of the frame or for RunDeferredWrites; outside a
// frame it happens immediately. SaveCount counts writes, not calls, and a second Store on the same
// folder shows what is on disk at that moment.
class Hook : public Behaviour<Hook> {
public:
    std::function<void()> update, lateUpdate;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

class StoreFrameTest : public StoreTest {
protected:
    Hook& Add() {
        Hook* hook = nullptr;
        {
            // The batch ends with this inner scope, before the hook is handed to the test; the
            // pointer carries the component out.
            auto batch = engine.Build();
            hook = &engine.CreateObject("hook").AddComponent<Hook>();
        }
        return *hook;
    }
    Engine engine;
};

TEST_F(StoreFrameTest, ElevenSavesInOneFrameWriteTheFileOnceBeforeItEnds) {
    Store store(dir_);
    // Starts true, so the check fails if LateUpdate never runs.
    bool writtenDuringLateUpdate = true;
    Hook& hook = Add();
    hook.update = [&] {
        for (int n = 0; n < 11; ++n) {
            store.SetInt("Key" + std::to_string(n), n);
            EXPECT_TRUE(store.Save());
        }
    };
    hook.lateUpdate = [&] { writtenDuringLateUpdate = std::filesystem::exists(StoreFile()); };
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(writtenDuringLateUpdate) << "the frame's updates do not wait on the disk";
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(Store(dir_).GetInt("Key10", -1), 10);

    hook.update = nullptr;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(store.SaveCount(), 1) << "a frame without saves writes nothing";
    store.SetInt("Outside", 1);
    store.Save();
    EXPECT_EQ(store.SaveCount(), 2) << "outside a frame a save writes at once";
}

TEST_F(StoreFrameTest, ASaveAskedForAtTheEndOfTheFrameIsOnDiskWhenTheFrameReturns) {
    Store store(dir_);
    Hook& hook = Add();
    // The store is a parameter and not a capture: the lambda is a temporary, and captures would
    // die with it while the suspended coroutine still needs them.
    hook.StartSequence([](Store& s) -> Sequence {
        co_await EndOfFrame();
        s.SetInt("Late", 7);
        s.Save();
    }(store));
    engine.Tick(1.0 / 60);
    EXPECT_EQ(Store(dir_).GetInt("Late", -1), 7);
}

TEST_F(StoreFrameTest, WritesWaitingInAFrameRunWhenSomethingIsAboutToLeave) {
    Store store(dir_);
    // The default read below is 0, so -1 means the hook never ran and 0 means the value was not
    // yet on disk.
    int storedWhenSent = -1;
    Hook& hook = Add();
    hook.update = [&] {
        store.SetInt("LevelNo", 4);
        store.Save();
        engine.RunDeferredWrites(); // what the telemetry files do before each line
        storedWhenSent = Store(dir_).GetInt("LevelNo", 0);
    };
    engine.Tick(1.0 / 60);
    EXPECT_EQ(storedWhenSent, 4);
    // The write done early also settles the frame's request, so the end of the frame adds no
    // second one.
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST_F(StoreFrameTest, AStoreClosedWithAWriteWaitingSavesOnceAndTheFrameGoesOn) {
    auto store = std::make_unique<Store>(dir_);
    Hook& hook = Add();
    hook.update = [&] {
        store->SetInt("A", 1);
        store->Save();
        // The store is destroyed with its write still queued. It must save on closing and withdraw
        // that request, or the end of the frame would use a dead object.
        store.reset();
    };
    engine.Tick(1.0 / 60);
    EXPECT_EQ(Store(dir_).GetInt("A", 0), 1);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

} // namespace
} // namespace platform::test
