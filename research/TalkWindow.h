#pragma once
// The talk window: opened by a tap on a researcher's speech bubble, it shows the researcher's portrait, name
// and job title and what the researcher says (the next story line, or the words that offer a gift, with the
// gift's name and picture). Either button ends the talk; a gift then flies to the main screen's collection
// button, which pulses when it lands. Closing tells the dialogue scheduler, which pays the talk reward.
//
// Template "ui/Win_TalkWindow": "btnClose" (full-screen background), "BG/btnUpgrade" (the second button,
// always shown), "BG/Top/Avatar/Researcher" (portrait, from "Atlas/UI/People"), "BG/Top/NameText",
// "BG/Top/PositionText", "BG/DialogText", and the gift block "BG/Gift" with "BG/Gift/PositionText" and
// "BG/Gift/BG/GiftIcon" (from "Atlas/UI/Gifts"). Texts follow language changes while open.
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "research/DialogueRuntimeEntry.h"

class TalkWindow : public BaseWindowWrapper<TalkWindow> {
public:
    static constexpr std::string_view PortraitFolder = "Atlas/UI/People";
    static constexpr std::string_view GiftFolder = "Atlas/UI/Gifts";
    // The flying gift's speed, in the fly effect's units (100 screen pixels a second).
    static constexpr float GiftFlySpeed = 5.0f;

    // Shows the talk: opens the window on it, or, when the window is already open, shows it there. False
    // (after the window manager's log line) when the window cannot be made.
    static bool OpenThis(std::shared_ptr<DialogueRuntimeEntry> entry);
    // Seconds until a gift flying `distance` screen pixels reaches the collection button.
    static float GiftFlyTime(float distance);

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::GameObject> extraButtonRoot;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtJob;
    engine::Ref<engine::Text> txtDialog;
    engine::Ref<engine::GameObject> giftRoot;
    engine::Ref<engine::Text> txtGiftName;
    engine::Ref<engine::Image> giftIconImage;
    std::shared_ptr<DialogueRuntimeEntry> currentEntry;
    // The pulse of the collection button waiting for the flying gift.
    engine::Tween pulseDelay;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    void Refresh();
    // What both buttons do: the gift's flight, then the window closes.
    void EndTalk();

private:
    void OnLangChange(const MsgArgs& args);
    void FlyGift();

    engine::EventHandle closeHandle_;
    engine::EventHandle upgradeHandle_;
};
