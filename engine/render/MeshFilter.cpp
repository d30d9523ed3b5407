/*
 * Sets the filter's mesh from a primitive name; an empty name clears it, and the shared mesh is
 * stored by pointer, not copied.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void MeshFilter::SetMeshName(std::string name) {
    if (name.empty()) {
        mesh_ = nullptr;
        return;
    }
    Mesh* m = Mesh::Primitive(name);
    if (m == nullptr) {
        Log::Error("MeshFilter on '" + this->name() + "': unknown mesh '" + name + "'");
        return;
    }
    mesh_ = m;
}

}  // namespace engine
