/*
 * Keeps a process-wide table of component types by name, which the builders fill with fields and
 * lookups read by name or by C++ type.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
// Stable addresses: builders keep pointers to their entry.
std::map<std::string, std::unique_ptr<ComponentType>>& Types() {
    // Built on first use, so registration does not depend on the order in which globals are
    // initialised.
    static std::map<std::string, std::unique_ptr<ComponentType>> types;
    return types;
}
}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

ComponentType* ComponentRegistry::RegisterType(std::string name, std::type_index type,
                                               std::function<std::unique_ptr<Component>()> create) {
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    entry->create = std::move(create);
    ComponentType* raw = entry.get();
    // Replacing a name destroys its old entry, so earlier pointers to that entry must no longer be
    // used.
    Types()[name] = std::move(entry);
    return raw;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    // Scans in name order, so a type registered under two names is found under the alphabetically
    // first.
    for (const auto& [name, t] : Types()) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

void ComponentRegistry::Unregister(const std::string& name) {
    Types().erase(name);
}

}  // namespace engine
