/*
 * Draws the sign-in days as tiles and turns clicks on them into sign attempts. The window collects
 * its tiles once from the layout and gives each the SignInfo of its day whenever it refreshes. A
 * click on today's tile goes straight to SignMgr::TrySign, while a missed day goes through a
 * rewarded advert first. TrySign broadcasts RefreshDaily, and the window answers by redrawing the
 * tiles or closing when no day is left to sign.
 */
#include "screens/SignWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/GameObjectUtil.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/ToolMgr.h"
#include "framework/TutorialMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"
#include "screens/SignMgr.h"

using namespace engine;

namespace {

// Accepts null, so a tile whose layout lacks one of the optional parts can still be refreshed.
void Show(GameObject* go, bool shown) {
    if (go != nullptr) go->SetActive(shown);
}

void CloseSign() {
    WindowMgr::Instance().CloseWindow<SignWindow>();
}

}  // namespace

// ---- Tile ----

DailyRewardsItemView::DailyRewardsItemView(int32_t position, GameObject* tile) : index(position), go(tile) {
    // Parts are looked up by path below the tile, so renaming a child in the layout leaves the
    // matching reference empty.
    txtTitle = Ref<Text>(Util::GetChildControl<Text>(tile, "txt_bg/txtCount"));
    transWaitting = TK::Util::GameObjectUtil::FindChild(tile, "bg/Waiting");
    transGet = TK::Util::GameObjectUtil::FindChild(tile, "Get");
    transReSign = TK::Util::GameObjectUtil::FindChild(tile, "Re-signing");
    txtDesc = Ref<Text>(Util::GetChildControl<Text>(tile, "bg/txtCount"));
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(tile, "bg/icon"));
    imgBg = Ref<Image>(Util::GetChildControl<Image>(tile, "bg"));
    // The background and the re-sign mark are given a Button if they have none, so the layout need
    // not supply one.
    if (GameObject* bg = TK::Util::GameObjectUtil::FindChild(tile, "bg"))
        btnGet = Ref<Button>(Util::AddMissingComponent<Button>(bg));
    if (GameObject* re = transReSign.Get()) btnResign = Ref<Button>(Util::AddMissingComponent<Button>(re));
    // The listeners capture this directly. The destructor must therefore remove them, and the tile
    // must stay at a fixed address, which is why the window holds tiles by unique_ptr.
    if (Button* b = btnGet.Get()) getHandle_ = b->onClick().AddListener([this] { OnGetClick(); });
    if (Button* b = btnResign.Get()) resignHandle_ = b->onClick().AddListener([this] { OnResignClick(); });
}

DailyRewardsItemView::~DailyRewardsItemView() {
    if (Button* b = btnGet.Get()) b->onClick().RemoveListener(getHandle_);
    if (Button* b = btnResign.Get()) b->onClick().RemoveListener(resignHandle_);
}

// Keeps the pointer for later clicks, so the tile must be refreshed again after SignMgr rebuilds
// its list. A tile without a matching day is hidden, and its click handlers then do nothing.
void DailyRewardsItemView::RefreshView(SignInfo* signInfo) {
    info = signInfo;
    Show(go.Get(), info != nullptr);
    if (info == nullptr) return;
    const SignMgr& mgr = SignMgr::Instance();
    const RefSign& row = *info->refSign;
    Util::SetTextFormat(txtTitle.Get(), "Day {0}", {std::to_string(row.Index)});
    Util::SetText(txtDesc.Get(), row.Description);
    Util::SetSprite(imgIcon.Get(), row.Icon);
    if (Image* bg = imgBg.Get())
        bg->SetColor(ToolMgr::HexToColor(row.RewardType == RewardType::Diamond ? "#E9CCFF" : "#CCE3FF"));
    // With lapsedDay 3, an unsigned day 2 shows the re-sign mark, day 3 shows no mark but can be
    // clicked, and day 4 shows the waiting mark with its button disabled.
    const bool canSign = info->signState() == SignState::CanSign;
    Show(transWaitting.Get(), mgr.lapsedDay < row.Index);
    Show(transReSign.Get(), canSign && row.Index < mgr.lapsedDay);
    if (Button* b = btnGet.Get()) b->SetInteractable(canSign);
    Show(transGet.Get(), info->signState() == SignState::Signed);
}

void DailyRewardsItemView::OnGetClick() {
    if (info == nullptr) return;
    // The background button of a missed day is also clickable, so this check sends it to the
    // advert instead of signing it for free.
    if (info->Day < SignMgr::Instance().lapsedDay) {
        OnResignClick();
        return;
    }
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    SignMgr::Instance().TrySign(info->Day);
    if (SignMgr::Instance().AllSign()) CloseSign();
}

void DailyRewardsItemView::OnResignClick() {
    if (info == nullptr) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);
    // The request number and day are copied into the callback, because info may point at something
    // else by the time the advert ends. After two presses the first callback carries 1 while
    // resignRequest_ is 2, so it is ignored.
    const int32_t request = ++resignRequest_;
    const int32_t day = info->Day;
    MyAdManager::ShowRewardAD(
        ADRewardType::ReSign,
        [this, request, day, window = Ref<SignWindow>(SignWindow::Instance())] {
            // The tiles live as long as their window; only the latest press's advert signs.
            if (!window || request != resignRequest_) return;
            SignMgr::Instance().TrySign(day);
        },
        nullptr);
    if (SignMgr::Instance().AllSign()) CloseSign();
}

// ---- Window ----

void SignWindow::SetSignWinFirstShow(bool value) {
    m_signWinFirstShow = value;
    LocalSave::SetBool(str_signWinFirstShow, value);
}

void SignWindow::InitCtrl() {
    GameObject* root = gameObject();
    btnClose = Ref<Button>(Util::GetChildControl<Button>(root, "BG/Top/btnClose"));
    btnBackClose = Ref<Button>(Util::GetChildControl<Button>(root, "btnClose"));
    Transform* boost = transform()->Find("Boost");
    if (boost == nullptr) {
        Log::Error("SignWindow: no Boost");
    } else {
        for (int32_t r = 0; r < boost->childCount(); ++r) {
            Transform* row = boost->GetChild(r);
            for (int32_t i = 0; i < row->childCount(); ++i) {
                // The position runs on across rows: if the first row has four tiles they get 0 to
                // 3, and the next row starts at 4, which is day 5.
                const auto position = static_cast<int32_t>(itemViews.size());
                itemViews.push_back(
                    std::make_unique<DailyRewardsItemView>(position, row->GetChild(i)->gameObject()));
            }
        }
    }
    // Loaded here so that OnOpen already knows whether the first-time hint has been shown.
    m_signWinFirstShow = LocalSave::GetBool(str_signWinFirstShow, false);
}

void SignWindow::RefreshView() {
    // Days are counted from 1 and tiles from 0, so tile 0 asks for day 1. A tile beyond the table
    // receives null and hides itself.
    for (const auto& tile : itemViews)
        tile->RefreshView(SignMgr::Instance().GetSignInfo(tile->index + 1));
}

void SignWindow::OnPreOpen() {
    RefreshView();
}

// Points the tutorial at today's tile on the first opening only. The flag is stored before the day
// is checked, so that opening uses up the hint even when today has no tile.
void SignWindow::OnOpen() {
    if (m_signWinFirstShow) return;
    SetSignWinFirstShow(true);
    const int32_t today = SignMgr::Instance().lapsedDay;
    // Guards the index below: day 7 reads itemViews[6], which exists only if the layout supplied
    // at least seven tiles.
    if (today < 1 || today > 7 || today > static_cast<int32_t>(itemViews.size())) return;
    Transform* tile = itemViews[static_cast<size_t>(today - 1)]->go->transform();
    TutorialMgr::Instance().tutorialCtrl.SetUI(tile, tile->position());
}

void SignWindow::InitMsg() {
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener([] { CloseSign(); });
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener([] { CloseSign(); });
    Send::RegisterMsg(SendType::RefreshDaily, BroadcastCallBack(this, &SignWindow::OnRefreshDaily));
}

// Mirrors InitMsg. The callback is built again from the same object and method so that it matches
// the one registered.
void SignWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    Send::UnregisterMsg(SendType::RefreshDaily, BroadcastCallBack(this, &SignWindow::OnRefreshDaily));
}

// The check for a finished table comes first, so a sign-in that completes it closes the window
// without redrawing the tiles.
void SignWindow::OnRefreshDaily(const MsgArgs&) {
    if (SignMgr::Instance().AllSign()) {
        CloseSign();
        return;
    }
    RefreshView();
}
