#pragma once
// Pointer callbacks on an object's event trigger, added and removed by kind. Both do nothing without a
// trigger, so a window whose touch surface is gone still opens and closes cleanly.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

namespace TK::Util {

class UIUtil {
public:
    // Adds to the trigger's first entry of that kind (making one when there is none); the handle removes it.
    static engine::EventHandle AddListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                           std::function<void(engine::PointerEventData&)> callback);
    // Removes the callback of `handle` from the trigger's entry of that kind; nothing when there is none.
    static void RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                               engine::EventHandle& handle);
};

}  // namespace TK::Util
