#pragma once
// The daily sign-in window ("ui/Win_SignWindow"): one `DailyRewardsItemView` per child of the children of
// "Boost" (tile i is day i + 1), close buttons "BG/Top/btnClose" and "btnClose". A tile shows its day
// ("txt_bg/txtCount"), reward ("bg/icon", "bg/txtCount"), "bg/Waiting" before its date, "Re-signing" for a
// missed signable day and "Get" once signed; its "bg" takes today's reward and "Re-signing" asks a `ReSign`
// rewarded advert for a missed one. The window closes once every day is signed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

class SignInfo;

class DailyRewardsItemView {
public:
    DailyRewardsItemView(int32_t index, engine::GameObject* go);
    ~DailyRewardsItemView();
    DailyRewardsItemView(const DailyRewardsItemView&) = delete;
    DailyRewardsItemView& operator=(const DailyRewardsItemView&) = delete;

    void RefreshView(SignInfo* signInfo);
    void OnGetClick();
    void OnResignClick();

    int32_t index;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> transWaitting;  // spelled so
    engine::Ref<engine::GameObject> transGet;
    engine::Ref<engine::GameObject> transReSign;
    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Button> btnResign;
    SignInfo* info = nullptr;

private:
    engine::EventHandle getHandle_;
    engine::EventHandle resignHandle_;
    // Raised by each re-sign press, so one watched advert signs once.
    int32_t resignRequest_ = 0;
};

class SignWindow : public BaseWindowWrapper<SignWindow> {
public:
    static constexpr const char* str_signWinFirstShow = "str_signWinFirstShow";

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBackClose;
    std::vector<std::unique_ptr<DailyRewardsItemView>> itemViews;

    bool signWinFirstShow() const { return m_signWinFirstShow; }
    void SetSignWinFirstShow(bool value);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshView();

private:
    void OnRefreshDaily(const MsgArgs& args);

    bool m_signWinFirstShow = false;
    engine::EventHandle closeHandle_;
    engine::EventHandle backCloseHandle_;
};
