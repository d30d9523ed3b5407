#pragma once
// Delivers one pointer event to the handlers of an object.
//
// `Execute(obj, data, kind)` calls the handler of that kind on every enabled component of `obj` itself (in
// component order) and never looks at its parents; it tells whether any handled it. `ExecuteHierarchy`
// walks up from `obj` and delivers to the first object that has a handler, returning that object. Handlers
// may destroy objects or start other events: the walk reads the hierarchy as it goes and stops at destroyed
// objects.
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ExecuteEvents {
public:
    static bool Execute(GameObject* target, PointerEventData& data, EventKind kind);
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, EventKind kind);
    // The first object at or above `root` with an enabled handler of the kind; null when none.
    static GameObject* GetEventHandler(GameObject* root, EventKind kind);
    static bool CanHandleEvent(const GameObject* go, EventKind kind);
};

}  // namespace engine
