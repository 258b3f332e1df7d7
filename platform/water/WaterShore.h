#pragma once
// Marks something that stands in the water (a support, a floating barrel): the water around its
// footprint, a box of `halfSize` about its x, z, is drawn shallow with a line of foam.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::water {

class WaterShore final : public Behaviour<WaterShore> {
public:
    Vec2 halfSize{0.5f, 0.5f}; // metres in x and z

    Vec2 centre() const; // world x, z

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform::water
