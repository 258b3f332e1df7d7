#pragma once
// Sound through OpenAL Soft: every play of the audio layer on a real device, one-shots on a pool of
// voices, each source's own clip (the looped music) on a voice that follows the source's level as the
// mixer changes. A machine without an audio device plays silently after one log line.
#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform::window {

class OpenAlAudio final : public AudioBackend {
public:
    static constexpr int kVoices = 24;

    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    void Play(const AudioPlay& play) override;
    void Stop(const AudioSource& source) override;
    // Once a frame: the level of each source's own clip follows its source (a muted mixer mutes music
    // already playing); voices whose source is gone fall silent.
    void Update();
    // Voices playing now.
    int playing() const;

private:
    struct Voice {
        unsigned id = 0;
        Ref<AudioSource> owner; // set for a source's own clip
        bool own = false;
    };
    unsigned BufferOf(const AudioClipRef& clip);
    Voice* FreeVoice();

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, std::pair<AudioClipRef, unsigned>> buffers_;
    std::vector<std::int16_t> scratch_;
};

} // namespace platform::window
