#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Rows of two kinds: even rows are "A" (60 tall once measured), odd rows "B" (140 tall). A holder keeps the
// kind it was made for, and each bind writes the row it shows, so a stale bind shows up as a wrong kind.
struct Holder : ListViewsHolder {
    char kind = '?';
    int32_t shown = -1;
};

class TwoKindList : public RecyclingListAdapter {
public:
    static char KindOf(int32_t i) { return i % 2 == 0 ? 'A' : 'B'; }
    std::map<int32_t, int32_t> binds;  // item -> times bound
    int32_t wrongKind = 0;
    int32_t created = 0;

protected:
    std::unique_ptr<ListViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
        auto vh = std::make_unique<Holder>();
        vh->kind = KindOf(itemIndex);
        GameObject* go = GameObject::CreateWithTransform<RectTransform>(std::string("Row") + vh->kind);
        go->transform()->SetParent(content(), false);
        vh->InitWithRoot(static_cast<RectTransform*>(go->transform()), itemIndex);
        ++created;
        return vh;
    }
    void UpdateViewsHolder(ListViewsHolder& holder) override {
        auto& vh = static_cast<Holder&>(holder);
        if (vh.kind != KindOf(vh.ItemIndex)) ++wrongKind;
        vh.shown = vh.ItemIndex;
        ++binds[vh.ItemIndex];
        ScheduleComputeVisibilityTwinPass();
    }
    bool IsRecyclable(ListViewsHolder& candidate, int32_t index, double) override {
        return static_cast<Holder&>(candidate).kind == KindOf(index);
    }
    float UpdateItemSizeOnTwinPass(ListViewsHolder& holder) override {
        return static_cast<Holder&>(holder).kind == 'A' ? 60.0f : 140.0f;
    }
};

class RecyclingListTest : public UiTestScene {
protected:
    TwoKindList* MakeList() {
        GameObject* view = Box("List", {375, 600}, {600, 1000});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->movementType = MovementType::Clamped;
        GameObject* c = GameObject::CreateWithTransform<RectTransform>("Content");
        c->transform()->SetParent(view->transform(), false);
        scroll->content = Ref<RectTransform>(static_cast<RectTransform*>(c->transform()));
        auto* list = view->AddComponent<TwoKindList>();
        list->Parameters().defaultItemSize = 100.0f;
        list->Init();
        return list;
    }

    // Every visible row holds exactly its own item, of its own kind, in order, covering the viewport.
    void ExpectVisibleRowsConsistent(TwoKindList* list) {
        int32_t prev = -1;
        for (int32_t v = 0; v < list->VisibleItemsCount(); ++v) {
            auto* vh = static_cast<Holder*>(list->GetItemViewsHolder(v));
            ASSERT_NE(vh, nullptr);
            EXPECT_EQ(vh->shown, vh->ItemIndex);
            EXPECT_EQ(vh->kind, TwoKindList::KindOf(vh->ItemIndex));
            if (prev >= 0) {
                EXPECT_EQ(vh->ItemIndex, prev + 1);
            }
            prev = vh->ItemIndex;
            EXPECT_TRUE(vh->root->gameObject()->activeSelf());
        }
    }
};

TEST_F(RecyclingListTest, ZeroOneAndManyRowsScrolledToTheEndBindEachVisibleRowOnceWithItsTemplate) {
    for (int32_t count : {0, 1, 1000}) {
        SCOPED_TRACE(count);
        TwoKindList* list = MakeList();
        list->ResetItems(count);
        ExpectVisibleRowsConsistent(list);
        // Scroll to the end in steps, as a finger would, then jump there.
        for (int32_t step = 0; step <= 50; ++step)
            list->SetNormalizedPosition(1.0 - step / 50.0);
        list->ScrollTo(count - 1, 1.0f, 1.0f);
        ExpectVisibleRowsConsistent(list);
        EXPECT_EQ(list->wrongKind, 0);
        for (const auto& [item, times] : list->binds) {
            EXPECT_EQ(times, 1) << "item " << item;
        }
        if (count == 0) {
            EXPECT_EQ(list->VisibleItemsCount(), 0);
            EXPECT_EQ(list->created, 0);
        } else {
            // The last row is visible, measured, and the content ends with it.
            ASSERT_NE(list->GetItemViewsHolderIfVisible(count - 1), nullptr);
            EXPECT_EQ(list->GetItemSize(count - 1), TwoKindList::KindOf(count - 1) == 'A' ? 60.0f : 140.0f);
            EXPECT_NEAR(list->GetNormalizedPosition(), count == 1 ? 1.0 : 0.0, 1e-9);
        }
        if (count == 1000) {
            // A viewport of 1000 shows at most 1000/60 + 2 rows; holders are recycled, not made per row.
            EXPECT_LE(list->created, 40);
            EXPECT_GT(list->binds.size(), 500u);
        }
        Object::DestroyImmediate(list->gameObject());
    }
}

TEST_F(RecyclingListTest, ForcedUpdateRebindsTheVisibleRowsAndResetStartsOver) {
    TwoKindList* list = MakeList();
    list->ResetItems(100);
    int32_t visible = list->VisibleItemsCount();
    ASSERT_GT(visible, 0);
    int64_t before = list->bindCount();
    list->ForceUpdateVisibleItems();
    EXPECT_EQ(list->bindCount() - before, list->VisibleItemsCount());
    ExpectVisibleRowsConsistent(list);

    std::vector<double> positions;
    list->ScrollPositionChanged().AddListener([&](double n) { positions.push_back(n); });
    list->SetNormalizedPosition(0.5);
    list->SetNormalizedPosition(0.5);  // no move, no event
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_NEAR(positions[0], 0.5, 1e-6);

    list->ResetItems(3);
    EXPECT_EQ(list->VisibleItemsCount(), 3);
    ExpectVisibleRowsConsistent(list);
    EXPECT_NEAR(list->ContentSize(), 60.0 + 140.0 + 60.0, 1e-6);
}

TEST_F(RecyclingListTest, DraggingTheScrollRectMovesTheRows) {
    TwoKindList* list = MakeList();
    list->ResetItems(200);
    Down({375, 400});
    for (int32_t y = 420; y <= 800; y += 20)
        MoveTo({375, static_cast<float>(y)});
    Up();
    EXPECT_GT(list->ScrollOffset(), 300.0);
    EXPECT_GT(list->GetItemViewsHolder(0)->ItemIndex, 0);
    ExpectVisibleRowsConsistent(list);
}

}  // namespace
