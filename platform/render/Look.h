#pragma once
// How things look where the scene's materials and sprites say only a name: the sky, the light, the
// procedural textures by name, the UI sprites by name and the particle bursts by object name. The game's
// content fills it from its data files; the defaults draw a plain, readable scene.
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderConstants.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

// Procedural surface patterns (the list is in ShaderConstants.h, which the shaders read too).
enum class Pattern : int { NUMROLL_SURFACE_PATTERNS(NUMROLL_ENUM_MEMBER) };
inline constexpr int kPatternCount = 0 NUMROLL_SURFACE_PATTERNS(NUMROLL_COUNT_ONE);

struct TextureLook {
    std::string name;
    Pattern pattern = Pattern::Plain;
    Color color{1, 1, 1, 1};           // main colour (times the material's)
    Color accent{0.1f, 0.1f, 0.1f, 1}; // second colour of the pattern
    float shine = 0.3f;                // 0 matte .. 1 metallic
    std::optional<MeshKind> mesh;      // drawn with this mesh instead of the renderer's (spikes on a box)
};

// A ball is a circle shaded as a lit sphere, for pictures of balls (the gallery, the completion screen).
enum class Shape : int { Rect, Round, Circle, Ball };

struct SpriteLook {
    std::string name;
    Color color{1, 1, 1, 1}; // times the image's colour
    Shape shape = Shape::Round;
    bool hidden = false; // a sprite that only marks a place
    std::string mark;    // a short symbol drawn on it (icons), from the glyph atlas
    Color markColor{1, 1, 1, 1};
    std::string texture; // a ball painted as a texture look of this name paints a mesh (a skin's picture)
};

struct BurstLook {
    std::string object; // name of the particle system's object
    Color color{1, 0.9f, 0.4f, 1};
    int count = 24;
    float size = 0.25f; // metres
    float speed = 4;    // metres per second
    float seconds = 0.8f;
};

struct Look {
    Color skyTop{0.36f, 0.62f, 0.98f, 1};
    Color skyHorizon{0.85f, 0.93f, 1, 1};
    Color lightColor{1, 0.97f, 0.92f, 1};
    Vec3 lightDirection{-0.4f, -1, 0.5f}; // the way the light travels
    float ambient = 0.45f;
    Color shadow{0, 0, 0.1f, 0.35f};
    Color labelOutline{0.1f, 0.1f, 0.15f, 0.9f};
    TextureLook unpainted{"", Pattern::Plain, {0.93f, 0.95f, 0.98f, 1}, {0.1f, 0.1f, 0.1f, 1}, 0.2f,
                          {}}; // no material
    std::vector<TextureLook> textures;
    std::vector<SpriteLook> sprites;
    std::vector<BurstLook> bursts;
    BurstLook defaultBurst;

    // The entry of that name; a name ending in '*' stands for every name that starts with the rest.
    template <class T> static const T* Find(const std::vector<T>& list, std::string_view name) {
        for (const T& item : list) {
            const std::string_view n = item.name;
            if (n == name ||
                (!n.empty() && n.back() == '*' && name.substr(0, n.size() - 1) == n.substr(0, n.size() - 1)))
                return &item;
        }
        return nullptr;
    }
    // The look of a texture name, or of a material by its own name when it names no texture.
    const TextureLook* texture(std::string_view name) const {
        return name.empty() ? nullptr : Find(textures, name);
    }
    const SpriteLook* sprite(std::string_view name) const { return Find(sprites, name); }
    const BurstLook& burst(std::string_view object) const {
        for (const BurstLook& b : bursts)
            if (b.object == object) return b;
        return defaultBurst;
    }
};

} // namespace platform::render
