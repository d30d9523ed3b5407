#pragma once
// The sound player on the boot object: short interface sounds on request (`PlaySound` with a `SoundType`)
// and one looping music track ("background"). Clips load by name from "Sound/". The same effect is played at
// most once per 0.1 s of game time, so a burst of clicks in one moment sounds once. Requests that arrive
// before the player has made its two sources (the frame after `Init`) are dropped.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/Send.h"
#include "framework/SoundType.h"

#include "engine/anim/AudioSource.h"

class SoundMgr : public engine::Behaviour {
public:
    static constexpr const char* MusicClip = "background";

    // The player on the boot object; null before the boot object made it.
    static SoundMgr* Instance() { return instance_.Get(); }

    // Starts the music set-up (next frame) and listens for `PlaySound`.
    void Init();
    void OnPlaySound(const MsgArgs& args);
    // Plays one effect clip once over whatever plays.
    void PlaySound(const std::string& name, float pitch);
    void PlayMusic(const std::string& name);
    // Volume of the effects or the music: 0 when `close`, else `vol`.
    void SetSoundVo(bool close, float vol);
    void SetMusicVol(bool close, float vol);

    // Clip names played as effects, in order (what a headless run heard).
    const std::vector<std::string>& playedEffects() const { return playedEffects_; }
    bool HasSources() const { return soundGo_.Get() != nullptr; }

    float playCD = 0.1f;
    std::map<std::string, float> playRecord;
    std::map<SoundType, std::string> soundTypeDic{
        {SoundType::Pop, "clickPop"}, {SoundType::Ding, "clickDing"}, {SoundType::Do, "clickDo"}};
    engine::RoutineHandle coMusic;

    engine::AudioSource* soundSource() const;
    engine::AudioSource* bgSource() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine MusicSetup(engine::Ref<SoundMgr> self);
    void MakeSources();

    inline static engine::Ref<SoundMgr> instance_;
    engine::Ref<engine::GameObject> soundGo_;
    engine::Ref<engine::GameObject> musicBg_;
    std::vector<std::string> playedEffects_;
};
