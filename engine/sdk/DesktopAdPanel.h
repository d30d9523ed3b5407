#pragma once
// The desktop's full-screen advert: while the mediation SDK stand-in plays an unscripted interstitial or
// rewarded advert, a top-most overlay canvas covers the screen with a dark backdrop, the title ("Advert" with
// the format and ad unit), the seconds left and a close button. The countdown runs on real (unscaled) time,
// so a game paused at time scale 0 still gets through its advert. Closing early reports hidden with no
// reward; once the countdown reaches 0 a rewarded advert grants its reward (once) and the close button then
// reports hidden. An interstitial grants nothing. The panel destroys itself when closed.
//
// `Install()` points `MaxSdk::SetFullscreenPresenter` at the panel; the desktop app calls it, headless runs
// and scripted tests leave the SDK's own countdown in place.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/MaxSdk.h"

namespace engine {

class Button;
class Text;

class DesktopAdPanel : public Behaviour {
public:
    // Above every game canvas (the game's own layers sit in the hundreds).
    static constexpr int32_t kSortingOrder = 30000;

    static void Install();
    // Builds the panel for one show in the active scene and returns it.
    static DesktopAdPanel* Open(MaxFullscreenShow show);
    // The open panel, if any (the most recent when several are open).
    static DesktopAdPanel* Current();

    MaxAdFormat format() const { return show_.format; }
    const std::string& unitId() const { return show_.unitId; }
    double secondsLeft() const { return remaining_; }
    bool watchedToEnd() const { return finished_; }
    bool closed() const { return closed_; }
    Text* titleText() const { return title_; }
    Text* subtitleText() const { return subtitle_; }
    Text* countdownText() const { return countdown_; }
    Button* closeButton() const { return close_; }

    // What the close button does: reports hidden (after the reward when watched to the end) and goes away.
    void Close();

    void Update() override;

private:
    void Build();
    void Finish();
    void ShowSecondsLeft();

    MaxFullscreenShow show_;
    double remaining_ = 0.0;
    bool finished_ = false;
    bool closed_ = false;
    Text* title_ = nullptr;
    Text* subtitle_ = nullptr;
    Text* countdown_ = nullptr;
    Button* close_ = nullptr;
};

}  // namespace engine
