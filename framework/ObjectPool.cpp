/*
 * Lends out scene objects by template name and takes them back for reuse. `Get` tries the free
 * list first, then the cached template, then the loader; `Recycle` files the copy under its
 * current name. `pooled` mirrors the ids in the free lists, so both methods must update the two
 * together.
 */
#include "framework/ObjectPool.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"

void ObjectPool::Init() {
    engine::GameObject* root = engine::GameObject::Create("Pool");
    poolTrans = engine::Ref<engine::Transform>(root->transform());
}

engine::GameObject* ObjectPool::Get(const std::string& path, const std::string& name,
                                    engine::Transform* parent, bool isResetPos) {
    const std::string instanceName = name + "(Clone)";
    engine::GameObject* go = nullptr;
    auto list = poolDic.find(instanceName);
    if (list != poolDic.end()) {
        while (go == nullptr && !list->second.empty()) {
            engine::Ref<engine::GameObject> first = list->second.front();
            list->second.pop_front();
            // A copy someone destroyed while it waited is gone; the next one serves.
            if (engine::GameObject* candidate = first.Get()) {
                pooled.erase(candidate->GetInstanceID());
                go = candidate;
            }
        }
        if (go != nullptr) go->transform()->SetParent(parent, true);
    }
    if (go == nullptr) {
        engine::GameObjectTemplate* original = nullptr;
        auto cached = GODic.find(name);
        if (cached != GODic.end()) original = cached->second.Get();  // null once the assets were unloaded
        if (original == nullptr) {
            // An empty path loads the bare name, with no leading slash.
            original = LocalAssetMgr::Instance().Load_Prefab(path.empty() ? name : path + "/" + name);
            if (original == nullptr) return nullptr;  // logged by the loader; callers check for null
            GODic[name] = engine::Ref<engine::GameObjectTemplate>(original);
        }
        go = engine::Instantiate(original, parent);
        if (go == nullptr) return nullptr;
    }
    // `Recycle` uses the object's name as its list key, so a copy renamed while out would be filed
    // where this lookup does not find it.
    go->SetName(instanceName);
    if (isResetPos) {
        go->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    }
    // Comes last, so a reused copy turns active with its parent, name and pose already set.
    go->SetActive(true);
    return go;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    if (o == nullptr) return nullptr;
    if (pooled.count(o->GetInstanceID()) != 0) {
        engine::Log::Warning("ObjectPool: " + o->name() + " is already in the pool; recycle ignored");
        return o;
    }
    poolDic[o->name()].push_back(engine::Ref<engine::GameObject>(o));
    pooled.insert(o->GetInstanceID());
    // Otherwise the copy waits under its present parent and may be destroyed with it; `Get` then
    // skips it.
    if (isResetParent) o->transform()->SetParent(PoolTrans(), true);
    o->SetActive(false);
    return o;
}

void ObjectPool::Clear() {
    poolDic.clear();
    GODic.clear();
    // Must be emptied along with the lists: an id left here would make `Recycle` refuse that
    // object.
    pooled.clear();
    allPoolDic.clear();
}

// Copies destroyed while waiting still count until `Get` pops them.
size_t ObjectPool::FreeCount(const std::string& instanceName) const {
    auto list = poolDic.find(instanceName);
    return list == poolDic.end() ? 0 : list->second.size();
}
