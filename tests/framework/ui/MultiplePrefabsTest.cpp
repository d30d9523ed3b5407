/*
 * Builds a scroll list whose rows come in two kinds and checks that a row holder is reused only
 * for models of its own kind. The list makes a holder according to the model's type, the holder
 * sets its row's height, and the list takes its item size from that. Scrolling from a block of one
 * kind to a block of the other forces new holders, and repeating the trip shows that they are
 * recycled. Creation counters make the difference visible.
 */
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "framework/MultiplePrefabs.h"
#include "tests/framework/ui/UiFrameworkFixture.h"

using namespace engine;

namespace {

struct Building : Tarvik::IBaseModel {
    std::type_index CachedType() const override { return typeid(Building); }
};
struct Facility : Tarvik::IBaseModel {
    std::type_index CachedType() const override { return typeid(Facility); }
};

// One template serves both kinds: M decides which models the holder accepts and how tall its row
// is. The heights differ, 120 against 80, so an item's size reveals which kind of holder laid it
// out.
template <class M>
struct RowVH : Tarvik::BaseVH {
    int32_t updates = 0;
    Tarvik::IBaseModel* shown = nullptr;
    bool CanPresentModelType(std::type_index t) const override { return t == typeid(M); }
    void UpdateViews(Tarvik::IBaseModel* model) override {
        ++updates;
        shown = model;
    }
    void UpdateSize() override { root->SetSizeDelta({0, std::is_same_v<M, Building> ? 120.0f : 80.0f}); }
};

class BuildList : public Tarvik::MultiplePrefabs<Tarvik::MyParams> {
public:
    // These count holders created, not rows shown, so reusing a holder leaves them unchanged.
    int32_t madeBuilding = 0, madeFacility = 0;

protected:
    std::unique_ptr<ListViewsHolder> CreateViewsHolder(int32_t index) override {
        std::unique_ptr<Tarvik::BaseVH> vh;
        // The holder kind must agree with its CanPresentModelType. Any model that is not a
        // Building gets the Facility holder, so a third model type would need its own branch.
        if (Model(index)->CachedType() == typeid(Building)) {
            vh = std::make_unique<RowVH<Building>>();
            ++madeBuilding;
        } else {
            vh = std::make_unique<RowVH<Facility>>();
            ++madeFacility;
        }
        GameObject* go = GameObject::CreateWithTransform<RectTransform>("Row");
        go->transform()->SetParent(content(), false);
        // The cast is valid because the object was created with a RectTransform as its transform.
        vh->InitWithRoot(static_cast<RectTransform*>(go->transform()), index);
        return vh;
    }
};

class MultiplePrefabsTest : public UiFrameworkFixture {};

TEST_F(MultiplePrefabsTest, RowsTakeOnlyHoldersOfTheirModelTypeAndTheHolderSizesTheRow) {
    GameObject* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::CreateWithTransform<RectTransform>("List");
    view->transform()->SetParent(canvas->transform(), false);
    static_cast<RectTransform*>(view->transform())->SetSizeDelta({600, 500});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateWithTransform<RectTransform>("Content");
    content->transform()->SetParent(view->transform(), false);
    // The content is wired up before the first step, in which the list starts.
    scroll->content = Ref<RectTransform>(static_cast<RectTransform*>(content->transform()));
    auto* list = view->AddComponent<BuildList>();
    runtime->Step(0.02f);  // Start: the data list exists from here
    ASSERT_NE(list->Data(), nullptr);

    // Ten buildings, then ten facilities: scrolling from one block to the other must make new holders of the
    // other kind rather than reuse the building rows.
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> models;
    for (int32_t i = 0; i < 10; ++i)
        models.push_back(std::make_shared<Building>());
    for (int32_t i = 0; i < 10; ++i)
        models.push_back(std::make_shared<Facility>());
    list->Data()->ResetItems(models);
    // The view is 500 high and ten buildings take 10 * 120 = 1200, so no facility is near the
    // visible part yet.
    EXPECT_EQ(list->madeFacility, 0);
    EXPECT_NEAR(list->GetItemSize(0), 120.0f, 1e-5f);
    list->ScrollTo(19, 1.0f, 1.0f);
    EXPECT_GT(list->madeFacility, 0);
    // Rows of both kinds may be on screen, so each visible holder is checked against the model at
    // its own index. Indices below 10 are buildings.
    for (int32_t v = 0; v < list->VisibleItemsCount(); ++v) {
        auto* vh = static_cast<Tarvik::BaseVH*>(list->GetItemViewsHolder(v));
        auto* model = (*list->Data())[vh->ItemIndex];
        EXPECT_TRUE(vh->CanPresentModelType(model->CachedType()));
        EXPECT_NEAR(list->GetItemSize(vh->ItemIndex), vh->ItemIndex < 10 ? 120.0f : 80.0f, 1e-5f);
    }
    int32_t facilities = list->madeFacility;
    // Going back to the top takes the facility rows off screen. An unchanged count after the
    // second trip means their holders were kept for reuse.
    list->ScrollTo(0);
    list->ScrollTo(19, 1.0f, 1.0f);
    EXPECT_EQ(list->madeFacility, facilities);  // recycled the second time
}

}  // namespace
