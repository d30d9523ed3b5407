/*
 * Builds a canvas that can take touches and lets a derived test drive it frame by frame. The
 * constructor registers components and services before it makes the canvas, the raycaster and the
 * event system. Down, MoveTo and Up each feed one touch event to the global Input and then step
 * the runtime once, so a test can check the effect as soon as they return. A drag is Down, some
 * MoveTo calls and Up, all with the same finger number.
 */
#pragma once
// A screen-space canvas with an event system on a fresh runtime, and helpers that tap and drag on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UIService.h"

class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        engine::RegisterUiComponents();
        engine::TweenService::Ensure();
        engine::UIService::Current();
        canvasGo = engine::GameObject::CreateWithTransform<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Runs the canvas update now, so a test starts with it done although no frame has been
        // stepped.
        engine::Canvas::ForceUpdateCanvases();
    }

    // The cast is unchecked: the object must have been made with a RectTransform, as Box does.
    engine::RectTransform* Rect(engine::GameObject* go) {
        return static_cast<engine::RectTransform*>(go->transform());
    }

    // An image of `size` centred at screen point `center` (the canvas is the screen, 1 unit a pixel).
    engine::GameObject* Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                            engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::CreateWithTransform<engine::RectTransform>(name);
        go->transform()->SetParent(parent ? parent : canvasGo->transform(), false);
        auto* rt = Rect(go);
        // With both anchors on one point nothing stretches, so the size delta is the full size.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        rt->SetPosition({center.x, center.y, 0});
        go->AddComponent<engine::Image>();
        return go;
    }

    void Down(engine::Vector2 p, int32_t finger = 0) {
        engine::Input::FeedTouchDown(finger, p);
        rt.Step(1.0f / 60.0f);
    }
    void MoveTo(engine::Vector2 p, int32_t finger = 0) {
        engine::Input::FeedTouchMove(finger, p);
        rt.Step(1.0f / 60.0f);
    }
    void Up(int32_t finger = 0) {
        engine::Input::FeedTouchUp(finger);
        rt.Step(1.0f / 60.0f);
    }
    // Press and release fall in two separate frames.
    void Tap(engine::Vector2 p) {
        Down(p);
        Up();
    }

    // Declared before the runtime, so it is built first and destroyed last, and is there while the
    // runtime starts and shuts down.
    engine::LogCapture log;
    engine::Runtime rt;
    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};
