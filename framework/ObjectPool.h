#pragma once
// Every scene object the game makes at run time from a template (scenery, building parts, workers,
// planets, effects, flying items, labels) comes from here and goes back here instead of being destroyed.
// Each template is loaded once ("Prefab/" + folder + "/" + name) and cached by its bare name; copies given
// back wait inactive under the pool root "Pool" in free lists keyed by "<name>(Clone)" and are handed out
// again oldest first. Template names are unique across folders, since the cache and the lists use the name
// alone.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

    // The same scheme for plain objects (made with their parameterless constructor; `path` only names the
    // folder the caller thinks of). Free ones wait under `name`, oldest first. Only an object this pool
    // handed out and that is still out is taken back, so one object is never handed out twice; a free
    // object of another type under the same name is never served as this type.
    template <class T>
    std::shared_ptr<T> GetObj(const std::string& path, const std::string& name) {
        (void)path;
        std::shared_ptr<T> obj;
        auto list = allPoolDic.find(name);
        if (list != allPoolDic.end()) {
            auto& entries = list->second;
            auto match = std::find_if(entries.begin(), entries.end(), [](const PlainEntry& e) {
                return e.type == std::type_index(typeid(T));
            });
            if (match != entries.end()) {
                obj = std::static_pointer_cast<T>(match->obj);
                entries.erase(match);
            }
        }
        if (!obj) obj = std::make_shared<T>();
        plainOut[obj.get()] = name;
        return obj;
    }
    template <class T>
    void RecycleObj(const std::shared_ptr<T>& t) {
        if (!t) return;
        auto out = plainOut.find(t.get());
        if (out == plainOut.end()) {
            engine::Log::Warning("ObjectPool: RecycleObj of an object that is not out of the pool; ignored");
            return;
        }
        allPoolDic[out->second].push_back(PlainEntry{std::type_index(typeid(T)), t});
        plainOut.erase(out);
    }

private:
    ObjectPool() = default;

    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDic;
    std::unordered_map<std::string, engine::Ref<engine::GameObjectTemplate>> GODic;
    std::unordered_set<uint64_t> pooled;  // instance ids of the copies in free lists

    struct PlainEntry {
        std::type_index type;
        std::shared_ptr<void> obj;
    };
    std::unordered_map<std::string, std::deque<PlainEntry>> allPoolDic;
    std::unordered_map<const void*, std::string> plainOut;  // plain objects handed out, by their name
    engine::Ref<engine::Transform> poolTrans;
};

namespace TK::Util {

// Small stand-alone pools for tools and effects: free instances wait in `pool`, first in first out; the ones
// handed out are in `activeInstances` (in hand-out order). `Recycle` takes back only an instance that is
// out, so `RecycleAll` or a double give-back never queues one instance twice.
template <class T>
class ObjectPool {
public:
    std::function<void(T&)> onGet;
    std::function<void(T&)> onRecycle;

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> t;
        if (!pool.empty()) {
            t = pool.front();
            pool.pop_front();
        } else {
            t = Make();
        }
        if (onGet) onGet(*t);
        activeInstances.push_back(t);
        return t;
    }
    void Recycle(const std::shared_ptr<T>& t) {
        if (!t) return;
        auto it = std::find(activeInstances.begin(), activeInstances.end(), t);
        if (it == activeInstances.end()) {
            engine::Log::Warning("ObjectPool: recycle of an instance that is not out; ignored");
            return;
        }
        activeInstances.erase(it);
        if (onRecycle) onRecycle(*t);
        pool.push_back(t);
    }
    void RecycleAll() {
        std::vector<std::shared_ptr<T>> out = activeInstances;
        for (const auto& t : out)
            Recycle(t);
    }
    // Forgets both collections; instances still held by callers live on with them.
    void Clear() {
        pool.clear();
        activeInstances.clear();
    }

    std::deque<std::shared_ptr<T>> pool;
    std::vector<std::shared_ptr<T>> activeInstances;

protected:
    virtual std::shared_ptr<T> Make() { return std::make_shared<T>(); }

public:
    virtual ~ObjectPool() = default;
};

// The same for engine data objects (not in the scene).
template <class T>
requires std::is_base_of_v<engine::Object, T>
class ObjectPoolScriptableObject : public ObjectPool<T> {
};

}  // namespace TK::Util
