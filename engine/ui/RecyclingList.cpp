/*
 * Shows a long vertical list with holders for just the rows in view. Row sizes live in an array
 * with a Fenwick tree beside it, so offsets and the row at an offset are found in logarithmic
 * time. Every change of scroll, count or size ends in ComputeVisibility, which picks the visible
 * range, pools the rows that left it and binds those that entered, then may measure them and
 * repeat. `scroll_` is the distance from the content's top and is mirrored in the content's
 * anchored position; two flags, `settingContent_` and `computing_`, keep the adapter's own writes
 * from coming back as user scrolling.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Root and index are set before CollectViews, so an override can use both.
void ListViewsHolder::InitWithRoot(RectTransform* rowRoot, int32_t itemIndex) {
    root = Ref<RectTransform>(rowRoot);
    ItemIndex = itemIndex;
    CollectViews();
}

// On failure `root` stays unset, which BindRange checks after creating a holder. The copy is
// activated because a prefab may be kept inactive.
void ListViewsHolder::Init(GameObject* prefab, RectTransform* parent, int32_t itemIndex) {
    GameObject* copy = prefab ? Instantiate(prefab, parent, false) : nullptr;
    auto* rt = copy ? dynamic_cast<RectTransform*>(copy->transform()) : nullptr;
    if (rt == nullptr) {
        Log::Error("ListViewsHolder: the row prefab is missing or has no RectTransform");
        if (copy) Object::Destroy(copy);
        return;
    }
    copy->SetActive(true);
    InitWithRoot(rt, itemIndex);
}

void ListViewsHolder::Init(const GameObjectTemplate* prefab, RectTransform* parent, int32_t itemIndex) {
    GameObject* copy = prefab ? Instantiate(prefab, parent, false) : nullptr;
    auto* rt = copy ? dynamic_cast<RectTransform*>(copy->transform()) : nullptr;
    if (rt == nullptr) {
        Log::Error("ListViewsHolder: the row template is missing or has no RectTransform");
        if (copy) Object::Destroy(copy);
        return;
    }
    copy->SetActive(true);
    InitWithRoot(rt, itemIndex);
}

RectTransform* RecyclingListAdapter::content() const {
    ScrollRect* sr = scrollRect.Get();
    return sr ? sr->content.Get() : nullptr;
}

void RecyclingListAdapter::Start() {
    Init();
}

// Runs its setup once. Without a usable scroll rect it leaves `initialized_` false, so a later
// ResetItems tries again.
void RecyclingListAdapter::Init() {
    if (initialized_) return;
    if (!scrollRect) scrollRect = Ref<ScrollRect>(GetComponent<ScrollRect>());
    ScrollRect* sr = scrollRect.Get();
    if (sr == nullptr || sr->content.Get() == nullptr) {
        Log::Error("RecyclingListAdapter on '" + name() + "' needs a ScrollRect with a content rect");
        return;
    }
    initialized_ = true;
    Parameters().InitIfNeeded(*this);
    sr->horizontal = false;
    sr->vertical = true;
    RectTransform* c = sr->content.Get();
    // Pinned to the parent's top edge and stretched across its width. With the pivot at the top,
    // the anchored y equals the distance scrolled down.
    c->SetAnchorMin({0.0f, 1.0f});
    c->SetAnchorMax({1.0f, 1.0f});
    c->SetPivot({0.5f, 1.0f});
    Vector2 sd = c->sizeDelta();
    c->SetSizeDelta({0.0f, sd.y});
    c->SetAnchoredPosition({0.0f, 0.0f});
    scrollHandle_ = sr->onValueChanged().AddListener([this](Vector2) { OnScrollRectMoved(); });
    ApplyContentSize();
}

// The listener captures `this`, so it must be removed before the adapter goes away.
void RecyclingListAdapter::OnDestroy() {
    scrollHandle_.Remove();
}

float RecyclingListAdapter::ViewportSize() const {
    ScrollRect* sr = scrollRect.Get();
    RectTransform* v = sr ? sr->viewRect() : nullptr;
    return v ? v->rect().height : 0.0f;
}

// Builds the tree in one linear pass; indexes start at 1 and entry 0 stays unused. Each row counts
// as its size plus the spacing after it.
void RecyclingListAdapter::RebuildTree() {
    size_t n = sizes_.size();
    tree_.assign(n + 1, 0.0);
    float spacing = Parameters().spacing;
    for (size_t i = 1; i <= n; ++i) {
        tree_[i] += static_cast<double>(sizes_[i - 1]) + spacing;
        // `i & (~i + 1)` isolates the lowest set bit: for i = 6 it is 2, so entry 6 adds into
        // entry 8.
        size_t parent = i + (i & (~i + 1));
        if (parent <= n) tree_[parent] += tree_[i];
    }
}

// Adds `delta` to every entry whose range covers the row, without rebuilding the tree.
void RecyclingListAdapter::TreeAdd(int32_t index, double delta) {
    for (size_t i = static_cast<size_t>(index) + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

// Sum of the first `count` slots, with `count` clamped to the list. For 5 it adds entry 5 (the
// fifth row) and entry 4 (rows one to four).
double RecyclingListAdapter::Prefix(int32_t count) const {
    double s = 0.0;
    for (size_t i = static_cast<size_t>(std::clamp<int32_t>(count, 0, GetItemsCount())); i > 0;
         i -= i & (~i + 1))
        s += tree_[i];
    return s;
}

int32_t RecyclingListAdapter::IndexAt(double offset) const {
    // The row whose slot (size + spacing) holds `offset` below the top padding.
    int32_t n = GetItemsCount();
    if (n == 0) return -1;
    double x = offset - P().paddingTop;
    // An offset inside the top padding, or above it, belongs to the first row.
    if (x < 0.0) return 0;
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 <= static_cast<size_t>(n))
        step *= 2;
    // Descends the tree by halving steps. With five rows of 100, spacing 10 and x = 250: step 4
    // holds 440 and is too far, step 2 holds 220 and leaves 30, step 1 holds 110 and is too far,
    // so the row is 2.
    for (; step > 0; step /= 2) {
        if (pos + step <= static_cast<size_t>(n) && tree_[pos + step] <= x) {
            pos += step;
            x -= tree_[pos];
        }
    }
    // An offset beyond the last slot gives the last row.
    return std::min<int32_t>(static_cast<int32_t>(pos), n - 1);
}

float RecyclingListAdapter::GetItemSize(int32_t index) const {
    if (index < 0 || index >= GetItemsCount()) return 0.0f;
    return sizes_[static_cast<size_t>(index)];
}

// The negated comparison also rejects NaN, which would otherwise spread through the tree's sums.
void RecyclingListAdapter::SetItemSize(int32_t index, float size) {
    if (index < 0 || index >= GetItemsCount() || !(size >= 0.0f)) return;
    float& cur = sizes_[static_cast<size_t>(index)];
    if (cur == size) return;
    // The tree takes the difference, so it must be updated before the old size is overwritten.
    TreeAdd(index, static_cast<double>(size) - cur);
    cur = size;
}

double RecyclingListAdapter::GetItemOffset(int32_t index) const {
    return P().paddingTop + Prefix(index);
}

// The prefix counts a spacing after every row, so the last one is taken off. Three rows of 100
// with spacing 10 and paddings of 5 give 330 - 10 + 10 = 330.
double RecyclingListAdapter::ContentSize() const {
    const ListParams& p = P();
    int32_t n = GetItemsCount();
    double rows = Prefix(n) - (n > 0 ? p.spacing : 0.0f);
    return p.paddingTop + rows + p.paddingBottom;
}

void RecyclingListAdapter::ApplyContentSize() {
    RectTransform* c = content();
    if (c == nullptr) return;
    Vector2 sd = c->sizeDelta();
    float h = static_cast<float>(ContentSize());
    // Compared as float, the type the rect stores; against the double, a rounding difference would
    // write the size again each time.
    if (sd.y != h) {
        settingContent_ = true;
        c->SetSizeDelta({sd.x, h});
        settingContent_ = false;
    }
}

// 1 is the top and 0 the end: with content 1000, viewport 400 and scroll 150 it is 0.75. Content
// that fits the viewport reports 1.
double RecyclingListAdapter::GetNormalizedPosition() const {
    double max = ContentSize() - ViewportSize();
    if (max <= 0.0) return 1.0;
    return 1.0 - std::clamp(scroll_ / max, 0.0, 1.0);
}

void RecyclingListAdapter::SetNormalizedPosition(double normalized) {
    double max = std::max(0.0, ContentSize() - ViewportSize());
    SetScroll((1.0 - std::clamp(normalized, 0.0, 1.0)) * max, true);
    ComputeVisibility();
}

// Clamps to the range the current sizes allow, so sizes must be up to date before the call.
// Listeners hear of it only when the normalized position changed.
void RecyclingListAdapter::SetScroll(double s, bool notify) {
    double max = std::max(0.0, ContentSize() - ViewportSize());
    scroll_ = std::clamp(s, 0.0, max);
    if (RectTransform* c = content()) {
        Vector2 ap = c->anchoredPosition();
        if (ap.y != static_cast<float>(scroll_)) {
            settingContent_ = true;
            c->SetAnchoredPosition({ap.x, static_cast<float>(scroll_)});
            settingContent_ = false;
        }
    }
    double n = GetNormalizedPosition();
    if (notify && n != lastNormalized_) {
        lastNormalized_ = n;
        scrollPositionChanged_.Invoke(n);
    }
}

void RecyclingListAdapter::OnScrollRectMoved() {
    // Ignores moves the adapter makes itself, and any that arrive while rows are being bound.
    if (settingContent_ || computing_) return;
    RectTransform* c = content();
    if (c == nullptr) return;
    // The scroll rect may pull past the ends (elastic): rows follow, the offset reported stays in range.
    scroll_ = c->anchoredPosition().y;
    double n = GetNormalizedPosition();
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        scrollPositionChanged_.Invoke(n);
    }
    ComputeVisibility();
}

// Stretches the row across the content and hangs it from the top. The offset is negated because y
// points up.
void RecyclingListAdapter::Place(ListViewsHolder& vh) const {
    RectTransform* r = vh.root.Get();
    if (r == nullptr) return;
    r->SetAnchorMin({0.0f, 1.0f});
    r->SetAnchorMax({1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetSizeDelta({0.0f, GetItemSize(vh.ItemIndex)});
    r->SetAnchoredPosition({0.0f, -static_cast<float>(GetItemOffset(vh.ItemIndex))});
}

void RecyclingListAdapter::Release(std::unique_ptr<ListViewsHolder> vh, int32_t newIndex) {
    // The hook runs while the holder still has its old item index and an active root.
    OnBeforeRecycleOrDisableViewsHolder(*vh, newIndex);
    if (RectTransform* r = vh->root.Get()) r->gameObject()->SetActive(false);
    vh->ItemIndex = -1;
    recycled_.push_back(std::move(vh));
}

void RecyclingListAdapter::RecycleAllVisible() {
    // The list is moved out first, so `visible_` is already empty when the recycle hooks run.
    auto list = std::move(visible_);
    visible_.clear();
    for (auto& vh : list)
        Release(std::move(vh), -1);
}

// Counts only when called while rows are being bound, as from UpdateViewsHolder: ComputeVisibility
// clears the request just before binding and reads it just after.
void RecyclingListAdapter::ScheduleComputeVisibilityTwinPass(bool preferContentEndEdgeStationary) {
    twinScheduled_ = true;
    twinEndStationary_ = preferContentEndEdgeStationary;
}

// Place has already given the row its width, so the forced layout measures the height at that
// width.
float RecyclingListAdapter::UpdateItemSizeOnTwinPass(ListViewsHolder& holder) {
    RectTransform* r = holder.root.Get();
    if (r == nullptr) return GetItemSize(holder.ItemIndex);
    LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    return r->rect().height;
}

// Relies on `visible_` being sorted by item index and keeps it so. Rows still in range are carried
// over without a new update; `bound` receives only the newly bound ones, and the result tells
// whether there were any.
bool RecyclingListAdapter::BindRange(int32_t first, int32_t last, std::vector<ListViewsHolder*>& bound) {
    // Give back the rows that left the range.
    std::vector<std::unique_ptr<ListViewsHolder>> keep;
    keep.reserve(visible_.size());
    std::vector<std::unique_ptr<ListViewsHolder>> leaving;
    for (auto& vh : visible_) {
        if (vh->ItemIndex >= first && vh->ItemIndex <= last) {
            keep.push_back(std::move(vh));
        } else {
            leaving.push_back(std::move(vh));
        }
    }
    visible_ = std::move(keep);
    for (auto& vh : leaving)
        Release(std::move(vh), -1);
    bool any = false;
    size_t cursor = 0;
    std::vector<std::unique_ptr<ListViewsHolder>> merged;
    merged.reserve(static_cast<size_t>(std::max(0, last - first + 1)));
    for (int32_t i = first; i <= last; ++i) {
        if (cursor < visible_.size() && visible_[cursor]->ItemIndex == i) {
            merged.push_back(std::move(visible_[cursor++]));
            continue;
        }
        std::unique_ptr<ListViewsHolder> vh;
        // The oldest pooled holder that accepts the item is taken; a new one is created only if
        // none does.
        for (size_t k = 0; k < recycled_.size(); ++k) {
            if (IsRecyclable(*recycled_[k], i, GetItemSize(i))) {
                vh = std::move(recycled_[k]);
                recycled_.erase(recycled_.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
        if (!vh) {
            vh = CreateViewsHolder(i);
            // An item without a holder is skipped, leaving its slot empty while the other rows are
            // still bound.
            if (!vh || vh->root.Get() == nullptr) {
                Log::Error("RecyclingListAdapter on '" + name() + "': no views holder for item " +
                           std::to_string(i));
                continue;
            }
        }
        vh->ItemIndex = i;
        if (RectTransform* r = vh->root.Get()) {
            if (r->parent() != content()) r->SetParent(content(), false);
            r->gameObject()->SetActive(true);
        }
        // Placed before the update, so UpdateViewsHolder sees the row at its width and current
        // size.
        Place(*vh);
        ListViewsHolder* raw = vh.get();
        merged.push_back(std::move(vh));
        ++bindCount_;
        UpdateViewsHolder(*raw);
        bound.push_back(raw);
        any = true;
    }
    visible_ = std::move(merged);
    return any;
}

// Repeats because measuring can change the range: with a viewport of 400 and rows assumed to be
// 100, four are bound; if they measure 50, the next pass must bind more. Eight passes bound the
// loop when sizes don't settle.
void RecyclingListAdapter::ComputeVisibility() {
    if (!initialized_ || computing_) return;
    computing_ = true;
    for (int32_t pass = 0; pass < 8; ++pass) {
        int32_t n = GetItemsCount();
        if (n == 0) {
            RecycleAllVisible();
            break;
        }
        double view = ViewportSize();
        // Pulled above the top, the scroll is negative, and the first rows are still the ones to
        // show.
        double s = std::max(0.0, scroll_);
        int32_t first = IndexAt(s);
        // The small cut leaves out a row that starts exactly at the bottom edge: with rows of 100,
        // no spacing and a view of 300, the last row is 2 and not 3.
        int32_t last = IndexAt(s + std::max(0.0, view - 0.001));
        twinScheduled_ = false;
        std::vector<ListViewsHolder*> bound;
        bool boundAny = BindRange(first, last, bound);
        if (!boundAny || !twinScheduled_) break;
        // The second pass: measure the rows just bound and re-flow.
        bool changed = false;
        double before = ContentSize();
        // Taken before the sizes change, so the end edge can be held in place: at scroll 600 of
        // 1000 the distance is 400, and growth to 1100 moves the scroll to 700.
        double distanceFromEnd = before - scroll_;
        for (ListViewsHolder* vh : bound) {
            if (vh->root.Get() == nullptr) continue;
            float size = UpdateItemSizeOnTwinPass(*vh);
            if (size != GetItemSize(vh->ItemIndex)) {
                SetItemSize(vh->ItemIndex, size);
                changed = true;
            }
        }
        if (!changed) break;
        ApplyContentSize();
        if (twinEndStationary_) {
            SetScroll(ContentSize() - distanceFromEnd, true);
        } else {
            // The same offset is set again to clamp it to the new content size.
            SetScroll(scroll_, true);
        }
        for (auto& vh : visible_)
            Place(*vh);
    }
    // Rows carried over were placed by earlier sizes, so all visible rows get their final offsets
    // here.
    for (auto& vh : visible_)
        Place(*vh);
    ApplyContentSize();
    computing_ = false;
}

// Catches content moved without a scroll event. The cast matches the precision the rect stores, or
// rounding alone would look like a move.
void RecyclingListAdapter::LateUpdate() {
    if (!initialized_) return;
    RectTransform* c = content();
    if (c != nullptr && c->anchoredPosition().y != static_cast<float>(scroll_)) OnScrollRectMoved();
}

void RecyclingListAdapter::ResetItems(int32_t count, bool contentPanEndEdgeStationary, bool keepVelocity) {
    if (!initialized_) Init();
    if (!initialized_) return;
    count = std::max(0, count);
    // Distance and velocity are read before the sizes are replaced, as both describe the old
    // content.
    double distanceFromEnd = ContentSize() - scroll_;
    ScrollRect* sr = scrollRect.Get();
    Vector2 velocity = sr ? sr->velocity() : Vector2();
    RecycleAllVisible();
    sizes_.assign(static_cast<size_t>(count), Parameters().defaultItemSize);
    RebuildTree();
    ApplyContentSize();
    // Set after the content size, which it is clamped against. With the end edge kept, going from
    // 10 to 20 rows of 100 at scroll 600 leads to 1600.
    SetScroll(contentPanEndEdgeStationary ? ContentSize() - distanceFromEnd : scroll_, true);
    if (sr) {
        if (keepVelocity || Parameters().keepVelocityOnCountChange) {
            sr->SetVelocity(velocity);
        } else {
            sr->StopMovement();
        }
    }
    ComputeVisibility();
}

// Visible rows are all recycled because the indexes after the insertion shift. The scroll offset
// stays, so rows inserted above push the shown ones down.
void RecyclingListAdapter::InsertItems(int32_t index, int32_t count) {
    if (count <= 0) return;
    index = std::clamp(index, 0, GetItemsCount());
    RecycleAllVisible();
    sizes_.insert(sizes_.begin() + index, static_cast<size_t>(count), Parameters().defaultItemSize);
    RebuildTree();
    ApplyContentSize();
    SetScroll(scroll_, true);
    ComputeVisibility();
}

void RecyclingListAdapter::RemoveItems(int32_t index, int32_t count) {
    if (index < 0 || count <= 0 || index >= GetItemsCount()) return;
    // Trimmed to the rows that exist: removing 5 from index 8 of 10 removes 2.
    count = std::min(count, GetItemsCount() - index);
    RecycleAllVisible();
    sizes_.erase(sizes_.begin() + index, sizes_.begin() + index + count);
    RebuildTree();
    ApplyContentSize();
    SetScroll(scroll_, true);
    ComputeVisibility();
}

// `visibleIndex` counts from the first bound row, not from the start of the list.
ListViewsHolder* RecyclingListAdapter::GetItemViewsHolder(int32_t visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= VisibleItemsCount()) return nullptr;
    return visible_[static_cast<size_t>(visibleIndex)].get();
}

ListViewsHolder* RecyclingListAdapter::GetItemViewsHolderIfVisible(int32_t itemIndex) const {
    for (const auto& vh : visible_) {
        if (vh->ItemIndex == itemIndex) return vh.get();
    }
    return nullptr;
}

// Binds the rows in view again so they pick up changed data; the stored sizes are kept.
void RecyclingListAdapter::ForceUpdateVisibleItems() {
    if (!initialized_) return;
    RecycleAllVisible();
    ComputeVisibility();
}

void RecyclingListAdapter::ScrollTo(int32_t itemIndex, float normalizedOffsetFromViewportStart,
                                    float normalizedPositionOfItemPivotToUse) {
    if (!initialized_ || GetItemsCount() == 0) return;
    itemIndex = std::clamp(itemIndex, 0, GetItemsCount() - 1);
    if (ScrollRect* sr = scrollRect.Get()) sr->StopMovement();
    // Lines up a point of the item with a point of the viewport. An item at 1000 of size 100 in a
    // viewport of 400, with both fractions 0.5, gives 1000 + 50 - 200 = 850, which centres it;
    // SetScroll clamps near the ends.
    double target = GetItemOffset(itemIndex) + normalizedPositionOfItemPivotToUse * GetItemSize(itemIndex) -
                    normalizedOffsetFromViewportStart * ViewportSize();
    SetScroll(target, true);
    ComputeVisibility();
}

}  // namespace engine
