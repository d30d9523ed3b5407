/*
 * Finds the portal's children by fixed paths and swaps its mesh to fit the facility's current
 * step. Init has to run before RefreshView for the mesh to change, because RefreshModel writes to
 * the filters that Init found and skips empty ones.
 */
#include "construction/PortalView.h"

#include "construction/FacilityData.h"
#include "construction/FacilityViewCtrl.h"

namespace {

// A null root, a missing path and a missing component all end in null, so callers need only one
// test.
template <class T>
T* At(engine::Transform* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void PortalView::Init() {
    engine::Transform* root = transform.Get();
    if (root == nullptr) return;
    transPortalStart = root->Find("Model/PortalPosStart");
    transPortalEnd = root->Find("Model/PortalPosEnd");
    parPortal = At<engine::ParticleSystem>(root, "Model/Portal");
    parSmoke = At<engine::ParticleSystem>(root, "Model/SmokeDark");
    mFModel = At<engine::MeshFilter>(root, "Model");
    mFModel_transP = At<engine::MeshFilter>(root, "Transparent/Model");
}

void PortalView::RefreshView() {
    FacilityView::RefreshView();
    RefreshModel();
}

void PortalView::RefreshModel() {
    if (facilityData == nullptr) return;
    const engine::GameObjectTemplate* model =
        FacilityViewCtrl::GetModelObj(facilityData->RefData->FacilityType, facilityData->GetCurStep());
    engine::Mesh* mesh = FacilityViewCtrl::TemplateMesh(model, "Model");
    // A step without a mesh keeps the one already shown.
    if (mesh == nullptr) return;
    if (engine::MeshFilter* f = mFModel.Get()) f->SetSharedMesh(mesh);
    // The transparent copy gets the same mesh, so both outlines stay equal.
    if (engine::MeshFilter* f = mFModel_transP.Get()) f->SetSharedMesh(mesh);
}
