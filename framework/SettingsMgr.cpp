/*
 * Loads both flags from the local save, and on a change updates the field, writes it back and then
 * adjusts the sound player.
 */
#include "framework/SettingsMgr.h"

#include "framework/LocalSave.h"
#include "framework/SoundMgr.h"

void SettingsMgr::Init() {
    m_openSound = LocalSave::GetBool(SOUND_KEY, true);
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
}

void SettingsMgr::SetSound(bool value) {
    if (value == m_openSound) return;
    SetOpenSound(value);
    // The player takes "close", the inverse of the flag. Without a player this is skipped;
    // SoundMgr::MakeSources applies the flags later.
    if (SoundMgr* sound = SoundMgr::Instance()) sound->SetSoundVo(!value, 1.0f);
}

void SettingsMgr::SetMusic(bool value) {
    if (value == m_openMusic) return;
    SetOpenMusic(value);
    if (SoundMgr* sound = SoundMgr::Instance()) sound->SetMusicVol(!value, 1.0f);
}

void SettingsMgr::SetOpenSound(bool value) {
    m_openSound = value;
    LocalSave::SetBool(SOUND_KEY, value);
}

void SettingsMgr::SetOpenMusic(bool value) {
    m_openMusic = value;
    LocalSave::SetBool(MUSIC_KEY, value);
}
