#pragma once
// Raycasts the graphics of the canvas on its object. A graphic is hit when it is active and enabled, a
// raycast target, not under a canvas group that blocks rays, and its rect (and its own filter) contains the
// pointer. Screen canvases take the pointer directly in their pixel space; world-space canvases intersect the
// ray from their event camera with each graphic's plane. Hits are reported with their draw depth, top-most
// first; `ReportHits` is the step a subclass changes to report fewer.
#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    const Object* eventCamera() const override;
    virtual Canvas* canvas() const;

    struct Hit {
        Graphic* graphic = nullptr;
        int32_t depth = 0;
        float distance = 0.0f;
        Vector3 worldPosition;
    };

protected:
    // `hits` in canvas order (depth ascending); the base appends them all, top-most first.
    virtual void ReportHits(std::vector<Hit>& hits, const PointerEventData& data,
                            std::vector<RaycastResult>& results);
    RaycastResult MakeResult(const Hit& hit, const PointerEventData& data) const;
    // Every hit graphic of this canvas, in canvas order.
    void CollectHits(const PointerEventData& data, std::vector<Hit>& hits) const;
};

}  // namespace engine
