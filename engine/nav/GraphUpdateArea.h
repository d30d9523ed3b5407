#pragma once
// A box of the world that changes the navigation graph: it can set the walkability and/or the tag of the
// nodes inside it. With `applyOnScan` (the default) every scan and every graph update over it applies it
// again, in the order the areas were enabled; `Apply()` applies it to the active graph at once.
//
// Its box is `center`/`size` in the object's local space when a size is set, else the bounds of the
// object's collider; nothing without either.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/nav/NavGraph.h"

namespace engine {

class GraphUpdateArea : public Behaviour, public GraphUpdateSource {
public:
    bool modifyWalkability() const { return modifyWalkability_; }
    void SetModifyWalkability(bool v) { modifyWalkability_ = v; }
    bool setWalkability() const { return setWalkability_; }
    void SetSetWalkability(bool v) { setWalkability_ = v; }
    bool modifyTag() const { return modifyTag_; }
    void SetModifyTag(bool v) { modifyTag_ = v; }
    uint32_t setTag() const { return setTag_; }
    void SetSetTag(uint32_t tag) { setTag_ = tag & 31u; }
    bool applyOnScan() const { return applyOnScan_; }
    void SetApplyOnScan(bool v) { applyOnScan_ = v; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }

    // The area's box in world space (see above).
    bool WorldBounds(Bounds& out) const;
    // Applies to the active graph now; false when there is no graph or no box.
    bool Apply();

    bool ApplyOnScan() const override { return applyOnScan_ && isActiveAndEnabled(); }
    GraphUpdate MakeUpdate() const override;

protected:
    void OnEnable() override { NavGraph::RegisterSource(this); }
    void OnDisable() override { NavGraph::UnregisterSource(this); }
    void OnDestroy() override { NavGraph::UnregisterSource(this); }

public:
    ~GraphUpdateArea() override { NavGraph::UnregisterSource(this); }

private:
    bool modifyWalkability_ = false;
    bool setWalkability_ = false;
    bool modifyTag_ = false;
    uint32_t setTag_ = 0;
    bool applyOnScan_ = true;
    Vector3 center_;
    Vector3 size_;
};

}  // namespace engine
