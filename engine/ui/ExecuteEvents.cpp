/*
 * Finds and calls the component handlers for one pointer event. Two parallel switches over the
 * event kind do the type work: one asks whether a component implements the matching interface, the
 * other casts to it and calls it. Execute takes a snapshot of the matching components and then
 * calls them, while the upward search only asks and calls nothing. ExecuteHierarchy joins the two:
 * it searches for the nearest object that can handle the kind, then delivers to that object alone.
 */
#include "engine/ui/ExecuteEvents.h"

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

const char* EnumName(EventKind kind) {
    // The position in this table is the numeric value of the enumerator, so the names must stay in
    // the enum's order. A value past the end gives an empty string, and a negative one does too,
    // since the cast to size_t turns it into a huge index.
    static const char* const names[] = {
        "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick", "InitializePotentialDrag",
        "BeginDrag",    "Drag",        "EndDrag",     "Drop",      "Scroll"};
    auto i = static_cast<size_t>(kind);
    return i < std::size(names) ? names[i] : "";
}

namespace {

// Only a Behaviour can be switched off, so any other component counts as live for as long as it
// exists.
bool Live(const Component* c) {
    if (c == nullptr || !c->IsAlive()) return false;
    if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
}

// Calls the handler of `kind` on one component; false when the component has none.
bool Dispatch(Component* c, PointerEventData& d, EventKind kind) {
    // The handler interfaces are separate from Component, so each case needs a dynamic_cast to
    // find out at run time whether this object also implements one. The comma expression runs the
    // handler and then yields true, whatever the handler did with the event.
    switch (kind) {
        case EventKind::PointerEnter:
            if (auto* h = dynamic_cast<IPointerEnterHandler*>(c)) return h->OnPointerEnter(d), true;
            return false;
        case EventKind::PointerExit:
            if (auto* h = dynamic_cast<IPointerExitHandler*>(c)) return h->OnPointerExit(d), true;
            return false;
        case EventKind::PointerDown:
            if (auto* h = dynamic_cast<IPointerDownHandler*>(c)) return h->OnPointerDown(d), true;
            return false;
        case EventKind::PointerUp:
            if (auto* h = dynamic_cast<IPointerUpHandler*>(c)) return h->OnPointerUp(d), true;
            return false;
        case EventKind::PointerClick:
            if (auto* h = dynamic_cast<IPointerClickHandler*>(c)) return h->OnPointerClick(d), true;
            return false;
        case EventKind::InitializePotentialDrag:
            if (auto* h = dynamic_cast<IInitializePotentialDragHandler*>(c))
                return h->OnInitializePotentialDrag(d), true;
            return false;
        case EventKind::BeginDrag:
            if (auto* h = dynamic_cast<IBeginDragHandler*>(c)) return h->OnBeginDrag(d), true;
            return false;
        case EventKind::Drag:
            if (auto* h = dynamic_cast<IDragHandler*>(c)) return h->OnDrag(d), true;
            return false;
        case EventKind::EndDrag:
            if (auto* h = dynamic_cast<IEndDragHandler*>(c)) return h->OnEndDrag(d), true;
            return false;
        case EventKind::Drop:
            if (auto* h = dynamic_cast<IDropHandler*>(c)) return h->OnDrop(d), true;
            return false;
        case EventKind::Scroll:
            if (auto* h = dynamic_cast<IScrollHandler*>(c)) return h->OnScroll(d), true;
            return false;
    }
    return false;
}

// Asks the same question as Dispatch without calling anything. A new event kind needs a case in
// both switches: missing here, Execute never collects the component; missing there, it is
// collected but not called.
bool Handles(const Component* c, EventKind kind) {
    switch (kind) {
        case EventKind::PointerEnter:
            return dynamic_cast<const IPointerEnterHandler*>(c) != nullptr;
        case EventKind::PointerExit:
            return dynamic_cast<const IPointerExitHandler*>(c) != nullptr;
        case EventKind::PointerDown:
            return dynamic_cast<const IPointerDownHandler*>(c) != nullptr;
        case EventKind::PointerUp:
            return dynamic_cast<const IPointerUpHandler*>(c) != nullptr;
        case EventKind::PointerClick:
            return dynamic_cast<const IPointerClickHandler*>(c) != nullptr;
        case EventKind::InitializePotentialDrag:
            return dynamic_cast<const IInitializePotentialDragHandler*>(c) != nullptr;
        case EventKind::BeginDrag:
            return dynamic_cast<const IBeginDragHandler*>(c) != nullptr;
        case EventKind::Drag:
            return dynamic_cast<const IDragHandler*>(c) != nullptr;
        case EventKind::EndDrag:
            return dynamic_cast<const IEndDragHandler*>(c) != nullptr;
        case EventKind::Drop:
            return dynamic_cast<const IDropHandler*>(c) != nullptr;
        case EventKind::Scroll:
            return dynamic_cast<const IScrollHandler*>(c) != nullptr;
    }
    return false;
}

}  // namespace

bool ExecuteEvents::CanHandleEvent(const GameObject* go, EventKind kind) {
    // Activity is judged per component through Live, so an object whose handlers are all disabled
    // does not count as a handler and the upward search passes it by.
    if (go == nullptr || !go->IsAlive()) return false;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (Live(c) && Handles(c, kind)) return true;
    }
    return false;
}

bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, EventKind kind) {
    if (target == nullptr || !target->IsAlive()) return false;
    // Collect first: a handler may add or remove components of this object.
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (Live(c) && Handles(c, kind)) handlers.emplace_back(c);
    }
    bool handled = false;
    for (auto& r : handlers) {
        Component* c = r.Get();
        // Checked a second time because a handler called earlier in this loop may have destroyed
        // or disabled this component after it was collected.
        if (!Live(c)) continue;
        // Dispatch stands on the left of || so that it runs for each component; the other way
        // round, the first success would short-circuit the remaining handlers.
        handled = Dispatch(c, data, kind) || handled;
    }
    return handled;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* root, EventKind kind) {
    for (Transform* t = root ? root->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (CanHandleEvent(t->gameObject(), kind)) return t->gameObject();
    }
    return nullptr;
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data, EventKind kind) {
    GameObject* handler = GetEventHandler(root, kind);
    if (handler == nullptr) return nullptr;
    // Handlers may destroy this object, so the result is read back through the Ref after they have
    // run instead of from the raw pointer. It does not depend on what Execute returned.
    Ref<GameObject> keep(handler);
    Execute(handler, data, kind);
    return keep.Get();
}

}  // namespace engine
