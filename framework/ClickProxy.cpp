#include "framework/ClickProxy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "framework/UIUtil.h"

namespace TK::Util {

void ClickProxy::Awake() {
    engine::EventTrigger* trigger = gameObject()->GetOrAddComponent<engine::EventTrigger>();
    click_ = UIUtil::AddListener(trigger, engine::EventTriggerType::PointerClick,
                                 [this](engine::PointerEventData&) { Run(); });
}

void ClickProxy::OnDestroy() {
    // The trigger may outlive this component; it must not call back into it.
    click_.Remove();
}

void ClickProxy::OnPointerDown(engine::PointerEventData&) {
    Run();
}

void ClickProxy::Run() {
    if (ClickEvent) ClickEvent();
}

}  // namespace TK::Util
