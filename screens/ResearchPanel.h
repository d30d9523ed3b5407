#pragma once
// The meteorite mine's research panel on the main screen, shown while the camera looks at the mine: the
// researchers inside the mine over its places, and the step of the research cycle with its button (send
// researchers, research running with its time and money, collect the money, the cool-down an advert can
// skip). The cycle belongs to the meteorite manager; the panel only shows it and forwards presses.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseRevealObj.h"
#include "framework/BroadcastCallBack.h"

struct ResearchSubPanel {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    void SetActive(bool active) const;
};

struct ResearchSendPanel : ResearchSubPanel {
    engine::Ref<engine::Button> btnSend;
};

struct ResearchUnderResearchPanel : ResearchSubPanel {
    engine::Ref<engine::Text> txtUnderResearchTime;
    engine::Ref<engine::Image> imgUnderResearchTime;
    engine::Ref<engine::Text> txtMoney;
};

struct ResearchGetMoneyPanel : ResearchSubPanel {
    engine::Ref<engine::Text> txtGetMoney;
    engine::Ref<engine::Button> btnOK;
};

struct ResearchCDPanel : ResearchSubPanel {
    engine::Ref<engine::Text> txtCD;
    engine::Ref<engine::Button> btnSkip;
};

class ResearchPanel {
public:
    explicit ResearchPanel(engine::GameObject* go);
    ~ResearchPanel();
    ResearchPanel(const ResearchPanel&) = delete;
    ResearchPanel& operator=(const ResearchPanel&) = delete;

    void SetActive(bool active);
    bool IsActive() const { return broShow && broShow->IsActive(); }
    // The count and the sub-panel of the current research step; nothing while hidden.
    void RefreshView();
    void InitMsg();
    void ClearMsg();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Text> txtResearcherCount;
    std::unique_ptr<TK::Util::BaseRevealObj> broShow;
    ResearchSendPanel sendPanel;
    ResearchUnderResearchPanel underResearchPanel;
    ResearchGetMoneyPanel getMoneyPanel;
    ResearchCDPanel cdPanel;

private:
    void RefreshMoney();
    void OnRefreshResearch(const MsgArgs& args);
    void OnResearchTime(const MsgArgs& args);
    void OnResearchMoney(const MsgArgs& args);
    void OnWaitTime(const MsgArgs& args);
    engine::EventHandle sendHandle_;
    engine::EventHandle okHandle_;
    engine::EventHandle skipHandle_;
};
