/*
 * Turns each device request into a name and argument pair appended to one list, which readers can
 * walk in call order or count by name. The list is never trimmed, so counts cover the backend's
 * whole life.
 */
#pragma once
// Device and application calls of the game. The headless backend records them; nothing is executed.
#include <string>
#include <vector>

namespace platform {

class Device {
public:
    // Engine holds its device through a pointer to this base, so deletion must reach the derived
    // destructor.
    virtual ~Device() = default;
    virtual void Vibrate() = 0;
    virtual void SetSleepTimeout(int seconds) = 0; // negative: never sleep
    virtual void OpenURL(const std::string& url) = 0;
    virtual void UnloadUnusedAssets() = 0;
    virtual void CollectGarbage() = 0;
    virtual void Quit() = 0;
};

class HeadlessDevice final : public Device {
public:
    struct Call {
        std::string name;
        std::string argument;
        bool operator==(const Call&) const = default;
    };
    void Vibrate() override { calls_.push_back({"Vibrate", ""}); }
    void SetSleepTimeout(int seconds) override {
        // Stored as decimal text: -1 is recorded as "-1".
        calls_.push_back({"SetSleepTimeout", std::to_string(seconds)});
    }
    void OpenURL(const std::string& url) override { calls_.push_back({"OpenURL", url}); }
    void UnloadUnusedAssets() override { calls_.push_back({"UnloadUnusedAssets", ""}); }
    void CollectGarbage() override { calls_.push_back({"CollectGarbage", ""}); }
    void Quit() override { calls_.push_back({"Quit", ""}); }

    const std::vector<Call>& calls() const { return calls_; }
    // Exact match on the name; the argument plays no part.
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls_)
            n += c.name == name;
        return n;
    }

private:
    std::vector<Call> calls_;
};

} // namespace platform
