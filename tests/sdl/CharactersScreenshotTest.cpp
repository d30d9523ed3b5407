// The characters drawn by the desktop backend (SDL's offscreen driver): every worker template, the flying
// platform with a rider, the researchers and a door, some standing, some walking, seen from the world
// camera's angle and distance (and once from closer). Set GAME_SCREENSHOT_DIR to keep the pictures.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "tests/support/ScreenCapture.h"
#include "workers/WorkerRegistration.h"

namespace {

using namespace engine;

constexpr uint32_t kGround = 0x55606E;

class CharactersScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderModule();
        AnimModule::RegisterComponents();
        PhysicsModule::RegisterComponents();
        NavModule::RegisterComponents();
        RegisterWorkerComponents();
        graph.BuildGrid(Bounds(Vector3(0, 0, 0), Vector3(30, 0, 30)), 0.5f);
        graph.SetActive();
        for (const auto& n : graph.Nodes())
            graph.SetTag(n.index, 1);  // all ground
    }

    GameObject* Spawn(const std::string& path, Vector3 at, float turn = 180.0f) {
        auto* t = Resources::Load<GameObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) return nullptr;
        GameObject* go = Instantiate(t, at, Quaternion::Euler(0, turn, 0), nullptr);
        placed[path] = go;
        return go;
    }
    // Walks toward +x, across the picture.
    void Walk(GameObject* go, float distance) {
        go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        if (auto* agent = go->GetComponent<PathAgent>()) {
            agent->SetDestination(go->transform()->position() + Vector3(distance, 0, 0));
        }
        if (auto* anim = go->GetComponent<Animator>()) anim->SetTrigger("Walk");
    }

    // The test scene: a floor, the workers in the front row (standing, walking, carrying, riding), the
    // researchers behind them, and a door at the back.
    void BuildScene(Vector3 cameraPos, Vector3 cameraEuler, float fov) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(cameraPos);
        cam->transform()->SetEulerAngles(cameraEuler);
        auto* camera = cam->AddComponent<Camera>();
        camera->SetFieldOfView(fov);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0.05f, 0.07f, 0.12f));

        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetLocalScale(Vector3(3, 1, 3));
        floor->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Plane));
        floor->AddComponent<MeshRenderer>()->SetColor(Color(0x55 / 255.0f, 0x60 / 255.0f, 0x6E / 255.0f));

        // Front row: standing workers, then the same kinds walking.
        const char* workers[] = {"Prefab/Worker/Astronaut_1", "Prefab/Worker/Astronaut_2",
                                 "Prefab/Worker/Astronaut_3", "Prefab/Worker/Manager", "Prefab/Worker/Rob13"};
        float x = -6.0f;
        for (const char* w : workers) {
            Spawn(w, Vector3(x, 0, -2.0f));
            x += 0.9f;
        }
        GameObject* carrier = Spawn("Prefab/Worker/Astronaut_1", Vector3(x, 0, -2.0f));
        carrier->GetComponent<Animator>()->SetBool("Take", true);
        x += 1.1f;
        GameObject* rider = Spawn("Prefab/Worker/Astronaut_2", Vector3(x, 0.34f, -2.0f));
        rider->GetComponent<Animator>()->SetBool("Platform", true);
        Spawn("Prefab/Worker/Flying platform", Vector3(x, 0, -2.0f));
        x += 1.2f;
        GameObject* waver = Spawn("Prefab/Worker/Manager", Vector3(x, 0, -2.0f));
        waver->GetComponent<Animator>()->SetTrigger("Wave");

        x = -6.5f;
        for (const char* w : workers) {
            GameObject* go = Spawn(w, Vector3(x, 0, -3.4f));
            Walk(go, 1.5f);
            x += 0.9f;
        }
        GameObject* carryWalker = Spawn("Prefab/Worker/Astronaut_3", Vector3(x, 0, -3.4f));
        carryWalker->GetComponent<Animator>()->SetBool("Take", true);
        Walk(carryWalker, 1.5f);

        // The tips over two standing workers.
        Spawn("Prefab/UI/ZZZ", Vector3(-6.0f, 0, -2.0f), 0)
            ->transform()
            ->SetRotation(cam->transform()->rotation());
        Spawn("Prefab/UI/Idle", Vector3(-5.1f, 0, -2.0f), 0)
            ->transform()
            ->SetRotation(cam->transform()->rotation());

        // Back rows: the researchers, some walking, some at work.
        x = -6.0f;
        const char* people[] = {"M1", "F1", "M2", "F2", "M3", "F3", "M4", "F4", "M5", "F5", "M6"};
        int32_t i = 0;
        for (const char* p : people) {
            GameObject* go =
                Spawn(std::string("Prefab/Worker/Research/People/Researchers_") + p, Vector3(x, 0, 0.2f));
            auto* anim = go->GetComponent<Animator>();
            if (i % 4 == 1) {
                anim->SetTrigger("Walk");
                go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
            } else if (i % 4 == 2) {
                anim->SetInteger("UseID", 2);
                anim->SetTrigger("Use");
            } else if (i % 4 == 3) {
                anim->SetTrigger("Waving");
            }
            x += 0.95f;
            ++i;
        }
        GameObject* sleeper = Spawn("Prefab/Worker/Research/People/Researchers_F2", Vector3(3.2f, 0, 1.6f));
        sleeper->GetComponent<Animator>()->SetTrigger("Sleep");
        Spawn("Prefab/Door/Door", Vector3(-1.0f, 0, 2.4f));
    }

    ::testing::AssertionResult Shoot(const std::string& name, int32_t frames, PngImage& img) {
        return screen_capture::Capture(rt, screen_capture::ShotFile::InFolder("GAME_SCREENSHOT_DIR", name),
                                       frames, img);
    }

    // Pixels around a world point (a character's middle) that are neither floor nor sky.
    int32_t FigurePixels(const PngImage& img, Vector3 world, int32_t radius) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        const auto cx = static_cast<int32_t>(s.x);
        const auto cy = img.height - static_cast<int32_t>(s.y);
        int32_t n = 0;
        for (int32_t y = cy - radius; y <= cy + radius; ++y) {
            for (int32_t x = cx - radius; x <= cx + radius; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const uint32_t p = img.Pixel(x, y) >> 8;
                auto near = [p](uint32_t rgb) {
                    for (int32_t shift : {16, 8, 0}) {
                        if (std::abs(static_cast<int32_t>((p >> shift) & 0xFF) -
                                     static_cast<int32_t>((rgb >> shift) & 0xFF)) > 40)
                            return false;
                    }
                    return true;
                };
                if (!near(kGround) && !near(0x0D121F)) ++n;
            }
        }
        return n;
    }
    // Whether some pixel near a world point has about this colour.
    bool HasColour(const PngImage& img, Vector3 world, int32_t radius, uint32_t rgb,
                   int32_t tolerance) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        const auto cx = static_cast<int32_t>(s.x);
        const auto cy = img.height - static_cast<int32_t>(s.y);
        for (int32_t y = cy - radius; y <= cy + radius; ++y) {
            for (int32_t x = cx - radius; x <= cx + radius; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const uint32_t p = img.Pixel(x, y) >> 8;
                bool ok = true;
                for (int32_t shift : {16, 8, 0}) {
                    ok = ok && std::abs(static_cast<int32_t>((p >> shift) & 0xFF) -
                                        static_cast<int32_t>((rgb >> shift) & 0xFF)) <= tolerance;
                }
                if (ok) return true;
            }
        }
        return false;
    }

    Runtime rt;
    NavGraph graph;
    std::map<std::string, GameObject*> placed;
};

// The world camera's angle (pitched 52°, field of view 45) and its distance from the base (about 29).
TEST_F(CharactersScreenshotTest, AtTheWorldCamerasDistanceEveryCharacterIsDrawnWhereItStands) {
    BuildScene(Vector3(-1.2f, 22.0f, -19.5f), Vector3(52, 0, 0), 45);
    PngImage img;
    ASSERT_TRUE(Shoot("characters_world_camera", 20, img));
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    // Every standing worker of the front row and a researcher of the back row cover a figure's worth of
    // pixels (at this distance a worker is some 35 pixels tall).
    float x = -6.0f;
    for (int32_t i = 0; i < 5; ++i, x += 0.9f)
        EXPECT_GT(FigurePixels(img, Vector3(x, 0.5f, -2.0f), 10), 60) << "worker " << i;
    EXPECT_GT(FigurePixels(img, Vector3(-6.0f, 0.5f, 0.2f), 10), 60) << "first researcher";
    // Between two standing workers the floor shows.
    EXPECT_LT(FigurePixels(img, Vector3(-5.55f, 0.05f, -1.2f), 3), 10);
    // The ordinary worker's orange, the extra worker's blue and the robot's yellow are there.
    EXPECT_TRUE(HasColour(img, Vector3(-6.0f, 0.5f, -2.0f), 14, 0xFF8A1F, 70));
    EXPECT_TRUE(HasColour(img, Vector3(-5.1f, 0.5f, -2.0f), 14, 0x2F80ED, 70));
    EXPECT_TRUE(HasColour(img, Vector3(-2.4f, 0.5f, -2.0f), 14, 0xF2C230, 70));
}

// Closer, to look at the poses: the walkers are mid-stride, so two pictures a few frames apart differ where
// they walk and not where the standing ones stand still.
TEST_F(CharactersScreenshotTest, CloseUpWalkersMoveTheirLimbs) {
    BuildScene(Vector3(-2.5f, 7.0f, -10.5f), Vector3(35, 0, 0), 45);
    PngImage first;
    ASSERT_TRUE(Shoot("characters_close_up", 9, first));
    PngImage second;
    ASSERT_TRUE(Shoot("characters_close_up_later", 4, second));
    // The walking row has moved on between the two pictures.
    int32_t changed = 0;
    for (int32_t y = 0; y < first.height; y += 2) {
        for (int32_t x = 0; x < first.width; x += 2) {
            if (first.Pixel(x, y) != second.Pixel(x, y)) ++changed;
        }
    }
    EXPECT_GT(changed, 500);
}

}  // namespace
#endif
