// Layout and visible-row binding of a 10,000-row list with 12 rows in view, scrolled a little every frame
// (target: under 50 µs per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The tall flag is set once, when the holder is created, and decides for good which rows it may
// show.
struct Row : ListViewsHolder {
    bool tall = false;
    Text* label = nullptr;
    void CollectViews() override {
        // Finds the label by name, so the child made in CreateViewsHolder must be called "Label"
        // and be attached before InitWithRoot.
        label = root->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    }
};

class BenchList : public RecyclingListAdapter {
protected:
    std::unique_ptr<ListViewsHolder> CreateViewsHolder(int32_t index) override {
        auto vh = std::make_unique<Row>();
        // Rows 0, 3, 6 and so on are tall; IsRecyclable must use the same rule.
        vh->tall = index % 3 == 0;
        GameObject* go = GameObject::CreateWithTransform<RectTransform>("Row");
        go->AddComponent<Image>();
        GameObject* label = GameObject::CreateWithTransform<RectTransform>("Label");
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<Text>();
        go->transform()->SetParent(content(), false);
        vh->InitWithRoot(static_cast<RectTransform*>(go->transform()), index);
        return vh;
    }
    void UpdateViewsHolder(ListViewsHolder& holder) override {
        auto& r = static_cast<Row&>(holder);
        r.label->SetText("Row " + std::to_string(r.ItemIndex));
        // Requested on every bind, so the cost of sizing rows is part of the measured frame.
        ScheduleComputeVisibilityTwinPass();
    }
    bool IsRecyclable(ListViewsHolder& c, int32_t index, double) override {
        // A holder only serves rows of its own height class: one made for row 3 can take row 6 but
        // not row 7.
        return static_cast<Row&>(c).tall == (index % 3 == 0);
    }
    float UpdateItemSizeOnTwinPass(ListViewsHolder& holder) override {
        // Three neighbouring rows take 140 + 90 + 90 = 320, about 107 each, against the default
        // size of 100 set below.
        return static_cast<Row&>(holder).tall ? 140.0f : 90.0f;
    }
};

void BM_RecycleList10kScroll(benchmark::State& state) {
    LogCapture quiet;
    Runtime rt;
    GameObject* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::CreateWithTransform<RectTransform>("List");
    view->transform()->SetParent(canvas->transform(), false);
    // The height of 1200 is used again in the step below; change both together.
    static_cast<RectTransform*>(view->transform())->SetSizeDelta({700, 1200});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateWithTransform<RectTransform>("Content");
    content->transform()->SetParent(view->transform(), false);
    // The content and the default item size are set before Init, and the rows are added after it.
    scroll->content = Ref<RectTransform>(static_cast<RectTransform*>(content->transform()));
    auto* list = view->AddComponent<BenchList>();
    list->Parameters().defaultItemSize = 100.0f;
    list->Init();
    list->ResetItems(10000);
    double position = 1.0;
    // Normalized position spans the content beyond the view. For a content size of 1,000,000 the
    // step is 37 / 998,800, or about 27,000 frames from end to end.
    double step = 37.0 / (list->ContentSize() - 1200.0);  // about 37 pixels a frame
    for (auto _ : state) {
        position -= step;
        // Jumps back to the starting end, so the scroll can run for any number of iterations.
        if (position < 0.0) position = 1.0;
        list->SetNormalizedPosition(position);
        benchmark::DoNotOptimize(list->VisibleItemsCount());
    }
    state.counters["visible"] = list->VisibleItemsCount();
    // Read against the visible count, this shows whether holders are being reused rather than
    // created as the list scrolls.
    state.counters["holders"] = list->createdHoldersCount();
}
BENCHMARK(BM_RecycleList10kScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
