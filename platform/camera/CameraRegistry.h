#pragma once
// The enabled cameras and virtual cameras of the engine, kept in enabling order.
#include "platform/core/Engine.h"

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class VirtualCamera;

class CameraRegistry final : public EngineSystem {
public:
    explicit CameraRegistry(Engine&) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    Camera* MainCamera() const;
    // Highest priority wins; among equals, the one enabled last.
    VirtualCamera* ActiveVirtualCamera() const;

private:
    struct Entry {
        VirtualCamera* camera;
        std::uint64_t enabledAt;
    };
    std::vector<Camera*> cameras_;
    std::vector<Entry> virtualCameras_;
    std::uint64_t enableCount_ = 0;
};

} // namespace platform
