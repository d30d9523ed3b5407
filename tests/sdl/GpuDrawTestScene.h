/*
 * A Google Test fixture that renders small scenes in software and hands back their pixels for
 * checking. The OpenGL context and the fonts are made once per suite and shared through statics,
 * while each test gets its own runtime, manual clock and renderer. The constructor makes the
 * runtime current and SetUp builds the renderer, so a test body can go straight to the scene
 * helpers. Draw then steps the runtime, renders and reads the picture back, which Near and Rgb
 * sample.
 */
#pragma once
// A fresh runtime drawn through the GPU path offscreen (EGL, Mesa's software rasteriser, no multisampling),
// with helpers that build cameras, shapes and canvases and read the drawn pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class GpuDrawTestScene : public ::testing::Test {
protected:
    // A missing context is only reported here; SetUp turns the null pointer into a failure of each
    // test.
    static void SetUpTestSuite() {
        // The same rasteriser everywhere, a GPU or not, so pictures compare exactly.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string error;
        // The environment variable has to be set before this call, because Mesa reads it while
        // loading its driver. release() passes ownership to the raw static, which
        // TearDownTestSuite deletes.
        gl_ = engine::GlContext::Offscreen(&error).release();
        if (gl_ == nullptr) std::fprintf(stderr, "no offscreen OpenGL: %s\n", error.c_str());
        fonts_ = new engine::SdlFonts();
    }
    static void TearDownTestSuite() {
        delete fonts_;
        // Suites deriving from this fixture share the statics, so both go back to null before the
        // next suite fills them again.
        fonts_ = nullptr;
        delete gl_;
        gl_ = nullptr;
    }

    GpuDrawTestScene() : rt(std::make_shared<engine::ManualClock>()) {
        // Comes before a test creates objects, so that they land in this runtime.
        rt.MakeCurrent();
        engine::RegisterRenderModule();
        // Layout measures text with the same fonts the renderer draws with, so line widths and
        // glyphs agree. Without a usable font no measuring function is installed.
        if (fonts_ != nullptr && fonts_->hasFont()) {
            engine::SdlFonts* f = fonts_;
            engine::FontMetrics::Set([f](std::string_view line, int32_t size, const std::string&) {
                return f->Measure(std::string(line), size);
            });
        }
    }
    // The installed function holds a pointer to the shared fonts, which TearDownTestSuite deletes,
    // so it must not outlive the test.
    ~GpuDrawTestScene() override { engine::FontMetrics::Set(nullptr); }

    void SetUp() override {
        // A fatal failure in SetUp keeps Google Test from running the test body, so tests can use
        // the renderer without checking it.
        ASSERT_NE(gl_, nullptr) << "no offscreen OpenGL context";
        renderer = std::make_unique<engine::GlRenderer>(*fonts_);
        ASSERT_TRUE(renderer->ok());
    }

    // Steps a frame (the UI fits the screen and lays out) and draws it at `width` × `height`.
    engine::PngImage Draw(int32_t width, int32_t height) {
        // The size must be set before the step, since the step lays out the UI for it.
        engine::Application::SetScreenSize(width, height);
        rt.Step(1.0f / 30.0f);
        engine::PngImage img;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(renderer->DrawFrame(width, height, 1));
        EXPECT_TRUE(renderer->ReadFrame(img));
        return img;
    }

    engine::Camera* AddCamera(const char* name, engine::Vector3 position, engine::Vector3 euler) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<engine::Camera>();
    }
    // A camera at (0, 0, -10) looking along +z at the origin, clearing to black.
    engine::Camera* FrontCamera() {
        engine::Camera* cam = AddCamera("Camera", {0, 0, -10}, {0, 0, 0});
        cam->gameObject()->SetTag("MainCamera");
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(engine::Color::black());
        return cam;
    }
    engine::MeshRenderer* Shape(engine::PrimitiveType type, engine::Vector3 position, engine::Vector3 scale,
                                engine::Color color) {
        engine::GameObject* go = engine::GameObject::Create("Shape");
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive(type));
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetColor(color);
        return r;
    }
    // An overlay canvas the size of the screen (1 unit a pixel).
    engine::RectTransform* Overlay(int32_t order = 0) {
        engine::GameObject* go = engine::GameObject::CreateWithTransform<engine::RectTransform>("Overlay");
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(order);
        // The cast holds because the object was created with a RectTransform as its transform.
        return static_cast<engine::RectTransform*>(go->transform());
    }
    // A rect of `size` with its lower-left corner at `corner` of its parent's lower-left (y up).
    engine::RectTransform* Box(engine::Transform* parent, engine::Vector2 corner, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::CreateWithTransform<engine::RectTransform>("Box");
        auto* r = static_cast<engine::RectTransform*>(go->transform());
        r->SetParent(parent, false);
        // With both anchors and the pivot at the lower-left, the size delta is the whole size and
        // the anchored position is the corner. A corner of {20, 20} with size {140, 110} covers x
        // 20 to 160 and y 20 to 130.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(corner);
        return r;
    }
    engine::Image* ImageBox(engine::Transform* parent, engine::Vector2 corner, engine::Vector2 size,
                            engine::Color color) {
        engine::Image* img = Box(parent, corner, size)->gameObject()->AddComponent<engine::Image>();
        img->SetColor(color);
        return img;
    }

    // Channels of the pixel at (x, y), y from the top as pictures are stored.
    static uint32_t Rgb(const engine::PngImage& img, int32_t x, int32_t y) { return img.Pixel(x, y) >> 8; }
    static ::testing::AssertionResult Near(const engine::PngImage& img, int32_t x, int32_t y,
                                           engine::Color want, int32_t tolerance = 2) {
        const uint32_t p = img.Pixel(x, y);
        const float wanted[3] = {want.r, want.g, want.b};
        for (int32_t c = 0; c < 3; ++c) {
            // Pixels are packed as red, green, blue, alpha from the top byte down, so the shifts
            // are 24, 16 and 8, and alpha is not compared.
            const int32_t got = static_cast<int32_t>((p >> (24 - 8 * c)) & 0xFF);
            // A wanted 0.5 becomes 127.5 and rounds to 128, so the default tolerance accepts 126
            // to 130.
            const int32_t w = static_cast<int32_t>(std::lround(engine::Mathf::Clamp01(wanted[c]) * 255.0f));
            if (std::abs(got - w) > tolerance) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is #" << std::hex
                                                     << (p >> 8) << std::dec << ", expected about " << want;
            }
        }
        return ::testing::AssertionSuccess();
    }

    engine::LogCapture log;
    engine::Runtime rt;
    // Declared after the runtime and so destroyed before it; the shared context and fonts are
    // still alive then.
    std::unique_ptr<engine::GlRenderer> renderer;
    static inline engine::GlContext* gl_ = nullptr;
    static inline engine::SdlFonts* fonts_ = nullptr;
};
