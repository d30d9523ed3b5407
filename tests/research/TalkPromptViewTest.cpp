// The speech bubble over a researcher: made from its template, bound once, shown with a tap action, and
// kept at its place facing the camera; and the researcher's talk hooks that drive it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "framework/WindowMgr.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherTalkPromptView.h"
#include "tests/research/ResearchFixture.h"

namespace {

class TalkPromptViewTest : public ResearchFixture {
protected:
    // The world view's camera, or one of the test's own when there is none.
    engine::Camera* MainCamera() {
        if (engine::Camera* camera = engine::Camera::main()) return camera;
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* camera = go->AddComponent<engine::Camera>();
        go->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 45.0f, 0.0f));
        return camera;
    }
    static bool Near(engine::Quaternion a, engine::Quaternion b) {
        return std::abs(engine::Quaternion::Dot(a, b)) > 0.9999f;
    }
};

TEST_F(TalkPromptViewTest, TheBubbleIsMadeHiddenAndTakesOneTapPerPress) {
    Boot();
    engine::Camera* camera = MainCamera();
    engine::GameObject* owner = engine::GameObject::Create("Researcher");
    ResearcherTalkPromptView* bubble = ResearcherTalkPromptView::Create(owner->transform());
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(log.Contains("prefab not found"));
    EXPECT_EQ(bubble->gameObject()->name(), "Dialog");
    EXPECT_EQ(bubble->transform()->parent(), owner->transform());
    EXPECT_FALSE(bubble->IsVisible());
    EXPECT_EQ(bubble->transform()->localScale(), ResearcherTalkPromptView::PromptScale());
    ASSERT_TRUE(bubble->canvas);
    EXPECT_EQ(bubble->canvas->worldCamera(), camera);
    EXPECT_TRUE(bubble->canvas->overrideSorting());
    EXPECT_EQ(bubble->canvas->sortingOrder(), 300);
    EXPECT_NE(bubble->canvas->gameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
    ASSERT_TRUE(bubble->button);
    EXPECT_EQ(bubble->button->gameObject()->name(), "Image (2)");

    int taps = 0;
    bubble->BindParts();  // a second binding keeps one handler
    bubble->Show(true, [&] { ++taps; });
    EXPECT_TRUE(bubble->IsVisible());
    bubble->button->Press();
    EXPECT_EQ(taps, 1);

    const engine::Vector3 spot{2.0f, 3.0f, -1.0f};
    bubble->RefreshFollow(spot);
    runtime->Step(0.1f);
    EXPECT_EQ(bubble->transform()->position(), spot);
    EXPECT_TRUE(Near(bubble->transform()->rotation(), camera->transform()->rotation())) << "faces the screen";

    bubble->Hide();
    EXPECT_FALSE(bubble->IsVisible());
    EXPECT_FALSE(bubble->onClick);
    bubble->OnTap();
    EXPECT_EQ(taps, 1);
}

// The researcher's hooks: the bubble floats over where the researcher stands; a tap on the researcher runs
// the bubble's action only while the bubble shows; letting go of the talk hides it and frees the researcher.
TEST_F(TalkPromptViewTest, TheResearcherShowsItsBubbleOverItsHeadAndLetsGo) {
    Boot();
    ResearcherCtrl* researcher = ResearcherMgr::Instance().CreateResearcherAtPosition({1.0f, 0.0f, 2.0f});
    ASSERT_NE(researcher, nullptr);
    int taps = 0;
    researcher->ShowDialoguePrompt(false, [&] { ++taps; });
    ASSERT_TRUE(researcher->IsDialoguePromptVisible());
    EXPECT_EQ(researcher->data.State, ResearcherState::DialogueLocked);
    const engine::Vector3 expected = engine::Vector3(1.0f, 0.0f, 2.0f) + engine::Vector3(0.0f, 1.1f, 0.0f) +
                                     ResearcherCtrl::DialoguePromptOffset();
    EXPECT_EQ(researcher->DialoguePromptView()->followPosition, expected);
    researcher->OnDialogueClick();
    EXPECT_EQ(taps, 1);

    // Shown again while already held: the bubble shows, the researcher stays held.
    researcher->ShowDialoguePrompt(true, [&] { taps += 10; });
    EXPECT_EQ(researcher->data.State, ResearcherState::DialogueLocked);
    researcher->DialoguePromptView()->button->Press();
    EXPECT_EQ(taps, 11);

    researcher->ResumeAfterDialogue();
    EXPECT_FALSE(researcher->IsDialoguePromptVisible());
    EXPECT_EQ(researcher->data.State, ResearcherState::Idle);
    researcher->OnDialogueClick();
    EXPECT_EQ(taps, 11);
}

// A finger on the bubble in the world opens the talk; a finger beside it does not.
TEST_F(TalkPromptViewTest, ATapOnTheBubbleInTheWorldOpensTheTalk) {
    Boot();
    engine::Camera* camera = MainCamera();
    ResearcherCtrl* researcher = ResearcherMgr::Instance().CreateResearcherAtPosition({});
    const engine::Transform* eye = camera->transform();
    researcher->SetModelPosition(eye->position() + eye->forward() * 4.0f - engine::Vector3(0.0f, 1.3f, 0.0f));
    for (int32_t i = 0; i < 720; ++i)
        runtime->Step(0.25f);
    ASSERT_TRUE(researcher->IsDialoguePromptVisible());
    const engine::Vector3 centre =
        camera->WorldToScreenPoint(researcher->DialoguePromptView()->followPosition);
    auto tap = [&](engine::Vector2 at) {
        engine::Input::FeedTouchDown(0, at);
        runtime->Step(0.02f);
        engine::Input::FeedTouchUp(0);
        runtime->Step(0.02f);
    };
    tap({centre.x + 150.0f, centre.y});
    EXPECT_FALSE(ResearchDialogueMgr::Instance().IsWindowOpen());
    tap({centre.x, centre.y});
    EXPECT_TRUE(ResearchDialogueMgr::Instance().IsWindowOpen());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("TalkWindow"));
    EXPECT_FALSE(researcher->IsDialoguePromptVisible());
}

}  // namespace
