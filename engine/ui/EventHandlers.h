/*
 * Defines the event kinds and one single-method interface for each, so a component takes part in
 * just the events whose interfaces it inherits. The event data is passed by mutable reference, so
 * what one handler changes is seen by the sender and by later handlers.
 */
#pragma once
// Interfaces a component implements to receive pointer events. The event system finds them on the objects
// the pointer hits (and up their hierarchy); `ExecuteEvents` calls them.
#include <cstdint>

#include "engine/ui/PointerEventData.h"

namespace engine {

// Values count up from 0, so Scroll is 10; inserting a kind in the middle shifts those after it.
enum class EventKind : int32_t {
    PointerEnter = 0,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll
};
const char* EnumName(EventKind kind);
inline const char* EnumTypeName(EventKind) {
    return "EventKind";
}

// Inherited virtually by the handlers, so a component with several of them holds one such base and
// converts to it without ambiguity.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    // Comes at release, or earlier when a drag begins on a different object than the pressed one.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    // Sent while the data's dragging flag is still false.
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    // Goes to what lies under the pointer at release, before the dragged object gets EndDrag.
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
