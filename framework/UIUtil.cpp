/*
 * Adds and removes pointer callbacks on an event trigger. Both calls accept a null trigger: adding
 * then returns a default handle, and removing leaves the handle as it was.
 */
#include "framework/UIUtil.h"

namespace TK::Util {

engine::EventHandle UIUtil::AddListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                        std::function<void(engine::PointerEventData&)> callback) {
    if (trigger == nullptr) return {};
    return trigger->AddListener(kind, std::move(callback));
}

void UIUtil::RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                            engine::EventHandle& handle) {
    if (trigger == nullptr) return;
    for (const auto& entry : trigger->triggers()) {
        if (entry->eventID == kind) {
            // Returning at the first match means Remove() runs once even when several entries
            // share the kind.
            handle.Remove();
            return;
        }
    }
}

}  // namespace TK::Util
