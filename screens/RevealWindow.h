#pragma once
// The pop-up that celebrates a finished building or facility level: its picture and a line of text ("Ring
// Support Unlocked", a facility's new capacity). Closing it with its button plays the Pop sound and asks
// for an interstitial advert (whether one is shown is the advert layer's decision).
//
// Children of "ui/Win_RevealWindow": "Root/btnClose", "Root/Exhibit" (the picture), "Root/txtExhibit".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

class RevealWindow : public BaseWindowWrapper<RevealWindow> {
public:
    struct Opening {
        std::string description;
        std::string icon;
    };

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtDesc;

    // Shows `description` as it is (already translated by the caller) and the UI sprite `icon`, and opens
    // the window; an open window only takes the new text and picture.
    static void OpenThis(std::string_view description, std::string_view icon);
    // What was asked to be shown so far in this run, oldest first.
    static const std::vector<Opening>& Openings();

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The close button: Pop, close, then the interstitial request.
    void OnCloseClick();

private:
    engine::EventHandle closeHandle_;
};
