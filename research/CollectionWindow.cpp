/*
 * Shows the gift collection by category. InitCtrl pairs the scene's blocks with the content's
 * categories, and their child objects with the gifts; Refresh then passes the progress held by
 * ResearchDialogueMgr down through title, categories and slots. It runs before opening and again
 * on the language and collection messages. A tap travels the other way, from the slot through its
 * callback to OnDetail, which marks the gift as viewed and opens NewGiftWindow.
 */
#include "research/CollectionWindow.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/NewGiftWindow.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearchSprites.h"

using namespace engine;

namespace {

constexpr float IncompleteBonusAlpha = 0.75f;

// Looks up a child by path and wraps the wanted part of it. A null root or missing child gives an
// empty Ref, logged only if the part is required; a child without the component isn't logged here.
template <class T>
Ref<T> Part(Transform* root, const std::string& path, bool required = true) {
    Transform* t = root != nullptr ? root->Find(path) : nullptr;
    if (t == nullptr) {
        if (required) Log::Error("CollectionWindow: no child " + path);
        return {};
    }
    // A GameObject isn't a component, so it is taken from the transform directly and not through
    // GetComponent.
    if constexpr (std::is_same_v<T, GameObject>) {
        return Ref<GameObject>(t->gameObject());
    } else {
        return Ref<T>(t->gameObject()->GetComponent<T>());
    }
}

}  // namespace

// ---- slots ------------------------------------------------------------------------------------------------

CollectionWindow::CollectionSlotView::CollectionSlotView(GameObject* slot, DetailAction action)
    : onClick(std::move(action)) {
    Transform* t = slot->transform();
    Image* image = Util::AddMissingComponent<Image>(slot);
    // The image must receive pointer hits for the button on the same object to be tapped.
    image->raycastTarget = true;
    clickImage = Ref<Image>(image);
    Button* button = Util::AddMissingComponent<Button>(slot);
    button->targetGraphic = Ref<Graphic>(image);
    clickButton = Ref<Button>(button);
    pictureImage = Part<Image>(t, "picture");
    maskObject = Part<GameObject>(t, "mask");
    lockObject = Part<GameObject>(t, "locking");
    // The NEW marker is optional, so a slot without one logs no error.
    newObject = Part<GameObject>(t, "NEW", false);
    // The listener captures this view's address. InitCtrl makes each slot with make_unique, so the
    // address stays valid while the list grows.
    button->onClick().AddListener([this] { OnTap(); });
}

// Only stores the gift; the slot's look changes at the next Refresh.
void CollectionWindow::CollectionSlotView::SetData(GiftPtr item) {
    currentItem = std::move(item);
}

void CollectionWindow::CollectionSlotView::Refresh() {
    if (currentItem == nullptr) return;
    const ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    // Remembered because OnTap passes it on with the gift, so a tap acts on the state last drawn.
    isCollected = dialogue.IsGiftCollected(currentItem->Id());
    if (Image* picture = pictureImage.Get()) {
        ResearchSprites::Set(picture, "Atlas/UI/Gifts", currentItem->SpriteName());
        picture->SetColor(Color::white());
    }
    Tarvik::Util::SetActiveExpend(maskObject.Get(), !isCollected);
    Tarvik::Util::SetActiveExpend(lockObject.Get(), !isCollected);
    Tarvik::Util::SetActiveExpend(newObject.Get(), dialogue.IsGiftNew(currentItem->Id()));
    if (Button* b = clickButton.Get()) b->SetInteractable(isCollected);
}

void CollectionWindow::CollectionSlotView::OnTap() {
    if (onClick) onClick(currentItem, isCollected);
}

// ---- categories -------------------------------------------------------------------------------------------

CollectionWindow::CollectionCategoryView::CollectionCategoryView(
    std::shared_ptr<const GiftCollectionCategory> cat, Transform* block)
    : category(std::move(cat)) {
    bonusText = Part<Text>(block, "Title/title");
    progressText = Part<Text>(block, "Title/Schedule Contour/title");
    progressImage = Part<Image>(block, "Title/Schedule Contour/Schedule_BG/Schedule");
    completedObject = Part<GameObject>(block, "Title/Get");
}

void CollectionWindow::CollectionCategoryView::Refresh() {
    const ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    const std::string& id = category->CategoryId();
    const bool complete = dialogue.IsCategoryCompleted(id);
    if (Text* t = bonusText.Get()) {
        // Turns a fraction into whole percent: 0.15 gives 15. lround takes the nearest number, so
        // a small float error can't cost a percent as a plain cast could; a half goes up, 0.125
        // giving 13.
        const auto bonus =
            static_cast<int32_t>(std::lround(dialogue.GetCollectionSetBonusPercent() * 100.0f));
        Util::SetTextFormat(t, "Researcher earnings +{0}%", {std::to_string(bonus)});
        Util::SetAlpha(t, complete ? 1.0f : IncompleteBonusAlpha);
    }
    if (Image* fill = progressImage.Get()) fill->SetFillAmount(dialogue.GetCategoryProgress(id));
    if (Text* t = progressText.Get()) {
        // The label is worked out from the counts, with the content's full gift list as the total,
        // while the bar above takes its fraction from the manager.
        const int32_t percent = ProgressPercent(dialogue.GetCollectedGiftCount(id),
                                                static_cast<int32_t>(category->Items().size()));
        Util::SetTextFormat(t, "{0}%", {std::to_string(percent)});
    }
    Tarvik::Util::SetActiveExpend(completedObject.Get(), complete);
    for (const auto& slot : slots)
        slot->Refresh();
}

// ---- window -----------------------------------------------------------------------------------------------

bool CollectionWindow::OpenThis() {
    return WindowMgr::Instance().OpenWindow<CollectionWindow>() != nullptr;
}

// 1 of 3 gives 33, 1 of 8 (12.5) gives 12 and 3 of 8 (37.5) gives 38. An empty category gives 0
// instead of dividing by zero. 199 of 200 already rounds to 100, so completion has to come from
// IsCategoryCompleted, not from this number.
int32_t CollectionWindow::ProgressPercent(int32_t collected, int32_t total) {
    if (total <= 0) return 0;
    // Exact in double for any real category, so a half is a half; nearbyint rounds it to even.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(collected) * 100.0 / total));
}

// Appends to categoryViews without clearing it, so a second run on the same window would add every
// view and tap listener twice.
void CollectionWindow::InitCtrl() {
    Transform* root = transform();
    btnCloseBg = Part<Button>(root, "btnClose");
    btnClose = Part<Button>(root, "Root/BG/Top/btnClose");
    txtTitle = Part<Text>(root, "Root/BG/Top/title");
    scrollRect = Part<ScrollRect>(root, "Root/BG/Slide");
    DetailAction detail = [this](const GiftPtr& gift, bool collected) { OnDetail(gift, collected); };
    for (const auto& category : ResearchDialogueContent::Categories()) {
        Transform* block = root->Find(std::string(BlockRoot) + category->CategoryId());
        // A category without a block in the scene is skipped without a log line.
        if (block == nullptr) continue;
        auto view = std::make_unique<CollectionCategoryView>(category, block);
        if (Transform* slots = block->Find("Collection")) {
            const auto& gifts = category->Items();
            for (Transform* child : std::vector<Transform*>(slots->children())) {
                // The number of slots made so far is also the index of the next gift. With 10
                // children and 8 gifts, the last 2 children stay untouched; with 6 children, the
                // last 2 gifts get no slot but still count in the category's total.
                if (view->slots.size() >= gifts.size()) break;
                auto slot = std::make_unique<CollectionSlotView>(child->gameObject(), detail);
                slot->SetData(gifts[view->slots.size()]);
                view->slots.push_back(std::move(slot));
            }
        } else {
            Log::Error("CollectionWindow: no child " + std::string(BlockRoot) + category->CategoryId() +
                       "/Collection");
        }
        categoryViews.push_back(std::move(view));
    }
}

void CollectionWindow::OnPreOpen() {
    // Runs before the window shows, so changes made while it was closed are drawn; the list also
    // returns to the same scroll position at each opening.
    Refresh();
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void CollectionWindow::InitMsg() {
    // The close listeners hold a Ref and not a raw pointer, so a click that comes after the window
    // is gone does nothing.
    Ref<CollectionWindow> self(this);
    auto close = [self] {
        if (CollectionWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnCloseBg.Get()) closeBgHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    Send::RegisterMsg(SendType::LangChange, {this, &CollectionWindow::OnRefresh}, false);
    Send::RegisterMsg(SendType::RefreshCollection, {this, &CollectionWindow::OnRefresh}, false);
}

// Mirrors InitMsg: every listener added there must be removed here, or it would stay registered
// after the window has let go of its messages.
void CollectionWindow::ClearMsg() {
    if (Button* b = btnCloseBg.Get()) b->onClick().RemoveListener(closeBgHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    Send::UnregisterMsg(SendType::LangChange, {this, &CollectionWindow::OnRefresh});
    Send::UnregisterMsg(SendType::RefreshCollection, {this, &CollectionWindow::OnRefresh});
}

void CollectionWindow::OnRefresh(const MsgArgs& /*args*/) {
    Refresh();
}

// Redraws everything from the manager's current state. With 12 gifts collected out of 40 the title
// reads "Collection Atlas 12/40".
void CollectionWindow::Refresh() {
    const ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    Util::SetTextFormat(txtTitle.Get(), "Collection Atlas {0}/{1}",
                        {std::to_string(dialogue.GetCollectedGiftCount()),
                         std::to_string(ResearchDialogueContent::TotalGiftCount())});
    for (const auto& view : categoryViews)
        view->Refresh();
}

void CollectionWindow::OnDetail(const GiftPtr& gift, bool collected) {
    // Repeats the condition that disables the slot's button, so a locked gift isn't marked as
    // viewed or opened even if a tap gets through.
    if (gift == nullptr || !collected) return;
    ResearchDialogueMgr::Instance().MarkGiftViewed(gift->Id());
    Send::SendMsg(SendType::PlaySound, SoundType::Do);
    NewGiftWindow::OpenThis(gift);
}
