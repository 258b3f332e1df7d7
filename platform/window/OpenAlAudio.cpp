/*
 * Plays clips on a fixed pool of OpenAL sources, created once with the device. Play converts a
 * clip to a buffer on its first use, takes a voice that is not playing and records whether it
 * belongs to an audio source. Stop and Update act on these owned voices alone, so one-shots run to
 * their end at the level they started with. Without a device the pool is empty, and the loops over
 * it do nothing.
 */
#include "platform/window/OpenAlAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/window/AudioLibraryLogs.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace platform::window {

OpenAlAudio::OpenAlAudio() {
    // Must come before alcOpenDevice, since opening the device is what can make the libraries
    // print.
    QuietAudioLibraryLogs();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Message("sound: no audio device; playing silently");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Message("sound: the audio device gives no context; playing silently");
        return;
    }
    // Stored only once the context is current, so a non-null device_ also means a usable context
    // and a full pool.
    device_ = device;
    context_ = context;
    voices_.resize(kVoices);
    for (Voice& v : voices_)
        alGenSources(1, &v.id);
}

OpenAlAudio::~OpenAlAudio() {
    if (!device_) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source; both need the context, which is therefore destroyed after them.
    for (Voice& v : voices_) {
        alSourceStop(v.id);
        alDeleteSources(1, &v.id);
    }
    for (auto& [clip, entry] : buffers_)
        alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    // Closing the device finishes what it wrote (a wave file's header, say).
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudio::BufferOf(const AudioClipRef& clip) {
    // Each clip is converted once and its buffer kept until the destructor, so replays cost only a
    // lookup.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    const std::vector<float>& samples = clip->samples(); // made here, on the first play
    scratch_.resize(samples.size());
    // Clamping keeps loud samples from wrapping round: 1.5 becomes 32767, as 1.0 does, and -1.0
    // becomes -32767.
    std::transform(samples.begin(), samples.end(), scratch_.begin(),
                   [](float s) { return std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 ALsizei(scratch_.size() * sizeof(std::int16_t)), clip->sampleRate);
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

OpenAlAudio::Voice* OpenAlAudio::FreeVoice() {
    for (Voice& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        // Voices that never played or have finished both count as free, so nothing has to hand a
        // voice back.
        if (state != AL_PLAYING) return &v;
    }
    return nullptr; // every voice busy: the cue is dropped, as a phone's mixer would
}

void OpenAlAudio::Play(const AudioPlay& play) {
    if (!device_ || !play.clip || play.clip->samples().empty()) return;
    // Stopping the source's earlier clip before the search lets its voice be picked again, even
    // when all the others are busy.
    if (!play.oneShot && play.source)
        for (Voice& v : voices_)
            if (v.own && v.owner.get() == play.source.get())
                alSourceStop(v.id); // a source plays one own clip
    Voice* voice = FreeVoice();
    if (!voice) return;
    // OpenAL changes a source's buffer only while it is stopped or unplayed, so this also covers a
    // paused one.
    alSourceStop(voice->id);
    alSourcei(voice->id, AL_BUFFER, ALint(BufferOf(play.clip)));
    alSourcei(voice->id, AL_LOOPING, play.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->id, AL_GAIN, play.level);
    alSourcePlay(voice->id);
    // Overwrites what the voice's last user left; otherwise a one-shot on a reused voice would be
    // stopped or have its level changed along with the old owner.
    voice->own = !play.oneShot;
    voice->owner = play.oneShot ? Ref<AudioSource>() : play.source;
}

void OpenAlAudio::Stop(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.own && v.owner.get() == &source) {
            alSourceStop(v.id);
            v.own = false;
            v.owner = {};
        }
}

void OpenAlAudio::Update() {
    for (Voice& v : voices_) {
        if (!v.own) continue;
        // A loop never ends by itself, so a voice whose owner is gone has to be stopped here.
        if (!v.owner) {
            alSourceStop(v.id);
            v.own = false;
            continue;
        }
        alSourcef(v.id, AL_GAIN, v.owner->EffectiveLevel());
    }
}

int OpenAlAudio::playing() const {
    int n = 0;
    for (const Voice& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING;
    }
    return n;
}

} // namespace platform::window
