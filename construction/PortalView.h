#pragma once
// The portal through which workers come: it gives them the points where they appear ("Model/PortalPosStart")
// and where their flying platform waits while they pass ("Model/PortalPosEnd"). Its model changes with the
// model step like the machines'.
#include "construction/FacilityView.h"
#include "engine/render/MeshFilter.h"

class PortalView : public FacilityView {
public:
    using FacilityView::FacilityView;

    void Init() override;
    void RefreshView() override;
    void RefreshModel();
    // Workers call it when they enter (false) and leave (true) the portal; the portal's effect plays by
    // itself.
    void ShowParPortal(bool /*value*/) {}

    engine::Ref<engine::Transform> transPortalStart;
    engine::Ref<engine::Transform> transPortalEnd;
    engine::Ref<engine::ParticleSystem> parPortal;
    engine::Ref<engine::ParticleSystem> parSmoke;
    engine::Ref<engine::MeshFilter> mFModel;
    engine::Ref<engine::MeshFilter> mFModel_transP;
};
