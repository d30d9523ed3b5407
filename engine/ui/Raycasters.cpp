// The raycasters: the registry of enabled ones, the graphic raycaster and the physics raycaster.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"

namespace engine {

namespace {
// Held as a service of the runtime, so each runtime has its own list of enabled raycasters. The
// pointers are not owned; an entry lasts from the raycaster's OnEnable to its OnDisable.
struct RaycasterList : RuntimeService {
    explicit RaycasterList(Runtime&) {}
    std::vector<BaseRaycaster*> list;
};
// With `make` false the list is only looked up and may be null; with true it is created on first
// use. Without a current runtime the result is null either way.
RaycasterList* List(bool make) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return nullptr;
    return make ? &rt->Service<RaycasterList>() : rt->FindService<RaycasterList>();
}
// A function-local static, so one physics query serves the whole process, unlike the list above,
// which belongs to a runtime.
PhysicsRaycaster::QueryFn& Query() {
    static PhysicsRaycaster::QueryFn fn;
    return fn;
}
}  // namespace

// Returns the live list by reference: enabling or disabling a raycaster while iterating changes it
// under the caller. Without a list, a shared empty one is returned.
const std::vector<BaseRaycaster*>& BaseRaycaster::All() {
    static const std::vector<BaseRaycaster*> none;
    RaycasterList* l = List(false);
    return l ? l->list : none;
}

void BaseRaycaster::OnEnable() {
    if (RaycasterList* l = List(true)) l->list.push_back(this);
}

// Looks the list up without making it, so disabling during shutdown creates no new service.
void BaseRaycaster::OnDisable() {
    if (RaycasterList* l = List(false)) std::erase(l->list, this);
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

// Null for an overlay canvas, which is drawn without a camera.
const Object* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (c == nullptr || c->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->worldCamera();
}

// Walks the canvas subtree with an explicit stack and appends each graphic under the pointer in
// draw order, lowest first. Screen-space canvases compare the pointer position directly;
// world-space ones intersect a camera ray with each graphic's plane.
void GraphicRaycaster::CollectHits(const PointerEventData& data, std::vector<Hit>& hits) const {
    Canvas* c = canvas();
    if (c == nullptr || !c->isActiveAndEnabled()) return;
    bool screen = c->isScreenSpace();
    Ray ray;
    if (!screen) {
        // Through the raycaster's event camera, which a subclass may keep.
        UIService* ui = UIService::Current();
        if (ui == nullptr || !ui->ScreenPointToRay(eventCamera(), data.position, ray)) return;
    }
    int32_t depth = 0;
    const GameObject* own = gameObject();
    // Pre-order over the canvas: the draw order. A nested canvas with its own raycaster answers for itself.
    std::vector<Transform*> stack{transform()};
    std::vector<Graphic*> graphics;
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        // Checking only the object's own flag is enough: the canvas is active in the hierarchy,
        // and an inactive object is dropped here before its children are pushed.
        if (!go->activeSelf()) continue;
        // One pass over the object's components: its graphics, and its first canvas and raycaster.
        Canvas* nested = nullptr;
        GraphicRaycaster* nestedCaster = nullptr;
        graphics.clear();
        for (size_t i = 0, n = go->componentCount(); i < n; ++i) {
            Component* c = go->GetComponentAt(i);
            if (c == nullptr || !c->IsAlive()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) graphics.push_back(g);
            // The raycaster's own canvas must not count as nested, or the walk would end at its
            // first object.
            if (go == own) continue;
            if (nested == nullptr) nested = dynamic_cast<Canvas*>(c);
            if (nestedCaster == nullptr) nestedCaster = dynamic_cast<GraphicRaycaster*>(c);
        }
        if (nested && nested->enabled() && nestedCaster && nestedCaster->enabled()) continue;
        for (Graphic* g : graphics) {
            // Counted before any filter, so depth follows the draw order even past disabled
            // graphics or ones that take no raycasts.
            ++depth;
            if (!g->enabled() || !g->raycastTarget) continue;
            RectTransform* rt = g->rectTransform();
            if (rt == nullptr) continue;
            Vector3 world;
            float distance = 0.0f;
            if (screen) {
                world = Vector3(data.position.x, data.position.y, rt->position().z);
            } else {
                Vector3 n = rt->forward();
                // The cosine between ray and plane normal when both are unit length. Near 0 the
                // ray runs along the plane and the division below would blow up; below 0 the
                // graphic is seen from behind.
                float denom = Vector3::Dot(ray.direction, n);
                if (Mathf::Abs(denom) < 1e-6f) continue;
                if (ignoreReversedGraphics && denom < 0.0f) continue;
                // Ray and plane intersection: a plane 10 units ahead and facing along the ray
                // gives 10 / 1 = 10. A negative distance lies behind the ray's origin.
                distance = Vector3::Dot(rt->position() - ray.origin, n) / denom;
                if (distance < 0.0f) continue;
                world = ray.GetPoint(distance);
            }
            Vector3 local = rt->InverseTransformPoint(world);
            Rect r = rt->rect();
            // Tested in the graphic's local space, so rotation and scale are accounted for. Points
            // exactly on an edge count as inside.
            if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax())
                continue;
            if (!CanvasGroup::AllowsRaycasts(go)) continue;
            // The graphic has the last word and can refuse a point inside its rectangle.
            if (!g->Raycast({local.x, local.y})) continue;
            hits.push_back({g, depth, distance, world});
        }
        // Pushed in reverse so that the first child is popped first, which keeps the walk in draw
        // order.
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
}

RaycastResult GraphicRaycaster::MakeResult(const Hit& h, const PointerEventData& data) const {
    RaycastResult r;
    r.gameObject = Ref<GameObject>(h.graphic->gameObject());
    r.module = const_cast<GraphicRaycaster*>(this);
    r.distance = h.distance;
    r.depth = h.depth;
    Canvas* c = canvas();
    r.sortingOrder = c ? c->effectiveSortingOrder() : 0;
    RenderMode mode = c ? c->rootCanvas()->renderMode() : RenderMode::WorldSpace;
    // The mode is read from the root canvas, so a nested canvas ranks with the one it sits in:
    // overlay 2, camera 1, world 0.
    r.sortOrderPriority = mode == RenderMode::ScreenSpaceOverlay  ? 2
                          : mode == RenderMode::ScreenSpaceCamera ? 1
                                                                  : 0;
    r.screenPosition = data.position;
    r.worldPosition = h.worldPosition;
    return r;
}

void GraphicRaycaster::ReportHits(std::vector<Hit>& hits, const PointerEventData& data,
                                  std::vector<RaycastResult>& results) {
    // Hits arrive lowest first; sorting by falling depth puts the topmost graphic at the front.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& h : hits)
        results.push_back(MakeResult(h, data));
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    std::vector<Hit> hits;
    CollectHits(data, hits);
    if (!hits.empty()) ReportHits(hits, data, results);
}

// A camera that was set but has since been destroyed falls through to the one on this object.
const Object* PhysicsRaycaster::eventCamera() const {
    if (const Object* set = camera_.Get()) return set;
    return GetComponent<Camera>();  // on the camera's own object, as it usually is
}

// Replaces any earlier query; an empty function turns physics raycasts off.
void PhysicsRaycaster::SetPhysicsQuery(QueryFn fn) {
    Query() = std::move(fn);
}

void PhysicsRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    if (!Query()) return;
    UIService* ui = UIService::Current();
    Ray ray;
    if (ui == nullptr || !ui->ScreenPointToRay(eventCamera(), data.position, ray)) return;
    std::vector<PhysicsHit> hits = Query()(ray, maxDistance, eventMask);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PhysicsHit& a, const PhysicsHit& b) { return a.distance < b.distance; });
    for (const PhysicsHit& h : hits) {
        // Hits without an object are dropped, and the mask is checked again against the object's
        // own layer, whatever the query did with it. Depth and sorting fields keep their default
        // of 0.
        if (h.gameObject == nullptr || !LayerMask::Contains(eventMask, h.gameObject->layer())) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(h.gameObject);
        r.module = this;
        r.distance = h.distance;
        r.screenPosition = data.position;
        r.worldPosition = h.point;
        results.push_back(r);
    }
}

}  // namespace engine
