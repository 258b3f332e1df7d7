// The frame loop.
#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

// ---- frame loop ----

template <class Hook> void Engine::RunHook(FrameHook which, const char* name, Hook hook) {
    hooks_.Run(which, [&](Component& c) { Guard(&c, name, [&] { hook(c); }); });
}

void Engine::RunStarts() {
    // Starts run from a batch taken here: a component queued by another's Start lands in
    // pendingStart_ and waits for the next frame.
    startsRunning_.swap(pendingStart_);
    for (Component* c : startsRunning_) {
        // Cleared before the checks, so that a component skipped as disabled or inactive can be
        // queued again by QueueStart.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject().activeInHierarchy()) continue; // queued again when enabled
        c->started_ = true;
        hooks_.Join(*c);
        Guard(c, "Start", [&] { c->Start(); });
    }
    startsRunning_.clear();
}

void Engine::RunFixedSteps() {
    inFixedStep_ = true;
    // Runs as many whole steps as game time has room for and carries the rest: from fixedTime_ 0,
    // with a step of 0.02 and time_ at 0.05, it steps to 0.02 and 0.04 and leaves 0.01. The 1e-9
    // keeps rounding from putting off a step that is just due.
    while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) {
        fixedTime_ += fixedDeltaTime_;
        ForEachSystem([](EngineSystem& s) { s.BeginFixedStep(); });
        RunHook(FrameHook::FixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(fixedDeltaTime_); });
        ForEachSystem([](EngineSystem& s) { s.EndFixedStep(); });
    }
    inFixedStep_ = false;
}

// ---- the frame ----

void Engine::Tick(double dt) {
    Engine* previous = current_;
    current_ = this;
    realTime_ += dt;
    // Without focus realTime_ still moves on and the systems still render, but game time, hooks
    // and destruction stand still.
    if (!hasFocus()) {
        ForEachSystem([](EngineSystem& s) { s.Render(); });
        current_ = previous;
        return;
    }
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    // The cap bounds how much game time, and so how many fixed steps, one long frame can bring;
    // unscaledDeltaTime_ keeps the full dt.
    deltaTime_ = std::min(dt, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    inFrame_ = true;

    CompleteSceneLoad();
    RunStarts();
    RunFixedSteps();
    ForEachSystem([](EngineSystem& s) { s.Input(); });
    dispatcher_.Drain([&](std::function<void()>& work) { Guard(nullptr, "notification", work); });
    RunHook(FrameHook::Update, "Update", [](Component& c) { c.Update(); });
    scheduler_.RunInvokes(time_);
    scheduler_.RunSequences(false);
    ForEachSystem([](EngineSystem& s) { s.Animate(); });
    RunHook(FrameHook::LateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    RunDeferredWrites();
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    scheduler_.RunSequences(true);
    RemoveDestroyed();
    // Run again because the late sequences and the OnDestroy hooks come after the first pass and
    // may have deferred more.
    RunDeferredWrites();
    inFrame_ = false;
    current_ = previous;
}

// ---- durable writes ----

void Engine::DeferWrite(std::function<void()> write) {
    deferredWrites_.push_back(std::move(write));
}

void Engine::RunDeferredWrites() {
    if (std::this_thread::get_id() != mainThread_) return;
    // A write may ask for more (or send telemetry, which runs them): take the batch first.
    while (!deferredWrites_.empty()) {
        writesRunning_.swap(deferredWrites_);
        for (auto& write : writesRunning_)
            Guard(nullptr, "deferred write", write);
        writesRunning_.clear();
    }
}

} // namespace platform
