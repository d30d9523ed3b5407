/*
 * Caches the canvas and event camera behind handles and cuts the hit list down to one result
 * before it reaches the caller.
 */
#include "framework/KVGraphicRaycaster.h"

#include "engine/ui/Canvas.h"

using namespace engine;

void KVGraphicRaycaster::Awake() {
    canvas_ = Ref<Canvas>(GetComponent<Canvas>());
}

Canvas* KVGraphicRaycaster::canvas() const {
    // The lookup covers calls made before Awake and a cached canvas that was destroyed.
    if (Canvas* c = canvas_.Get()) return c;
    return GetComponent<Canvas>();
}

const Object* KVGraphicRaycaster::TargetCamera() const {
    if (!TargetCamera_) TargetCamera_ = Ref<Object>(const_cast<Object*>(GraphicRaycaster::eventCamera()));
    return TargetCamera_.Get();
}

void KVGraphicRaycaster::ReportHits(std::vector<Hit>& hits, const PointerEventData& data,
                                    std::vector<RaycastResult>& results) {
    const Hit* top = nullptr;
    for (const Hit& h : hits) {
        // The strict comparison keeps the earlier hit on a tie: depths 3, 7, 7 give the second.
        if (top == nullptr || h.depth > top->depth) top = &h;
    }
    if (top == nullptr) return;
    m_RaycastResults.clear();
    m_RaycastResults.push_back(MakeResult(*top, data));
    results.insert(results.end(), m_RaycastResults.begin(), m_RaycastResults.end());
}
