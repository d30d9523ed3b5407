#pragma once
// Component types that templates can create, with their serialised fields.
//
//   ComponentRegistry::Register<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)                       // a public member
//       .Property<float>("radius", &Spinner::radius, &Spinner::SetRadius)
//       .Reference("pivot", &Spinner::pivot);                 // Ref<Transform>, a path inside the template
//
// Registration is explicit (call each module's registration function at start-up; static initialisers are not
// run from a static library). Registering a name again replaces it. References are written in templates as
// the path of the target object from the template's root ("" for the root, "Body/Arm"); the target is the
// object itself for Ref<GameObject>, else its component of the field's type.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/JsonCodec.h"
#include "engine/core/GameObject.h"

namespace engine {

// Resolves reference paths while a template is built (and names targets while an object is cloned).
class TemplateContext {
public:
    virtual ~TemplateContext() = default;
    virtual GameObject* Resolve(const JsonValue& ref) = 0;
    virtual JsonValue Describe(const GameObject* target) = 0;
};

struct FieldInfo {
    std::string name;
    bool isReference = false;
    std::function<bool(Component&, const JsonValue&, TemplateContext*)> read;
    std::function<JsonValue(const Component&, TemplateContext*)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(const std::string& field) const;
};

class ComponentRegistry {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType* type) : type_(type) {}
        template <class V>
        Builder& Field(std::string name, V T::*member) {
            FieldInfo f;
            f.name = std::move(name);
            f.read = [member](Component& c, const JsonValue& j, TemplateContext*) {
                return JsonCodec<V>::Read(j, static_cast<T&>(c).*member);
            };
            f.write = [member](const Component& c, TemplateContext*) {
                return JsonCodec<V>::Write(static_cast<const T&>(c).*member);
            };
            type_->fields.push_back(std::move(f));
            return *this;
        }
        template <class V, class G, class S>
        Builder& Property(std::string name, G getter, S setter) {
            FieldInfo f;
            f.name = std::move(name);
            f.read = [setter](Component& c, const JsonValue& j, TemplateContext*) {
                V v{};
                if (!JsonCodec<V>::Read(j, v)) return false;
                (static_cast<T&>(c).*setter)(std::move(v));
                return true;
            };
            f.write = [getter](const Component& c, TemplateContext*) {
                return JsonCodec<V>::Write((static_cast<const T&>(c).*getter)());
            };
            type_->fields.push_back(std::move(f));
            return *this;
        }
        template <class U>
        Builder& Reference(std::string name, Ref<U> T::*member) {
            FieldInfo f;
            f.name = std::move(name);
            f.isReference = true;
            f.read = [member](Component& c, const JsonValue& j, TemplateContext* ctx) {
                GameObject* target = ctx ? ctx->Resolve(j) : nullptr;
                if (target == nullptr) return j.is_null();
                if constexpr (std::is_same_v<U, GameObject>) {
                    static_cast<T&>(c).*member = Ref<U>(target);
                } else {
                    static_cast<T&>(c).*member = Ref<U>(target->GetComponent<U>());
                }
                return true;
            };
            f.write = [member](const Component& c, TemplateContext* ctx) -> JsonValue {
                const Ref<U>& r = static_cast<const T&>(c).*member;
                if (!r || ctx == nullptr) return nullptr;
                if constexpr (std::is_same_v<U, GameObject>) {
                    return ctx->Describe(r.Get());
                } else {
                    return ctx->Describe(r->gameObject());
                }
            };
            type_->fields.push_back(std::move(f));
            return *this;
        }

    private:
        ComponentType* type_;
    };

    template <class T>
    static Builder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType* t = RegisterType(std::move(name), std::type_index(typeid(T)),
                                        [] { return std::unique_ptr<Component>(new T()); });
        return Builder<T>(t);
    }
    static ComponentType* RegisterType(std::string name, std::type_index type,
                                       std::function<std::unique_ptr<Component>()> create);

    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    static void Unregister(const std::string& name);
};

}  // namespace engine
