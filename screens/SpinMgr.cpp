/*
 * Turns the spin table into a weighted draw and pays what was drawn. Init copies the rows into
 * infoList and sums their weights; GetSpinIndex picks a row against that sum, and GetSpinInfo
 * turns the index back into an entry whose GetReward pays out. Material amounts and the energy-bar
 * rule both go through StorageOf, so they depend on the world that is current at the time of the
 * call.
 */
#include "screens/SpinMgr.h"

#include <cmath>
#include <limits>

#include "construction/CurrencyMgr.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "research/ResearcherMgr.h"

namespace {

// Any kind other than Chip and EnergyBar comes out as Alloy, so callers must rule out
// non-materials first, as StorageOf does.
EnumCurrencyType MaterialOf(ResourceType kind) {
    switch (kind) {
        case ResourceType::Chip:
            return EnumCurrencyType::Chip;
        case ResourceType::EnergyBar:
            return EnumCurrencyType::EnergyBar;
        default:
            return EnumCurrencyType::Alloy;
    }
}

bool IsMaterial(ResourceType kind) {
    return kind == ResourceType::Alloy || kind == ResourceType::Chip || kind == ResourceType::EnergyBar;
}

// A whole amount inside the int range, whatever the product came to.
int32_t WholeAmount(double value) {
    // Written as a negated comparison so that NaN also gives 0, along with zero and negative
    // values.
    if (!(value > 0.0)) return 0;
    // The upper limit is tested before the cast, because converting a double outside the int range
    // is undefined. Within range the fraction is dropped, so 2.9 pays 2.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

// Null covers a non-material kind, no current world, a world without facility data and a world
// without that lift. Callers must check for it.
FacilityStorageData* SpinMgr::StorageOf(ResourceType kind) {
    if (!IsMaterial(kind)) return nullptr;
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    const FacilityInfo* facilities = world != nullptr ? world->facilityInfo.get() : nullptr;
    if (facilities == nullptr) return nullptr;
    auto it = facilities->DicCurrencyData.find(MaterialOf(kind));
    return it == facilities->DicCurrencyData.end() ? nullptr : it->second;
}

double SpinInfo::GetRewardValue() const {
    if (refSpin == nullptr) return 0.0;
    const double v = refSpin->Value;
    switch (refSpin->ResourceType) {
        case ResourceType::Alloy:
        case ResourceType::Chip:
        case ResourceType::EnergyBar: {
            const FacilityStorageData* storage = SpinMgr::StorageOf(refSpin->ResourceType);
            const double capacity = storage != nullptr ? storage->maxNum : 0.0;
            // For example, a value of 0.25 with a capacity of 200 and RewardMul 2 gives 100.
            // Without a lift the capacity is 0 and so is the reward.
            return v * capacity * SpinMgr::Instance().RewardMul;
        }
        case ResourceType::Gold: {
            const double s = ResearcherMgr::Instance().GetSecondReward(1.0f);
            // With 5 coins a second a minute is worth 300; with no income it falls back to 60. A
            // value of 10 and a progress factor of 1 then give 3000 or 600.
            const double minute = s > 0.0 ? s * 60.0 : 60.0;
            return minute * v * FactoryMgr::Instance().GetWorldProgressReward();
        }
        default:
            return v;
    }
}

// The amount is worked out again at payment, so a change of capacity or income since the wheel was
// laid out alters what is paid.
void SpinInfo::GetReward() const {
    if (refSpin == nullptr) return;
    const int32_t amount = WholeAmount(GetRewardValue());
    switch (refSpin->ResourceType) {
        case ResourceType::Alloy:
        case ResourceType::Chip:
        case ResourceType::EnergyBar:
            if (FacilityStorageData* storage = SpinMgr::StorageOf(refSpin->ResourceType)) {
                storage->AddStorage(amount, false);
                Send::SendMsg(SendType::RefreshResourcesCount);
            }
            break;
        case ResourceType::Gold:
            CurrencyMgr::Instance().AddCoin(static_cast<float>(amount));
            break;
        case ResourceType::Diamond:
            CurrencyMgr::Instance().AddDiamond(static_cast<float>(amount));
            break;
    }
}

// Entries keep raw pointers to the table rows, so the table must outlive them. Clearing the list
// also invalidates SpinInfo pointers held elsewhere, such as those in the wheel's segments.
void SpinMgr::Init() {
    infoList.clear();
    totalProbability = 0;
    for (const auto& [index, row] : RefSpin::cacheMap) {
        infoList.emplace_back(row.get());
        // Negative weights are left out here and count as 0 in the draw; the two must agree, or
        // the total would not match the running sum.
        if (row->Probability > 0) totalProbability += row->Probability;
    }
}

int32_t SpinMgr::GetSpinIndex() const {
    if (totalProbability <= 0) return 0;
    const int32_t r =
        random_ ? random_(1, totalProbability) : ToolMgr::Instance().RangeWithMax(1, totalProbability);
    // A world without an energy-bar lift shows that segment locked; landing on it would pay nothing.
    const FacilityStorageData* energy = StorageOf(ResourceType::EnergyBar);
    const bool skipEnergy = energy == nullptr || energy->Storage() < 1;
    int32_t index = 0;
    int32_t sum = 0;
    // With weights 10, 20 and 30, a draw of 25 passes the first sum of 10 and stops at the second,
    // 30. If the second row is skipped, a draw of 50 exceeds the final sum of 40, and the last
    // index assigned, the third row's, stands.
    for (const SpinInfo& info : infoList) {
        if (skipEnergy && info.Kind() == ResourceType::EnergyBar) continue;
        index = info.refSpin->Index;
        sum += info.refSpin->Probability > 0 ? info.refSpin->Probability : 0;
        if (r <= sum) break;
    }
    return index;
}

const SpinInfo* SpinMgr::GetSpinInfo(int32_t index) const {
    for (const SpinInfo& info : infoList)
        if (info.refSpin->Index == index) return &info;
    return nullptr;
}
