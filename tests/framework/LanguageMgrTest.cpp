/*
 * Checks how LanguageMgr chooses, saves and announces the language and how RefLanguage turns keys
 * into text for it. Most tests replace the outside world with FakeDevice, whose callbacks stand in
 * for the save store, the change message and the system language, and load a small table from a
 * string. The last test uses the real wiring of engine and save store instead. Both the manager
 * and the table are shared by the process, so the fixture sets them up before each test and resets
 * them after it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Application.h"
#include "framework/D2TableMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/RefLanguage.h"
#include "tests/support/KernelFixture.h"

namespace {

// The callbacks from Env capture this, so the device must stay at its address for as long as the
// manager holds that environment.
struct FakeDevice {
    // The transparent comparer lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, int32_t, std::less<>> saved;
    int32_t system = LanguageMgr::English;
    int changes = 0;

    LanguageMgr::Environment Env() {
        LanguageMgr::Environment env;
        env.hasKey = [this](std::string_view k) { return saved.find(k) != saved.end(); };
        env.getInt = [this](std::string_view k, int32_t d) {
            auto it = saved.find(k);
            return it == saved.end() ? d : it->second;
        };
        env.setInt = [this](std::string_view k, int32_t v) { saved[std::string(k)] = v; };
        env.sendLangChange = [this] { ++changes; };
        env.systemLanguage = [this] { return system; };
        return env;
    }
};

class LanguageMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefDataMgr::ClearAll();
        LanguageMgr::Instance().SetEnvironment(device.Env());
        // In the C++ source \\n is a backslash followed by n, so the table holds two characters
        // that only become a line break when the text is read. The German cell of the first key is
        // empty on purpose of the fallback test.
        const std::string text =
            "t\nKey\tCN\tDE\n"
            "Queue Max\t队列已满\t\n"
            "Two\\nLines\t两\\n行\tZwei\\nZeilen\n"
            "Gift: {0}\t礼物：{0}\tGeschenk: {0} {1}\n";
        D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", text, 2, 3));
    }
    void TearDown() override {
        // The environment is replaced before the language is reset, because its callbacks point
        // into this fixture's device, which is destroyed soon after.
        LanguageMgr::Instance().SetEnvironment({});
        LanguageMgr::Instance().SetCurLang(LanguageMgr::English);
        RefDataMgr::ClearAll();
    }
    FakeDevice device;
};

TEST_F(LanguageMgrTest, FirstStartFollowsTheDeviceLanguage) {
    struct Case {
        int32_t system;
        int32_t chosen;
    };
    // Language 6 is mapped to 40 and the unsupported 29 to 10, while 40, 41 and 15 are taken over
    // as they are.
    for (const Case c : {Case{6, 40}, Case{40, 40}, Case{41, 41}, Case{15, 15}, Case{29 /* Polish */, 10}}) {
        // Without this the choice saved in the previous round would win and the device language
        // would not be looked at.
        device.saved.clear();
        device.system = c.system;
        LanguageMgr::Instance().Init();
        EXPECT_EQ(LanguageMgr::Instance().CurLang(), c.chosen) << c.system;
        // Init also writes the choice; at throws if the key is missing, so a choice that was not
        // saved fails too.
        EXPECT_EQ(device.saved.at("CurLanguage"), c.chosen) << c.system;
    }
}

TEST_F(LanguageMgrTest, SavedChoiceWinsOverTheDevice) {
    device.saved["CurLanguage"] = 15;
    device.system = 40;
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), 15);
    // An unsupported saved number stays, reads English and is named English.
    device.saved["CurLanguage"] = 29;
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), 29);
    EXPECT_EQ(RefLanguage::GetValue("Queue Max"), "Queue Max");
    EXPECT_EQ(LanguageMgr::Instance().GetLanguageDesc(29), "English");
    EXPECT_EQ(LanguageMgr::Instance().GetLanguageDesc(6), "简体中文");
}

TEST_F(LanguageMgrTest, SettingTheSameLanguageStillSavesAndAnnounces) {
    LanguageMgr::Instance().SetCurLang(40);
    const int before = device.changes;
    // Clearing the store shows that the second call wrote the value itself. The change counter is
    // compared with its earlier reading, since the first call may already have raised it.
    device.saved.clear();
    LanguageMgr::Instance().SetCurLang(40);
    EXPECT_EQ(device.changes, before + 1);
    EXPECT_EQ(device.saved.at("CurLanguage"), 40);
}

TEST_F(LanguageMgrTest, TranslationRules) {
    LanguageMgr::Instance().SetCurLang(40);
    EXPECT_EQ(RefLanguage::GetValue("Queue Max"), "队列已满");
    // The lookup uses the key with its two raw characters, while the result contains a real line
    // break.
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines"), "两\n行");
    // A key without an entry is returned as the text, so the screen shows something readable.
    EXPECT_EQ(RefLanguage::GetValue("Not in the table"), "Not in the table");
    EXPECT_EQ(RefLanguage::GetValue(""), "");
    LanguageMgr::Instance().SetCurLang(15);
    EXPECT_EQ(RefLanguage::GetValue("Queue Max"), "Queue Max");  // empty German cell shows the key
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines"), "Zwei\nZeilen");
}

TEST_F(LanguageMgrTest, FormatWithTooFewArgumentsShowsWhatItCan) {
    engine::LogCapture capture;
    LanguageMgr::Instance().SetCurLang(15);
    // The German text needs two arguments but gets one: {0} is filled and {1} stays visible, with
    // a warning instead of a failure.
    EXPECT_EQ(RefLanguage::GetValueParam("Gift: {0}", {"Mug"}), "Geschenk: Mug {1}");
    EXPECT_TRUE(capture.Contains("placeholder without an argument", engine::LogType::Warning));
    // Doubled braces stand for a literal one, so {{{0}}} becomes {x}. The number format F1 has no
    // effect on a text argument.
    EXPECT_EQ(LanguageMgr::FillPlaceholders("{{{0}}} {0:F1}", {"x"}), "{x} x");
}

// The game's own wiring: the device language from the engine, the choice in the save store.
class LanguageMgrGameTest : public KernelFixture {};

TEST_F(LanguageMgrGameTest, FirstStartOnAChineseDeviceSavesSimplifiedChinese) {
    // The device language is a setting of the whole process, so it is remembered here and put back
    // at the end.
    const engine::SystemLanguage before = engine::Application::systemLanguage();
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Chinese);
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), LanguageMgr::ChineseSimplified);
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", 0), LanguageMgr::ChineseSimplified);

    // The next start keeps the saved choice whatever the device says.
    LocalSave::SetInt("CurLanguage", 15);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), 15);
    engine::Application::SetSystemLanguage(before);
}

}  // namespace
