#pragma once
// The game's canvases raycast with this: like the engine's graphic raycaster, but it keeps its canvas and
// event camera once found, ignores blocking objects, and reports only the top-most graphic under the
// pointer (the greatest depth; on equal depth the first in the canvas), so a tap never reaches two controls.
// Every ray of a world-space or camera canvas comes from the kept camera: the first camera found stays the
// event camera (looked for again only while there is none, or it was destroyed).
#include <vector>

#include "engine/ui/GraphicRaycaster.h"

class KVGraphicRaycaster : public engine::GraphicRaycaster {
public:
    const engine::Object* TargetCamera() const;
    const engine::Object* eventCamera() const override { return TargetCamera(); }
    engine::Canvas* canvas() const override;

protected:
    void Awake() override;
    void ReportHits(std::vector<Hit>& hits, const engine::PointerEventData& data,
                    std::vector<engine::RaycastResult>& results) override;

private:
    mutable engine::Ref<engine::Object> TargetCamera_;
    engine::Ref<engine::Canvas> canvas_;
    std::vector<engine::RaycastResult> m_RaycastResults;
};
