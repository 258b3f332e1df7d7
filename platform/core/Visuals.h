#pragma once
// What the game drives for drawing: materials, mesh renderers, particle systems and the sky. The
// renderer, when it comes, only reads them.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A shared drawing asset. Several renderers may point at one material.
struct Material {
    std::string name;
    Color color;
    std::string label;   // number or text drawn on the surface, if any
    std::string texture; // texture or sprite name, if any
    bool transparent = false;
    std::vector<std::pair<std::string, float>> floats; // named shader values ("_Rotation" of the sky)

    float GetFloat(std::string_view key, float fallback = 0) const {
        for (auto& [k, v] : floats)
            if (k == key) return v;
        return fallback;
    }
    void SetFloat(std::string_view key, float value) {
        for (auto& [k, v] : floats)
            if (k == key) {
                v = value;
                return;
            }
        floats.emplace_back(std::string(key), value);
    }
};
using MaterialRef = std::shared_ptr<Material>;

class MeshRenderer final : public Behaviour<MeshRenderer> {
public:
    std::string mesh = "sphere"; // sphere, cube, plane, ...
    std::vector<MaterialRef> sharedMaterials;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class ParticleSystem final : public Behaviour<ParticleSystem> {
public:
    // Plays each time it is enabled: an effect that is shown by switching its object on.
    bool playOnAwake = false;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    // The engine's unscaled time at the last Play (a burst drawn later starts from then).
    double playedAt() const { return playedAt_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
    int playCount_ = 0;
    double playedAt_ = 0;
};

// Scene-wide drawing settings.
struct RenderSettings {
    static MaterialRef& skybox() {
        static MaterialRef sky = std::make_shared<Material>(Material{"Skybox", {}, {}, {}, false, {}});
        return sky;
    }
};

} // namespace platform
