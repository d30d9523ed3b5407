#pragma once
// One production facility, the same in every world: its level job's materials, a machine's input and
// product per work cycle, its highest level and the building it waits for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "construction/BuildingType.h"
#include "construction/ConsumableData.h"
#include "construction/FacilityType.h"
#include "framework/RefBase.h"

class RefFacilityData : public RefBase {
    REF_ROW_CLASS(RefFacilityData, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    static const RefFacilityData* GetRef(int32_t index);
    static const RefFacilityData* GetRef(::FacilityType item);

    int32_t Index = 0;
    ::FacilityType FacilityType = ::FacilityType::None;
    bool DefUnlock = false;
    EnumCurrencyType RawMaterialType_1 = EnumCurrencyType::None;
    int32_t RawMaterialNum_1 = 0;
    EnumCurrencyType ProdctionType_1 = EnumCurrencyType::None;
    int32_t ProductNum_1 = 0;
    int32_t MaxLevel = 0;
    std::string Icon;
    std::string Tittle;  // spelled so
    std::string Content;
    float BuildTime = 0.0f;
    BuildingType Prebuilding = BuildingType::None;

    std::map<EnumCurrencyType, ConsumableData> DicConsumable;
    std::vector<ConsumableData> ListConsumable;
    std::map<EnumCurrencyType, RawMaterialData> DicRawMaterial;
    std::vector<RawMaterialData> ListRawMaterial;
    std::map<EnumCurrencyType, ProdctionData> DicProdction;
    std::vector<ProdctionData> ListProdction;
};
