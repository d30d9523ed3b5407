// The settings window, the language list and the one-time rate question on a booted construction model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/BuildingItemView.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/StoreReviewNative.h"
#include "framework/LanguageMgr.h"
#include "framework/LocalSave.h"
#include "framework/SettingsMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/LanguageWindow.h"
#include "screens/RateWindow.h"
#include "screens/ScreensUiRegistration.h"
#include "screens/SettingWindow.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class SettingWindowsTest : public ConstructionFixture {
protected:
    void SetUp() override { StartGame(); }
    // The callback registered in StartGame holds `this`, so it has to be gone before the fixture
    // is. The native registry is cleared for the store review that one of the tests registers.
    void TearDown() override {
        engine::NativeRegistry::Clear();
        Send::UnregisterAll(this);
    }
    // Shared by SetUp and NextRun, so a restarted game gets the same set-up as the first. The two
    // Init calls come after Boot; in a later run they bring back the saved language and switches.
    void StartGame() {
        RegisterScreensUiComponents();  // the templates name the game's own components
        Boot();
        game.workers.reset();
        LanguageMgr::Instance().Init();
        SettingsMgr::Instance().Init();
        Send::RegisterMsg(SendType::PlaySound,
                          BroadcastCallBack(this, "sound", [this](const MsgArgs&) { ++sounds; }));
    }
    void NextRun() {
        // StartGame registers the sound listener again, so the old one is dropped first; two
        // listeners would count one press twice.
        Send::UnregisterAll(this);
        Restart();
        StartGame();
    }
    void Frames(float seconds) {
        // The margin of 1e-4 absorbs the rounding of the float sum. Half a second is ten frames of
        // 0.05, and a sum ending just below 0.5 would otherwise add an eleventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            game.Frame(0.05f);
    }
    static bool IsOpen(const char* name) { return WindowMgr::Instance().IsOpen(name); }
    static SettingWindow& OpenSettings() {
        WindowMgr::Instance().OpenWindow<SettingWindow>();
        return *SettingWindow::Instance();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }

    // Counts any PlaySound message, not just those of the buttons, so a test sets it to zero right
    // before the presses it measures.
    int sounds = 0;
};

TEST_F(SettingWindowsTest, SoundAndMusicSwitchesShowTheirStateAndAreSavedForTheNextRun) {
    struct Case {
        // Example: "smm" turns the sound off, the music off and the music on again, so the
        // expected state is sound false, music true.
        const char* presses;  // s = sound, m = music
        bool sound;
        bool music;
    };
    // The expected values hold only when both switches start on, which is why each case puts them
    // back on at its end.
    for (const Case& c : {Case{"", true, true}, Case{"s", false, true}, Case{"ss", true, true},
                          Case{"m", true, false}, Case{"smm", false, true}, Case{"sm", false, false}}) {
        SCOPED_TRACE(std::string("presses: ") + c.presses);
        SettingWindow* w = &OpenSettings();
        Frames(0.5f);
        sounds = 0;
        for (const char* p = c.presses; *p != '\0'; ++p)
            (*p == 's' ? w->btnSound : w->btnMusic)->Press();
        EXPECT_EQ(sounds, static_cast<int>(std::char_traits<char>::length(c.presses))) << "a Pop per press";
        // Takes the window as a parameter because it is used on two: the one pressed, and the one
        // opened after the restart.
        auto check = [&c](const SettingWindow& v) {
            EXPECT_EQ(Shown(v.imgSound), c.sound);
            EXPECT_EQ(Shown(v.imgSoundOff), !c.sound);
            EXPECT_EQ(Shown(v.imgMusic), c.music);
            EXPECT_EQ(Shown(v.imgMusicOff), !c.music);
        };
        check(*w);

        NextRun();
        EXPECT_EQ(SettingsMgr::Instance().OpenSound(), c.sound);
        EXPECT_EQ(SettingsMgr::Instance().OpenMusic(), c.music);
        // The restart ended the run that `w` pointed into, so the window is opened and fetched
        // anew before it is checked or pressed.
        w = &OpenSettings();
        check(*w);
        // Back to both on for the next case.
        if (!c.sound) w->btnSound->Press();
        if (!c.music) w->btnMusic->Press();
        w->btnClose->Press();
        Frames(0.5f);
        // A window left open would carry over into the next case, so this stops the test instead
        // of going on.
        ASSERT_FALSE(IsOpen("SettingWindow"));
    }
}

TEST_F(SettingWindowsTest, ChoosingALanguageClosesTheListAndReTextsTheOpenSettings) {
    // Set explicitly, so that the English texts checked below do not depend on the language the
    // game would pick by itself.
    LanguageMgr::Instance().SetCurLang(LanguageMgr::English);
    SettingWindow& w = OpenSettings();
    Frames(0.5f);
    engine::Text* title = Util::GetChildControl<engine::Text>(w.gameObject(), "Root/BG/Top/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(w.txtLang->text(), LanguageMgr::Instance().GetLanguageDesc(LanguageMgr::English));

    w.btnLang->Press();
    Frames(0.5f);
    ASSERT_TRUE(IsOpen("LanguageWindow"));
    LanguageWindow& list = *LanguageWindow::Instance();
    const auto& languages = LanguageMgr::Instance().Languages();
    ASSERT_EQ(list.btnViewList.size(), languages.size());
    LangBtnView* chinese = nullptr;
    for (size_t i = 0; i < languages.size(); ++i) {
        LangBtnView& b = *list.btnViewList[i];
        EXPECT_EQ(b.lang, languages[i].first) << "in the framework's order";
        EXPECT_EQ(b.txtDesc->text(), languages[i].second) << "named in its own language";
        EXPECT_TRUE(b.go->activeInHierarchy());
        if (b.lang == LanguageMgr::ChineseSimplified) chinese = &b;
    }
    ASSERT_NE(chinese, nullptr);
    // Copied before the press, so the later checks compare with the text as it was and not with
    // whatever the label holds by then.
    const std::string chineseName = chinese->txtDesc->text();

    // The language, its saved value and both texts are checked before any frame is stepped, so
    // they have to change inside the press. Only the closing of the list is given time.
    chinese->button->Press();
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), LanguageMgr::ChineseSimplified);
    EXPECT_EQ(LocalSave::GetInt(LanguageMgr::CUR_LANGUAGE_KEY, 0), LanguageMgr::ChineseSimplified);
    EXPECT_EQ(w.txtLang->text(), chineseName) << "the settings follow at once";
    EXPECT_EQ(title->text(), "设置") << "a visible label is re-texted through the language table";
    Frames(0.5f);
    EXPECT_FALSE(IsOpen("LanguageWindow"));
    EXPECT_TRUE(IsOpen("SettingWindow"));
    EXPECT_EQ(chinese->txtDesc->text(), chineseName) << "the list's names are never translated";

    // Reopened, the list is the same one (made once), and its close buttons close only it.
    w.btnLang->Press();
    Frames(0.5f);
    // An unchanged count shows that opening the list again does not append a second set of
    // buttons.
    EXPECT_EQ(LanguageWindow::Instance()->btnViewList.size(), languages.size());
    LanguageWindow::Instance()->btnClose->Press();
    Frames(0.5f);
    EXPECT_FALSE(IsOpen("LanguageWindow"));
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), LanguageMgr::ChineseSimplified);
    w.btnBackClose->Press();
    Frames(0.5f);
    EXPECT_FALSE(IsOpen("SettingWindow"));
}

TEST_F(SettingWindowsTest, TheRateQuestionShowsOnceInTheLifeOfTheSaveWhateverTheAnswer) {
    engine::StoreReviewNative::Register();
    struct Case {
        const char* name;
        bool yes;
    };
    for (const Case& c : {Case{"answered no", false}, Case{"answered yes", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one save, so the mark left by the first has to be removed before the
        // question can be asked again.
        LocalSave::SetBool(RateWindow::ISSHOW_, false);
        // The counter may already have moved in an earlier case, so the test compares with this
        // starting value: a yes adds one, a no adds nothing.
        const int before = engine::StoreReviewNative::ShowRateCount();
        ASSERT_TRUE(RateWindow::OpenOnce());
        Frames(0.5f);
        ASSERT_TRUE(IsOpen("RateWindow"));
        EXPECT_TRUE(RateWindow::WasShown()) << "saved as soon as it opens";
        EXPECT_TRUE(log.Contains("True"));
        (c.yes ? RateWindow::Instance()->btnYes : RateWindow::Instance()->btnNo)->Press();
        Frames(0.5f);
        EXPECT_FALSE(IsOpen("RateWindow"));
        EXPECT_EQ(engine::StoreReviewNative::ShowRateCount(), before + (c.yes ? 1 : 0));

        NextRun();
        // The restart builds the game anew, so the native review is registered again before the
        // question is tried.
        engine::StoreReviewNative::Register();
        EXPECT_FALSE(RateWindow::OpenOnce()) << "not after a restart";
        Frames(0.5f);
        EXPECT_FALSE(IsOpen("RateWindow"));
    }
}

TEST_F(SettingWindowsTest, StartingTheWorkRoomInTheBuildingListAsksForTheRatingOnlyTheFirstTime) {
    using U = BuildingUnlockedItem;
    // The frame, floor, wall and door are finished first, so that the locker and the work room can
    // be started next.
    for (U u : {U::Cloister_Frame, U::Cloister_Floor, U::Cloister_Wall, U::Cloister_Door})
        Part(u).BuildAll();
    GiveCoins(10000.0f);
    // Starts a part through a list item made on the spot, without opening the building list. The
    // item needs nothing but its BuildingData for this.
    auto start = [](U u) {
        BuildingItemView view;
        view.BuildingData = &Part(u);
        view.StartBuild();
    };
    start(U::Cloister_Locker);
    Frames(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow")) << "another part asks nothing";
    // Makes sure the one-time question is still unspent; otherwise the work room below could not
    // ask it.
    ASSERT_FALSE(RateWindow::WasShown());

    start(U::WorkRoom_Frame);
    Frames(0.5f);
    EXPECT_TRUE(IsOpen("RateWindow"));
    EXPECT_TRUE(RateWindow::WasShown());
    RateWindow::Instance()->btnNo->Press();
    Frames(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
}

}  // namespace
