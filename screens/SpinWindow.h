#pragma once
// The spin wheel window ("ui/Win_SpinWindow"): the wheel at "Root/Lucky Spin/spinBg/spinBg" with one segment
// per child (its reward picture "Image", its amount "Text" and the "Lock" mark), the spin button
// "Root/Lucky Spin/button" and the close buttons "Root/BG/Top/btnClose" and "Root/btnClose".
//
// A spin costs one rewarded advert of the `Spin` kind. When it has been watched the wheel draws its segment,
// turns for 3 s (two to four full turns, ending with the drawn segment under the pointer at the top) and
// then pays it, once. While the wheel turns, spin and close do nothing; a second advert that reports done
// during or after a turn it did not start pays nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

class SpinInfo;

// One segment of the wheel.
class SpinView {
public:
    explicit SpinView(engine::GameObject* go);

    // Turns the segment to its angle and shows the entry's picture and amount.
    void SetData(const SpinInfo* info, float angle);
    void Hide();

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::GameObject> transLock;
    const SpinInfo* spinInfo = nullptr;
    float angle = 0.0f;
};

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr float TurnSeconds = 3.0f;

    engine::Tween tweener;
    engine::Ref<engine::Button> btnSpin;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnCloseBg;
    engine::Ref<engine::Transform> spinParent;
    std::vector<std::unique_ptr<SpinView>> viewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    void OnSpinClick();
    void OnCloseClick();
    // What the watched advert's done callback does: draws, turns the wheel and pays at the end of the turn.
    void OnSpinAdDone();
    bool IsTurning() const { return tweener.IsActive(); }
    // The `Index` of the segment the running or last turn was drawn on (0 for none).
    int32_t drawnIndex() const { return drawn_; }

private:
    void Layout();

    int32_t drawn_ = 0;
    // Raised by each spin press, so only the advert of the latest press can start a turn.
    int32_t request_ = 0;
    bool waiting_ = false;
    engine::EventHandle spinHandle_;
    engine::EventHandle closeHandle_;
    engine::EventHandle closeBgHandle_;
};
