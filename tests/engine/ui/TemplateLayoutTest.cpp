// Rect transforms built from templates sit where their anchors and anchored positions say, inside a sized
// parent (a window's panel), not where their pose was before they were parented.
#include <string>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

class TemplateLayoutTest : public UiTestScene {};

// The children are placed by anchors relative to the panel, so the expected numbers below follow
// from the panel's own 600 by 760 size and from where its centre is put.
TEST_F(TemplateLayoutTest, ChildrenOfASizedRootKeepTheirAnchoredPlaces) {
    // Corner and Fill leave out anchoredPosition, and Fill leaves out its pivot too, so the cases
    // also pin the defaults: a zero offset and a centred pivot.
    const std::string json = R"({"name":"Panel","transform":{"type":"RectTransform","sizeDelta":[600,760]},
      "children":[
        {"name":"Title","transform":{"type":"RectTransform","anchorMin":[0.5,1],"anchorMax":[0.5,1],
                                     "pivot":[0.5,1],"sizeDelta":[560,60],"anchoredPosition":[0,-24]}},
        {"name":"Corner","transform":{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],
                                      "pivot":[0,0],"sizeDelta":[100,50]}},
        {"name":"Fill","transform":{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
                                    "sizeDelta":[-20,-20]}}]})";
    auto tpl = GameObjectTemplate::Parse("test/Panel", "Panel.json", json);
    ASSERT_NE(tpl, nullptr);
    GameObject* panel = Instantiate(tpl.get(), canvasGo->transform());
    ASSERT_NE(panel, nullptr);
    // Moving the panel after its children exist must carry them along. Its centre at (375, 667)
    // puts the lower-left corner at (375 - 300, 667 - 380) = (75, 287).
    panel->transform()->SetPosition({375, 667, 0});

    struct Case {
        const char* path;
        Vector2 anchored;
        Vector2 lowerLeft;  // world corner, the panel's lower-left being (75, 287)
        Vector2 size;
    };
    // Title hangs 24 below the top edge and is 60 tall, so its bottom is 287 + 760 - 24 - 60 =
    // 963, and its left is 375 - 280 = 95. Fill stretches with the panel less 20 both ways, which
    // leaves a margin of 10 on every side.
    const Case cases[] = {
        {"Title", {0, -24}, {95, 287 + 760 - 24 - 60}, {560, 60}},
        {"Corner", {0, 0}, {75, 287}, {100, 50}},
        {"Fill", {0, 0}, {85, 297}, {580, 740}},
    };
    for (const Case& c : cases) {
        // This local hides the fixture's runtime of the same name inside the loop.
        auto* rt = dynamic_cast<RectTransform*>(panel->transform()->Find(c.path));
        ASSERT_NE(rt, nullptr) << c.path;
        EXPECT_EQ(rt->anchoredPosition(), c.anchored) << c.path;
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3f) << c.path;
        EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3f) << c.path;
        EXPECT_NEAR(rt->rect().width, c.size.x, 1e-3f) << c.path;
        EXPECT_NEAR(rt->rect().height, c.size.y, 1e-3f) << c.path;
    }
}

}  // namespace
