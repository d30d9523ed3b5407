#pragma once
// The detail of one collected gift: its picture, name and description, in the current language. Opened by a
// tap on a collected gift of the collection window.
//
// Template "ui/Win_NewGiftWindow": "btnClose" (full-screen background) and "Root/ResearcherReward" with
// "btnClose", "Icon" (from "Atlas/UI/Gifts"), "Name" and "Desc".
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "research/GiftItemDefinition.h"

class NewGiftWindow : public BaseWindowWrapper<NewGiftWindow> {
public:
    static bool OpenThis(std::shared_ptr<const GiftItemDefinition> gift);

    engine::Ref<engine::Button> btnCloseBg;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDesc;
    std::shared_ptr<const GiftItemDefinition> currentGift;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Name, description and picture: opaque when the picture exists, invisible without one.
    void Refresh();

private:
    void OnLangChange(const MsgArgs& args);

    engine::EventHandle closeBgHandle_;
    engine::EventHandle closeHandle_;
};
