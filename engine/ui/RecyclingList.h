#pragma once
// A scrolling list that shows thousands of rows with a handful of row objects.
//
// Only the rows inside the viewport have a views holder; a row that scrolls out gives its holder back, and a
// row that scrolls in takes a recycled holder that `IsRecyclable` accepts for it (rows of several templates
// recycle only into holders of their own kind) or a new one from `CreateViewsHolder`. Every time a holder
// is bound to a row, `UpdateViewsHolder` fills it completely: nothing of its previous row may survive. Rows
// that change size ask for the second pass with `ScheduleComputeVisibilityTwinPass`; in it
// `UpdateItemSizeOnTwinPass` measures each newly bound row and the list re-flows (binding rows that came into
// view, never rebinding rows that stayed). Row offsets live in a Fenwick tree, so measuring one row or
// finding the first visible row costs O(log n) even with 10,000 rows.
//
// Vertical, top to bottom. The content rect is sized to the rows; its anchored y is the scroll offset
// (0 at the top). The normalised position is 1 at the top and 0 at the bottom, as the scroll rect's.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect;
class GameObjectTemplate;
class RecyclingListAdapter;

struct ListParams {
    virtual ~ListParams() = default;
    float defaultItemSize = 100.0f;
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    // Keep the scroll rect's velocity when the item count changes (lists refreshed while flung).
    bool keepVelocityOnCountChange = false;
    virtual void InitIfNeeded(RecyclingListAdapter&) {}
};

class ListViewsHolder {
public:
    virtual ~ListViewsHolder() = default;
    int32_t ItemIndex = -1;
    Ref<RectTransform> root;

    // Makes the row object as a copy of a (hidden) row prefab under `parent` and collects its views.
    void Init(GameObject* prefab, RectTransform* parent, int32_t itemIndex);
    void Init(const GameObjectTemplate* prefab, RectTransform* parent, int32_t itemIndex);
    // Adopts an object made by the caller.
    void InitWithRoot(RectTransform* rowRoot, int32_t itemIndex);
    // Finds the row's child views (once, after the row object exists).
    virtual void CollectViews() {}
};

class RecyclingListAdapter : public Behaviour {
public:
    // The scroll rect driving the list; the one on this object when not set.
    Ref<ScrollRect> scrollRect;

    virtual ListParams& Parameters() { return defaultParams_; }

    // Starts the list (Start calls it; safe to call earlier from code that fills the list at once).
    void Init();
    bool IsInitialized() const { return initialized_; }

    void ResetItems(int32_t count, bool contentPanEndEdgeStationary = false, bool keepVelocity = false);
    void InsertItems(int32_t index, int32_t count);
    void RemoveItems(int32_t index, int32_t count);
    int32_t GetItemsCount() const { return static_cast<int32_t>(sizes_.size()); }

    int32_t VisibleItemsCount() const { return static_cast<int32_t>(visible_.size()); }
    // Visible holders by position (0 = top-most visible).
    ListViewsHolder* GetItemViewsHolder(int32_t visibleIndex) const;
    ListViewsHolder* GetItemViewsHolderIfVisible(int32_t itemIndex) const;
    // Rebinds every visible row (their models changed).
    void ForceUpdateVisibleItems();
    // Puts the row's point at `normalizedPositionOfItemPivotToUse` (0 top, 1 bottom of the row) at
    // `normalizedOffsetFromViewportStart` of the viewport (0 top, 1 bottom), as far as the content allows.
    void ScrollTo(int32_t itemIndex, float normalizedOffsetFromViewportStart = 0.0f,
                  float normalizedPositionOfItemPivotToUse = 0.0f);
    double GetNormalizedPosition() const;
    void SetNormalizedPosition(double normalized);
    Event<double>& ScrollPositionChanged() { return scrollPositionChanged_; }

    // Asks for the second pass that measures the rows bound in this update.
    void ScheduleComputeVisibilityTwinPass(bool preferContentEndEdgeStationary = false);

    float GetItemSize(int32_t index) const;
    void SetItemSize(int32_t index, float size);
    double GetItemOffset(int32_t index) const;
    double ContentSize() const;
    double ScrollOffset() const { return scroll_; }
    float ViewportSize() const;

    // Times a holder was bound to a row since the list started (tests and the debug overlay).
    int64_t bindCount() const { return bindCount_; }
    int32_t createdHoldersCount() const { return static_cast<int32_t>(visible_.size() + recycled_.size()); }

    // Recomputes which rows show and binds the new ones (runs on every scroll; also each LateUpdate).
    void ComputeVisibility();

protected:
    virtual std::unique_ptr<ListViewsHolder> CreateViewsHolder(int32_t itemIndex) = 0;
    virtual void UpdateViewsHolder(ListViewsHolder& holder) = 0;
    virtual bool IsRecyclable(ListViewsHolder&, int32_t /*indexOfItemThatWillBecomeVisible*/,
                              double /*sizeOfItemThatWillBecomeVisible*/) {
        return true;
    }
    virtual float UpdateItemSizeOnTwinPass(ListViewsHolder& holder);
    virtual void OnBeforeRecycleOrDisableViewsHolder(ListViewsHolder&, int32_t /*newItemIndex*/) {}

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    RectTransform* content() const;

private:
    // Fenwick tree over row size + spacing.
    void RebuildTree();
    void TreeAdd(int32_t index, double delta);
    double Prefix(int32_t count) const;  // sum of the first `count` rows
    int32_t IndexAt(double offset) const;

    void SetScroll(double s, bool notify);
    void ApplyContentSize();
    void Place(ListViewsHolder& vh) const;
    void Release(std::unique_ptr<ListViewsHolder> vh, int32_t newIndex);
    void RecycleAllVisible();
    bool BindRange(int32_t first, int32_t last, std::vector<ListViewsHolder*>& bound);
    void OnScrollRectMoved();

    const ListParams& P() const { return const_cast<RecyclingListAdapter*>(this)->Parameters(); }

    ListParams defaultParams_;
    std::vector<float> sizes_;
    std::vector<double> tree_;
    std::vector<std::unique_ptr<ListViewsHolder>> visible_;  // by item index
    std::vector<std::unique_ptr<ListViewsHolder>> recycled_;
    double scroll_ = 0.0;
    double lastNormalized_ = -1.0;
    bool initialized_ = false;
    bool computing_ = false;
    bool twinScheduled_ = false;
    bool twinEndStationary_ = false;
    bool settingContent_ = false;
    int64_t bindCount_ = 0;
    EventHandle scrollHandle_;
    Event<double> scrollPositionChanged_;
};

}  // namespace engine
