/*
 * Pins down which lifecycle calls a behaviour gets, and in what order, as objects are created,
 * activated, updated, destroyed or carried across scenes. Recorder appends a line to a shared
 * event list for every call, a test advances the Runtime with Step, and Take returns the events
 * since the last Take and empties the list. Tests often call Take just to discard setup events.
 * Ref handles are used alongside to show when an object is really gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Points at the running fixture's list, because a Recorder is created by AddComponent and can't be
// handed the list there. It is null between tests.
std::vector<std::string>* g_events = nullptr;

// Writes "<object>:<call>" for every lifecycle call it gets.
class Recorder : public Behaviour {
public:
    std::function<void(Recorder*)> onUpdate;
    std::function<void(Recorder*)> onAwake;
    std::function<void(Recorder*)> onDestroy;

protected:
    // The null check matters during fixture teardown: the pointer is cleared before the Runtime is
    // destroyed, so calls made to leftover objects are dropped.
    void Note(const std::string& what) {
        if (g_events) g_events->push_back(name() + ":" + what);
    }
    void Awake() override {
        Note("Awake");
        // The hook runs after the note, so anything it triggers shows up later in the list than
        // the call itself.
        if (onAwake) onAwake(this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(this);
    }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

// Adds nothing; it exists so that lookups by base class and by exact class can give different
// answers.
class Derived : public Recorder {};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { g_events = &events; }
    // The destructor body runs before the members are destroyed, so recording stops before rt
    // tears down its remaining objects.
    ~LifecycleTest() override { g_events = nullptr; }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    LogCapture log;
    Runtime rt;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableOnAddStartBeforeFirstUpdate) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    // Both calls happen inside AddComponent, before any frame has run; Start waits for the first
    // Step.
    EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable"}));
    rt.Step(0.1f);
    EXPECT_EQ(Take(), (V{"a:Start", "a:Update", "a:LateUpdate"}));
    rt.Step(0.1f);
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // Added under an inactive parent and then disabled, so two separate conditions hold back its
    // calls. They are lifted one at a time below.
    auto* r = child->AddComponent<Recorder>();
    r->SetEnabled(false);
    rt.Step(0.1f);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);  // awake, but not enabled
    EXPECT_EQ(Take(), (V{"c:Awake"}));
    rt.Step(0.1f);
    EXPECT_TRUE(Take().empty());  // a disabled behaviour does not start
    r->SetEnabled(true);
    rt.Step(0.1f);
    EXPECT_EQ(Take(), (V{"c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"c:OnDisable"}));
    // The child's own flag stays true while its parent's state makes it inactive in the hierarchy.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndNewcomersWaitAFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    ra->onUpdate = [](Recorder* self) {
        // Limited to the first frame, since otherwise every update would add one more recorder.
        if (Time::frameCount() == 1) self->gameObject()->AddComponent<Recorder>();  // a second one on "a"
    };
    Take();
    rt.Step(0.1f);
    // All pending Start calls come before the first Update. The newcomer wakes at once in the
    // middle of a's Update, but gets no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(Take(), (V{"a:Start", "b:Start", "a:Update", "a:Awake", "a:OnEnable", "b:Update",
                         "a:LateUpdate", "b:LateUpdate"}));
    rt.Step(0.1f);
    // The order follows the creation of the components, not of their objects: the second recorder
    // on a was made after b's, so it runs after b.
    EXPECT_EQ(Take(), (V{"a:Start", "a:Update", "b:Update", "a:Update", "a:LateUpdate", "b:LateUpdate",
                         "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("kid");
    child->transform()->SetParent(a->transform());
    auto* r = a->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Ref<GameObject> ref(a);
    Ref<Recorder> rref(r);
    Ref<GameObject> kid(child);
    // Destroying the parent takes its child along, so all three handles must read null after this
    // one Step, including the one to the child that was never named in a call.
    r->onUpdate = [](Recorder* self) { Object::Destroy(self->gameObject()); };
    rt.Step(0.1f);
    Take();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_FALSE(kid);
    EXPECT_EQ(rt.activeScene()->rootCount(), 0);
    // Still there for the rest of the frame it was destroyed in.
    GameObject* b = GameObject::Create("b");
    auto* rb = b->AddComponent<Recorder>();
    Ref<GameObject> bref(b);
    rt.Step(0.1f);
    Take();
    rb->onUpdate = [&](Recorder* self) {
        Object::Destroy(self->gameObject());
        EXPECT_TRUE(bref);
        EXPECT_TRUE(self->gameObject()->pendingDestroy());
    };
    rt.Step(0.1f);
    // LateUpdate still arrives after the destroy request; OnDisable and OnDestroy follow only at
    // the end of the frame.
    EXPECT_EQ(Take(), (V{"b:Update", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(bref);
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
    GameObject* a = GameObject::Create("a");
    auto* r1 = a->AddComponent<Recorder>();
    // A Derived is also a Recorder, so GetComponent<Recorder> can return either one. It gives r1
    // first and r2 once r1 is gone.
    auto* r2 = a->AddComponent<Derived>();
    Take();
    Object::Destroy(r1);
    EXPECT_EQ(a->GetComponent<Recorder>(), r1);  // until the end of the frame
    rt.Step(0.1f);
    EXPECT_EQ(a->GetComponent<Recorder>(), r2);
    Take();
    Ref<Derived> ref(r2);
    Object::DestroyImmediate(r2);
    // No Step runs between the call and this check, so the teardown calls were made synchronously.
    EXPECT_EQ(Take(), (V{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    // The transform cannot go on its own.
    Object::Destroy(a->transform());
    EXPECT_TRUE(log.Contains("Can't destroy the Transform", LogType::Error));
    // Null and already destroyed objects are ignored.
    Object::Destroy(nullptr);
    Object::DestroyImmediate(ref.Get());
}

TEST_F(LifecycleTest, NeverAwakeObjectGetsNoOnDestroy) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    // The object is already inactive, so Awake never runs here, and OnDestroy is owed only to a
    // behaviour that has woken.
    a->AddComponent<Recorder>();
    Object::DestroyImmediate(a);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, OnDestroyMayCreateAndDestroyOthers) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* r = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    Ref<GameObject> bref(b);
    // Runs while the end-of-frame destruction is under way, so the set of objects changes in the
    // middle of it. The destroyed b must go in the same Step, and the new object must survive as
    // the only root.
    r->onDestroy = [&](Recorder*) {
        Object::Destroy(bref.Get());
        GameObject::Create("spawned");
    };
    Take();
    Object::Destroy(a);
    rt.Step(0.1f);
    EXPECT_FALSE(bref);
    ASSERT_EQ(rt.activeScene()->rootCount(), 1);
    EXPECT_EQ(rt.activeScene()->roots()[0]->name(), "spawned");
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ref(a);
    Object::Destroy(a, 1.0f);
    Time::SetTimeScale(0.5f);
    // With the scale at 0.5, each step of 1.0 adds 0.5 s. The object outlives the first step and
    // goes in the second, when game time reaches the full 1.0 s.
    rt.Step(1.0f);  // 0.5 s of game time
    EXPECT_TRUE(ref);
    rt.Step(1.0f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindObjectOfTypeFirstActiveInCreationOrderDerivedIncluded) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    auto* da = a->AddComponent<Derived>();
    auto* rb = b->AddComponent<Recorder>();
    auto* dc = c->AddComponent<Derived>();
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), da);
    a->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), rb);
    EXPECT_EQ(Object::FindObjectOfType<Derived>(), dc);
    // Passing true includes inactive objects, so the earliest created one is found again.
    EXPECT_EQ(Object::FindObjectOfType<Derived>(true), da);
    // Three objects carry a Recorder or Derived, but a is inactive, which leaves two.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);
    // The search leaves out an object as soon as its destruction is requested, without waiting for
    // the end of the frame. GetComponent differs: it still returns a component that is waiting to
    // be destroyed.
    Object::Destroy(b);  // on its way out: no longer found
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), dc);
}

TEST_F(LifecycleTest, GetComponentsInChildrenPreOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* a1 = GameObject::Create("a1");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    // Components are added in an order unlike the tree's, so the expected "root a a1 b" can only
    // come from walking the hierarchy, not from creation order.
    for (GameObject* g : {b, a1, root, a})
        g->AddComponent<Recorder>();
    // Also hides a1, which is active itself but sits below a.
    a->SetActive(false);
    auto names = [](const std::vector<Recorder*>& list) {
        std::string out;
        for (auto* r : list)
            out += r->name() + " ";
        return out;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>()), "root b ");
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>(true)), "root a a1 b ");
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true)->name(), "a");
    // The search upward begins with the object itself, so it finds its own transform before any
    // parent's.
    EXPECT_EQ(a1->GetComponentInParent<Transform>(), a1->transform());
}

TEST_F(LifecycleTest, AppEventsReachEveryAwakeBehaviourInCreationOrderBetweenFrames) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* off = GameObject::Create("off");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>()->SetEnabled(false);  // disabled still hears them
    off->AddComponent<Recorder>();
    // Its recorder woke when it was added, yet it appears in none of the lists below, because its
    // object is inactive when the events are sent.
    off->SetActive(false);
    rt.Step(0.1f);
    Take();
    rt.SendApplicationPause(true);
    rt.SendApplicationFocus(false);
    // One event reaches every receiver before the next is sent, hence both Pause entries come
    // before the first Blur.
    EXPECT_EQ(Take(), (V{"a:Pause", "b:Pause", "a:Blur", "b:Blur"}));
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    // Sent during a frame: delivered after it.
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder*) { rt.SendApplicationPause(false); };
    rt.Step(0.1f);
    // Resume comes after LateUpdate although it was sent during Update, so no behaviour sees the
    // pause state change in the middle of a frame.
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate", "a:Resume", "b:Resume"}));
    a->GetComponent<Recorder>()->onUpdate = nullptr;
    Application::Quit();
    // A repeated request is ignored, so each behaviour hears Quit once.
    Application::Quit();
    EXPECT_EQ(Take(), (V{"a:Quit", "b:Quit"}));
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
    GameObject* keep = GameObject::Create("keep");
    GameObject* lose = GameObject::Create("lose");
    keep->AddComponent<Recorder>();
    lose->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keep);
    Take();
    std::string seen;
    auto handle = SceneManager::activeSceneChanged().AddListener(
        [&](Scene* from, Scene* to) { seen = from->name() + "->" + to->name(); });
    SceneManager::LoadScene("World");
    EXPECT_EQ(seen, "Main->World");
    // The kept object records nothing at all: it is neither disabled nor woken again by the scene
    // change.
    EXPECT_EQ(Take(), (V{"lose:OnDisable", "lose:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("keep"), keep);
    EXPECT_EQ(GameObject::Find("lose"), nullptr);
    // The listener captures the local string seen by reference, so it has to be removed before
    // this test returns.
    handle.Remove();
}

TEST_F(LifecycleTest, TearingDownTheRuntimeDestroysEverything) {
    // The newest Runtime becomes the current one, so the object created next belongs to inner and
    // not to the fixture's rt.
    auto inner = std::make_unique<Runtime>();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    Ref<GameObject> ref(a);
    Take();
    inner.reset();
    EXPECT_EQ(Take(), (V{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ref);
    // Destroying the inner runtime hands the current role back to the one that was there before.
    EXPECT_EQ(Runtime::Current(), &rt);
}

TEST_F(LifecycleTest, MessagesAndInvokes) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    std::vector<std::string> got;
    r->RegisterMessage("OnAdLoaded", [&](const std::string& arg) { got.push_back("loaded " + arg); });
    r->RegisterMessage("Tick", [&] { got.push_back("tick"); });
    EXPECT_TRUE(a->SendMessage("OnAdLoaded", "banner"));
    EXPECT_FALSE(a->SendMessage("Missing"));
    EXPECT_TRUE(log.Contains("SendMessage Missing has no receiver!", LogType::Error));
    EXPECT_FALSE(a->SendMessage("Missing", "", SendMessageOptions::DontRequireReceiver));

    // Time runs in four steps of 0.5 s. The repeating call fires at 0.5 and 1.5, Tick fires once
    // at 1.0, and the cancelled call would have been due at 0.5. That gives rep, tick, rep, and
    // nothing at 2.0.
    r->Invoke("Tick", 1.0f);
    InvokeHandle cancelled = r->Invoke([&] { got.push_back("never"); }, 0.5f);
    r->InvokeRepeating([&] { got.push_back("rep"); }, 0.5f, 1.0f);
    cancelled.Cancel();
    EXPECT_TRUE(r->IsInvoking("Tick"));
    rt.Step(0.5f);
    rt.Step(0.5f);
    rt.Step(0.5f);
    rt.Step(0.5f);
    EXPECT_EQ(got, (V{"loaded banner", "rep", "tick", "rep"}));
    EXPECT_FALSE(r->IsInvoking("Tick"));
    // Destroying the host drops its pending calls.
    r->Invoke("Tick", 0.1f);
    Object::DestroyImmediate(r);
    // This step takes time from 2.0 to 3.0, past both the new Tick and the repeating call due at
    // 2.5. The count staying at 4 shows that both were dropped with their host.
    rt.Step(1.0f);
    EXPECT_EQ(got.size(), 4u);
}

}  // namespace
}  // namespace engine
