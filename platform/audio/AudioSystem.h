#pragma once
// The engine's sound output: the backend in use (recording by default) and the global listener volume.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

#include <memory>

namespace platform {

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    // The audio system of the current engine.
    static AudioSystem& Get();

    AudioBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
    // The recording backend, when it is the one in use.
    RecordingAudioBackend* recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

    float listenerVolume() const { return listenerVolume_; }
    // Clamped to [0, 1]; not-a-number counts as 0.
    void SetListenerVolume(float volume);

    double now() const { return engine_.unscaledTime(); }

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_ = std::make_unique<RecordingAudioBackend>();
    float listenerVolume_ = 1;
};

// The global listener volume, as game code sets it.
struct AudioListener {
    static float volume() { return AudioSystem::Get().listenerVolume(); }
    static void SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }
};

} // namespace platform
