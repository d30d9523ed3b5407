// The talk window and the gift collection drawn by the desktop backend (SDL's offscreen driver) over the
// booted game. Set TALK_WINDOW_SHOT or COLLECTION_WINDOW_SHOT to a file name to keep a picture.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PngImage.h"
#include "framework/WindowMgr.h"
#include "research/CollectionWindow.h"
#include "research/NewGiftWindow.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherTalkPromptView.h"
#include "research/TalkWindow.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

using screen_capture::Near;
using screen_capture::ShotFile;

class ResearchWindowsScreenshotTest : public GameFixture {
protected:
    // Draws one second of frames and reads the picture back (kept under the variable's name when set).
    engine::PngImage Shoot(const char* keepVariable, const char* name) {
        return screen_capture::Capture(*runtime, ShotFile::Named(keepVariable, name), 30);
    }
};

TEST_F(ResearchWindowsScreenshotTest, AGiftTalk) {
    Boot();
    ResearcherMgr::Instance().CreateResearcherAtPosition({});
    for (int32_t i = 0; i < 720 + 240 + 720; ++i)  // the first talk expires; the second is the first gift
        runtime->Step(0.25f);
    const DialogueRuntimeEntry* talk = ResearchDialogueMgr::Instance().CurrentEntry().get();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(talk->IsGift);
    talk->Researcher->OnDialogueClick();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("TalkWindow"));

    engine::PngImage img = Shoot("TALK_WINDOW_SHOT", "talk_window");
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    EXPECT_TRUE(Near(img, 640, 300, 0x2F6BC2)) << "the header";
    EXPECT_TRUE(Near(img, 64, 392, 0xF6C445)) << "the portrait's frame";
    EXPECT_TRUE(Near(img, 72, 548, 0xF1F5FB)) << "the speech box";
    EXPECT_TRUE(Near(img, 73, 902, 0xF6C445)) << "the gift's frame";
    EXPECT_TRUE(Near(img, 230, 1061, 0x3DBE6E)) << "the button";
}

TEST_F(ResearchWindowsScreenshotTest, TheCollection) {
    Boot();
    ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    for (const auto& gift : ResearchDialogueContent::Categories().at(0)->Items())
        dialogue.CollectGift(gift->Id());
    dialogue.MarkGiftViewed(ResearchDialogueContent::Categories()[0]->Items()[0]->Id());
    dialogue.CollectGift(ResearchDialogueContent::Categories().at(1)->Items().at(0)->Id());
    ASSERT_TRUE(CollectionWindow::OpenThis());

    engine::PngImage img = Shoot("COLLECTION_WINDOW_SHOT", "collection_window");
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    EXPECT_TRUE(Near(img, 120, 140, 0x2F6BC2)) << "the header";
    EXPECT_TRUE(Near(img, 680, 570, 0x27446E)) << "the first category's block";
    EXPECT_TRUE(Near(img, 186, 482, 0xF6C445)) << "a slot's frame";
}

// The speech bubble stands in the world over the researcher, facing the camera (the researcher is put a
// few units in front of the world view's camera).
TEST_F(ResearchWindowsScreenshotTest, TheSpeechBubbleInTheWorld) {
    Boot();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr) << "the world view's camera";
    const engine::Transform* eye = camera->transform();
    ResearcherCtrl* researcher = ResearcherMgr::Instance().CreateResearcherAtPosition({});
    researcher->SetModelPosition(eye->position() + eye->forward() * 4.0f - engine::Vector3(0.0f, 1.3f, 0.0f));
    for (int32_t i = 0; i < 720; ++i)
        runtime->Step(0.25f);
    ASSERT_TRUE(researcher->IsDialoguePromptVisible());

    engine::PngImage img = Shoot("BUBBLE_SHOT", "talk_bubble");
    const engine::Vector3 centre =
        camera->WorldToScreenPoint(researcher->DialoguePromptView()->followPosition);
    const auto x = static_cast<int32_t>(centre.x);
    const auto y = img.height - static_cast<int32_t>(centre.y);
    EXPECT_TRUE(Near(img, x, y, 0xFFFFFF)) << "the bubble's face";
    EXPECT_FALSE(Near(img, x - 200, y, 0xFFFFFF)) << "beside it";
}

TEST_F(ResearchWindowsScreenshotTest, AGiftsDetail) {
    Boot();
    ASSERT_TRUE(NewGiftWindow::OpenThis(ResearchDialogueContent::AllGiftItems().at(4)));
    engine::PngImage img = Shoot("DETAIL_SHOT", "gift_detail");
    EXPECT_TRUE(Near(img, 120, 360, 0x2F6BC2)) << "the header";
    EXPECT_TRUE(Near(img, 244, 620, 0xF6C445)) << "the picture's frame";
}

}  // namespace
#endif
