/*
 * Reads one level's row of coin prices into a map by facility.
 */
#include "construction/RefFacilityLevelData.h"

OrderedDictionary<int32_t, RefFacilityLevelData> RefFacilityLevelData::cacheMap;

const std::array<FacilityType, 9>& RefFacilityLevelData::Columns() {
    // The array size and this list must change together when a facility is added.
    static const std::array<FacilityType, 9> columns{
        FacilityType::PressingMachine, FacilityType::PunchingMachine,  FacilityType::FortifyMachine,
        FacilityType::Portal,          FacilityType::PackagingMachine, FacilityType::UpdaterMachine,
        FacilityType::EnergyBarPoint,  FacilityType::AlloyPoint,       FacilityType::ChipPoint};
    return columns;
}

void RefFacilityLevelData::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    // The column is found by the facility's RefEnumName, so the table's headings must match those
    // names.
    for (FacilityType type : Columns())
        DicFacilityLevelData[type] = GetFloat(RefEnumName(type));
}
