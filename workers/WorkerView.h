#pragma once
// A worker character: a plain object wrapped around one pooled character scene object.
//
// Only the parts the character's scene helpers use stand here so far: its name for log lines, the proxies
// over its scene object (animator and collider, hand, flying platform) and fly mode. The worker's data, its
// life cycle, its job contract and its state machine join it with the worker logic.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "workers/FlyPlatformViewProxy.h"
#include "workers/HandProxy.h"
#include "workers/PeopleViewProxy.h"

namespace engine {
class GameObject;
}

class WorkerView {
public:
    // The stack of carried items. On foot it is one column rising from the hand; on the flying platform two
    // columns 0.28 apart, filled alternately, rising from the platform's load point. Each item is a pooled
    // copy of the material's model of the current scene theme (folder "World_{theme}/Mat", template
    // "{material}_w{theme}").
    class WorkerBagProxy {
    public:
        explicit WorkerBagProxy(WorkerView* owner);

        // The height step between stacked items, the rotation of a carried item and the local position of
        // the first item in the hand, per material (none for `None`).
        static const std::map<EnumCurrencyType, float> DicMatOffset;
        static const std::map<EnumCurrencyType, engine::Vector3> DicMatRot;
        static const std::map<EnumCurrencyType, engine::Vector3> DicMatStart;
        static constexpr float platformMatWidth = 0.14f;

        // The capacity, doubled while the owner flies.
        int32_t GetBagNumMax() const;
        int32_t GetRemainBagNum() const { return BagNumMax - BagNum; }
        // `num` items more (fewer when negative) of `material`, then the view.
        void AddBag(int32_t num, EnumCurrencyType material);
        void ClearBag();
        // Keeps the shown items in step with `BagNum`: surplus items go back to the pool from the top,
        // missing ones are added on top; with the count unchanged every item is put back in its place (how a
        // change of fly mode moves the stack between hand and platform). Then the carry pose.
        void RefreshBagView(EnumCurrencyType material);
        void RefreshBagView() { RefreshBagView(enumCurrencyTypeNow); }
        // Under the platform's load point while flying, else under the hand (only when not there already).
        void SetParent(engine::GameObject* item) const;
        // The local position of the item with index `count` under its parent.
        engine::Vector3 GetBagPos(EnumCurrencyType material, int32_t count) const;
        engine::Vector3 GetBagRot(EnumCurrencyType material) const;
        // The topmost item; none (with an error line) when the stack is empty.
        engine::GameObject* GetLastBag() const;
        float GetMatHigh(EnumCurrencyType material) const;
        // The animator bool "Take" follows whether anything is carried (written only when that changes).
        void ShowBagAni();

        WorkerView* workerView = nullptr;
        FlyPlatformViewProxy* flyPlatformViewProxy = nullptr;
        int32_t BagNum = 0;
        int32_t BagNumMax = 10;
        std::vector<engine::Ref<engine::GameObject>> ListBag;
        bool isTake = false;
        EnumCurrencyType enumCurrencyTypeNow = EnumCurrencyType::None;
    };

    virtual ~WorkerView() = default;

    // Fly mode: the worker rides its flying platform and stacks its load there.
    virtual bool GetFlyValue();

    std::string WorkerID;
    std::unique_ptr<PeopleViewProxy> peopleViewProxy;
    engine::Ref<HandProxy> handProxy;
    std::unique_ptr<FlyPlatformViewProxy> flyPlatformViewProxy;
    std::unique_ptr<WorkerBagProxy> workerBagProxy;
};
