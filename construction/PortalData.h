#pragma once
// The portal through which workers enter: its level sets how many workers the base has.
#include "construction/FacilityData.h"

class PortalData : public FacilityData {
public:
    PortalData(const RefFacilityData* row, FacilityInfo* owner) : FacilityData(row, owner) {}

    void SetLevelData() override {
        FacilityData::SetLevelData();
        CreateTime = 10.0f;
    }
};
