/*
 * Owns two child audio sources, one for effects and one for looping music, and drives them from
 * PlaySound messages and SettingsMgr's flags. Init registers the listener at once but leaves the
 * sources to a routine one frame later, which also applies the saved flags and starts the music.
 * Every source access goes through lookups that give null until then.
 */
#include "framework/SoundMgr.h"

#include "engine/core/Time.h"
#include "framework/CoDelegator.h"
#include "framework/LocalAssetMgr.h"
#include "framework/SettingsMgr.h"

void SoundMgr::Awake() {
    instance_ = engine::Ref<SoundMgr>(this);
}

void SoundMgr::OnDestroy() {
    // The registration made in Init holds a raw `this`, so it must go before the object does.
    Send::UnregisterAll(this);
}

void SoundMgr::Init() {
    coMusic = CoDelegator::StartRoutine(MusicSetup(engine::Ref<SoundMgr>(this)));
    Send::RegisterMsg(SendType::PlaySound, {this, &SoundMgr::OnPlaySound});
}

engine::Routine SoundMgr::MusicSetup(engine::Ref<SoundMgr> self) {
    co_await engine::NextFrame{};
    // The player may have been destroyed during the wait, hence the Ref instead of `this`.
    if (SoundMgr* player = self.Get()) player->MakeSources();
}

void SoundMgr::MakeSources() {
    engine::GameObject* music = engine::GameObject::Create("musicBg");
    music->transform()->SetParent(transform(), false);
    engine::GameObject* effects = engine::GameObject::Create("soundGo");
    effects->transform()->SetParent(transform(), false);
    // Both references must be set before the volume and music calls below, which find their
    // sources through them and would otherwise do nothing.
    musicBg_ = engine::Ref<engine::GameObject>(music);
    soundGo_ = engine::Ref<engine::GameObject>(effects);
    engine::AudioSource* bg = music->AddComponent<engine::AudioSource>();
    bg->SetPlayOnAwake(false);
    bg->SetLoop(true);
    effects->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    SettingsMgr& settings = SettingsMgr::Instance();
    SetSoundVo(!settings.OpenSound(), 1.0f);
    SetMusicVol(!settings.OpenMusic(), 1.0f);
    PlayMusic(MusicClip);
}

void SoundMgr::OnPlaySound(const MsgArgs& args) {
    auto kind = Send::Read<SoundType>(args, 0, SendType::PlaySound);
    if (!kind) return;
    auto clip = soundTypeDic.find(*kind);
    if (clip != soundTypeDic.end()) PlaySound(clip->second, 1.0f);
}

void SoundMgr::PlaySound(const std::string& name, float pitch) {
    if (!HasSources()) return;
    float now = engine::Time::time();
    auto last = playRecord.find(name);
    // With playCD 0.1, a clip played at 2.00 is refused at 2.05 and allowed at 2.12. A refused
    // request does not move the recorded time, so steady clicking still sounds regularly.
    if (last != playRecord.end() && now - last->second < playCD) return;
    playRecord[name] = now;
    // Muting only sets the volume to 0: the clip is still played and recorded in playedEffects_.
    SetSoundVo(!SettingsMgr::Instance().OpenSound(), 1.0f);
    engine::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(name);
    if (clip == nullptr) return;
    engine::AudioSource* source = soundSource();
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
    playedEffects_.push_back(name);
}

void SoundMgr::PlayMusic(const std::string& name) {
    engine::AudioSource* source = bgSource();
    if (source == nullptr) return;
    engine::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(name);
    if (clip == nullptr) return;
    source->SetClip(clip);
    source->Play();
}

void SoundMgr::SetSoundVo(bool close, float vol) {
    if (engine::AudioSource* source = soundSource()) source->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetMusicVol(bool close, float vol) {
    if (engine::AudioSource* source = bgSource()) source->SetVolume(close ? 0.0f : vol);
}

engine::AudioSource* SoundMgr::soundSource() const {
    engine::GameObject* go = soundGo_.Get();
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

engine::AudioSource* SoundMgr::bgSource() const {
    engine::GameObject* go = musicBg_.Get();
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}
