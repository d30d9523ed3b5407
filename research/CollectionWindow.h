#pragma once
// The gift collection: every gift category as a row of picture slots with its progress and its pay bonus.
// Collected gifts show their picture, the others are covered and locked, and a gift not looked at yet
// carries a "NEW" mark. A tap on a collected gift marks it viewed and opens its detail window. Opened from
// the main screen's collection button; redrawn on language changes and collection changes while open.
//
// Template "ui/Win_CollectionWindow": "btnClose" (full-screen background), "Root/BG/Top/btnClose",
// "Root/BG/Top/title", the scroll view "Root/BG/Slide" and one block per category at
// "Root/BG/Slide/Viewport/CollectionBG/<category id>" with "Title/title" (bonus), "Title/Schedule
// Contour/title" (percent), the fill "Title/Schedule Contour/Schedule_BG/Schedule", the completed mark
// "Title/Get" and the slots as children of "Collection" (each with "picture", "mask", "locking" and an
// optional "NEW"). A category without a block is left out; slot i shows the category's gift i, and slots
// beyond the category's gifts stay unused.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "research/GiftCollectionCategory.h"
#include "research/GiftItemDefinition.h"

class CollectionWindow : public BaseWindowWrapper<CollectionWindow> {
public:
    using GiftPtr = std::shared_ptr<const GiftItemDefinition>;
    using DetailAction = std::function<void(const GiftPtr&, bool collected)>;

    class CollectionSlotView {
    public:
        CollectionSlotView(engine::GameObject* slot, DetailAction onClick);
        void SetData(GiftPtr item);
        void Refresh();
        // What a tap does: the window's detail action with the gift and whether it is collected.
        void OnTap();

        DetailAction onClick;
        engine::Ref<engine::Button> clickButton;
        engine::Ref<engine::Image> clickImage;
        engine::Ref<engine::Image> pictureImage;
        engine::Ref<engine::GameObject> maskObject;
        engine::Ref<engine::GameObject> lockObject;
        engine::Ref<engine::GameObject> newObject;
        GiftPtr currentItem;
        bool isCollected = false;
    };

    class CollectionCategoryView {
    public:
        CollectionCategoryView(std::shared_ptr<const GiftCollectionCategory> category,
                               engine::Transform* block);
        void Refresh();

        std::shared_ptr<const GiftCollectionCategory> category;
        engine::Ref<engine::Text> bonusText;
        engine::Ref<engine::Text> progressText;
        engine::Ref<engine::Image> progressImage;
        engine::Ref<engine::GameObject> completedObject;
        std::vector<std::unique_ptr<CollectionSlotView>> slots;
    };

    static constexpr const char* BlockRoot = "Root/BG/Slide/Viewport/CollectionBG/";

    static bool OpenThis();
    // Whole percent of a category's progress, halves to the even neighbour (1/8 shows 12, 3/8 shows 38).
    static int32_t ProgressPercent(int32_t collected, int32_t total);

    engine::Ref<engine::Button> btnCloseBg;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<std::unique_ptr<CollectionCategoryView>> categoryViews;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void Refresh();
    // A slot's tap: a collected gift is marked viewed and opens its detail window; nothing otherwise.
    void OnDetail(const GiftPtr& gift, bool collected);

private:
    void OnRefresh(const MsgArgs& args);

    engine::EventHandle closeBgHandle_;
    engine::EventHandle closeHandle_;
};
