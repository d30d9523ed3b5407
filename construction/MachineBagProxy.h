#pragma once
// The product pile of a machine: two columns of product models under "Model/Storage", filled alternately
// starting with the -x column, one row higher every two products. The pile always holds exactly as many
// models as the machine's saved product count.
#include <map>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "engine/core/GameObject.h"

class MachineView;

class MachineBagProxy {
public:
    explicit MachineBagProxy(MachineView* owner);
    ~MachineBagProxy();
    MachineBagProxy(const MachineBagProxy&) = delete;
    MachineBagProxy& operator=(const MachineBagProxy&) = delete;

    // Adds or gives back models until the pile matches the count.
    void RefreshBagView();
    // Local position of pile index `index`; (0, 0, 0) for a material that is not a product.
    engine::Vector3 GetBagPos(int32_t index) const;
    // Yaw and pitch of the product anchor, no roll.
    engine::Vector3 GetBagRot() const;
    // The model `count + offset` (workers pass -1 for the top one); past the top the two models below the
    // top one repeat. None for an empty pile.
    engine::Transform* GetLastTrans(int32_t offset) const;
    // A landing batch: counted with the capacity check, then the pile is redrawn.
    void AddBag(int32_t num);
    engine::Transform* GetLastBag() const;
    // Every model back to the pool.
    void ClearBag();

    MachineView* machineView;
    std::map<EnumCurrencyType, float> DicOffset;
    std::map<EnumCurrencyType, float> DicHigh;
    EnumCurrencyType enumCurrencyType = EnumCurrencyType::None;
    std::vector<engine::Ref<engine::Transform>> ListBag;
};
