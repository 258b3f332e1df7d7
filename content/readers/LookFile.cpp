// look.json: the colours and patterns that the scenes' materials and sprites name (format in
// content/README.md).
#include "content/readers/LookFile.h"
#include "content/readers/JsonValues.h"
#include "platform/core/JsonData.h"

#include <utility>

namespace app {

using namespace platform;
using content::ReadColor;

namespace {

// Names are those of the scenes' materials, sprites and objects; a mark is a short symbol drawn each frame.
constexpr std::size_t kNameBytes = 100;
// Counted in characters, not bytes; ReadMark derives its byte limit from it.
constexpr std::size_t kMarkCharacters = 8;
constexpr double kDirectionLimit = 1000; // of the light's components, so its length stays finite

// Looks a text up in a table of names and gives the value beside it. Callers state T themselves,
// since it cannot be deduced from nested braces.
template <class T>
T Choice(const JsonNode& node, std::initializer_list<std::pair<std::string_view, T>> names) {
    const std::string text = node.AsString();
    // Collects the names passed over so far. The error is reached only after the whole table has
    // been tried, so by then the list is complete, in the table's order.
    std::string known;
    for (auto& [name, value] : names) {
        if (name == text) return value;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    node.Fail("expected one of " + known + ", found " + Quoted(text));
}

render::Pattern ReadPattern(const JsonNode& node) {
    using P = render::Pattern;
    // To make another pattern available in look.json, it needs a row here; the error message picks
    // up the new name by itself.
    return Choice<P>(node, {{"plain", P::Plain},
                            {"stripes", P::Stripes},
                            {"checker", P::Checker},
                            {"dots", P::Dots},
                            {"seams", P::Seams},
                            {"rainbow", P::Rainbow},
                            {"marble", P::Marble},
                            {"cracks", P::Cracks},
                            {"bands", P::Bands},
                            {"glints", P::Glints},
                            {"tips", P::Tips},
                            {"patches", P::Patches},
                            {"curve", P::Curve},
                            {"tiles", P::Tiles}});
}

// With named false the look stands alone, as "unpainted" does, and "name" is not among its allowed
// keys. Every key but the name is optional, and a missing one leaves the default of TextureLook.
render::TextureLook ReadTexture(const JsonNode& n, bool named) {
    if (named)
        n.OnlyKeys({"name", "pattern", "color", "accent", "shine", "mesh"});
    else
        n.OnlyKeys({"pattern", "color", "accent", "shine", "mesh"});
    render::TextureLook t;
    if (named) t.name = n["name"].AsString(kNameBytes);
    if (n.Has("pattern")) t.pattern = ReadPattern(n["pattern"]);
    if (n.Has("color")) t.color = ReadColor(n["color"]);
    if (n.Has("accent")) t.accent = ReadColor(n["accent"]);
    if (n.Has("shine")) t.shine = float(n["shine"].AsNumber(0, 1));
    if (n.Has("mesh")) {
        using M = render::MeshKind;
        t.mesh = Choice<M>(n["mesh"], {{"sphere", M::Sphere},
                                       {"cube", M::Cube},
                                       {"plane", M::Plane},
                                       {"cylinder", M::Cylinder},
                                       {"cone", M::Cone},
                                       {"spikes", M::Spikes},
                                       {"shards", M::Shards},
                                       {"ring", M::Ring},
                                       {"magnet", M::Magnet}});
    }
    return t;
}

std::string ReadMark(const JsonNode& node) {
    // A UTF-8 character takes at most 4 bytes, so 32 bytes hold any mark of 8 characters. The byte
    // limit alone would let through 32 plain letters, hence the count below.
    std::string mark = node.AsString(4 * kMarkCharacters);
    // Continuation bytes have the form 10xxxxxx and are skipped: "é" is the bytes C3 A9, of which
    // only C3 counts. These are code points, so a symbol composed of several counts as several.
    std::size_t characters = 0;
    for (unsigned char c : mark)
        characters += (c & 0xC0) != 0x80; // the first byte of each UTF-8 character
    if (characters > kMarkCharacters)
        node.Fail("expected a short symbol of at most " + std::to_string(kMarkCharacters) +
                  " characters, found " + std::to_string(characters));
    return mark;
}

// Reads the sprite on its own. Whether its texture exists and suits its shape is checked in
// LoadLook, which has the list of textures.
render::SpriteLook ReadSprite(const JsonNode& n) {
    n.OnlyKeys({"name", "color", "shape", "hidden", "mark", "markColor", "texture"});
    render::SpriteLook s;
    s.name = n["name"].AsString(kNameBytes);
    if (n.Has("color")) s.color = ReadColor(n["color"]);
    if (n.Has("shape"))
        s.shape = Choice<render::Shape>(n["shape"], {{"rect", render::Shape::Rect},
                                                     {"round", render::Shape::Round},
                                                     {"circle", render::Shape::Circle},
                                                     {"ball", render::Shape::Ball}});
    s.hidden = n.GetBool("hidden", false);
    if (n.Has("mark")) s.mark = ReadMark(n["mark"]);
    if (n.Has("markColor")) s.markColor = ReadColor(n["markColor"]);
    if (n.Has("texture")) s.texture = n["texture"].AsString(kNameBytes);
    return s;
}

// An entry of "bursts" names its object; the default burst has none, so "object" is not an allowed
// key there. Values left out keep the defaults of BurstLook.
render::BurstLook ReadBurst(const JsonNode& n, bool named) {
    if (named)
        n.OnlyKeys({"object", "color", "count", "size", "speed", "seconds"});
    else
        n.OnlyKeys({"color", "count", "size", "speed", "seconds"});
    render::BurstLook b;
    if (named) b.object = n["object"].AsString(kNameBytes);
    if (n.Has("color")) b.color = ReadColor(n["color"]);
    // The struct's own count serves as the fallback. A count of 0 is allowed.
    b.count = n.GetInt("count", b.count, 0, 500);
    // Size and seconds have lower limits above 0, while the speed may be 0.
    if (n.Has("size")) b.size = float(n["size"].AsNumber(0.01, 10));
    if (n.Has("speed")) b.speed = float(n["speed"].AsNumber(0, 100));
    if (n.Has("seconds")) b.seconds = float(n["seconds"].AsNumber(0.05, 10));
    return b;
}

Vec3 ReadDirection(const JsonNode& n) {
    const Vec3 v = content::ReadVec3(n, kDirectionLimit);
    // A vector this short gives no dependable direction. [0, -0.01, 0] passes and [0.0005, 0, 0]
    // is refused. The vector is returned as written, not scaled to length 1.
    if (glm::length(v) < 1e-3f) n.Fail("expected a direction, found the zero vector or nearly");
    return v;
}

} // namespace

// Starts from the defaults of Look and replaces only what the file gives, so each top-level key
// may be left out. The file itself is loaded in any case.
render::Look LoadLook(const std::filesystem::path& contentDir) {
    render::Look look;
    const JsonNode root = LoadJsonFile(contentDir / "look.json", "look.json");
    root.OnlyKeys({"sky", "light", "shadow", "labelOutline", "unpainted", "textures", "sprites", "bursts",
                   "defaultBurst"});
    // The section as a whole is optional, but once it is there both colours are read without
    // asking whether they are present. The light below works the same way with its three values.
    if (root.Has("sky")) {
        const JsonNode sky = root["sky"];
        sky.OnlyKeys({"top", "horizon"});
        look.skyTop = ReadColor(sky["top"]);
        look.skyHorizon = ReadColor(sky["horizon"]);
    }
    if (root.Has("light")) {
        const JsonNode light = root["light"];
        light.OnlyKeys({"direction", "color", "ambient"});
        look.lightDirection = ReadDirection(light["direction"]);
        look.lightColor = ReadColor(light["color"]);
        look.ambient = float(light["ambient"].AsNumber(0, 1));
    }
    if (root.Has("shadow")) look.shadow = ReadColor(root["shadow"]);
    if (root.Has("labelOutline")) look.labelOutline = ReadColor(root["labelOutline"]);
    if (root.Has("unpainted")) look.unpainted = ReadTexture(root["unpainted"], false);
    // Textures must be read before the sprites, which look their texture names up in this list.
    // The order of the keys in the file does not matter.
    if (root.Has("textures"))
        for (std::size_t i = 0, count = root["textures"].ListSize(); i < count; ++i)
            look.textures.push_back(ReadTexture(root["textures"].at(i), true));
    if (root.Has("sprites"))
        for (std::size_t i = 0, count = root["sprites"].ListSize(); i < count; ++i) {
            const JsonNode node = root["sprites"].at(i);
            look.sprites.push_back(ReadSprite(node));
            // The reference holds only until the next push_back may move the sprites, so it is
            // used within this pass alone.
            const render::SpriteLook& sprite = look.sprites.back();
            // A sprite without a texture name needs neither of the checks below.
            if (sprite.texture.empty()) continue;
            if (sprite.shape != render::Shape::Ball)
                node["texture"].Fail("only a ball is painted with a texture");
            // Checked at load time, so a misspelt name is reported at the sprite that uses it.
            if (!look.texture(sprite.texture))
                node["texture"].Fail("expected the name of one of the textures, found " +
                                     Quoted(sprite.texture));
        }
    if (root.Has("bursts"))
        for (std::size_t i = 0, count = root["bursts"].ListSize(); i < count; ++i)
            look.bursts.push_back(ReadBurst(root["bursts"].at(i), true));
    if (root.Has("defaultBurst")) look.defaultBurst = ReadBurst(root["defaultBurst"], false);
    return look;
}

} // namespace app
