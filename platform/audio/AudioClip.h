#pragma once
// A sound asset, shared by the sources that play it. Headless a clip may be only a name and a length;
// samples, when present, are interleaved floats in -1..1 for the real backend. A clip made from a recipe
// makes its samples on first use, so a headless run, which never asks, never pays for them.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, double length, int sampleRate = 44100, int channels = 1, Recipe recipe = {})
        : name(std::move(name)), length(length), sampleRate(sampleRate), channels(channels),
          recipe_(std::move(recipe)) {}

    std::string name;
    double length = 0; // seconds
    int sampleRate = 44100;
    int channels = 1;

    // Made by the recipe on the first call (from any thread); empty for a clip without one.
    const std::vector<float>& samples() const {
        std::call_once(made_, [this] {
            if (recipe_) samples_ = recipe_();
        });
        return samples_;
    }

private:
    Recipe recipe_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeAudioClip(std::string name, double length) {
    return std::make_shared<const AudioClip>(std::move(name), length);
}

} // namespace platform
