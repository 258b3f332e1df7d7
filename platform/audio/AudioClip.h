#pragma once
// A sound asset, shared by the sources that play it. Headless a clip may be only a name and a length;
// samples, when present, are interleaved floats in -1..1 for the real backend.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    double length = 0; // seconds
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeAudioClip(std::string name, double length) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length, 44100, 1, {}});
}

} // namespace platform
