#pragma once
// What the game drives for drawing: materials, mesh renderers, particle systems and the sky. The
// renderer, when it comes, only reads them.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// A mesh's name, with room for what a renderer makes of it (a small number), worked out the first time it
// is asked after the name was given, not on every frame.
class MeshName {
public:
    MeshName(std::string name = "sphere") : name_(std::move(name)) {}
    MeshName(const char* name) : name_(name) {}
    MeshName& operator=(std::string name) {
        name_ = std::move(name);
        resolved_ = kUnresolved;
        return *this;
    }
    MeshName& operator=(const char* name) { return *this = std::string(name); }

    const std::string& str() const { return name_; }
    operator std::string_view() const { return name_; }
    friend bool operator==(const MeshName& a, std::string_view b) { return a.name_ == b; }

    // `resolve(name)`, kept until the name changes.
    template <class Resolve> std::uint8_t Resolved(Resolve&& resolve) const {
        if (resolved_ == kUnresolved) resolved_ = std::uint8_t(resolve(std::string_view(name_)));
        return resolved_;
    }

private:
    static constexpr std::uint8_t kUnresolved = 0xFF;
    std::string name_;
    mutable std::uint8_t resolved_ = kUnresolved;
};

class MeshRenderer final : public Behaviour<MeshRenderer> {
public:
    MeshName mesh; // sphere, cube, plane, ...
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
