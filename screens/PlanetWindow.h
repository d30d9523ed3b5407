#pragma once
// The planet chooser ("ui/Win_PlanetWindow"), open while the game is in its planet state: one entry per
// planet, cloned from "Root/Scroll View/Viewport/Content/PlanetItem" in planet order, each with its picture
// ("bg/icon", a button that previews the planet), its name ("Text"), the lock cover ("Mask") and the
// buttons "btnBuy" (unlock by a rewarded advert), "btnSelect" and the "btnSelected" mark. "Root/Preview"
// shows the planet last previewed or chosen; "Root/btnClose" goes back to the base.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "screens/PlanetType.h"

class PlanetInfo;

class PlanetUIView {
public:
    PlanetUIView(engine::GameObject* go, PlanetInfo* info);
    ~PlanetUIView();
    PlanetUIView(const PlanetUIView&) = delete;
    PlanetUIView& operator=(const PlanetUIView&) = delete;

    void RefreshView();
    void OnBuyClick();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::GameObject> transMask;
    engine::Ref<engine::GameObject> transSelected;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Button> btnPreView;
    engine::Ref<engine::Text> txtDesc;
    PlanetInfo* info;

private:
    engine::EventHandle buyHandle_;
    engine::EventHandle selectHandle_;
    engine::EventHandle previewHandle_;
    // Raised by each buy press, so one watched advert unlocks once.
    int32_t buyRequest_ = 0;
};

class PlanetWindow : public BaseWindowWrapper<PlanetWindow> {
public:
    std::map<PlanetType, PlanetUIView*> DicProxy;
    std::vector<std::unique_ptr<PlanetUIView>> itemProxyList;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Image> imgPreview;
    // The planet the preview shows.
    PlanetType shown = PlanetType::Earth;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshView();
    void OnCloseClick();

private:
    void OnRefreshPlanetUI(const MsgArgs& args);
    void OnRefreshPlanetView(const MsgArgs& args);
    void ShowPreview(PlanetType type);

    engine::EventHandle closeHandle_;
};
