/*
 * Drives SoundMgr through PlaySound messages and the SettingsMgr switches, then reads back the
 * clips it played and the state of its audio sources. Messages and switches act at once, so
 * results are checked without a step in between. The sources themselves exist only after the first
 * step, which is why tests that expect sound step once after MakePlayer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/core/GameObject.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "tests/support/GameFixture.h"

namespace {

class SoundMgrTest : public GameFixture {
protected:
    // Returns a player that is initialised but has no sources yet. The settings are loaded before
    // the player's own Init.
    SoundMgr& MakePlayer() {
        engine::AnimModule::RegisterComponents();  // as the boot object does at start-up
        engine::GameObject* go = engine::GameObject::Create("Launch");
        go->AddComponent<CoDelegator>();
        SoundMgr* player = go->AddComponent<SoundMgr>();
        SettingsMgr::Instance().Init();
        player->Init();
        return *player;
    }
};

TEST_F(SoundMgrTest, RequestsBeforeTheSourcesExistAreDropped) {
    SoundMgr& player = MakePlayer();
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    EXPECT_TRUE(player.playedEffects().empty());
    runtime->Step(0.02f);
    EXPECT_TRUE(player.HasSources());
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    // A single entry shows that the early request was dropped, not queued until the sources
    // appeared.
    EXPECT_EQ(player.playedEffects(), std::vector<std::string>{"clickPop"});
}

TEST_F(SoundMgrTest, TheSameSoundWithinATenthOfASecondPlaysOnce) {
    SoundMgr& player = MakePlayer();
    runtime->Step(0.02f);
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);  // same frame
    Send::SendMsg(SendType::PlaySound, SoundType::Do);    // another clip plays all the same
    runtime->Step(0.05f);
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);  // 0.05 s later: still too soon
    // The refused request at 0.05 s does not restart the wait: the time counts from the last Ding
    // that played, 0.11 s ago, not from the refusal 0.06 s ago.
    runtime->Step(0.06f);
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);  // 0.11 s after the first
    EXPECT_EQ(player.playedEffects(), (std::vector<std::string>{"clickDing", "clickDo", "clickDing"}));
}

TEST_F(SoundMgrTest, ABadMessageIsIgnored) {
    SoundMgr& player = MakePlayer();
    runtime->Step(0.02f);
    // The argument's type must match; the number is not converted to a SoundType.
    Send::SendMsg(SendType::PlaySound, 1);  // an int, not a SoundType
    EXPECT_TRUE(player.playedEffects().empty());
    EXPECT_TRUE(log.Contains("Send PlaySound: argument 0"));
}

TEST_F(SoundMgrTest, SwitchesDefaultOnAndAnUnchangedValueSavesNothing) {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.Init();
    EXPECT_TRUE(settings.OpenSound());
    EXPECT_TRUE(settings.OpenMusic());
    settings.SetSound(true);
    settings.SetMusic(true);
    EXPECT_FALSE(LocalSave::HasKey(SettingsMgr::SOUND_KEY));
    EXPECT_FALSE(LocalSave::HasKey(SettingsMgr::MUSIC_KEY));
    settings.SetMusic(false);
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::MUSIC_KEY, -1), 0);
    settings.Init();
    EXPECT_FALSE(settings.OpenMusic());
}

TEST_F(SoundMgrTest, MusicLoopsAndTheSwitchesSetTheVolumes) {
    // Switched off before MakePlayer runs the settings' Init, so the volume of 0 below also shows
    // that the value outlasts it.
    SettingsMgr::Instance().SetOpenSound(false);
    SoundMgr& player = MakePlayer();
    runtime->Step(0.02f);
    ASSERT_NE(player.bgSource(), nullptr);
    EXPECT_TRUE(player.bgSource()->loop());
    EXPECT_TRUE(player.bgSource()->isPlaying());
    EXPECT_EQ(player.soundSource()->volume(), 0.0f);
    SettingsMgr::Instance().SetSound(true);
    EXPECT_EQ(player.soundSource()->volume(), 1.0f);
}

}  // namespace
