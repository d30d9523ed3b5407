/*
 * Runs one spin from button press to payout. Each opening lays the SpinMgr entries out around the
 * wheel, and a press requests a rewarded advert. Its callback draws an entry, turns the wheel to
 * that segment's stored angle and pays when the tween completes. The tween doubles as the busy
 * flag, while waiting_ and request_ decide which advert callback may start a turn.
 */
#include "screens/SpinWindow.h"

#include <string>

#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "framework/AcNumMgr.h"
#include "framework/GameObjectUtil.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"
#include "screens/SpinMgr.h"

using namespace engine;

namespace {

// A missing part is logged and comes back as an empty Ref, so every later use has to test it.
template <class T>
Ref<T> Part(GameObject* root, const char* path) {
    T* c = Util::GetChildControl<T>(root, path);
    if (c == nullptr) Log::Error(std::string("SpinWindow: no ") + path);
    return Ref<T>(c);
}

// Changes only the alpha and keeps the tint the picture already has.
void SetAlpha(Image* image, float a) {
    if (image == nullptr) return;
    Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

}  // namespace

// ---- Segment ----

SpinView::SpinView(GameObject* go) : ItemGO(go) {
    imgIcon = Part<Image>(go, "Image");
    txtCount = Part<Text>(go, "Text");
    transLock = TK::Util::GameObjectUtil::FindChild(go, "Lock");
    if (GameObject* lock = transLock.Get()) lock->SetActive(false);
}

// The angle is kept because OnSpinAdDone reads it to work out where the wheel must stop. The info
// pointer leads into SpinMgr's list and must be set again if that list is rebuilt.
void SpinView::SetData(const SpinInfo* info, float turn) {
    spinInfo = info;
    angle = turn;
    GameObject* go = ItemGO.Get();
    if (go == nullptr || info == nullptr) return;
    go->transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
    go->SetActive(true);
    const double amount = info->GetRewardValue();
    const std::string world = std::to_string(FactoryMgr::Instance().CurFactoryID());
    Text* count = txtCount.Get();
    bool locked = false;
    switch (info->Kind()) {
        case ResourceType::Alloy:
            Util::SetSprite(imgIcon.Get(), "Alloy_w" + world);
            break;
        case ResourceType::Chip:
            Util::SetSprite(imgIcon.Get(), "Chip_w" + world);
            break;
        case ResourceType::EnergyBar: {
            Util::SetSprite(imgIcon.Get(), "EnergyBar_w" + world);
            const FacilityStorageData* lift = SpinMgr::StorageOf(ResourceType::EnergyBar);
            // A missing lift and one with no capacity both lock the segment, which hides the
            // amount, dims the picture and shows the lock.
            locked = lift == nullptr || lift->maxNum < 1;
            break;
        }
        case ResourceType::Gold:
            Util::SetSprite(imgIcon.Get(), "money44");
            break;
        case ResourceType::Diamond:
            Util::SetSprite(imgIcon.Get(), "Diamond00");
            break;
    }
    // Materials are written as plain whole numbers with the fraction cut off, while coins and
    // diamonds go through the ACNum formatter.
    const bool plain = info->Kind() != ResourceType::Gold && info->Kind() != ResourceType::Diamond;
    if (count != nullptr) {
        count->SetText(plain ? std::to_string(static_cast<int64_t>(amount))
                             : AcNumMgr::ACNum(amount, AcNumCdt::Auto, 3));
        count->gameObject()->SetActive(!locked);
    }
    SetAlpha(imgIcon.Get(), locked ? 0.5f : 1.0f);
    if (GameObject* lock = transLock.Get()) lock->SetActive(locked);
}

// Clearing spinInfo matters as well as hiding the object, because the search for the drawn segment
// skips views without an entry.
void SpinView::Hide() {
    spinInfo = nullptr;
    if (GameObject* go = ItemGO.Get()) go->SetActive(false);
}

// ---- Window ----

void SpinWindow::InitCtrl() {
    GameObject* root = gameObject();
    btnSpin = Part<Button>(root, "Root/Lucky Spin/button");
    btnClose = Part<Button>(root, "Root/BG/Top/btnClose");
    btnCloseBg = Part<Button>(root, "Root/btnClose");
    Transform* wheel = transform()->Find("Root/Lucky Spin/spinBg/spinBg");
    if (wheel == nullptr) Log::Error("SpinWindow: no Root/Lucky Spin/spinBg/spinBg");
    spinParent = Ref<Transform>(wheel);
    if (wheel != nullptr)
        for (int32_t i = 0; i < wheel->childCount(); ++i)
            viewList.push_back(std::make_unique<SpinView>(wheel->GetChild(i)->gameObject()));
}

// Runs before each opening, so pictures, amounts and locks follow the current world. Spare
// segments are hidden, and entries beyond the number of segments get none.
void SpinWindow::Layout() {
    const auto& infos = SpinMgr::Instance().infoList;
    const size_t n = infos.size();
    if (n > viewList.size())
        Log::Error("SpinWindow: " + std::to_string(n) + " segments but the wheel has " +
                   std::to_string(viewList.size()));
    // Negative steps place the segments one after another in the negative z direction: with 8
    // entries the step is -45, so segment 2 sits at -90. The test for zero entries avoids a
    // division by zero.
    const float step = n > 0 ? -360.0f / static_cast<float>(n) : 0.0f;
    for (size_t i = 0; i < viewList.size(); ++i) {
        if (i < n)
            viewList[i]->SetData(&infos[i], step * static_cast<float>(i));
        else
            viewList[i]->Hide();
    }
}

void SpinWindow::OnPreOpen() {
    Layout();
}

void SpinWindow::InitMsg() {
    // Each listener holds a Ref and checks it on every click, so a click that arrives after the
    // window is gone does nothing.
    Ref<SpinWindow> self(this);
    auto listen = [&self](Button* b, void (SpinWindow::*fn)()) {
        // A missing button yields an empty handle, and ClearMsg skips that button in the same way.
        if (b == nullptr) return EventHandle();
        return b->onClick().AddListener([self, fn] {
            if (SpinWindow* w = self.Get()) (w->*fn)();
        });
    };
    spinHandle_ = listen(btnSpin.Get(), &SpinWindow::OnSpinClick);
    closeHandle_ = listen(btnClose.Get(), &SpinWindow::OnCloseClick);
    closeBgHandle_ = listen(btnCloseBg.Get(), &SpinWindow::OnCloseClick);
}

void SpinWindow::ClearMsg() {
    if (Button* b = btnSpin.Get()) b->onClick().RemoveListener(spinHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnCloseBg.Get()) b->onClick().RemoveListener(closeBgHandle_);
}

void SpinWindow::OnClose() {
    // An advert still on its way when the window closes starts no turn.
    waiting_ = false;
    BaseWindow::OnClose();
}

void SpinWindow::OnSpinClick() {
    if (IsTurning()) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);
    // A second press before the first advert ends raises request_ from 1 to 2, so the callback
    // carrying 1 is turned away and only the one carrying 2 goes on.
    const int32_t request = ++request_;
    waiting_ = true;
    Ref<SpinWindow> self(this);
    MyAdManager::ShowRewardAD(
        ADRewardType::Spin,
        [self, request] {
            SpinWindow* w = self.Get();
            if (w == nullptr || !w->waiting_ || request != w->request_) return;
            w->OnSpinAdDone();
        },
        nullptr);
}

void SpinWindow::OnSpinAdDone() {
    // Also guards direct calls, since this method is public: nothing is drawn during a turn or
    // while the window is not open.
    if (IsTurning() || !hasOpen) return;
    // Cleared as soon as the turn is accepted, so the same advert reporting done again is refused
    // by its callback even after the wheel has stopped.
    waiting_ = false;
    const SpinMgr& mgr = SpinMgr::Instance();
    drawn_ = mgr.GetSpinIndex();
    Log::Info("Get Spin: " + std::to_string(drawn_));
    // If no segment carries the drawn index, the wheel still turns and stops at angle 0.
    float a = 0.0f;
    for (const auto& view : viewList)
        if (view->spinInfo != nullptr && view->spinInfo->refSpin->Index == drawn_) {
            // Turning the wheel by the opposite of the segment's own angle brings that segment to
            // the top, so one at -90 needs the wheel at 90.
            a = -view->angle;
            break;
        }
    Transform* wheel = spinParent.Get();
    if (wheel == nullptr) return;
    TweenService::Ensure();
    const float z = wheel->localEulerAngles().z;
    const int32_t drawn = drawn_;
    // The rotation is added to the current one, so the wheel's present angle is subtracted first.
    // With a target of 90 and the wheel at 30 it turns 1140 degrees and ends at 1170, which is
    // three full turns plus 90.
    tweener = DOLocalRotate(wheel, {0.0f, 0.0f, a - z + 1080.0f}, TurnSeconds, RotateMode::LocalAxisAdd);
    // The callback captures just the index and looks the entry up again, so payment relies on
    // neither the window nor a stored entry pointer. An index without an entry pays nothing.
    tweener.OnComplete([drawn] {
        if (const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(drawn)) {
            info->GetReward();
            Send::SendMsg(SendType::ShowFlyCoin, info->Kind());
        }
    });
}

void SpinWindow::OnCloseClick() {
    // Closing is refused during a turn, so the player stays on the wheel until the reward has been
    // paid.
    if (IsTurning()) return;
    CloseWindow();
}
