/*
 * Builds live object trees from JSON, and clones live objects by first writing them to the same
 * JSON form and building from that. SerializeNode and BuildNode are mirror images, each recursing
 * through the children, and share a Context that turns references into paths and back. Build runs
 * in a fixed order: create the nodes with their plain fields, fill in the references, attach the
 * root to its parent, then resume activation. Unknown types and unreadable values are logged and
 * passed over, so one bad entry does not stop the rest of the tree.
 */
#include "engine/assets/Instantiate.h"

#include <typeinfo>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Marks a reference to an object outside the copied tree, written as an object such as
// {"$external": 0} so it cannot be confused with a path string.
constexpr const char* kExternal = "$external";

// Reference paths: relative to the root of the tree being copied or built; targets outside it are kept in a
// side list (only when copying a live object).
class Context : public TemplateContext {
public:
    explicit Context(std::string where) : where_(std::move(where)) {}

    // Accepts the forms Describe writes: null, a path string, or an object holding an index into
    // externals. Null comes back both for a null reference and for one that cannot be resolved;
    // the field's reader tells them apart by looking at the JSON.
    GameObject* Resolve(const JsonValue& ref) override {
        if (ref.is_null()) return nullptr;
        if (ref.is_object()) {
            auto it = ref.find(kExternal);
            // The index is checked against the list because the JSON may come from a template, for
            // which externals is empty.
            if (it == ref.end() || !it->is_number_unsigned() || it->get<size_t>() >= externals.size())
                return nullptr;
            return externals[it->get<size_t>()].Get();
        }
        if (!ref.is_string() || root == nullptr) return nullptr;
        std::string path = ref.get<std::string>();
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform()->Find(path);
        if (t == nullptr) {
            Log::Warning("Template " + where_ + ": reference \"" + path + "\" names no object");
            return nullptr;
        }
        return t->gameObject();
    }

    // Names a target so that Resolve can find its counterpart in the copy. Inside the source tree
    // that is a path from the root; outside it the original object itself is remembered, so the
    // clone points at the same object as its source.
    JsonValue Describe(const GameObject* target) override {
        if (target == nullptr) return nullptr;
        if (sourceRoot != nullptr && target->transform()->IsChildOf(sourceRoot->transform())) {
            std::string path;
            // Walks upwards and puts each name in front: for Arm under Body the path is "Arm",
            // then "Body/Arm". The root's own name is left out, as Resolve starts its search below
            // the root.
            for (const Transform* t = target->transform(); t != sourceRoot->transform(); t = t->parent()) {
                path = path.empty() ? t->name() : t->name() + "/" + path;
            }
            return path;
        }
        // The const is dropped because the clone's field will hold an ordinary, mutable reference
        // to this object.
        externals.emplace_back(const_cast<GameObject*>(target));
        JsonValue j = JsonValue::object();
        j[kExternal] = externals.size() - 1;
        return j;
    }

    const std::string& where() const { return where_; }

    // Root of the tree being built, set by the first BuildNode call; paths resolve against it.
    GameObject* root = nullptr;
    // Root of the tree being serialised, null while building from a template.
    const GameObject* sourceRoot = nullptr;
    std::vector<Ref<GameObject>> externals;
    // A reference field to be read once the whole tree exists. The field and value are plain
    // pointers into the registry and the JSON, so both must stay unchanged until Build has gone
    // through the list.
    struct Deferred {
        Ref<Component> component;
        const FieldInfo* field;
        const JsonValue* value;
    };
    std::vector<Deferred> deferred;

private:
    std::string where_;
};

// Keys BuildNode handles itself; they are not looked up among the registered fields.
bool IsReservedKey(const std::string& key) {
    return key == "type" || key == "enabled";
}

// Reads each key of a component's JSON into the matching registered field, in the JSON's own
// iteration order. A key without a field is only a warning, and a value of the wrong kind is an
// error, but neither ends the loop.
void ApplyFields(Component* c, const ComponentType& type, const JsonValue& j, Context& ctx,
                 const std::string& owner, bool transformKeys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (IsReservedKey(key)) continue;
        // BuildNode has already applied the pose, and without this skip these keys would be
        // reported as unknown fields.
        if (transformKeys && (key == "localPosition" || key == "localRotation" || key == "localEulerAngles" ||
                              key == "localScale")) {
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            Log::Warning("Template " + ctx.where() + ": " + type.name + " on '" + owner + "' has no field '" +
                         key + "'");
            continue;
        }
        if (field->isReference) {
            // The target may be a later sibling or child that has not been created yet, so the
            // read waits for Build.
            ctx.deferred.push_back({Ref<Component>(c), field, &it.value()});
            continue;
        }
        if (!field->read(*c, it.value(), &ctx)) {
            Log::Error("Template " + ctx.where() + ": field '" + key + "' of " + type.name + " on '" + owner +
                       "' has a value of the wrong kind");
        }
    }
}

// Leaves out untouched when the key is absent, so callers load it with the current value first and
// a partial transform keeps its other parts.
template <class V>
void ReadPose(const JsonValue& t, const char* key, V& out, const Context& ctx) {
    auto it = t.find(key);
    if (it == t.end()) return;
    if (!JsonCodec<V>::Read(*it, out)) {
        Log::Error("Template " + ctx.where() + ": transform value '" + key +
                   "' has a value of the wrong kind");
    }
}

// Creates one object and then its descendants, depth first. The order inside matters: transform
// and parent come first, then components, then children, which need this object's final transform
// as their parent. The name override is used for the root of a clone; children pass an empty
// string and keep their own names.
GameObject* BuildNode(const JsonValue& j, Transform* parent, Context& ctx, const std::string& nameOverride) {
    std::string name = "GameObject";
    if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
    if (!nameOverride.empty()) name = nameOverride;
    GameObject* go = GameObject::Create(name);
    if (go == nullptr) return nullptr;
    // Only the outermost call finds this null, so nested nodes do not replace the root.
    if (ctx.root == nullptr) ctx.root = go;

    if (auto a = j.find("active"); a != j.end() && a->is_boolean()) go->SetActive(a->get<bool>());
    if (auto l = j.find("layer"); l != j.end() && l->is_number_integer()) go->SetLayer(l->get<int32_t>());
    if (auto t = j.find("tag"); t != j.end() && t->is_string()) go->SetTag(t->get<std::string>());

    bool parented = false;
    if (auto tr = j.find("transform"); tr != j.end() && tr->is_object()) {
        const ComponentType* ttype = nullptr;
        if (auto ty = tr->find("type");
            ty != tr->end() && ty->is_string() && ty->get<std::string>() != "Transform") {
            ttype = ComponentRegistry::Find(ty->get<std::string>());
            if (ttype == nullptr) {
                Log::Error("Template " + ctx.where() + ": unknown transform type '" + ty->get<std::string>() +
                           "' on '" + name + "'; a plain transform is used");
            } else if (auto made = ttype->create(); dynamic_cast<Transform*>(made.get()) != nullptr) {
                go->AddComponent(std::move(made));
            } else {
                Log::Error("Template " + ctx.where() + ": '" + ttype->name + "' is not a transform type");
                ttype = nullptr;
            }
        }
        // Fetched after any custom transform has been added, so the pose and fields go to the
        // transform the object now has.
        Transform* t = go->transform();
        Vector3 pos = t->localPosition();
        Vector3 scale = t->localScale();
        Quaternion rot = t->localRotation();
        Vector3 euler;
        ReadPose(*tr, "localPosition", pos, ctx);
        ReadPose(*tr, "localScale", scale, ctx);
        // The quaternion wins when both rotation keys are present.
        if (tr->contains("localRotation")) {
            ReadPose(*tr, "localRotation", rot, ctx);
        } else if (tr->contains("localEulerAngles")) {
            ReadPose(*tr, "localEulerAngles", euler, ctx);
            rot = Quaternion::Euler(euler);
        }
        // Under its parent before its fields are read, so a rect transform's anchors and anchored position
        // place it against the parent's rect from the start.
        if (parent != nullptr) t->SetParent(parent, false);
        parented = true;
        // Set after parenting, as these values are relative to the parent.
        t->SetLocalPositionAndRotation(pos, rot);
        t->SetLocalScale(scale);
        if (ttype != nullptr) ApplyFields(t, *ttype, *tr, ctx, name, true);
    }
    // A node without a transform block has not been attached yet.
    if (parent != nullptr && !parented) go->transform()->SetParent(parent, false);

    if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
        for (const auto& cj : *comps) {
            auto ty = cj.find("type");
            if (!cj.is_object() || ty == cj.end() || !ty->is_string()) {
                Log::Error("Template " + ctx.where() + ": a component of '" + name +
                           "' has no type; skipped");
                continue;
            }
            const ComponentType* type = ComponentRegistry::Find(ty->get<std::string>());
            if (type == nullptr) {
                Log::Error("Template " + ctx.where() + ": unknown component type '" + ty->get<std::string>() +
                           "' on '" + name + "'; skipped");
                continue;
            }
            Component* c = go->AddComponent(type->create());
            if (c == nullptr) continue;
            if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) {
                // Components that are not Behaviours have no enabled flag, so the key is ignored
                // for them.
                if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(en->get<bool>());
            }
            ApplyFields(c, *type, cj, ctx, name, false);
        }
    }
    if (auto kids = j.find("children"); kids != j.end() && kids->is_array()) {
        for (const auto& kj : *kids) {
            if (kj.is_object()) BuildNode(kj, go->transform(), ctx, std::string());
        }
    }
    return go;
}

// Wraps BuildNode with what must happen once per tree: holding back activation, resolving
// references and attaching the result.
GameObject* Build(const JsonValue& j, const std::string& rootName, Transform* parent, bool worldPositionStays,
                  Context& ctx) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        Log::Error("Instantiate " + ctx.where() + ": no runtime");
        return nullptr;
    }
    // Each return after this point must be paired with ResumeActivation, with null if no tree was
    // made.
    rt->SuspendActivation();
    // The root is built without a parent, even if one was given, so that worldPositionStays can be
    // applied to it in a single step below.
    GameObject* root = BuildNode(j, nullptr, ctx, rootName);
    if (root == nullptr) {
        rt->ResumeActivation(nullptr);
        return nullptr;
    }
    // Every node exists by now, so a reference may point forwards or backwards in the tree. A JSON
    // null counts as a successful read and logs nothing.
    for (auto& d : ctx.deferred) {
        Component* c = d.component.Get();
        if (c != nullptr && !d.field->read(*c, *d.value, &ctx)) {
            Log::Error("Template " + ctx.where() + ": reference '" + d.field->name + "' on '" + c->name() +
                       "' does not name an object of the field's type");
        }
    }
    if (parent != nullptr) root->transform()->SetParent(parent, worldPositionStays);
    rt->ResumeActivation(root);
    return root;
}

// Gives the dynamic type's name as the compiler spells it, for log lines about types that have no
// registered name.
std::string TypeLabel(const Component* c) {
    return typeid(*c).name();
}

// Writes one object and its descendants in the layout BuildNode reads, so a clone takes the same
// path as a template. Fields are limited to the registered ones; other state of a component does
// not reach the copy.
JsonValue SerializeNode(const GameObject* go, Context& ctx) {
    JsonValue j = JsonValue::object();
    j["name"] = go->name();
    j["active"] = go->activeSelf();
    j["layer"] = go->layer();
    j["tag"] = go->tag();
    const Transform* t = go->transform();
    JsonValue tj = JsonValue::object();
    // Compares exact types: a plain Transform needs no "type" key, while a derived one must be
    // registered to keep its own fields.
    if (typeid(*t) != typeid(Transform)) {
        if (const ComponentType* tt = ComponentRegistry::Find(std::type_index(typeid(*t)))) {
            tj["type"] = tt->name;
            for (const auto& f : tt->fields)
                tj[f.name] = f.write(*t, &ctx);
        } else {
            Log::Error("Instantiate: transform type " + TypeLabel(t) + " of '" + go->name() +
                       "' is not registered; a plain transform is used");
        }
    }
    // Written after the registered fields, so the pose wins over a field with the same key. The
    // rotation is stored as a quaternion, which avoids a round trip through Euler angles.
    tj["localPosition"] = JsonCodec<Vector3>::Write(t->localPosition());
    tj["localRotation"] = JsonCodec<Quaternion>::Write(t->localRotation());
    tj["localScale"] = JsonCodec<Vector3>::Write(t->localScale());
    j["transform"] = std::move(tj);
    JsonValue comps = JsonValue::array();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        const Component* c = go->GetComponentAt(i);
        // The transform has its own block above, and listing it here as well would add it twice.
        if (c == nullptr || c == t || !c->IsAlive()) continue;
        // Looks up the exact dynamic type, so an unregistered subclass is skipped rather than
        // copied as its base class.
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*c)));
        if (type == nullptr) {
            Log::Error("Instantiate: component type " + TypeLabel(c) + " of '" + go->name() +
                       "' is not registered; not copied");
            continue;
        }
        JsonValue cj = JsonValue::object();
        cj["type"] = type->name;
        if (const auto* b = dynamic_cast<const Behaviour*>(c)) cj["enabled"] = b->enabled();
        for (const auto& f : type->fields)
            cj[f.name] = f.write(*c, &ctx);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    JsonValue kids = JsonValue::array();
    // Child order is kept, as BuildNode creates them in array order.
    for (const Transform* child : t->children())
        kids.push_back(SerializeNode(child->gameObject(), ctx));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace

GameObject* Instantiate(const GameObjectTemplate* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr || !original->IsAlive()) {
        Log::Error("Instantiate: the template to instantiate is null");
        return nullptr;
    }
    Context ctx("\"" + original->path() + "\"");
    // The JSON belongs to the template, so the pointers in the deferred list stay valid throughout
    // the build.
    return Build(original->json(), original->name() + "(Clone)", parent, worldPositionStays, ctx);
}

GameObject* Instantiate(const GameObjectTemplate* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    GameObject* go = Instantiate(original, parent, false);
    // The position and rotation are in world space, so they replace whatever root pose the
    // template and parent gave.
    if (go != nullptr) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

JsonValue SerializeGameObject(const GameObject* root) {
    if (root == nullptr) return nullptr;
    Context ctx("'" + root->name() + "'");
    ctx.sourceRoot = root;
    return SerializeNode(root, ctx);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr || !original->IsAlive()) {
        Log::Error("Instantiate: the object to instantiate is null");
        return nullptr;
    }
    // One context serves both halves: externals filled while serialising are looked up again by
    // index while building.
    Context ctx("'" + original->name() + "'");
    ctx.sourceRoot = original;
    // Must outlive Build, because deferred references point into it.
    JsonValue j = SerializeNode(original, ctx);
    ctx.sourceRoot = nullptr;
    return Build(j, original->name() + "(Clone)", parent, worldPositionStays, ctx);
}

}  // namespace engine
