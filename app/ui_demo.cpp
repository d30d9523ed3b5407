// A look at what the engine draws: a small base under the main camera, a name plate on a world-space canvas
// over the dome, and the window framework on top: the loading window for the first second (its progress
// fed as the game's loader would), then a test window with a title in rich text, a picture, radial and bar
// fills, a tap counter and a button. Run it with a display, or headless:
// `ui_demo --screenshot demo.png [--frames N]` (N = 3 shows the loading window, 45 the test window).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlApp.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/FrameworkUiRegistration.h"
#include "framework/LoadingWindow.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"

namespace {

using namespace engine;

// The demo's own window ("ui/Win_UiDemoWindow"): counts taps on its button.
class UiDemoWindow : public BaseWindowWrapper<UiDemoWindow> {
public:
    void InitCtrl() override {
        counter_ = Ref<Text>(Child<Text>("Counter"));
        // Templates cannot name an image's type (the key is the component's own), so the fills are set here.
        for (const char* path : {"Cooldown/Fill", "ProgressBack/Fill"}) {
            if (Image* fill = Child<Image>(path)) fill->type = ImageType::Filled;
        }
        if (Button* ok = Child<Button>("OkButton")) {
            ok->onClick().AddListener([this] {
                ++taps_;
                if (Text* t = counter_.Get())
                    t->SetText("Taps: <color=#FFD23F>" + std::to_string(taps_) + "</color>");
            });
        }
    }

private:
    template <class T>
    T* Child(const char* path) {
        Transform* t = transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    Ref<Text> counter_;
    int32_t taps_ = 0;
};

// Shows the loading window while "loading" for a second, then the test window.
class DemoDirector : public Behaviour {
protected:
    void Start() override { WindowMgr::Instance().OpenWindow<LoadingWindow>(); }
    void Update() override {
        elapsed_ += Time::unscaledDeltaTime();
        if (!loaded_) Send::SendMsg(SendType::LoadingProgress, std::min(1.0f, elapsed_));
        if (!loaded_ && elapsed_ >= 1.0f) {
            loaded_ = true;
            WindowMgr::Instance().CloseWindow<LoadingWindow>();
            WindowMgr::Instance().OpenWindow<UiDemoWindow>();
        }
    }

private:
    float elapsed_ = 0.0f;
    bool loaded_ = false;
};

GameObject* Shape(PrimitiveType type, const char* name, Vector3 pos, Vector3 scale, Color color,
                  Vector3 euler = Vector3::zero()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(type));
    go->AddComponent<MeshRenderer>()->SetColor(color);
    return go;
}

// The base seen from the world camera's start: ground, a few machines and a landing pad.
void BuildWorld() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 15, -14});
    camObj->transform()->SetEulerAngles({45, 0, 0});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(39);
    cam->SetCullingMaskLayers({"Default", "Ground", "People"});

    Shape(PrimitiveType::Plane, "Ground", {0, 0, 0}, {2, 1, 2}, Color(0.36f, 0.42f, 0.33f));
    Shape(PrimitiveType::Cube, "PressingMachine", {-3, 1, 2}, {2, 2, 2}, Color(0.85f, 0.55f, 0.2f));
    Shape(PrimitiveType::Cylinder, "Portal", {3, 1.5f, 3}, {1.5f, 1.5f, 1.5f}, Color(0.3f, 0.6f, 0.9f));
    Shape(PrimitiveType::Sphere, "UFOHome", {0, 1.5f, 6}, {3, 3, 3}, Color(0.8f, 0.8f, 0.85f));
    Shape(PrimitiveType::Capsule, "Worker", {0.5f, 1, -1}, {0.6f, 0.5f, 0.6f}, Color(0.9f, 0.3f, 0.3f));
    Shape(PrimitiveType::Cube, "Crate", {-1, 0.4f, -2}, {0.8f, 0.8f, 0.8f}, Color(0.6f, 0.45f, 0.3f),
          {0, 30, 0});
}

// A name plate floating over the dome, facing the camera: a world-space canvas of 280 × 50 units at
// 0.01 world units each.
void BuildNamePlate() {
    GameObject* plate = GameObject::CreateWithTransform<RectTransform>("UFOHomePlate");
    auto* rt = static_cast<RectTransform*>(plate->transform());
    rt->SetSizeDelta({280, 50});
    rt->SetPosition({0, 3.6f, 6});
    rt->SetEulerAngles({45, 0, 0});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    plate->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    plate->AddComponent<Image>()->SetColor(Color(0.08f, 0.1f, 0.16f, 0.85f));
    GameObject* label = GameObject::CreateWithTransform<RectTransform>("Label");
    label->transform()->SetParent(plate->transform(), false);
    auto* lrt = static_cast<RectTransform*>(label->transform());
    lrt->SetAnchorMin({0, 0});
    lrt->SetAnchorMax({1, 1});
    lrt->SetSizeDelta({0, 0});
    Text* text = label->AddComponent<Text>();
    text->SetText("UFO home <color=#7FDBFF>Lv 3</color>");
    text->SetFontSize(30);
    text->alignment = TextAnchor::MiddleCenter;
}

// A small picture drawn here, so the demo shows a sprite with real pixels: a ring with a bright centre.
std::filesystem::path MakeBadgeSprite() {
    constexpr int32_t n = 64;
    PngImage img;
    img.width = n;
    img.height = n;
    img.rgba.assign(static_cast<size_t>(n * n * 4), 0);
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n - 0.5f,
                  dy = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &img.rgba[static_cast<size_t>((y * n + x) * 4)];
            if (r > 0.5f) continue;
            bool ring = r > 0.38f;
            p[0] = ring ? 250 : static_cast<uint8_t>(255 - 300 * r);
            p[1] = ring ? 200 : static_cast<uint8_t>(240 - 200 * r);
            p[2] = ring ? 40 : 120;
            p[3] = 255;
        }
    }
    // One file per process: screenshot tests may run several demos at once.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ui_demo_badge_" + std::to_string(::getpid()) + ".png");
    if (!PngImage::WriteFile(file.string(), img)) return {};
    Sprite::Named("ui_demo_badge")
        ->SetPicture(file.string(), {0, 0, static_cast<float>(n), static_cast<float>(n)});
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Runtime rt(std::make_shared<engine::SystemClock>());
    rt.MakeCurrent();
    engine::RegisterRenderModule();
    RegisterFrameworkUiComponents();
    engine::ComponentRegistry::Register<UiDemoWindow>("UiDemoWindow");
    engine::TweenService::Ensure();
    const std::filesystem::path badge = MakeBadgeSprite();
    BuildWorld();
    BuildNamePlate();
    engine::GameObject::Create("DemoDirector")->AddComponent<DemoDirector>();

    engine::SdlAppOptions options = engine::SdlAppOptions::Parse(argc, argv);
    options.title = "UI demo";
    engine::SdlApp app(options);
    int32_t code = app.Open() ? app.Run(rt) : 1;
    std::error_code ec;
    if (!badge.empty()) std::filesystem::remove(badge, ec);
    return code;
}
