/*
 * Creates scene objects in the current engine and gives them their looks. Part is the base that
 * Block scales. Look adds a renderer to an object, with materials such as those Paint makes.
 */
#include "content/shared/SceneParts.h"

#include <memory>

namespace content {

using namespace platform;

GameObject& Part(const std::string& name, Transform& parent, Vec3 at, bool active) {
    GameObject& object = Engine::Current().CreateObject(name, &parent);
    object.transform().SetLocalPosition(at);
    object.SetActive(active);
    return object;
}

GameObject& Block(const std::string& name, Transform& parent, Vec3 centre, Vec3 size) {
    GameObject& object = Part(name, parent, centre);
    // Children inherit this scale, so anything hung under a block is stretched with it.
    object.transform().SetLocalScale(size);
    return object;
}

MeshRenderer& Look(GameObject& object, const char* mesh, std::vector<MaterialRef> materials) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterials = std::move(materials);
    return renderer;
}

MaterialRef Paint(const std::string& name, Color color, bool transparent, std::string label) {
    // Each call makes a new material, even for a repeated name; to share one, pass the same
    // reference on.
    return std::make_shared<Material>(Material{name, color, std::move(label), {}, transparent, {}});
}

} // namespace content
