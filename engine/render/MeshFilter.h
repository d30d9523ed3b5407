#pragma once
// Which mesh an object shows. Templates name a primitive: { "type": "MeshFilter", "mesh": "Cube" }.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const { return mesh_; }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }
    Mesh* mesh() const { return mesh_; }
    void SetMesh(Mesh* mesh) { mesh_ = mesh; }

    // The mesh by primitive name; an unknown name logs an error and leaves the mesh as it was.
    std::string meshName() const { return mesh_ ? mesh_->name() : std::string(); }
    void SetMeshName(std::string name);

private:
    Mesh* mesh_ = nullptr;  // primitives are process-lived
};

}  // namespace engine
