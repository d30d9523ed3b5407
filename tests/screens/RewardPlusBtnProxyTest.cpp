/*
 * Checks how an advert button returns to its plain look: icon shown, countdown hidden, text in its
 * template place and counter empty. Each test writes a template as JSON, parses and instantiates
 * it, and then reads the parts the button has found. Messages sent through Send drive the refresh,
 * and a skipping or hidden button must ignore them. Wrong type names and missing children are
 * judged by the log. The component types have to be registered before a template is parsed, which
 * the fixture's constructor sees to.
 */
#include "screens/RewardPlusBtnProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkUiRegistration.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "screens/ScreensUiRegistration.h"
#include "tests/support/KernelFixture.h"

namespace {

// An advert button as templates build it: the advert icon, the text, a countdown and a counter text.
std::string ButtonJson(const std::string& adType, bool withImage, bool withNestedImage) {
    // The text stands at (12, 4), away from the origin, so a button that put it back to zero
    // instead of its template place would be noticed.
    std::string children =
        R"({"name": "Text", "transform": {"type": "RectTransform", "anchoredPosition": [12, 4]},
          "components": [{"type": "Text", "text": "Free"}]},
        {"name": "txtTime", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
        {"name": "Plus", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "3/15"}]})";
    if (withImage)
        children +=
            R"(, {"name": "Image", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]})";
    if (withNestedImage) {
        // This replaces the whole list instead of adding to it: the icon now sits below the text,
        // and there is neither a countdown nor a "Plus" child.
        children = R"({"name": "Text", "transform": {"type": "RectTransform", "anchoredPosition": [12, 4]},
          "components": [{"type": "Text", "text": "Free"}], "children": [{"name": "Image",
          "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]})";
    }
    // The txtPlus value is the name of a child object, so in the nested form it points to one that
    // does not exist.
    return R"({"name": "button", "transform": {"type": "RectTransform"}, "components": [
        {"type": "RewardPlusBtnProxy", "AdTypeStr": ")" +
           adType + R"(", "txtPlus": "Plus"}], "children": [)" + children + "]}";
}

class RewardPlusBtnProxyTest : public KernelFixture {
protected:
    // Runs before any test body, so the component names used in the JSON are known by the time
    // Make parses it.
    RewardPlusBtnProxyTest() {
        RegisterFrameworkUiComponents();
        engine::RegisterRenderModule();
        RegisterScreensUiComponents();
        TimeMgr::Instance().Init();
        TimeMgr::Instance().IsDayInterval();  // today is known: no day change while the test runs
    }

    // The template is held in the fixture and so outlives this call. A failed parse is reported
    // with EXPECT because ASSERT cannot be used in a function that returns a value; callers must
    // check the result for null.
    RewardPlusBtnProxy* Make(const std::string& json) {
        tmpl = engine::GameObjectTemplate::Parse("test", "button.json", json);
        EXPECT_NE(tmpl, nullptr);
        engine::GameObject* go = engine::Instantiate(tmpl.get());
        return go != nullptr ? go->GetComponent<RewardPlusBtnProxy>() : nullptr;
    }
    // Gives null when the object has a plain transform, so it suits only objects whose template
    // names a RectTransform.
    static engine::RectTransform* Rect(engine::Component* c) {
        return dynamic_cast<engine::RectTransform*>(c->transform());
    }

    std::unique_ptr<engine::GameObjectTemplate> tmpl;
};

TEST_F(RewardPlusBtnProxyTest, CounterChangesAndTheClockTickPutThePlainAdvertLookBack) {
    RewardPlusBtnProxy* proxy = Make(ButtonJson("CompleteBuild", true, false));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->AdType, ADRewardType::CompleteBuild);
    EXPECT_EQ(proxy->imgAD->sprite(), "ads06") << "refreshed when enabled";
    // The template wrote "3/15" here, so an empty text shows that the refresh has already run.
    EXPECT_EQ(proxy->txtPlus->text(), "");

    for (SendType kind : {SendType::RewadPlusCountChange, SendType::RefreshRewardPlusTime}) {
        SCOPED_TRACE(EnumName(kind));
        // Every part is first put into a wrong state, so the checks below pass only if this
        // message restored each of them, not because the previous round did.
        proxy->txtTime->gameObject()->SetActive(true);
        proxy->imgAD->gameObject()->SetActive(false);
        proxy->imgAD->SetSprite("other");
        Rect(proxy->txtDes.Get())->SetAnchoredPosition({90, 90});
        proxy->txtPlus->SetText("3/15");
        // The time sent along is not displayed: the countdown is hidden again whichever of the two
        // messages arrives.
        Send::SendMsg(kind, std::string("05:00:00"));
        EXPECT_FALSE(proxy->txtTime->gameObject()->activeSelf());
        EXPECT_TRUE(proxy->imgAD->gameObject()->activeSelf());
        EXPECT_EQ(proxy->imgAD->sprite(), "ads06");
        EXPECT_EQ(Rect(proxy->txtDes.Get())->anchoredPosition(), engine::Vector2(12, 4));
        EXPECT_EQ(proxy->txtPlus->text(), "");
    }

    // Skipping, or hidden, the button is left as it is.
    proxy->SetSkip(true);
    // Any refresh would empty the counter, so a text that survives the message shows that none
    // took place.
    proxy->txtPlus->SetText("1/15");
    Send::SendMsg(SendType::RewadPlusCountChange);
    EXPECT_EQ(proxy->txtPlus->text(), "1/15");
    proxy->SetSkip(false);
    proxy->gameObject()->SetActive(false);
    Send::SendMsg(SendType::RewadPlusCountChange);
    EXPECT_EQ(proxy->txtPlus->text(), "1/15");
    // No message is sent here; becoming active is enough to refresh, which makes up for those
    // missed while hidden.
    proxy->gameObject()->SetActive(true);
    EXPECT_EQ(proxy->txtPlus->text(), "") << "refreshed again when shown";
}

TEST_F(RewardPlusBtnProxyTest, BadTypeNamesAndMissingPartsAreLoggedAndHarmless) {
    struct Case {
        const char* type;
        bool image;
        bool nested;
        const char* logged;  // null: nothing logged
        ADRewardType parsed;
    };
    // The cases are an icon found below the text, a misspelt name, a number in place of a name,
    // and no icon at all. A number is refused like a misspelling, and both leave the type at
    // Manager.
    for (Case c : {Case{"Spin", false, true, nullptr, ADRewardType::Spin},
                   Case{"Spinn", true, false, "\"Spinn\" is no advert reward type", ADRewardType::Manager},
                   Case{"99", true, false, "\"99\" is no advert reward type", ADRewardType::Manager},
                   Case{"Spin", false, false, "RewardPlusBtnProxy  is null : Spin", ADRewardType::Spin}}) {
        SCOPED_TRACE(std::string(c.type) + (c.image ? " image" : "") + (c.nested ? " nested" : ""));
        log.Clear();
        RewardPlusBtnProxy* proxy = Make(ButtonJson(c.type, c.image, c.nested));
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->AdType, c.parsed);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged, engine::LogType::Error));
        } else {
            // A missing countdown and counter are not worth a log line, unlike a missing icon,
            // which is an error in the last case.
            EXPECT_FALSE(log.Contains("RewardPlusBtnProxy"));
            EXPECT_EQ(proxy->imgAD->sprite(), "ads06");
        }
        Send::SendMsg(SendType::RewadPlusCountChange);  // never a crash
    }
}

}  // namespace
