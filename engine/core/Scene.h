#pragma once
// A loaded scene: a name and its root objects in order. Owned by the runtime; pointers to scenes stay valid
// for the runtime's life (an unloaded scene reads `isLoaded() == false`).
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name, int32_t handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    int32_t handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    int32_t rootCount() const { return static_cast<int32_t>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& roots() const { return roots_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class GameObject;
    void AddRoot(Transform* t) { roots_.push_back(t); }
    void RemoveRoot(Transform* t);
    std::string name_;
    int32_t handle_;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

}  // namespace engine
