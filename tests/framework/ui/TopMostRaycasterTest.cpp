// The game's canvases raycast with a raycaster that reports only the top-most graphic under the pointer, so
// a tap never reaches two controls and a decoration laid over a button takes the tap.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "framework/KVGraphicRaycaster.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class TopMostRaycasterTest : public UiTestScene {
protected:
    TopMostRaycasterTest() {
        // The game's raycaster in place of the engine's.
        Object::DestroyImmediate(canvasGo->GetComponent<GraphicRaycaster>());
        canvasGo->AddComponent<KVGraphicRaycaster>();
        for (const char* name : {"Bottom", "Middle", "Top"})
            stack.push_back(Box(name, {375, 667}, {200, 200}));
    }
    std::vector<std::string> HitsAt(Vector2 p) {
        PointerEventData data;
        data.position = p;
        std::vector<RaycastResult> results;
        EventSystem::current()->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results)
            names.push_back(r.gameObject ? r.gameObject->name() : "?");
        return names;
    }
    std::vector<GameObject*> stack;
};

TEST_F(TopMostRaycasterTest, OnlyTheTopMostGraphicThatTakesRaysIsReported) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        void (*change)(GameObject* top);
        Names hits;
    } cases[] = {
        {"all three take rays", [](GameObject*) {}, {"Top"}},
        {"the top is no ray target",
         [](GameObject* top) { top->GetComponent<Image>()->raycastTarget = false; },
         {"Middle"}},
        {"the top's group lets rays through",
         [](GameObject* top) { top->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {"Middle"}},
        {"the top is hidden", [](GameObject* top) { top->SetActive(false); }, {"Middle"}},
        {"the top's image is off",
         [](GameObject* top) { top->GetComponent<Image>()->SetEnabled(false); },
         {"Middle"}},
    };
    for (const Case& c : cases) {
        GameObject* top = Box("Top", {375, 667}, {200, 200});
        Object::DestroyImmediate(stack.back());
        stack.back() = top;
        c.change(top);
        EXPECT_EQ(HitsAt({375, 667}), c.hits) << c.what;
    }
    EXPECT_TRUE(HitsAt({375, 1200}).empty());  // nothing there
}

TEST_F(TopMostRaycasterTest, ADecorationOverAButtonTakesItsTapAndAChildAboveItsParentWins) {
    int32_t clicks = 0;
    stack[1]->AddComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });
    Tap({375, 667});  // the top image lies over the button
    EXPECT_EQ(clicks, 0);
    stack[2]->SetActive(false);
    Tap({375, 667});
    EXPECT_EQ(clicks, 1);
    // A child of the button is drawn over it; the tap reaches the button through the child's hierarchy.
    GameObject* label = Box("Label", {375, 667}, {50, 50}, stack[1]->transform());
    EXPECT_EQ(HitsAt({375, 667}), (std::vector<std::string>{"Label"}));
    Tap({375, 667});
    EXPECT_EQ(clicks, 2);
    label->SetActive(false);
}

TEST_F(TopMostRaycasterTest, EachCanvasReportsItsOwnTopMostAndTheHigherSortingOrderComesFirst) {
    GameObject* popupGo = GameObject::CreateWithTransform<RectTransform>("Popup");
    auto* popup = popupGo->AddComponent<Canvas>();
    popup->SetSortingOrder(10);
    popupGo->AddComponent<KVGraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    Box("PopupBack", {375, 667}, {300, 300}, popupGo->transform());
    Box("PopupFront", {375, 667}, {300, 300}, popupGo->transform());
    EXPECT_EQ(HitsAt({375, 667}), (std::vector<std::string>{"PopupFront", "Top"}));
}

}  // namespace
