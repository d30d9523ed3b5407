// A look at what the engine draws: a small world under the main camera and the interface on top. Run it
// with a display, or headless: `ui_demo --screenshot demo.png`.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/sdl/SdlApp.h"

namespace {

using namespace engine;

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

}  // namespace

int main(int argc, char** argv) {
    engine::Runtime rt(std::make_shared<engine::SystemClock>());
    engine::RegisterRenderModule();
    BuildWorld();
    engine::SdlAppOptions options = engine::SdlAppOptions::Parse(argc, argv);
    options.title = "UI demo";
    options.testCard = true;
    engine::SdlApp app(options);
    if (!app.Open()) return 1;
    return app.Run(rt);
}
