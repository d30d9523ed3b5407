/*
 * Drives the window manager through whole open and close cycles and checks the order of the window
 * hooks, the list of open windows, the masks beneath them and the layout of a stretched window.
 * Recording window classes append "name.hook" to one list, and the fixture registers those classes
 * and writes a JSON template for each, so that the manager can build them by name. A test opens or
 * closes windows, steps frames to let the 0.3 s animations run, then compares the list with an
 * expected sequence. Clearing the list midway limits that comparison to one phase.
 */
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/LoadingWindow.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "tests/framework/ui/UiFrameworkFixture.h"

using namespace engine;

namespace {

std::vector<std::string> events;

// T is the concrete window, handed on to BaseWindowWrapper<T>, which is how WinOther::Instance()
// and its like come to exist. The base depends on T, so WindowName() has to be reached through
// `this->`; unqualified lookup would not find it.
template <class T>
class Recorded : public BaseWindowWrapper<T> {
public:
    void OnPreOpen() override { events.push_back(this->WindowName() + ".PreOpen"); }
    void OnOpen() override { events.push_back(this->WindowName() + ".Open"); }
    void OnPreClose() override { events.push_back(this->WindowName() + ".PreClose"); }
    void OnClose() override {
        events.push_back(this->WindowName() + ".Close");
        // Of the hooks overridden here only this one passes on to BaseWindow, so whatever the base
        // does at a close still happens in these tests.
        BaseWindow::OnClose();
    }
    void InitMsg() override { events.push_back(this->WindowName() + ".InitMsg"); }
    void ClearMsg() override {
        events.push_back(this->WindowName() + ".ClearMsg");
        // Runs inside the close, after the hook is recorded, so a test can open another window
        // while the manager is still closing. Calling an empty std::function throws, hence the
        // check.
        if (onClear) onClear();
    }
    std::function<void()> onClear;
};

class WinAnim : public Recorded<WinAnim> {};
class WinPlain : public Recorded<WinPlain> {};
class WinOther : public Recorded<WinOther> {};
class WinLate : public Recorded<WinLate> {};

// The object is called "Win_" plus the name, while its script component carries the bare name,
// which must match a registered one: "WinAnim" gives the object Win_WinAnim with a WinAnim
// component. A raw piece such as `R"(","layer"...` starts with the quote that closes the value
// before it.
std::string WindowJson(const std::string& name, int open, int close, bool mask, int group) {
    return R"({"name":"Win_)" + name +
           R"(","layer":5,"transform":{"type":"RectTransform","sizeDelta":[600,800]},
      "components":[{"type":"WindowInfo","openAnimType":)" +
           std::to_string(open) + R"(,"closeAnimType":)" + std::to_string(close) +
           R"(,"animTime":0.3,"mask":)" + (mask ? "true" : "false") + R"(,"group":)" + std::to_string(group) +
           R"(},{"type":")" + name + R"("}],
      "children":[{"name":"Ok","layer":5,"transform":{"type":"RectTransform","sizeDelta":[100,50]},
                   "components":[{"type":"Image"},{"type":"Button"}]}]})";
}

class WindowMgrTest : public UiFrameworkFixture {
protected:
    WindowMgrTest() {
        events.clear();
        ComponentRegistry::Register<WinAnim>("WinAnim");
        ComponentRegistry::Register<WinPlain>("WinPlain");
        ComponentRegistry::Register<WinOther>("WinOther");
        ComponentRegistry::Register<WinLate>("WinLate");
        WriteTemplate("ui/Win_WinAnim", WindowJson("WinAnim", 2, 2, true, 1));
        WriteTemplate("ui/Win_WinPlain", WindowJson("WinPlain", 0, 0, true, 1));
        WriteTemplate("ui/Win_WinOther", WindowJson("WinOther", 0, 0, false, 2));
        WriteTemplate("ui/Win_WinLate", WindowJson("WinLate", 0, 0, false, 1));
        // Has a WindowInfo but no script component, to reach the error for a template without its
        // script.
        WriteTemplate("ui/Win_WinNoScript",
                      R"({"name":"Win_WinNoScript","components":[{"type":"WindowInfo"}]})");
        Send::RegisterMsg(SendType::PlaySound, BroadcastCallBack(this, "pop", [this](const MsgArgs& a) {
                              // The emptiness test must come first, since the message may carry no
                              // argument to read.
                              if (!a.empty() && a[0].ToString() == "SoundType.Pop") ++pops;
                          }));
    }
    ~WindowMgrTest() override { events.clear(); }
    WindowMgr& mgr() { return WindowMgr::Instance(); }
    int32_t pops = 0;
};

TEST_F(WindowMgrTest, OpeningAnOpenWindowDoesNothing) {
    WinAnim* a = mgr().OpenWindow<WinAnim>();
    ASSERT_NE(a, nullptr);
    WinPlain* b = mgr().OpenWindow<WinPlain>();
    // Outlasts the 0.3 s animation, so WinAnim's Open hook falls before the clear, and any event
    // found afterwards could only come from the second call.
    StepSeconds(0.5f);
    int32_t index = a->transform()->GetSiblingIndex();
    events.clear();
    mgr().OpenWindow<WinAnim>();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), index);
    // WinPlain was opened later and lies above; bringing WinAnim to the front again would have
    // broken this order.
    EXPECT_LT(index, b->transform()->GetSiblingIndex());
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"WinAnim", "WinPlain"}));
    EXPECT_EQ(a->transform()->parent()->name(), "NormalPanel");
    EXPECT_EQ(a->name(), "Win_WinAnim");
}

TEST_F(WindowMgrTest, ClosingANeverOpenedWindowCreatesItHidden) {
    // The window has to be built before it can be looked up below, yet the close runs no hook,
    // plays no pop and leaves openList alone.
    mgr().CloseWindow<WinOther>();
    BaseWindow* w = mgr().GetWindow("WinOther");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(mgr().openList.empty());
    EXPECT_EQ(pops, 0);
    EXPECT_EQ(WinOther::Instance(), w);
}

TEST_F(WindowMgrTest, ClosingDuringTheOpeningSkipsOnOpen) {
    WinAnim* a = mgr().OpenWindow<WinAnim>();
    // A third of the way through the opening: the window has begun to grow, but its Open hook is
    // not due yet.
    StepSeconds(0.1f);
    float scaleAtClose = a->transform()->localScale().x;
    EXPECT_GT(scaleAtClose, 0.0f);
    mgr().CloseWindow<WinAnim>();
    StepSeconds(0.5f);
    // ClearMsg still pairs with InitMsg although Open never came.
    EXPECT_EQ(events, (std::vector<std::string>{"WinAnim.PreOpen", "WinAnim.InitMsg", "WinAnim.ClearMsg",
                                                "WinAnim.PreClose", "WinAnim.Close"}));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_NEAR(a->transform()->localScale().x, 0.0f, 1e-5f);
}

TEST_F(WindowMgrTest, OpeningDuringTheClosingRestartsTheOpening) {
    WinAnim* a = mgr().OpenWindow<WinAnim>();
    StepSeconds(0.4f);
    mgr().CloseWindow<WinAnim>();
    StepSeconds(0.1f);
    events.clear();
    mgr().OpenWindow<WinAnim>();
    EXPECT_EQ(a->transform()->localScale().x, 0.0f);  // the opening starts over from its start state
    // The abandoned closing had 0.2 s left, so these frames run past its end; a Close event in the
    // list would show that it had not been cancelled.
    StepSeconds(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"WinAnim.PreOpen", "WinAnim.InitMsg", "WinAnim.Open"}));
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_NEAR(a->transform()->localScale().x, 1.0f, 1e-5f);
    ASSERT_NE(a->mask, nullptr);
    EXPECT_TRUE(a->mask->ItemGO()->activeSelf());
}

TEST_F(WindowMgrTest, AnimationsRunOnUnscaledTime) {
    Time::SetTimeScale(0.0f);
    WinAnim* a = mgr().OpenWindow<WinAnim>();
    StepSeconds(0.4f);
    EXPECT_NEAR(a->transform()->localScale().x, 1.0f, 1e-5f);
    EXPECT_NE(std::find(events.begin(), events.end(), "WinAnim.Open"), events.end());
}

TEST_F(WindowMgrTest, GroupCloseGoesInOpeningOrderWithOnePopEachAndSparesWindowsOpenedDuringIt) {
    mgr().OpenWindow<WinPlain>();
    mgr().OpenWindow<WinOther>();
    mgr().OpenWindow<WinAnim>();
    StepSeconds(0.4f);
    // Closing the plain window opens another window of the same group: it must stay open.
    WinPlain::Instance()->onClear = [this] { mgr().OpenWindow<WinLate>(); };
    events.clear();
    // Group 1 holds WinPlain and WinAnim, and also WinLate, which opens while the group is being
    // closed. WinOther belongs to group 2.
    mgr().CloseGroupWindow(1);
    StepSeconds(0.4f);
    std::vector<std::string> clears;
    for (const auto& e : events) {
        if (e.ends_with(".ClearMsg")) clears.push_back(e);
    }
    EXPECT_EQ(clears, (std::vector<std::string>{"WinPlain.ClearMsg", "WinAnim.ClearMsg"}));
    // The counter is not reset in this test, so the total of 2 covers the openings as well.
    EXPECT_EQ(pops, 2);
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"WinOther", "WinLate"}));
    EXPECT_TRUE(WinLate::Instance()->gameObject()->activeSelf());
}

TEST_F(WindowMgrTest, EachMaskLiesBeneathItsOwnWindow) {
    WinPlain* b = mgr().OpenWindow<WinPlain>();
    WinAnim* a = mgr().OpenWindow<WinAnim>();
    ASSERT_NE(a->mask, nullptr);
    ASSERT_NE(b->mask, nullptr);
    EXPECT_NE(a->mask, b->mask);
    // The casts give the braced list a single element type; a WinAnim* beside a WinPlain* would
    // not compile.
    for (BaseWindow* w : {static_cast<BaseWindow*>(a), static_cast<BaseWindow*>(b)}) {
        Transform* m = w->mask->ItemGO()->transform();
        EXPECT_EQ(m->parent(), w->transform()->parent());
        EXPECT_EQ(m->GetSiblingIndex() + 1, w->transform()->GetSiblingIndex());
        EXPECT_EQ(m->name(), "Mask");
    }
    MaskItemView* bMask = b->mask;
    mgr().CloseWindow<WinPlain>();
    // WinPlain has animation type 0, so its mask is free as soon as the call returns, with no
    // frame stepped.
    EXPECT_EQ(bMask->State(), UIMaskState::None);
    EXPECT_FALSE(bMask->ItemGO()->activeSelf());
    EXPECT_EQ(a->mask->State(), UIMaskState::Use);
    // The freed mask is lent again rather than a new one made.
    mgr().OpenWindow<WinPlain>();
    EXPECT_EQ(b->mask, bMask);
    EXPECT_EQ(mgr().maskItemViewList.size(), 2u);
}

TEST_F(WindowMgrTest, MissingTemplateLogsOnceThenTheFailLineAtEachUse) {
    EXPECT_EQ(mgr().OpenWindow("Nope", nullptr), nullptr);
    mgr().OpenWindow("Nope", nullptr);
    mgr().CloseWindow("Nope");
    EXPECT_EQ(log.Count("无法获得窗口Nope资源！", LogType::Error), 1u);
    // Two opens and one close make three uses; the missing resource itself is reported at the
    // first one only.
    EXPECT_EQ(log.Count("open window fail window is null Nope", LogType::Error), 3u);
    EXPECT_EQ(mgr().OpenWindow("WinNoScript", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("预制上没有挂对应的脚本:WinNoScript", LogType::Error));
    EXPECT_TRUE(mgr().openList.empty());
}

TEST_F(WindowMgrTest, ButtonsOfAClosingWindowIgnoreTaps) {
    WinAnim* a = mgr().OpenWindow<WinAnim>();
    StepSeconds(0.4f);
    // The pointer is kept across the close and the second opening, so the test relies on the
    // window being reused rather than rebuilt.
    auto* ok = a->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
    int32_t paid = 0;
    ok->onClick().AddListener([&] { ++paid; });
    ok->Press();
    mgr().CloseWindow<WinAnim>();
    StepSeconds(0.1f);
    ok->Press();  // a second tap while the window shrinks away must not pay again
    EXPECT_EQ(paid, 1);
    StepSeconds(0.4f);
    mgr().OpenWindow<WinAnim>();
    // No frame has run since the reopening, so the button must answer while the window is still
    // growing.
    ok->Press();
    EXPECT_EQ(paid, 2);
}

// Windows are built loose from their templates and then moved into their panel; from the moment it is open
// the stretched loading window must cover its panel and lay its parts out at the panel's size, not at the
// size it had while it had no parent.
TEST_F(WindowMgrTest, AStretchedWindowOpenedIntoItsPanelCoversItAndLaysItsPartsOutAtOnce) {
    LoadingWindow* win = mgr().OpenWindow<LoadingWindow>();
    ASSERT_NE(win, nullptr);
    auto* panel = dynamic_cast<RectTransform*>(win->transform()->parent());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "SystemPanel");
    // Corner 0 is the lower left and corner 2 the upper right, so their difference is the size.
    auto p = panel->GetWorldCorners();
    const Vector2 panelSize(p[2].x - p[0].x, p[2].y - p[0].y);
    ASSERT_GT(panelSize.x, 0.0f);
    ASSERT_GT(panelSize.y, 0.0f);
    struct Case {
        const char* part;  // null: the window itself
        Vector2 centreAt;  // per unit of the panel's size, from its lower-left corner
        Vector2 size;      // pixels; zero: the panel's size
    };
    const Case cases[] = {
        {nullptr, {0.5f, 0.5f}, {0, 0}},
        {"Logo", {0.5f, 0.6f}, {400, 200}},
        {"Tips", {0.5f, 0.2f}, {600, 60}},
    };
    for (const Case& c : cases) {
        const char* what = c.part ? c.part : "window";
        auto* rt = dynamic_cast<RectTransform*>(c.part ? win->transform()->Find(c.part) : win->transform());
        ASSERT_NE(rt, nullptr) << what;
        Vector2 size = c.size == Vector2(0, 0) ? panelSize : c.size;
        auto w = rt->GetWorldCorners();
        // On a panel of 750 by 1334, the Logo's left edge would lie 0.5 * 750 - 400 / 2 = 175 from
        // the panel's corner and its lower edge 0.6 * 1334 - 200 / 2 = 700.4.
        EXPECT_NEAR(w[0].x, p[0].x + c.centreAt.x * panelSize.x - size.x / 2, 1e-3f) << what;
        EXPECT_NEAR(w[0].y, p[0].y + c.centreAt.y * panelSize.y - size.y / 2, 1e-3f) << what;
        EXPECT_NEAR(w[2].x - w[0].x, size.x, 1e-3f) << what;
        EXPECT_NEAR(w[2].y - w[0].y, size.y, 1e-3f) << what;
    }
}

}  // namespace
