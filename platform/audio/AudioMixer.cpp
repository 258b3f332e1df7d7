/*
 * Keeps named decibel values and turns them into linear gain. Writes are clamped on the entry that
 * Find returns, while a group looks its bound parameter up by name at every gain() call, so a
 * change counts from the next level computed.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"
#include "platform/core/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace platform {

float* AudioMixer::Find(std::string_view parameter) {
    for (auto& [name, value] : parameters_)
        if (name == parameter) return &value;
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& parameter, float decibels) {
    // Exposing a known name again keeps its single entry and only overwrites the value.
    if (!Find(parameter)) parameters_.emplace_back(parameter, 0.0f);
    SetFloat(parameter, decibels);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    // Must come before the clamp: comparisons with not-a-number are false, so std::clamp would let
    // it through.
    if (std::isnan(decibels)) {
        Log::Error("AudioMixer \"" + name_ + "\": " + std::string(parameter) +
                   " set to not-a-number; ignored");
        return false;
    }
    if (float* value = Find(parameter)) {
        *value = std::clamp(decibels, kMinDecibels, kMaxDecibels);
        return true;
    }
    Log::Error("AudioMixer \"" + name_ + "\": no exposed parameter \"" + std::string(parameter) + "\"");
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (auto& [name, value] : parameters_)
        if (name == parameter) return value;
    return std::nullopt;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The formula alone would give 0.0001 at -80 dB, not silence.
    if (decibels <= kMinDecibels) return 0;
    return math::Pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixerGroup::gain() const {
    if (!mixer || volumeParameter.empty()) return 1;
    // A name the mixer does not expose counts as 0 dB, a gain of 1.
    return AudioMixer::DecibelsToLinear(mixer->GetFloat(volumeParameter).value_or(0));
}

} // namespace platform
