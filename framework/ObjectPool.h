#pragma once
// Every scene object the game makes at run time from a template (scenery, building parts, workers,
// planets, effects, flying items, labels) comes from here and goes back here instead of being destroyed.
// Each template is loaded once ("Prefab/" + folder + "/" + name) and cached by its bare name; copies given
// back wait inactive under the pool root "Pool" in free lists keyed by "<name>(Clone)" and are handed out
// again oldest first. Template names are unique across folders, since the cache and the lists use the name
// alone.
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/Singleton.h"

// Declared only: the template header and the save store's JSON type cannot share a source file.
namespace engine {
class GameObjectTemplate;
}

class ObjectPool : public Singleton<ObjectPool> {
    friend class Singleton<ObjectPool>;

public:
    // Creates the pool root "Pool".
    void Init();
    // An active copy of the template `name` in folder `path` (may be empty), under `parent`. A copy from a
    // free list keeps the pose it was given back with (its world position under the new parent) unless
    // `isResetPos` zeroes its local position and rotation. A template that cannot be loaded gives null
    // (the loader has logged it) and is tried again next time.
    engine::GameObject* Get(const std::string& path, const std::string& name, engine::Transform* parent,
                            bool isResetPos);
    engine::GameObject* Get(const std::string& path, const std::string& name, bool isResetPos) {
        return Get(path, name, PoolTrans(), isResetPos);
    }
    engine::GameObject* Get(const std::string& name, engine::Transform* parent, bool isResetPos) {
        return Get(std::string(), name, parent, isResetPos);
    }
    engine::GameObject* Get(const std::string& name, bool isResetPos) {
        return Get(std::string(), name, PoolTrans(), isResetPos);
    }
    // Takes a copy back: queued last in the free list of its name, moved under the pool root when
    // `isResetParent` (keeping its world position), deactivated. A copy that is already waiting in the pool
    // is left alone with a warning, so one object is never handed out twice.
    engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);

    engine::Transform* PoolTrans() const { return poolTrans.Get(); }
    engine::Transform* GetTrans() const { return poolTrans.Get(); }
    // Forgets the free lists and the template cache; the objects stay in the scene.
    void Clear();

    // Free copies waiting under an instance name (for tests and the debug overlay).
    size_t FreeCount(const std::string& instanceName) const;

private:
    ObjectPool() = default;

    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDic;
    std::unordered_map<std::string, engine::Ref<engine::GameObjectTemplate>> GODic;
    std::unordered_set<uint64_t> pooled;  // instance ids of the copies in free lists
    engine::Ref<engine::Transform> poolTrans;
};
