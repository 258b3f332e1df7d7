#pragma once
// Where sound goes. The headless backend records every play; the real one comes with the window.
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioSource;

struct AudioPlay {
    std::string clipName;
    AudioClipRef clip;
    std::string sourceObject; // name of the source's object
    Ref<AudioSource> source;
    bool oneShot = false;
    bool loop = false;
    float level = 0; // effective linear level when the play started
    double time = 0; // unscaled seconds since the engine started
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioPlay& play) = 0;
    // Stops the source's own clip (not its one-shots).
    virtual void Stop(const AudioSource& source) = 0;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    void Play(const AudioPlay& play) override { plays_.push_back(play); }
    void Stop(const AudioSource&) override { ++stops_; }

    const std::vector<AudioPlay>& plays() const { return plays_; }
    int Count(std::string_view clipName) const {
        int n = 0;
        for (const AudioPlay& p : plays_)
            n += p.clipName == clipName;
        return n;
    }
    int stops() const { return stops_; }
    void Clear() {
        plays_.clear();
        stops_ = 0;
    }

private:
    std::vector<AudioPlay> plays_;
    int stops_ = 0;
};

} // namespace platform
