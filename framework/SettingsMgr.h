#pragma once
// The player's two sound switches, effects and music, saved as flags under "OpenSound" and "OpenMusic" and
// both on for a fresh install (nothing is saved until the player flips one).
#include <string_view>

#include "framework/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
    friend class Singleton<SettingsMgr>;

public:
    static constexpr std::string_view SOUND_KEY = "OpenSound";
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";  // spelling kept; never read or written

    void Init();
    // A flip by the player: saves and sets the volume; the current value again changes nothing.
    void SetSound(bool value);
    void SetMusic(bool value);
    void Clear() {}

    bool OpenSound() const { return m_openSound; }
    // Stores and saves without touching the volume.
    void SetOpenSound(bool value);
    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);

private:
    SettingsMgr() = default;

    bool m_openSound = true;
    bool m_openMusic = true;
};
