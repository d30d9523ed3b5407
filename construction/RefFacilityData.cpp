/*
 * Turns one table line into a facility's fixed data and finds rows by Index or by facility type.
 * Three text columns are parsed into the level job's materials, while the input and the product
 * are single pairs taken from their own columns. Each of the three groups is kept both as a map by
 * currency and as a list.
 */
#include "construction/RefFacilityData.h"

#include "construction/ConsumableList.h"

OrderedDictionary<int32_t, RefFacilityData> RefFacilityData::cacheMap;

void RefFacilityData::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    FacilityType = GetEnum<::FacilityType>("FacilityType");
    DefUnlock = GetBool("DefUnlock");
    const std::string types(GetString("ConsumableType"));
    const std::string bases(GetString("ConsumableBase"));
    const std::string adds(GetString("ConsumableAdd"));
    RawMaterialType_1 = GetEnum<EnumCurrencyType>("RawMaterialType_1");
    RawMaterialNum_1 = GetInt("RawMaterialNum_1");
    ProdctionType_1 = GetEnum<EnumCurrencyType>("ProdctionType_1");
    ProductNum_1 = GetInt("ProductNum_1");
    MaxLevel = GetInt("MaxLevel");
    Icon = GetString("Icon");
    Tittle = GetString("Tittle");
    Content = GetString("Content");
    BuildTime = GetFloat("BuildTime");
    Prebuilding = GetEnum<BuildingType>("Prebuilding");

    ConsumableList consumables;
    // The three texts are handed over together, and a returned value means failure, with the
    // reason in it.
    if (auto failure = ConsumableList::Read(types, bases, &adds, consumables)) {
        FailRow("RefFacilityData Index " + std::to_string(Index) + ": " + *failure);
    }
    DicConsumable = std::move(consumables.dic);
    ListConsumable = std::move(consumables.list);
    // The pair is stored whatever its type, so a row whose type is None still has a list of one
    // entry; an empty list cannot serve as the test for no input.
    RawMaterialData raw{RawMaterialType_1, RawMaterialNum_1};
    DicRawMaterial.emplace(raw.EnumCurrencyType, raw);
    // Lists are appended to, so loading the same object twice would double this entry.
    ListRawMaterial.push_back(raw);
    ProdctionData product{ProdctionType_1, ProductNum_1};
    DicProdction.emplace(product.EnumCurrencyType, product);
    ListProdction.push_back(product);
}

const RefFacilityData* RefFacilityData::GetRef(int32_t index) {
    for (const auto& [key, row] : cacheMap) {
        if (row->Index == index) return row.get();
    }
    return nullptr;
}

const RefFacilityData* RefFacilityData::GetRef(::FacilityType item) {
    for (const auto& [key, row] : cacheMap) {
        if (row->FacilityType == item) return row.get();
    }
    return nullptr;
}
