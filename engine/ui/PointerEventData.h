#pragma once
// What a pointer event carries: the pointer, where it is and was pressed, what it hit and what it pressed or
// drags. One record lives per pointer while it is down and is handed to every handler of its events.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0.0f;
    int32_t depth = 0;              // draw order inside its canvas: greater is on top
    int32_t sortingOrder = 0;       // of the canvas (physics hits: 0)
    int32_t sortOrderPriority = 0;  // overlay canvases first
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return gameObject.Get() != nullptr; }
};

enum class PointerInputButton : int32_t { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    int32_t pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    PointerInputButton button = PointerInputButton::Left;
    float clickTime = 0.0f;
    int32_t clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine
