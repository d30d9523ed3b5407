#pragma once
// Callbacks per pointer event on one object: entries of a kind, each with callbacks removable by handle.
// The trigger takes every kind of event, so pointer events stop at its object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

using EventTriggerType = EventKind;

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<PointerEventData&> callback;
    };
    // Entries in the order added; several entries of one kind all run.
    const std::vector<std::unique_ptr<Entry>>& triggers() const { return triggers_; }
    Entry& AddEntry(EventTriggerType kind);
    // Adds a callback to the first entry of the kind (making one when none exists).
    EventHandle AddListener(EventTriggerType kind, std::function<void(PointerEventData&)> fn);
    void RemoveEntries(EventTriggerType kind);
    void ClearEntries() { triggers_.clear(); }

    void OnPointerEnter(PointerEventData& d) override { Run(EventKind::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Run(EventKind::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Run(EventKind::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Run(EventKind::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Run(EventKind::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Run(EventKind::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Run(EventKind::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Run(EventKind::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Run(EventKind::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Run(EventKind::Drop, d); }
    void OnScroll(PointerEventData& d) override { Run(EventKind::Scroll, d); }

private:
    void Run(EventKind kind, PointerEventData& d);
    std::vector<std::unique_ptr<Entry>> triggers_;
};

}  // namespace engine
