// The research room of the first world as the desktop backend draws it: researchers brought by the ship at
// work at the room's spots (progress bars over them, the pay of a finished job rising), then a talk bubble
// over one of them; before that the window of the ship's trip. Set RESEARCH_ARRIVALS_SHOT, RESEARCH_ROOM_SHOT
// and RESEARCH_TALK_SHOT to file names to keep the pictures.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngImage.h"
#include "framework/WindowMgr.h"
#include "research/ResearchShipMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherTalkPromptView.h"
#include "tests/research/ResearchFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

class ResearchRoomScreenshotTest : public ResearchFixture {
protected:
    // Draws three frames and reads the picture back (kept under the variable's name when set).
    engine::PngImage Shoot(const char* keepVariable, const char* name) {
        return screen_capture::Capture(*runtime, screen_capture::ShotFile::Named(keepVariable, name), 3);
    }
    static int32_t Working() {
        int32_t n = 0;
        for (ResearcherCtrl* r : ResearcherMgr::Instance().reasearcherInUseList)
            n += r->GetState() == ResearcherState::Things ? 1 : 0;
        return n;
    }
};

TEST_F(ResearchRoomScreenshotTest, ResearchersAtWorkAndATalk) {
    Boot();
    FinishBuilding(BuildingType::ResearchRoom);
    for (int32_t i = 0; i < 2400 && (Working() < 2 || ResearchShipMgr::Instance().IsShipTransporting()); ++i)
        runtime->Step(0.05f);
    ASSERT_EQ(Working(), 2) << "both researchers at work";
    // The room's unlock message out of the way: the window of the ship's last trip shows who came.
    auto closeAllBut = [this](const std::string& kept) {
        const std::vector<std::string> open = WindowMgr::Instance().openList;
        for (const std::string& name : open) {
            if (name != "MainWindow" && name != kept) WindowMgr::Instance().CloseWindow(name);
        }
        for (int32_t i = 0; i < 20; ++i)
            runtime->Step(0.05f);
    };
    closeAllBut("NewResearchersWindow");
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("NewResearchersWindow"));
    Shoot("RESEARCH_ARRIVALS_SHOT", "research_arrivals");
    closeAllBut("");
    // A moment at which one of them has just been paid (its pay rising) while the other works.
    auto paying = [] {
        const engine::GameObject* text = engine::GameObject::Find("coinCount(Clone)");
        return text != nullptr && text->activeInHierarchy() && Working() >= 1;
    };
    for (int32_t i = 0; i < 400 && !paying(); ++i)
        runtime->Step(0.05f);
    EXPECT_TRUE(paying());
    runtime->Step(0.2f);

    // The camera over the room, looking down at the two researchers.
    engine::Vector3 centre;
    for (ResearcherCtrl* r : ResearcherMgr::Instance().reasearcherInUseList)
        centre = centre + r->ModelPosition() * 0.5f;
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 eye = centre + engine::Vector3(0.0f, 4.5f, -4.5f);
    camera->transform()->SetPosition(eye);
    camera->transform()->SetRotation(engine::Quaternion::LookRotation(centre - eye));
    engine::PngImage room = Shoot("RESEARCH_ROOM_SHOT", "research_room");
    const engine::Vector3 at = camera->WorldToScreenPoint(centre);
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, static_cast<float>(room.width));

    ResearcherCtrl* speaker = ResearcherMgr::Instance().reasearcherInUseList[0];
    speaker->ShowDialoguePrompt(false, [] {});
    runtime->Step(0.05f);
    ASSERT_TRUE(speaker->IsDialoguePromptVisible());
    engine::PngImage talk = Shoot("RESEARCH_TALK_SHOT", "research_talk");
    const engine::Vector3 bubble = camera->WorldToScreenPoint(speaker->DialoguePromptView()->followPosition);
    const uint32_t p =
        talk.Pixel(static_cast<int32_t>(bubble.x), talk.height - static_cast<int32_t>(bubble.y));
    EXPECT_GT((p >> 24) & 0xFF, 200u) << "the bubble's white face";
    EXPECT_GT((p >> 8) & 0xFF, 200u) << "the bubble's white face";
}

}  // namespace
#endif
