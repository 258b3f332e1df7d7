#pragma once
// A mixer asset with exposed volume parameters in decibels, and the groups that sources play through.
// A group's volume is the value of the mixer parameter bound to it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class AudioMixer {
public:
    // The fader's range; its bottom is silence.
    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void ExposeParameter(const std::string& parameter, float decibels = 0);
    // Sets an exposed parameter, clamped to the fader's range. An unknown name or a value that is not a
    // number changes nothing, is logged as an error and returns false.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    // 10^(dB / 20); 0 at the bottom of the fader.
    static float DecibelsToLinear(float decibels);

private:
    float* Find(std::string_view parameter);
    std::string name_;
    std::vector<std::pair<std::string, float>> parameters_;
};
using AudioMixerRef = std::shared_ptr<AudioMixer>;

struct AudioMixerGroup {
    std::string name;
    AudioMixerRef mixer;
    std::string volumeParameter; // exposed parameter of `mixer` that sets this group's volume; empty: 0 dB

    // Linear gain of the group now.
    float gain() const;
};
using AudioMixerGroupRef = std::shared_ptr<AudioMixerGroup>;

} // namespace platform
