#pragma once
// The heads-up screen over the base: the two build-list buttons, the world progress, the column of feature
// buttons (planets, spin wheel, upgrades, gift collection, next world, meteorite), the daily sign-in and
// settings buttons, the visitor tip, the strip of advert offers and running bonuses and, while the camera
// looks at the meteorite mine, the mine's research panel and build panels.
//
// Which buttons show follows the world's progress, the tutorial (only the buttons of the steps reached), the
// meteorite mine and the research institute; "New" badges mark what can be built or bought. Buttons and
// handlers exist only while the screen is open, and each opening adds each of them once. A button whose
// window does not exist yet logs that and does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BasePassEventTriggerSend.h"
#include "framework/BaseRevealObj.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "screens/FlyRewardProxy.h"
#include "screens/MeteoriteBuildPanel.h"
#include "screens/ResearchPanel.h"
#include "screens/RewardTimePanelProxy.h"

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    // Whether the visitor tip button is shown; a tip the player pressed is hidden from that frame on.
    bool IsTipShown() const { return btnSatellite && btnSatellite->gameObject()->activeSelf(); }
    using Reveal = std::unique_ptr<TK::Util::BaseRevealObj>;

    engine::Ref<engine::Image> imgCtrl;
    std::unique_ptr<TK::Util::BasePassEventTriggerSend> baseEventTriggerSend;
    engine::Ref<engine::Button> btnFac;
    Reveal broFac;
    engine::Ref<engine::GameObject> FacNew;
    engine::Ref<engine::Button> btnSS;
    Reveal broSS;
    engine::Ref<engine::GameObject> SSNew;
    std::unique_ptr<RewardTimePanelProxy> rewardTimeProxy;
    std::unique_ptr<FlyRewardProxy> flyRewardProxy;
    engine::Ref<engine::Button> btnSatellite;
    engine::Ref<engine::Image> imgSatellite;
    engine::Ref<engine::Text> txtSatellite;
    engine::Ref<engine::Button> btnSpin;
    engine::Ref<engine::Button> btnPlanet;
    Reveal broPlanet;
    engine::Ref<engine::Button> btnMap;
    Reveal broMap;
    engine::Ref<engine::Button> btnCollection;
    Reveal broCollection;
    engine::Ref<engine::GameObject> transCollectionTip;
    engine::Vector3 collectionButtonBaseScale = engine::Vector3::one();
    engine::Sequence collectionScaleTweener;
    engine::Ref<engine::Button> btnMeteorite;
    Reveal broMeteorite;
    engine::Ref<engine::GameObject> transMeteoriteTip;
    engine::Ref<engine::Button> btnUpgrade;
    Reveal broUpgrade;
    engine::Ref<engine::GameObject> UpgradeNew;
    std::unique_ptr<ResearchPanel> researchPanel;
    engine::Ref<engine::Button> btnUpgradeMeteorite;
    Reveal broUpgradeMeteorite;
    engine::Ref<engine::GameObject> transbtnUpMetTip;
    std::unique_ptr<MeteoriteBuildPanel> meteoriteBuildPanelFirst;
    std::unique_ptr<MeteoriteBuildPanel> meteoriteBuildPanelExtend;
    engine::Ref<engine::Button> btnSet;
    engine::Ref<engine::Image> imgWorld;
    engine::Ref<engine::Image> imgFillWorld;
    engine::Ref<engine::Text> txtFillWorld;
    engine::Ref<engine::Button> btnReward;
    Reveal broReward;
    std::function<void()> acFigherClickCallBack;  // spelled so
    bool isLookMeteorite = false;
    float curDragWin = 0.0f;
    float maxDragWin = 2.0f;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    // Every visibility rule of the screen (also asked by the tutorial and the world change).
    void RefreshView();
    // The facility, building and upgrade badges (also asked when the build lists open).
    void RefreshNew();
    void RefreshDailyView();
    void RefreshWorldProgress();
    // Whole percent of a progress, truncated ("99%" for 0.999).
    static std::string ProgressText(float progress);
    // Where the talk window flies a gift: the collection button (zero when it is missing).
    engine::Vector3 GetCollectionButtonPosition() const;
    void PlayCollectionButtonScaleFeedback();

    // Button actions, as the buttons run them.
    void OnBtnFacClick();
    void OnBtnSSClick();
    void OnBtnMeteoriteClick();
    void OnBtnUpgradeMeteoriteClick();
    void OnBtnSatelliteClick();

    // The screen's per-frame step: the offer strip once the tutorial has ended, else the zoom step's wait.
    void OnUpdate(float dt);

protected:
    void Update() override;

private:
    void AddButton(engine::Button* button, std::function<void()> action);
    void RefreshMeteoriteBadges();
    void OnADRewardShow(const MsgArgs& args);
    void OnRefreshMainNew(const MsgArgs& args);
    void OnRefreshView(const MsgArgs& args);
    void OnRefreshBuildProgress(const MsgArgs& args);
    void OnShowTip(const MsgArgs& args);
    void OnHideTip(const MsgArgs& args);
    void OnCoinChange(const MsgArgs& args);
    void OnRefreshResearcherCount(const MsgArgs& args);
    void OnRefreshLookMeteoriteView(const MsgArgs& args);
    void OnFirshShowMeteorite(const MsgArgs& args);
    void OnRefreshDaily(const MsgArgs& args);

    struct Connection {
        engine::Ref<engine::Button> button;
        engine::EventHandle handle;
    };
    std::vector<Connection> connections_;
};
