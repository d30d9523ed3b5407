#pragma once
// Makes any scene object clickable: its event trigger (added when missing) runs `ClickEvent` on a click,
// and a press runs it too.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace TK::Util {

class ClickProxy : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    std::function<void()> ClickEvent;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    void Run();
    engine::EventHandle click_;
};

}  // namespace TK::Util
