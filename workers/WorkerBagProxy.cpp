/*
 * Keeps the visible stack of items a worker carries in step with a plain count. Changes to
 * `BagNum` go through `RefreshBagView`, which takes items from `ObjectPool` or gives them back
 * until `ListBag` matches, then updates the "Take" animation flag. Position and rotation come from
 * per-material tables. Fly mode is read from the owner on each call and switches the parent, the
 * layout and the capacity together.
 */
#include <cmath>

#include "construction/FactoryMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/ObjectPool.h"
#include "framework/RefEnum.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerView.h"

using engine::Vector3;
using BagProxy = WorkerView::WorkerBagProxy;

// Height of one item in the stack. This table also decides what can be shown at all: `HasRow`
// looks only here, so a new material needs a row before items of it appear.
const std::map<EnumCurrencyType, float> BagProxy::DicMatOffset = {
    {EnumCurrencyType::Alloy, 0.13f},       {EnumCurrencyType::Chip, 0.06f},
    {EnumCurrencyType::EnergyBar, 0.08f},   {EnumCurrencyType::AlloyParts, 0.09f},
    {EnumCurrencyType::AlloyPlate, 0.05f},  {EnumCurrencyType::AlloyS, 0.16f},
    {EnumCurrencyType::PackagedChip, 0.1f}, {EnumCurrencyType::SmartChip, 0.07f},
};

const std::map<EnumCurrencyType, Vector3> BagProxy::DicMatRot = {
    {EnumCurrencyType::Alloy, Vector3(0, 0, 0)},        {EnumCurrencyType::Chip, Vector3(0, 0, 0)},
    {EnumCurrencyType::EnergyBar, Vector3(0, 0, 0)},    {EnumCurrencyType::AlloyParts, Vector3(0, 0, 0)},
    {EnumCurrencyType::AlloyPlate, Vector3(0, 0, 0)},   {EnumCurrencyType::AlloyS, Vector3(0, 0, 0)},
    {EnumCurrencyType::PackagedChip, Vector3(0, 0, 0)}, {EnumCurrencyType::SmartChip, Vector3(0, 0, 0)},
};

// Where the bottom item sits in the hand. The platform layout of fly mode does not use it.
const std::map<EnumCurrencyType, Vector3> BagProxy::DicMatStart = {
    {EnumCurrencyType::Alloy, Vector3(0, 0, 0.1f)},
    {EnumCurrencyType::Chip, Vector3(0, 0, 0.15f)},
    {EnumCurrencyType::EnergyBar, Vector3(0, 0, 0.1f)},
    {EnumCurrencyType::AlloyParts, Vector3(0, 0, 0.137f)},
    {EnumCurrencyType::AlloyPlate, Vector3(0, 0.038f, 0.24f)},
    {EnumCurrencyType::AlloyS, Vector3(0, 0, 0.14f)},
    {EnumCurrencyType::PackagedChip, Vector3(0, 0, 0.14f)},
    {EnumCurrencyType::SmartChip, Vector3(0, 0, 0.1f)},
};

namespace {

// A material without a row gives a value-initialised result, so 0 for the stacking height.
template <class V>
V Lookup(const std::map<EnumCurrencyType, V>& table, EnumCurrencyType material) {
    auto it = table.find(material);
    return it != table.end() ? it->second : V{};
}

bool HasRow(EnumCurrencyType material) {
    return BagProxy::DicMatOffset.count(material) != 0;
}

}  // namespace

bool WorkerView::GetFlyValue() {
    return WorkerMgr::IsUseFly;
}

// The platform pointer is read at this moment and not owned. If the owner has no platform yet it
// stays null, and `SetParent` then finds no parent in fly mode.
BagProxy::WorkerBagProxy(WorkerView* owner) : workerView(owner) {
    if (owner != nullptr) flyPlatformViewProxy = owner->flyPlatformViewProxy.get();
}

// Doubled on reading while `BagNumMax` keeps the base value, so leaving fly mode needs no write
// back: 10 reads as 20 in flight and as 10 afterwards.
int32_t BagProxy::GetBagNumMax() const {
    const bool fly = workerView != nullptr && workerView->GetFlyValue();
    return fly ? BagNumMax * 2 : BagNumMax;
}

// A negative `num` takes items off. The capacity is not applied here.
void BagProxy::AddBag(int32_t num, EnumCurrencyType material) {
    BagNum += num;
    RefreshBagView(material);
}

// `None` has no layout row, but with a count of 0 the refresh can only shrink the stack or leave
// it empty, so the row check is not reached.
void BagProxy::ClearBag() {
    BagNum = 0;
    RefreshBagView(EnumCurrencyType::None);
}

void BagProxy::SetParent(engine::GameObject* item) const {
    if (item == nullptr || workerView == nullptr) return;
    engine::Transform* parent = nullptr;
    if (workerView->GetFlyValue()) {
        if (flyPlatformViewProxy != nullptr) parent = flyPlatformViewProxy->transMatPos.Get();
    } else if (workerView->handProxy) {
        parent = workerView->handProxy->transform();
    }
    if (parent != nullptr && item->transform()->parent() != parent)
        item->transform()->SetParent(parent, false);
}

// In flight the items fill two columns, even indices on the positive side; in the hand they form
// one. For AlloyS at index 3 that gives row 3 / 2 = 1, x = -platformMatWidth and y = 0.16 in
// flight, but y = 3 × 0.16 = 0.48 and z = 0.14 in the hand.
Vector3 BagProxy::GetBagPos(EnumCurrencyType material, int32_t count) const {
    const float o = Lookup(DicMatOffset, material);
    if (workerView != nullptr && workerView->GetFlyValue()) {
        const int32_t h = count / 2;
        const float x = count % 2 == 0 ? platformMatWidth : -platformMatWidth;
        return Vector3(x, o * static_cast<float>(h), 0);
    }
    return Lookup(DicMatStart, material) + Vector3(0, o * static_cast<float>(count), 0);
}

Vector3 BagProxy::GetBagRot(EnumCurrencyType material) const {
    return Lookup(DicMatRot, material);
}

// Height of the carried items as a single column: 5 Alloy give 5 × 0.13 = 0.65.
float BagProxy::GetMatHigh(EnumCurrencyType material) const {
    return Lookup(DicMatOffset, material) * static_cast<float>(BagNum);
}

// Null, with an error logged, when the stack is empty or its top item no longer exists, so callers
// must check the result.
engine::GameObject* BagProxy::GetLastBag() const {
    if (ListBag.empty() || !ListBag.back()) {
        engine::Log::Error("角色获取背包最新物品位置null:" +
                           (workerView != nullptr ? workerView->WorkerID : ""));
        return nullptr;
    }
    return ListBag.back().Get();
}

void BagProxy::RefreshBagView(EnumCurrencyType material) {
    enumCurrencyTypeNow = material;
    const int32_t shown = static_cast<int32_t>(ListBag.size());
    const int32_t want = BagNum > 0 ? BagNum : 0;
    // Writes to the transform only on a real change; the squared limit 1e-10 ignores position
    // differences below 0.00001.
    auto place = [this, material](engine::GameObject* item, int32_t i) {
        SetParent(item);
        engine::Transform* t = item->transform();
        const engine::Quaternion rot = engine::Quaternion::Euler(GetBagRot(material));
        if (!(t->localRotation() == rot)) t->SetLocalRotation(rot);
        const Vector3 pos = GetBagPos(material, i);
        if ((t->localPosition() - pos).sqrMagnitude() >= 1e-10f) t->SetLocalPosition(pos);
    };
    if (want < shown) {
        // Removal runs from the top down, so the items left keep their index and need no new
        // placing.
        for (int32_t i = shown - 1; i >= want; --i) {
            if (engine::GameObject* item = ListBag[static_cast<size_t>(i)].Get())
                ObjectPool::Instance().Recycle(item, true);
            // Popped even when the object is already gone, otherwise the list would stay longer
            // than the count.
            ListBag.pop_back();
        }
    } else if (want > shown) {
        if (!HasRow(material)) {
            engine::Log::Warning("WorkerBagProxy: " + (workerView != nullptr ? workerView->WorkerID : "") +
                                 " has no stack layout for " + RefEnumName(material));
        } else {
            const std::string theme = std::to_string(FactoryMgr::Instance().CurFactoryID());
            const std::string folder = "World_" + theme + "/Mat";
            const std::string name = RefEnumName(material) + "_w" + theme;
            // Starts at the items already shown. If the pool has no template the list stays
            // shorter than `BagNum`, and the next refresh with a layout tries the rest again.
            for (int32_t i = shown; i < want; ++i) {
                engine::GameObject* item = ObjectPool::Instance().Get(folder, name, false);
                if (item == nullptr) break;  // the pool has logged the missing template
                place(item, i);
                item->transform()->SetLocalScale(Vector3::one());
                ListBag.emplace_back(item);
            }
        }
    } else {
        // With an unchanged count every item is placed again, which moves the stack between hand
        // and platform when fly mode has changed.
        for (int32_t i = 0; i < shown; ++i) {
            if (engine::GameObject* item = ListBag[static_cast<size_t>(i)].Get()) place(item, i);
        }
    }
    ShowBagAni();
}

// `isTake` remembers the last state, so the animator is told only when the bag turns from empty to
// filled or back.
void BagProxy::ShowBagAni() {
    const bool take = BagNum > 0;
    if (take == isTake) return;
    isTake = take;
    if (workerView != nullptr && workerView->peopleViewProxy)
        workerView->peopleViewProxy->SetBool("Take", take);
}
