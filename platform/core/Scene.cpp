/*
 * Searches the scene's flat object list, and passes the static SceneManager calls on to the
 * current engine, which keeps the registered builders and the active scene.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace platform {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// Of several objects with the same name the one created first wins, active or not; null when none
// matches.
GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name) return o.get();
    return nullptr;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) {
    return Engine::Current().IsSceneRegistered(name);
}
void SceneManager::LoadScene(const std::string& name) {
    // The number is the frames to wait beyond the next frame's start: 0 here, 1 for
    // LoadSceneAsync.
    Engine::Current().LoadScene(name, 0);
}
void SceneManager::LoadSceneAsync(const std::string& name) {
    Engine::Current().LoadScene(name, 1);
}
const std::string& SceneManager::ActiveSceneName() {
    return Engine::Current().activeSceneName();
}
Scene& SceneManager::ActiveScene() {
    return Engine::Current().activeScene();
}

} // namespace platform
