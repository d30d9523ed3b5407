// Rects moved under a new parent, or inside a parent that changes size, land where their anchors say: a
// window built loose and then put into its panel must fill the panel and lay its own children out at the
// panel's size, whatever its anchors.
#include <string>

#include "engine/core/Behaviour.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

struct RectAnchors {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
};

class RectReparentTest : public UiTestScene {
protected:
    // A 600 × 800 panel with its lower-left corner at screen (75, 267).
    RectReparentTest() { panel = Rect(Box("Panel", {375, 667}, {600, 800})); }

    RectTransform* Make(const std::string& name, const RectAnchors& s, Transform* parent) {
        GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        auto* r = Rect(go);
        r->SetAnchorMin(s.anchorMin);
        r->SetAnchorMax(s.anchorMax);
        r->SetPivot(s.pivot);
        r->SetSizeDelta(s.sizeDelta);
        r->SetAnchoredPosition(s.anchoredPosition);
        return r;
    }
    // A 40 × 20 marker anchored at 50 % across and 60 % up its parent, the way a window places its logo.
    RectTransform* Marker(RectTransform* parent) {
        return Make("Marker", {{0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {40, 20}, {0, 0}}, parent);
    }
    static void ExpectLowerLeftAndSize(const RectTransform* r, Vector2 lowerLeft, Vector2 size,
                                       const std::string& what) {
        auto c = r->GetWorldCorners();
        EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f) << what;
        EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f) << what;
        EXPECT_NEAR(r->rect().width, size.x, 1e-3f) << what;
        EXPECT_NEAR(r->rect().height, size.y, 1e-3f) << what;
    }
    // Where the marker belongs inside a rect whose lower-left corner and size are given.
    static Vector2 MarkerLowerLeft(Vector2 lowerLeft, Vector2 size) {
        return {lowerLeft.x + 0.5f * size.x - 20, lowerLeft.y + 0.6f * size.y - 10};
    }

    RectTransform* panel = nullptr;
};

// Built with no parent (as a template is), then moved in without keeping the world pose: laid out against
// the panel as if it had been built there.
TEST_F(RectReparentTest, ALooseRectMovedInKeepsItsAnchoredPlaceAndLaysItsChildrenOutAtTheNewSize) {
    struct Case {
        const char* name;
        RectAnchors anchors;
        Vector2 lowerLeft;
        Vector2 size;
    };
    const Case cases[] = {
        {"stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {75, 267}, {600, 800}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}},
         {85, 287},
         {580, 760}},
        {"stretched across, pinned to the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -10}},
         {75, 267 + 800 - 10 - 100},
         {600, 100}},
        {"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {85, 287}, {100, 50}},
        {"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, {565, 997}, {100, 50}},
        {"point off the centre",
         {{0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {400, 200}, {0, 0}},
         {175, 647},
         {400, 200}},
    };
    for (const Case& c : cases) {
        RectTransform* r = Make(c.name, c.anchors, nullptr);
        RectTransform* marker = Marker(r);
        r->SetParent(panel, false);
        EXPECT_EQ(r->anchoredPosition(), c.anchors.anchoredPosition) << c.name;
        ExpectLowerLeftAndSize(r, c.lowerLeft, c.size, c.name);
        ExpectLowerLeftAndSize(marker, MarkerLowerLeft(c.lowerLeft, c.size), {40, 20},
                               std::string(c.name) + " / marker");
    }
}

// Keeping the world pose, a rect stays where it is on screen and its anchored position is read back; a
// stretched one takes the new parent's size around its unmoved pivot, and what is inside follows.
TEST_F(RectReparentTest, ARectMovedInKeepingItsWorldPoseStaysPutAndLaysItsChildrenOutAtTheNewSize) {
    struct Case {
        const char* name;
        RectAnchors anchors;  // under the full-screen canvas
        Vector2 lowerLeft;
        Vector2 size;
        Vector2 anchoredPosition;  // read back against the panel
    };
    const Case cases[] = {
        // Centred at (200, 300) on screen; the panel's lower-left corner is its anchor point.
        {"box", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 300}}, {150, 275}, {100, 50}, {125, 33}},
        // Full screen before, panel-sized after, still centred on the screen's middle.
        {"stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {75, 267}, {600, 800}, {0, 0}},
    };
    for (const Case& c : cases) {
        RectTransform* r = Make(c.name, c.anchors, canvasGo->transform());
        RectTransform* marker = Marker(r);
        r->SetParent(panel, true);
        EXPECT_NEAR(r->anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(r->anchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.name;
        ExpectLowerLeftAndSize(r, c.lowerLeft, c.size, c.name);
        ExpectLowerLeftAndSize(marker, MarkerLowerLeft(c.lowerLeft, c.size), {40, 20},
                               std::string(c.name) + " / marker");
    }
}

// A resized panel moves what hangs off it at any depth: a stretched page, and the marker inside the page.
TEST_F(RectReparentTest, AParentThatChangesSizeMovesItsStretchedAndAnchoredDescendants) {
    RectTransform* page = Make("Page", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}, panel);
    RectTransform* marker = Marker(page);
    panel->SetSizeDelta({400, 1000});  // its centre stays at (375, 667)
    ExpectLowerLeftAndSize(page, {185, 177}, {380, 980}, "page");
    ExpectLowerLeftAndSize(marker, MarkerLowerLeft({185, 177}, {380, 980}), {40, 20}, "marker");
}

// A root canvas made during the frame (a start-up script building the UI root) is drawn at the screen's
// size on that very frame, with the stretched window inside it laid out to match.
TEST_F(RectReparentTest, ACanvasMadeDuringTheFrameIsScreenSizedBeforeTheFrameEnds) {
    struct BuildsUi : Behaviour {
        RectTransform* window = nullptr;
        RectTransform* marker = nullptr;
        void Update() override {
            if (window != nullptr) return;
            GameObject* root = GameObject::CreateWithTransform<RectTransform>("LateRoot");
            root->AddComponent<Canvas>()->SetSortingOrder(5);
            GameObject* win = GameObject::CreateWithTransform<RectTransform>("Window");
            window = static_cast<RectTransform*>(win->transform());
            window->SetAnchorMin({0, 0});
            window->SetAnchorMax({1, 1});
            window->SetSizeDelta({0, 0});
            GameObject* m = GameObject::CreateWithTransform<RectTransform>("Marker");
            m->transform()->SetParent(window, false);
            marker = static_cast<RectTransform*>(m->transform());
            marker->SetAnchorMin({0.5f, 0.6f});
            marker->SetAnchorMax({0.5f, 0.6f});
            marker->SetSizeDelta({40, 20});
            win->transform()->SetParent(root->transform(), false);
        }
    };
    auto* builder = GameObject::Create("Boot")->AddComponent<BuildsUi>();
    rt.Step(1.0f / 60.0f);
    ASSERT_NE(builder->window, nullptr);
    const engine::Rect screen = Rect(canvasGo)->rect();
    ExpectLowerLeftAndSize(builder->window, {0, 0}, {screen.width, screen.height}, "window");
    ExpectLowerLeftAndSize(builder->marker, MarkerLowerLeft({0, 0}, {screen.width, screen.height}), {40, 20},
                           "marker");
}

}  // namespace
