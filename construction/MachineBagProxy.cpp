/*
 * Keeps a pile of pooled models in step with a machine's stored amount. RefreshBagView adds and
 * removes at the end of ListBag only, so a model's index is also its place in the pile, from which
 * GetBagPos derives its position. AddBag changes the stock first and then refreshes; a stock
 * change made elsewhere shows only after another refresh.
 */
#include "construction/MachineBagProxy.h"

#include <string>

#include "construction/FactoryMgr.h"
#include "construction/MachineStorageData.h"
#include "construction/MachineView.h"
#include "framework/ObjectPool.h"

MachineBagProxy::MachineBagProxy(MachineView* owner) : machineView(owner) {
    // Half the distance between the pile's two columns, by material; DicHigh holds the height of
    // one layer.
    DicOffset = {{EnumCurrencyType::AlloyParts, 0.14f},
                 {EnumCurrencyType::AlloyPlate, 0.18f},
                 {EnumCurrencyType::AlloyS, 0.15f},
                 {EnumCurrencyType::PackagedChip, 0.17f},
                 {EnumCurrencyType::SmartChip, 0.15f}};
    DicHigh = {{EnumCurrencyType::AlloyParts, 0.1f},
               {EnumCurrencyType::AlloyPlate, 0.05f},
               {EnumCurrencyType::AlloyS, 0.15f},
               {EnumCurrencyType::PackagedChip, 0.11f},
               {EnumCurrencyType::SmartChip, 0.08f}};
    // The material is read once, so the owner needs its storage data before this proxy is created.
    if (owner != nullptr && owner->machineStorageData != nullptr)
        enumCurrencyType = owner->machineStorageData->EnumCurrencyType;
}

MachineBagProxy::~MachineBagProxy() = default;

engine::Vector3 MachineBagProxy::GetBagPos(int32_t index) const {
    auto offset = DicOffset.find(enumCurrencyType);
    auto high = DicHigh.find(enumCurrencyType);
    if (offset == DicOffset.end() || high == DicHigh.end()) return engine::Vector3::zero();
    // Even indices go to the left column, odd ones to the right, two to a layer. AlloyParts at
    // index 5 sits at x = 0.14 and y = 0.1 * 2 = 0.2.
    const float x = index % 2 == 1 ? offset->second : -offset->second;
    return {x, high->second * static_cast<float>(index / 2), 0.0f};
}

engine::Vector3 MachineBagProxy::GetBagRot() const {
    engine::Transform* pro = machineView != nullptr ? machineView->transPro.Get() : nullptr;
    if (pro == nullptr) return engine::Vector3::zero();
    const engine::Vector3 e = pro->eulerAngles();
    return {e.x, e.y, 0.0f};
}

void MachineBagProxy::RefreshBagView() {
    if (machineView == nullptr || machineView->machineStorageData == nullptr) return;
    // A negative amount counts as an empty pile.
    const int32_t count = std::max(0, machineView->machineStorageData->Storage());
    while (static_cast<int32_t>(ListBag.size()) > count) {
        engine::Transform* top = ListBag.back().Get();
        ListBag.pop_back();
        if (top != nullptr && ObjectPool::HasInstance())
            ObjectPool::Instance().Recycle(top->gameObject(), true);
    }
    engine::Transform* pile = machineView->transStorage.Get();
    if (pile == nullptr) return;
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    const std::string folder = "World_" + std::to_string(factory) + "/Mat";
    const std::string name = std::string(EnumName(enumCurrencyType)) + "_w" + std::to_string(factory);
    for (auto i = static_cast<int32_t>(ListBag.size()); i < count; ++i) {
        engine::GameObject* go = ObjectPool::Instance().Get(folder, name, pile, false);
        // Stopping leaves the pile short but without a gap, and the next refresh goes on from the
        // same index.
        if (go == nullptr) break;
        go->transform()->SetEulerAngles(GetBagRot());
        go->transform()->SetLocalPosition(GetBagPos(i));
        ListBag.emplace_back(go->transform());
    }
}

engine::Transform* MachineBagProxy::GetLastTrans(int32_t offset) const {
    const auto n = static_cast<int32_t>(ListBag.size());
    if (n == 0) return nullptr;
    const int32_t i = n + offset;
    if (i < 0) return nullptr;
    if (i < n) return ListBag[static_cast<size_t>(i)].Get();
    // Past the top, the two places below the top model take turns: with 7 models and offset 2, i
    // is 9 and the result is 4 + 1 = 5. With a single model the index is negative and the answer
    // is null.
    const int32_t cycled = n - 3 + (i % 2);
    if (cycled < 0 || cycled >= n) return nullptr;
    return ListBag[static_cast<size_t>(cycled)].Get();
}

void MachineBagProxy::AddBag(int32_t num) {
    if (machineView != nullptr) machineView->AddStorage(num);
    RefreshBagView();
}

engine::Transform* MachineBagProxy::GetLastBag() const {
    return ListBag.empty() ? nullptr : ListBag.back().Get();
}

void MachineBagProxy::ClearBag() {
    for (auto& ref : ListBag) {
        engine::Transform* t = ref.Get();
        // If the pool is already gone the models are not handed back, but the list is still
        // emptied.
        if (t != nullptr && ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(t->gameObject(), true);
    }
    ListBag.clear();
}
