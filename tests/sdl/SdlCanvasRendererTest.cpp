// What the canvas drawing decides without a window: which canvases draw in which order, and which part of a
// filled image is covered.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/sdl/SdlCanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Checks two decisions of SdlCanvasRenderer that need no window or GL context: the triangles
// covering a filled image, and the list of canvases to draw with its order. The fill test sets up
// one Image case by case, passes it to FillTriangles and reduces the triangles to an area and
// bounding box, which it compares with a table in unit coordinates. The order test builds a small
// canvas tree and compares the pointers from Layers. Both build their objects under the fixture's
// Runtime, which is made current before a test body runs.
struct Coverage {
    float area = 0.0f;
    Rect bounds;
};

// Reads the points as a plain triangle list, three per triangle. The area is half the cross
// product of two edges, made absolute so that winding does not matter. Overlapping triangles count
// twice, so an overlap shows up as too much area.
Coverage Measure(const std::vector<Vector2>& tris) {
    Coverage c;
    // Without points the sentinels below would never be replaced and the box would come out
    // inverted, so an empty fill reports zero area and default bounds.
    if (tris.empty()) return c;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 a = tris[i], b = tris[i + 1], d = tris[i + 2];
        c.area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (const Vector2& p : tris) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    c.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    return c;
}

// Holds the runtime the scene objects live in, and helpers that build them in one call. The clock
// is a manual one, so no real time enters the tests.
class SdlCanvasRendererTest : public ::testing::Test {
protected:
    SdlCanvasRendererTest() : rt(std::make_shared<ManualClock>()) { rt.MakeCurrent(); }

    GameObject* UiObject(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    // The override flag defaults to false, and for a nested canvas that decides whether it becomes
    // a layer of its own.
    Canvas* AddCanvas(GameObject* go, RenderMode mode, int32_t order, bool override = false) {
        Canvas* c = go->AddComponent<Canvas>();
        c->SetRenderMode(mode);
        c->SetSortingOrder(order);
        c->SetOverrideSorting(override);
        return c;
    }

    Runtime rt;
};

TEST_F(SdlCanvasRendererTest, FilledImagesCoverTheirFilledPart) {
    struct Case {
        const char* what;
        FillMethod method;
        // Its meaning depends on the method: 0 is left for horizontal bars and bottom for vertical
        // ones, 1 is the opposite side, and for the full clock 0 is the bottom and 2 the top.
        int32_t origin;
        bool clockwise;
        float amount;
        // Expected share of the unit square. The radial rows use amounts where the share of the
        // sweep equals the share of the area: an eighth of a turn from the top is the triangle
        // (0.5, 0.5), (0.5, 1), (1, 1), whose area is 0.125.
        float area;
        Rect bounds;  // the filled part's extent, 0..1 over the rect, y up
    };
    // Area and bounds are both needed: the eighth and the quarter clock share one box, as do the
    // half and the full corner pie, while the two quarter clocks differ just in their box.
    const Case cases[] = {
        {"bar from the left", FillMethod::Horizontal, 0, true, 0.6f, 0.6f, {0, 0, 0.6f, 1}},
        {"bar from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0, 0.25f, 1}},
        {"bar from the bottom", FillMethod::Vertical, 0, true, 0.3f, 0.3f, {0, 0, 1, 0.3f}},
        {"bar from the top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 0.5f, 1, 0.5f}},
        {"clock from the top, a quarter",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"clock from the top, backwards",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         0.25f,
         {0, 0.5f, 0.5f, 0.5f}},
        {"clock from the bottom, half", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {"clock, an eighth", FillMethod::Radial360, 2, true, 0.125f, 0.125f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"half pie on the bottom edge", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {"corner pie, half", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0, 0, 1, 1}},
        {"corner pie, full", FillMethod::Radial90, 0, true, 1.0f, 1.0f, {0, 0, 1, 1}},
    };
    GameObject* go = UiObject("Fill");
    Image* image = go->AddComponent<Image>();
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Coverage got = Measure(SdlCanvasRenderer::FillTriangles(*image));
        EXPECT_NEAR(got.area, c.area, 1e-3f) << c.what;
        EXPECT_NEAR(got.bounds.xMin(), c.bounds.xMin(), 1e-3f) << c.what;
        EXPECT_NEAR(got.bounds.xMax(), c.bounds.xMax(), 1e-3f) << c.what;
        EXPECT_NEAR(got.bounds.yMin(), c.bounds.yMin(), 1e-3f) << c.what;
        EXPECT_NEAR(got.bounds.yMax(), c.bounds.yMax(), 1e-3f) << c.what;
    }
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(SdlCanvasRenderer::FillTriangles(*image).empty());
    // The amount is still 0 here, yet the whole rect must be covered, so the area is 1 rather than
    // 0.
    image->type = ImageType::Simple;  // fill amount only counts for filled images
    EXPECT_NEAR(Measure(SdlCanvasRenderer::FillTriangles(*image)).area, 1.0f, 1e-5f);
}

// Panels are created in the order 300, 0, 100, so creation order alone cannot produce the expected
// list.
TEST_F(SdlCanvasRendererTest, LayersDrawWorldCanvasesFirstThenOverlaysBySortingOrder) {
    GameObject* root = UiObject("UIRoot");
    Canvas* overlay = AddCanvas(root, RenderMode::ScreenSpaceOverlay, 0);
    Canvas* system =
        AddCanvas(UiObject("SystemPanel", root->transform()), RenderMode::ScreenSpaceOverlay, 300, true);
    Canvas* normal =
        AddCanvas(UiObject("NormalPanel", root->transform()), RenderMode::ScreenSpaceOverlay, 0, true);
    Canvas* modal =
        AddCanvas(UiObject("ModalPanel", root->transform()), RenderMode::ScreenSpaceOverlay, 100, true);
    // Drawn inline with its root's layer: it does not override sorting.
    AddCanvas(UiObject("Inline", root->transform()), RenderMode::ScreenSpaceOverlay, 999);
    // Its order of 500 is above every layer in the overlay group, yet it comes first: world
    // canvases are placed before overlays whatever their number.
    Canvas* plate = AddCanvas(UiObject("NamePlate"), RenderMode::WorldSpace, 500);
    GameObject* hidden = UiObject("Hidden");
    // With -5 it would lead the overlays if it counted; being inactive, it must be left out.
    AddCanvas(hidden, RenderMode::ScreenSpaceOverlay, -5);
    hidden->SetActive(false);

    // After the plate come the overlays at 0, 0, 100 and 300. The root and NormalPanel tie at 0,
    // and the root goes first.
    std::vector<Canvas*> expected{plate, overlay, normal, modal, system};
    EXPECT_EQ(SdlCanvasRenderer::Layers(), expected);
}

}  // namespace
#endif
