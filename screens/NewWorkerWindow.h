#pragma once
// The notice that a new worker has arrived at the base. Its close button asks for an interstitial advert
// and then closes it (with the Pop sound). Child of "ui/Win_NewWorkerWindow": "Root/btnClose".
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"

class NewWorkerWindow : public BaseWindowWrapper<NewWorkerWindow> {
public:
    engine::Ref<engine::Button> btnClose;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The close button: the interstitial request, then the close.
    void OnCloseClick();

private:
    engine::EventHandle closeHandle_;
};
