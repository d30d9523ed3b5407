// The small views and proxies kept for later screens: counting text, particle player, amount labels,
// grey buttons, health bars and the relays.
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/AcNumMgr.h"
#include "framework/AnimText.h"
#include "framework/BloodBar.h"
#include "framework/DataMgr.h"
#include "framework/GainCoinCtrl.h"
#include "framework/GreyButtonProxy.h"
#include "framework/ParCtrl.h"
#include "framework/SceneProxies.h"
#include "framework/UIRootTwoD.h"
#include "tests/framework/ui/UiFrameworkFixture.h"

using namespace engine;

namespace {

class UnusedViewsTest : public UiFrameworkFixture {};

// A count lasts 0.5 s whatever the distance. From 102 to 202 that makes 20 for each 0.1 s: 122
// after the first step, 182 after 0.4 s, 202 at the end.
TEST_F(UnusedViewsTest, AnimTextCountsInWholeStepsAndJumpsForSmallOrFirstChanges) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("Gold");
    auto* t = go->AddComponent<AnimText>();
    t->SetHeadStr("x");
    t->SetTarget(100);  // the first value shows at once
    EXPECT_EQ(t->text(), "x100");
    t->SetTarget(102);  // within the skip limit: at once
    EXPECT_EQ(t->text(), "x102");
    t->SetTarget(202);  // counts over 0.5 s
    EXPECT_EQ(t->text(), "x102");
    runtime->Step(0.1f);
    EXPECT_EQ(t->text(), "x122");
    StepSeconds(0.3f, 0.1f);
    EXPECT_EQ(t->curValue, 182);
    StepSeconds(0.1f, 0.1f);
    EXPECT_EQ(t->text(), "x202");
    EXPECT_FALSE(t->counting());
    t->SetTarget(150);  // counts down as well
    // Half of the 0.5 s takes off half of the 52 between 202 and 150, hence 176.
    runtime->Step(0.25f);
    EXPECT_EQ(t->curValue, 176);
    StepSeconds(0.3f, 0.1f);
    EXPECT_EQ(t->curValue, 150);
    // Hidden and shown again: the next change jumps.
    go->SetActive(false);
    go->SetActive(true);
    // A change of 750 would normally be counted. Hiding the object makes the next value a first
    // value again, which shows without a step.
    t->SetTarget(900);
    EXPECT_EQ(t->text(), "x900");
}

// Covers the effect's life cycle and two failures: a template without a ParticleSystem and a
// template that does not exist. Both give null, but only the missing one is looked for in the
// error log.
TEST_F(UnusedViewsTest, ParticlesPlayAndGoBackToThePoolAfterTheirDurationInRealTime) {
    WriteTemplate("Prefab/Particle/Boom",
                  R"({"name": "Boom", "components": [{"type": "ParticleSystem", "duration": 1,
                      "loop": false, "playOnAwake": false}]})");
    WriteTemplate("Prefab/Particle/Empty", R"({"name": "Empty"})");
    Time::SetTimeScale(0.0f);  // a paused game still clears its effects
    ParticleSystem* ps = ParCtrl::Instance().ShowPar("Boom");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    // The duration is 1 s, so the effect is still up at 0.9 s and back in the pool at 1.1 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    EXPECT_EQ(GainCoinCtrl::Instance().FreeCount("Boom"), 1u);
    EXPECT_EQ(ParCtrl::Instance().ShowPar("Boom"), ps);  // reused
    EXPECT_EQ(ParCtrl::Instance().ShowPar("Empty"), nullptr);
    // The object was built before it turned out to hold no ParticleSystem. It goes to the pool
    // instead of staying in the scene.
    EXPECT_EQ(GainCoinCtrl::Instance().FreeCount("Empty"), 1u);
    EXPECT_EQ(ParCtrl::Instance().ShowPar("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefab/Particle/Missing", LogType::Error));
}

// Runs a label in world space and one on the System canvas side by side. Both rise over the same
// time, but one is measured in world units and the other in screen pixels.
TEST_F(UnusedViewsTest, AmountLabelsShowTheFormattedSumRiseAndGoBack) {
    UIRootTwoD::Ensure();
    runtime->Step(0.02f);  // the UI root fitted to the screen
    GainCoinCtrl& ctrl = GainCoinCtrl::Instance();
    ctrl.ShowFlyTxt({1, 2, 0}, 1500.0);
    ctrl.ShowFlyTxtUI({0, 0, 0}, 25.0);
    const std::string shown = AcNumMgr::ACNum(1500.0);
    Transform* label = nullptr;
    // The labels are found by their text, so the two amounts must format to different strings. For
    // the world label the root transform is kept, since the Text may sit on a child; for the other
    // one the Text's own transform is what hangs on the canvas.
    for (Text* t : Object::FindObjectsOfType<Text>())
        if (t->text() == shown) label = t->transform()->root();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "Gold Coin Amount(Clone)");
    EXPECT_EQ(label->position().y, 2.0f);
    // The System layer's label rises 0.7 units of 100 screen pixels: 70 pixels of its canvas.
    const std::string shownUi = AcNumMgr::ACNum(25.0);
    Transform* uiLabel = nullptr;
    for (Text* t : Object::FindObjectsOfType<Text>())
        if (t->text() == shownUi) uiLabel = t->transform();
    ASSERT_NE(uiLabel, nullptr);
    EXPECT_EQ(uiLabel->parent(), UIRootTwoD::Ensure()->systemCanvas.Get());
    // At 0.6 s both labels are still on their way: the first between 2 and its end at 5, the
    // second already past half of its 70 pixels. At 0.8 s both must have arrived and been pooled.
    StepSeconds(0.6f);
    EXPECT_GT(label->position().y, 2.0f);
    EXPECT_LT(label->position().y, 5.0f);
    EXPECT_GT(uiLabel->position().y, 35.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(ctrl.FreeCount("Gold Coin Amount"), 1u);
    EXPECT_EQ(ctrl.FreeCount("Gold Coin Amount UI"), 1u);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_NEAR(label->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(uiLabel->position().y, 70.0f, 1e-3f);
    // Reused from the pool, starting again from its new place.
    ctrl.ShowFlyTxt({0, -1, 0}, 2.0);
    EXPECT_EQ(ctrl.FreeCount("Gold Coin Amount"), 0u);
    // Read through the old pointer, which shows that the same label was taken again. It must start
    // from y = -1 and not from the 5 where it ended.
    EXPECT_NEAR(label->position().y, -1.0f, 1e-4f);
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
}

TEST_F(UnusedViewsTest, GreyButtonGreysAndRestoresOnlyOnAChange) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("Buy");
    auto* img = go->AddComponent<Image>();
    img->SetColor(Color(1, 0, 0, 1));
    auto* shadow = go->AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 1, 1);
    auto* button = go->AddComponent<Button>();
    Tarvik::GreyButtonProxy grey(button);
    grey.Show(true);  // already shown: nothing
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    grey.Show(false);
    // The second call must do nothing. If it stored the current colours again, it would store the
    // greys, and the later Show(true) could no longer bring back red and blue.
    grey.Show(false);
    EXPECT_EQ(img->color(), Tarvik::DataMgr::btnGrey);
    EXPECT_EQ(shadow->effectColor, Tarvik::DataMgr::shadowGrey);
    EXPECT_FALSE(button->enabled());
    grey.Show(true);  // the colours it had before, not the grey it saw last
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(shadow->effectColor, Color(0, 0, 1, 1));
    EXPECT_TRUE(button->enabled());
}

// Hurt returns whether the hit was deadly. The second value given to SetData takes nothing off the
// damage here: 10 - 4 leaves 6, a rate of 0.6. The hit of 20 then stops at 0 instead of reaching
// -14.
TEST_F(UnusedViewsTest, CharStatusNeverDropsBelowZero) {
    Tarvik::CharStatus s;
    EXPECT_EQ(s.healthRate(), 0.0f);  // never set: no division by zero
    s.SetData(10.0f, 3.0f);
    EXPECT_TRUE(s.isFully());
    EXPECT_FALSE(s.Hurt(4.0f));
    EXPECT_EQ(s.healthRate(), 0.6f);
    EXPECT_TRUE(s.Hurt(20.0f));
    EXPECT_EQ(s.health, 0.0f);
    EXPECT_TRUE(s.isDeath());
}

class Fighter : public Behaviour {
public:
    // Lives inside the component, so a pointer to it is good only as long as the Fighter exists.
    // The bar is given both pointers and has to check the target before it reads the status.
    Tarvik::CharStatus status;
};

TEST_F(UnusedViewsTest, HealthBarFollowsItsTargetAndClearsWhenTheTargetGoes) {
    GameObject* f = GameObject::Create("Fighter");
    auto* fighter = f->AddComponent<Fighter>();
    fighter->status.SetData(8.0f, 1.0f);
    GameObject* barGo = GameObject::Create("Bar");
    auto* bar = barGo->AddComponent<Tarvik::BloodBarRender<Fighter>>();
    GameObject* fill = GameObject::Create("Fill");
    fill->transform()->SetParent(barGo->transform(), false);
    bar->fill = Ref<Transform>(fill->transform());
    bar->fullWidth = 2.0f;
    // The last argument is the height above the target: with the fighter at (3, 0, 0) the bar
    // stands at (3, 1.5, 0).
    bar->SetData(fighter, &fighter->status, 1.5f);
    fighter->status.Hurt(2.0f);
    f->transform()->SetPosition({3, 0, 0});
    runtime->Step(0.02f);
    EXPECT_EQ(barGo->transform()->position(), Vector3(3, 1.5f, 0));
    // 8 - 2 leaves 6 of 8, a scale of 0.75. The fill shrinks around its centre and loses 0.5 of
    // its width of 2, so it is moved left by half of that, 0.25. Its left end stays at -0.25 -
    // 0.75 = -1.
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->transform()->localPosition().x, -0.25f);  // the left end stays put
    Object::DestroyImmediate(f);
    // The fighter and its status are gone before this step, so the bar's update must notice the
    // lost target and hide the bar without touching the status.
    runtime->Step(0.02f);
    EXPECT_FALSE(barGo->activeSelf());
}

TEST_F(UnusedViewsTest, RelaysReachTheirCallbacks) {
    // Trigger contacts come from the physics step.
    GameObject* col = GameObject::Create("Col");
    auto* box = col->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    auto* relay = col->AddComponent<Tarvik::TriggerColliderProxy>();
    std::vector<std::string> seen;
    relay->actionEnter = [&](Collider* c) { seen.push_back("enter " + c->name()); };
    relay->actionExit = [&](Collider* c) { seen.push_back("exit " + c->name()); };
    // Both objects start at the origin, so the colliders overlap in the first step and report the
    // entry. The move to x = 10 parts them, and the second step reports the exit.
    GameObject* walker = GameObject::Create("Walker");
    walker->AddComponent<SphereCollider>();
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
    runtime->Step(0.02f);
    walker->transform()->SetPosition({10, 0, 0});
    runtime->Step(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Walker", "exit Walker"}));

    // A second Init does not make each press call back twice.
    GameObject* rock = GameObject::Create("Rock");
    auto* press = rock->AddComponent<Tarvik::EventTriggerProxy>();
    int32_t downs = 0;
    press->onPointDown = [&] { ++downs; };
    press->Init();
    press->Init();
    PointerEventData d;
    // Sent straight to the object, with no raycast or pointer position involved. Two registrations
    // from the two Init calls would show up here as a count of 2.
    ExecuteEvents::Execute(rock, d, EventKind::PointerDown);
    EXPECT_EQ(downs, 1);
}

}  // namespace
