/*
 * Draws one queue position from two sources: the job decides the icon, the slot decides the lock,
 * the button and the time text. SetData stores the slot, hooks its per-frame callback to Refresh
 * and draws the job; Refresh then looks the slot up among the owner's before reading it. Callbacks
 * that can outlive the view hold a weak pointer to self_ and do nothing once the view is gone.
 */
#include "construction/ScheduleView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Arg.h"
#include "engine/core/Log.h"
#include "framework/LangProxy.h"
#include "framework/Send.h"
#include "screens/ADRewardType.h"
#include "screens/AdsWindow.h"

using namespace engine;

namespace {

// A missing child is logged and gives an empty reference; the drawing code checks its references,
// so a partly built prefab still works.
template <class T>
Ref<T> ComponentAt(Transform* root, const char* path) {
    Transform* t = root != nullptr ? root->Find(path) : nullptr;
    if (t == nullptr) {
        Log::Error(std::string("ScheduleView: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

Ref<GameObject> ObjectAt(Transform* root, const char* path) {
    Transform* t = root != nullptr ? root->Find(path) : nullptr;
    if (t == nullptr) {
        Log::Error(std::string("ScheduleView: no child ") + path);
        return {};
    }
    return Ref<GameObject>(t->gameObject());
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

ScheduleView::ScheduleView(int32_t id, Transform* layout, Transform* out)
    : ID(id), self_(std::make_shared<ScheduleView*>(this)) {
    if (layout != nullptr) go = Ref<GameObject>(layout->gameObject());
    if (out != nullptr) bgGo = Ref<GameObject>(out->gameObject());
    imgBG = ComponentAt<Image>(layout, "standby");
    imgIcon = ComponentAt<Image>(layout, "imgIcon");
    transLock = ObjectAt(out, "standby/Lock");
    transAdd = ObjectAt(out, "standby/Add");
    btnAdd = ComponentAt<Button>(out, "standby/button");
    txtContinued = ComponentAt<Text>(out, "standby/continued");
}

ScheduleView::~ScheduleView() {
    DisconnectButton();
}

// Only addresses are compared, and the stored pointer is not dereferenced until it is found in the
// owner's list. This matters because the owner may have destroyed the slot since SetData. Without
// an owner list the answer is null.
ScheduleQueueInfo* ScheduleView::LiveSlot() const {
    if (scheduleQueueInfo == nullptr) return nullptr;
    const auto* slots = OwnerSlots();
    if (slots == nullptr) return nullptr;
    for (const auto& slot : *slots) {
        if (slot.get() == scheduleQueueInfo) return scheduleQueueInfo;
    }
    return nullptr;
}

void ScheduleView::SetData(IBuildData* /*job*/, ScheduleQueueInfo* slot) {
    scheduleQueueInfo = slot;
    // A null slot leaves the earlier slot's callback in place; the comparison inside it then
    // fails, so that slot no longer redraws this view.
    if (slot != nullptr) {
        std::weak_ptr<ScheduleView*> weak = self_;
        slot->TimeCallBack = [weak, slot] {
            auto alive = weak.lock();
            // A slot keeps calling the view it was last given; that view may since show another slot.
            if (alive && (*alive)->scheduleQueueInfo == slot) (*alive)->Refresh();
        };
    }
    Show();
}

void ScheduleView::Show() {
    const bool hasJob = HasJob();
    if (Image* icon = imgIcon.Get()) {
        // The sprite is changed only with a job, because IconName may be empty without one; the
        // icon is then just hidden.
        if (hasJob) icon->SetSprite(IconName());
        icon->gameObject()->SetActive(hasJob);
    }
    if (Image* bg = imgBG.Get()) bg->gameObject()->SetActive(hasJob);
}

// The lock mark and the buy button appear together, and the add mark is their opposite.
void ScheduleView::SetMarks(bool locked, bool timeShown) {
    SetActive(transLock, locked);
    SetActive(transAdd, !locked);
    if (Button* b = btnAdd.Get()) b->gameObject()->SetActive(locked);
    if (Text* t = txtContinued.Get()) t->gameObject()->SetActive(timeShown);
}

// A live slot wins over the position: running shows the time, run out shows the lock. Without one,
// position 0 is open for good and any other position is locked.
void ScheduleView::Refresh() {
    ScheduleQueueInfo* slot = LiveSlot();
    if (slot != nullptr) {
        const bool running = slot->TimeLeft > 0.0f;
        SetMarks(!running, running);
        if (running) LangProxy::SetText(txtContinued.Get(), FormatTime(slot->TimeLeft));
        return;
    }
    if (ID == 0) {
        SetMarks(false, true);
        LangProxy::SetText(txtContinued.Get(), "Permanent");
        return;
    }
    SetMarks(true, false);
}

std::string ScheduleView::FormatTime(float seconds) {
    // Part seconds are dropped, so 299.9 gives 299 and "04:59". Minutes are not capped: 6000
    // seconds give "100:00".
    const int64_t whole = seconds > 0.0f ? static_cast<int64_t>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

void ScheduleView::OnBtnAddClick() {
    Send::SendMsg(SendType::PlaySound, MsgArgs{Arg::Enum(0, "SoundType", "Pop")});
    // The advert window may finish after this view is destroyed, so the reward runs only if the
    // view still exists.
    std::weak_ptr<ScheduleView*> weak = self_;
    AdsWindow::OpenWindow(ADRewardType::Schedule, [weak] {
        if (auto alive = weak.lock()) (*alive)->SuccessAD();
    });
}

void ScheduleView::ConnectButton() {
    Button* b = btnAdd.Get();
    // A valid handle means the listener is already there; a second one would open the advert
    // window twice per click.
    if (b == nullptr || addHandle_.valid()) return;
    std::weak_ptr<ScheduleView*> weak = self_;
    addHandle_ = b->onClick().AddListener([weak] {
        if (auto alive = weak.lock()) (*alive)->OnBtnAddClick();
    });
}

void ScheduleView::DisconnectButton() {
    addHandle_.Remove();
}
