/*
 * Exercises cameras through their public interface: coordinate conversions, pixel rect, camera
 * look-up, culling mask, field-of-view limits and zoom tweens. Tests build cameras with one
 * fixture helper inside the fixture's Runtime, then compare results with hand-worked points or
 * with a second route to the same value, such as a round trip or the projection matrices. Screen
 * size is shared through Application, so expected pixel numbers depend on the size in effect.
 * Tweens need a current TweenManager before they are created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The tolerance applies to x, y and z separately, not to the distance between the points. A
// mismatch is reported at these lines and the test goes on, so a loop needs SCOPED_TRACE to tell
// which case failed.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    // The meaning of zoom depends on ortho: half the view's height in world units when true, the
    // vertical field of view in degrees when false.
    Camera* MakeCamera(Vector3 pos, Vector3 euler, bool ortho, float zoom, std::string name = "Cam") {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        if (ortho)
            cam->SetOrthographicSize(zoom);
        else
            cam->SetFieldOfView(zoom);
        return cam;
    }
    // gtest builds a new fixture for each test, so cameras are made in a Runtime of the test's
    // own. The look-up tests count on this when they list cameras.
    Runtime rt;
};

TEST_F(CameraTest, ScreenAndWorldConversionsAgreeWithTheProjectionMatrices) {
    struct Case {
        const char* name;
        Vector3 pos;
        Vector3 euler;
        bool ortho;
        float zoom;
    };
    const Case cases[] = {
        {"perspective straight", {0, 0, -5}, {0, 0, 0}, false, 60},
        {"world camera looking down", {-2.5f, 15, -10}, {50, 0, 0}, false, 39},
        {"turned and rolled", {3, 4, 5}, {20, 135, 10}, false, 75},
        {"orthographic top-down", {0, 10, 0}, {90, 0, 0}, true, 10},
        {"orthographic tilted", {1, 20, -3}, {45, 30, 0}, true, 16},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 12}, {7, -3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.pos, c.euler, c.ortho, c.zoom);
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 p : points) {
            Vector3 screen = cam->WorldToScreenPoint(p);
            // The screen point's z carries the depth along the camera's forward, which is what
            // makes the way back unique. The points are not all in view: {7, -3, 20} lies behind
            // the "turned and rolled" camera, so the round trip must hold for a negative depth
            // too.
            ExpectNear(cam->ScreenToWorldPoint(screen), p);
            // The same point through the clip-space matrices the backend draws with.
            Vector4 clip = vp * Vector4(p.x, p.y, p.z, 1);
            Vector3 viewport = cam->WorldToViewportPoint(p);
            // Dividing by w gives -1 to 1 across the view, and halving plus 0.5 maps that to 0 to
            // 1: -1 becomes 0, 0 becomes 0.5, 1 becomes 1. Viewport z is not clip depth but the
            // distance along forward in world units, hence the separate dot product.
            EXPECT_NEAR(viewport.x, (clip.x / clip.w) * 0.5f + 0.5f, 1e-4f);
            EXPECT_NEAR(viewport.y, (clip.y / clip.w) * 0.5f + 0.5f, 1e-4f);
            EXPECT_NEAR(viewport.z, Vector3::Dot(p - c.pos, cam->transform()->forward()), 1e-3f);
        }
    }
}

TEST_F(CameraTest, KnownPointsLandOnTheScreenEdges) {
    Application::SetScreenSize(750, 1334);
    const float aspect = 750.0f / 1334.0f;
    // With 90 degrees the half height equals the depth, since tan 45 is 1. At depth 10 the top
    // edge is y = 10, and the left edge is x = -10 * 750 / 1334, about -5.62. Pixel {0, 0} is the
    // bottom left corner.
    Camera* persp = MakeCamera({0, 0, 0}, {0, 0, 0}, false, 90);
    ExpectNear(persp->WorldToScreenPoint({0, 0, 10}), {375, 667, 10});
    ExpectNear(persp->WorldToScreenPoint({0, 10, 10}), {375, 1334, 10});
    ExpectNear(persp->WorldToScreenPoint({-10 * aspect, -10, 10}), {0, 0, 10});
    EXPECT_LT(persp->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind the camera

    // Looking straight down: the camera's up is world +z, its right world +x.
    Camera* top = MakeCamera({0, 10, 0}, {90, 0, 0}, true, 5);
    // The camera is 10 above the ground, so ground points have depth 10. Size 5 is the half
    // height, so z = 5 lands on the top edge and x = 5 * aspect on the right edge.
    ExpectNear(top->WorldToViewportPoint({0, 0, 5}), {0.5f, 1.0f, 10});
    ExpectNear(top->WorldToViewportPoint({5 * aspect, 0, 0}), {1.0f, 0.5f, 10});
    ExpectNear(top->ViewportToWorldPoint({0, 0, 10}), {-5 * aspect, 0, -5});
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheirScreenPoint) {
    Camera* persp = MakeCamera({0, 15, -10}, {50, 0, 0}, false, 39);
    // Pixel {375, 667} is the centre only of a 750 by 1334 screen, so the test relies on that size
    // being in effect. The ray begins 0.3 along forward, so distances along it count from there
    // and not from the camera's position.
    Ray centre = persp->ScreenPointToRay({375, 667, 0});
    ExpectNear(centre.direction, persp->transform()->forward(), 1e-4f);
    ExpectNear(centre.origin, persp->transform()->position() + persp->transform()->forward() * 0.3f, 1e-4f);

    Vector3 screen(100, 1200, 0);
    Ray r = persp->ScreenPointToRay(screen);
    Vector3 far = persp->ScreenToWorldPoint({screen.x, screen.y, 25});
    Vector3 toFar = far - r.origin;
    // The dot product of two unit vectors is 1 only when they point the same way, so the depth of
    // 25 chosen for the far point does not matter as long as it lies beyond the ray's origin.
    EXPECT_NEAR(Vector3::Dot(toFar.normalized(), r.direction), 1.0f, 1e-5f);
    // The tap's ray hits the ground (y = 0) where the ground point projects back to the tap.
    float enter = 0;
    ASSERT_TRUE(Plane(Vector3::up(), Vector3::zero()).Raycast(r, enter));
    Vector3 back = persp->WorldToScreenPoint(r.GetPoint(enter));
    EXPECT_NEAR(back.x, screen.x, 0.01f);
    EXPECT_NEAR(back.y, screen.y, 0.01f);

    // Orthographic rays all run along forward; the pixel moves the origin instead. Pixel {0, 0}
    // must therefore start at the viewport's corner, 0.3 in front of the camera.
    Camera* ortho = MakeCamera({0, 10, 0}, {90, 0, 0}, true, 5);
    Ray o = ortho->ScreenPointToRay({0, 0, 0});
    ExpectNear(o.direction, Vector3::down(), 1e-5f);
    ExpectNear(o.origin, ortho->ViewportToWorldPoint({0, 0, 0.3f}), 1e-4f);
}

TEST_F(CameraTest, ViewportRectAndScreenSizeShapeThePixelRect) {
    Application::SetScreenSize(1000, 2000);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
    // The rect is x, y, width and height as fractions of the screen. Half of 1000 gives 500
    // pixels, and 500 / 2000 gives aspect 0.25. Screen points still count from the whole screen's
    // corner, so the centre is at 500 + 250 = 750.
    cam->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_EQ(cam->pixelHeight(), 2000);
    EXPECT_NEAR(cam->aspect(), 0.25f, 1e-6f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {750, 1000, 4});
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 0.25f, 1e-6f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOneAndAllCamerasGoByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera({}, {}, true, 5, "UICamera");
    ui->SetDepth(10);
    // Both this camera and "Off" carry the tag and are created before "World", so only the
    // inactive object and the disabled component keep them from being found first.
    Camera* hidden = MakeCamera({}, {}, false, 60, "Hidden");
    hidden->gameObject()->SetTag("MainCamera");
    hidden->gameObject()->SetActive(false);
    Camera* off = MakeCamera({}, {}, false, 60, "Off");
    off->gameObject()->SetTag("MainCamera");
    off->SetEnabled(false);
    Camera* world = MakeCamera({}, {}, false, 60, "World");
    world->gameObject()->SetTag("MainCamera");
    world->SetDepth(-1);
    EXPECT_EQ(Camera::main(), world);
    std::vector<Camera*> all = Camera::allCameras();
    // Lower depth comes first: -1 before 10, although the UI camera was created earlier. The size
    // is asserted first because the next lines index the list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], world);
    EXPECT_EQ(all[1], ui);
    Object::DestroyImmediate(world->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

// The main camera follows every change between two look-ups: a tag given or taken, an object hidden or
// shown, a camera destroyed at the end of the frame (gone from the search at once).
TEST_F(CameraTest, MainCameraFollowsTagsActivationAndDestructionBetweenLookUps) {
    Camera* first = MakeCamera({}, {}, false, 60, "First");
    Camera* second = MakeCamera({}, {}, false, 60, "Second");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    first->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);  // creation order, whatever was found before
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    first->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), first);
    Object::Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{second});
    // Ends the frame, so the deferred destruction of "First" is carried out. "Third" then gets the
    // tag too, but "Second" is older and stays the main camera until it loses its tag.
    rt.Step(0.016f);
    Camera* third = MakeCamera({}, {}, false, 60, "Third");
    third->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), third);
}

TEST_F(CameraTest, CullingMaskFromLayerNames) {
    Camera* cam = MakeCamera({}, {}, false, 60);
    EXPECT_TRUE(cam->Shows(LayerMask::NameToLayer("UI")));
    cam->SetCullingMaskLayers({"Default", "People", "NoSuchLayer"});
    EXPECT_TRUE(cam->Shows(0));
    EXPECT_TRUE(cam->Shows(LayerMask::NameToLayer("People")));
    EXPECT_FALSE(cam->Shows(LayerMask::NameToLayer("Ground")));
    EXPECT_FALSE(cam->Shows(-1));
    // "Default" is bit 0 and "People" bit 10, so the mask is 1 + 1024 = 1025. The unknown name
    // adds no bit.
    EXPECT_EQ(cam->cullingMask(), (1 << 0) | (1 << 10));
}

TEST_F(CameraTest, FieldOfViewOutOfRangeIsRefused) {
    LogCapture logs;
    Camera* cam = MakeCamera({}, {}, false, 39);
    cam->SetFieldOfView(0);
    cam->SetFieldOfView(180);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 39);
    // Both ends of the range are excluded, and a refused value leaves the old one in place. A
    // count of exactly two also shows that the valid 39 set during creation logged no such error.
    EXPECT_EQ(logs.Count("field of view", LogType::Error), 2u);
}

TEST_F(CameraTest, ZoomTweensEaseTheCameraAndDieWithIt) {
    TweenManager manager;
    // Must come before the tweens are made, and be undone at the end because the manager is a
    // local that dies with the test. An ASSERT between the two could return early and leave the
    // pointer set.
    TweenManager::SetCurrent(&manager);
    Camera* cam = MakeCamera({}, {}, false, 60);
    Tween fov = DOFieldOfView(cam, 30, 1.0f).SetEase(Ease::Linear);
    Camera* ortho = MakeCamera({}, {}, true, 10);
    Tween size = DOOrthoSize(ortho, 16, 1.0f).SetEase(Ease::Linear);
    // Halfway through a linear second: 60 to 30 gives 45, and 10 to 16 gives 13.
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(cam->fieldOfView(), 45, 1e-3f);
    EXPECT_NEAR(ortho->orthographicSize(), 13, 1e-3f);
    // The size tween loses its target halfway, so the next update must drop it without touching
    // the camera. It ends inactive but not complete, while the other tween finishes normally.
    Object::DestroyImmediate(ortho->gameObject());
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(cam->fieldOfView(), 30, 1e-3f);
    EXPECT_TRUE(fov.IsComplete());
    EXPECT_FALSE(size.IsActive());
    EXPECT_FALSE(size.IsComplete());
    TweenManager::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
