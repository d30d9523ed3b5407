/*
 * Finds the moving parts of the two chip machines and refreshes their meshes, with the facility
 * type choosing the set of paths. SetData fills the mesh references that RefreshModel later hands
 * to CopyMesh, so the paths in both must name the same parts.
 */
#include "construction/ChipMachineView.h"

#include "construction/FacilityData.h"

namespace {

// Gives null when the root, the path or the component is absent, so a model lacking a part leaves
// that reference empty.
template <class T>
T* At(engine::Transform* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

FacilityType TypeOf(const FacilityData* facility) {
    return facility != nullptr ? facility->RefData->FacilityType : FacilityType::None;
}

}  // namespace

void ChipMachineView::Init() {
    MachineView::Init();
    // Runs after the base Init so that the arcs are what parSpark ends up holding.
    parSpark = At<engine::ParticleSystem>(transform.Get(), "Model/Arcss");
}

void ChipMachineView::SetData(FacilityData* facility) {
    engine::Transform* root = transform.Get();
    switch (TypeOf(facility)) {
        case FacilityType::UpdaterMachine:
            mFCrush = At<engine::MeshFilter>(root, "Model/Crusher");
            mFCrush_TransP = At<engine::MeshFilter>(root, "Transparent/Model/Crusher");
            break;
        case FacilityType::PackagingMachine:
            mFCrush = At<engine::MeshFilter>(root, "Model/Crusher_1");
            mFCrush_Other = At<engine::MeshFilter>(root, "Model/Crusher_2");
            mFCrush_TransP = At<engine::MeshFilter>(root, "Transparent/Model/Crusher_1");
            mFCrush_Other_TransP = At<engine::MeshFilter>(root, "Transparent/Model/Crusher_2");
            break;
        default:
            break;
    }
    // Binding comes last, when the part references for this type are already in place.
    BindMachine(facility);
}

void ChipMachineView::RefreshModel() {
    switch (TypeOf(facilityData)) {
        case FacilityType::UpdaterMachine:
            MachineView::RefreshModel();
            break;
        case FacilityType::PackagingMachine:
            // Each call names one source path and the two filters it feeds, the solid one and its
            // see-through copy.
            CopyMesh("Model", {mFModel.Get(), mFModel_TransP.Get()});
            CopyMesh("Model/Crusher_1", {mFCrush.Get(), mFCrush_TransP.Get()});
            CopyMesh("Model/Crusher_2", {mFCrush_Other.Get(), mFCrush_Other_TransP.Get()});
            break;
        default:
            break;
    }
}
