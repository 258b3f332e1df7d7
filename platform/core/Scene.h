#pragma once
// A scene: the live objects and the template set of one loaded level of content.
#include "platform/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Live objects in creation order, children included.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(std::string_view name) const;

private:
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Replaces the active scene at the start of the next frame.
    static void LoadScene(const std::string& name);
    // The same, one frame later.
    static void LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
    static Scene& ActiveScene();
};

} // namespace platform
