#pragma once
// The two chip machines: the updater works like the other machines; the packaging machine has two moving
// parts ("Model/Crusher_1", "Model/Crusher_2") and their see-through copies. Both show arcs
// ("Model/Arcss") in place of sparks.
#include "construction/MachineView.h"

class ChipMachineView : public MachineView {
public:
    using MachineView::MachineView;

    void Init() override;
    void SetData(FacilityData* facility) override;
    void RefreshModel() override;

    engine::Ref<engine::MeshFilter> mFCrush_Other;
    engine::Ref<engine::MeshFilter> mFCrush_Other_TransP;
};
