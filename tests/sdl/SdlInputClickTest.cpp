// Mouse events as SDL reports them (window pixels, y down) reach the right button through the mapper, the
// UI's Input and the event system.
#ifdef GAME_HAS_SDL
#include <string>
#include <vector>

#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlTouchMapper.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

class SdlInputClickTest : public UiTestScene {
protected:
    SdlInputClickTest() {
        mapper.SetWindowHeight(1334);
        // Near the bottom of the screen: y up 1000 is window row 334.
        Box("Top", {375, 1000}, {200, 100})->AddComponent<Button>()->onClick().AddListener([this] {
            clicks.push_back("top");
        });
        Box("Bottom", {375, 300}, {200, 100})->AddComponent<Button>()->onClick().AddListener([this] {
            clicks.push_back("bottom");
        });
    }
    void Frame() {
        SdlApp::FeedInput(mapper.TakeFrame());
        rt.Step(1.0f / 60.0f);
    }
    void Click(float x, float y) {
        mapper.MouseDown(x, y, false);
        Frame();
        mapper.MouseUp(x, y);
        Frame();
    }

    SdlTouchMapper mapper;
    std::vector<std::string> clicks;
};

TEST_F(SdlInputClickTest, ClicksLandOnTheButtonUnderTheWindowPixel) {
    Click(375, 334);   // over "Top"
    Click(375, 1034);  // over "Bottom"
    Click(375, 667);   // between them
    EXPECT_EQ(clicks, (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(SdlInputClickTest, AClickWithinOneFrameAndADragAreToldApart) {
    mapper.MouseDown(375, 334, false);
    mapper.MouseUp(375, 334);
    Frame();
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));

    mapper.MouseDown(330, 334, false);
    Frame();
    for (float x = 340; x <= 420; x += 20) {
        mapper.MouseMove(x, 334);
        Frame();
    }
    mapper.MouseUp(420, 334);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));  // the drag raised no second click
}

}  // namespace
#endif
