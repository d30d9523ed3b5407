#pragma once
// The base of the game's recycled lists whose rows come from several templates (the building and
// facility build lists). Rows are models (`IBaseModel`) in `Data`; a holder is reused only for a model type
// it can present; every bind fills the holder from its row's model and asks for the second pass, in which
// the holder sizes itself and its root's height becomes the row height.
#include <algorithm>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RecyclingList.h"
#include "framework/IBaseModel.h"

namespace Tarvik {

class BaseVH : public engine::ListViewsHolder {
public:
    void CollectViews() override { engine::ListViewsHolder::CollectViews(); }
    virtual bool CanPresentModelType(std::type_index modelType) const = 0;
    virtual void UpdateViews(IBaseModel* /*model*/) {}
    virtual void UpdateSize() {}
};

class MyParams : public engine::ListParams {
public:
    void InitIfNeeded(engine::RecyclingListAdapter& adapter) override {
        engine::ListParams::InitIfNeeded(adapter);
    }
};

// The row models of a list, kept in step with the list that shows them.
class SimpleDataHelper {
public:
    SimpleDataHelper(engine::RecyclingListAdapter* adapter, bool keepVelocityOnCountChange)
        : adapter_(adapter), keepVelocity_(keepVelocityOnCountChange) {}
    int32_t Count() const { return static_cast<int32_t>(list_.size()); }
    IBaseModel* operator[](int32_t i) const {
        return i >= 0 && i < Count() ? list_[static_cast<size_t>(i)].get() : nullptr;
    }
    const std::vector<std::shared_ptr<IBaseModel>>& List() const { return list_; }
    void ResetItems(std::vector<std::shared_ptr<IBaseModel>> items) {
        list_ = std::move(items);
        if (adapter_) adapter_->ResetItems(Count(), false, keepVelocity_);
    }
    void InsertItems(int32_t index, std::vector<std::shared_ptr<IBaseModel>> items) {
        index = std::clamp(index, 0, Count());
        int32_t n = static_cast<int32_t>(items.size());
        list_.insert(list_.begin() + index, items.begin(), items.end());
        if (adapter_) adapter_->InsertItems(index, n);
    }
    void RemoveItems(int32_t index, int32_t count) {
        if (index < 0 || count <= 0 || index >= Count()) return;
        count = std::min(count, Count() - index);
        list_.erase(list_.begin() + index, list_.begin() + index + count);
        if (adapter_) adapter_->RemoveItems(index, count);
    }
    void NotifyListChangedExternally() {
        if (adapter_) adapter_->ResetItems(Count(), false, keepVelocity_);
    }

private:
    engine::RecyclingListAdapter* adapter_;
    bool keepVelocity_;
    std::vector<std::shared_ptr<IBaseModel>> list_;
};

template <class TParams>
class MultiplePrefabs : public engine::RecyclingListAdapter {
public:
    TParams _Params;
    engine::ListParams& Parameters() override { return _Params; }
    SimpleDataHelper* Data() { return data_.get(); }

protected:
    void Start() override {
        data_ = std::make_unique<SimpleDataHelper>(this, true);
        engine::RecyclingListAdapter::Start();
    }

    std::unique_ptr<engine::ListViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
        (void)Model(itemIndex);
        return nullptr;
    }

    void UpdateViewsHolder(engine::ListViewsHolder& newOrRecycled) override {
        auto& vh = static_cast<BaseVH&>(newOrRecycled);
        vh.UpdateViews(Model(vh.ItemIndex));
        ScheduleComputeVisibilityTwinPass(false);
    }

    bool IsRecyclable(engine::ListViewsHolder& candidate, int32_t index, double) override {
        IBaseModel* m = Model(index);
        return m != nullptr && static_cast<BaseVH&>(candidate).CanPresentModelType(m->CachedType());
    }

    float UpdateItemSizeOnTwinPass(engine::ListViewsHolder& holder) override {
        static_cast<BaseVH&>(holder).UpdateSize();
        engine::RectTransform* r = holder.root.Get();
        return r ? r->rect().height : GetItemSize(holder.ItemIndex);
    }

    IBaseModel* Model(int32_t index) const { return data_ ? (*data_)[index] : nullptr; }

private:
    std::unique_ptr<SimpleDataHelper> data_;
};

}  // namespace Tarvik
