#pragma once
// The researchers a trip of the research ship has just brought (template "ui/Win_NewResearchersWindow"),
// opened by the ship when its door closes with the trip's profile ids as its one argument. Two researchers
// show in the two places under "Root/Researcher_1", one in the place under "Root/Researcher_2"; each place
// holds a `NewResearcherItem` ("ui/Prefab/NewResearcherView": the profile's portrait "ResearcherPoint" and
// its name "txtTitle" in the current language). "Root/btnClose" closes it. While it is open, a new opening
// changes nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

class NewResearcherItem {
public:
    static constexpr const char* PrefabName = "NewResearcherView";
    // A new item under `parent` (null, logged by the loader, without the template).
    static std::unique_ptr<NewResearcherItem> Create(engine::Transform* parent);

    // The profile's portrait and its name (the id itself for an unknown profile).
    void RefreshView(const std::string& profileId);
    void Show(bool show);
    void Reset();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Image> transResearchPoint;
    engine::Ref<engine::Text> txtTitle;
    std::string profileId;
};

class NewResearchersWindow : public BaseWindowWrapper<NewResearchersWindow> {
public:
    // Opens the window on the trip's profile ids.
    static bool OpenThis(const std::vector<std::string>& profileIds);

    void InitCtrl() override;
    void LoadObjs(const engine::ArgList& objs) override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    std::vector<std::unique_ptr<NewResearcherItem>> listItems;
    engine::Ref<engine::Button> btnClose;

private:
    engine::EventHandle closeHandle_;
};
