#pragma once
// A level object of the institute: one look of a group (the small towers, the brackets, the drills) at one
// level. Its pieces are its direct children; `transMerge`, when set, is a merged piece that stands for all
// of them. The mine keeps only the highest shown level of each group: every level below it is hidden.
#include <cstdint>
#include <vector>

#include "construction/MeteoriteLvInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/RefEnum.h"

ENGINE_ENUM(MeteoriteUpType, Mini = 0, Bracket = 1, Drill = 2)

class MeteoriteLvObj : public engine::Behaviour {
public:
    // Collects the pieces (when none were given) and gives each one its construction flag.
    void OnInit();
    // Shown: the merged piece is, or else every piece is shown and drawn (true for no pieces).
    bool IsActive() const;
    // Shows or hides every piece and the merged piece; a shown first level shows in the construction look.
    void SetActive(bool isActive);
    void SetGrey(bool isGrey);

    MeteoriteUpType type = MeteoriteUpType::Mini;
    int32_t Lv = 1;
    std::vector<engine::Ref<engine::Transform>> transforms;
    engine::Ref<engine::Transform> transMerge;
    std::vector<engine::Ref<MeteoriteLvInfo>> lvInfos;
};
