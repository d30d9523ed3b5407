/*
 * Shows the next meteorite stage and starts its construction. The constructor finds the child
 * objects and connects the buttons; after that, SetActive shows or hides the panel and RefreshView
 * redraws it from MeteoriteMgr. A press on the build button asks MeteoriteMgr to start the stage,
 * then closes the panel and announces the build on the message bus. The panel keeps no stage data
 * of its own, so what it displays is as recent as the last RefreshView.
 */
#include "screens/MeteoriteBuildPanel.h"

#include <string>

#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/core/Log.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"

using namespace engine;

MeteoriteBuildPanel::MeteoriteBuildPanel(GameObject* go)
    : gameObject(go), transform(go != nullptr ? go->transform() : nullptr) {
    broShow = std::make_unique<TK::Util::BaseRevealObj>(go);
    btnClose = Ref<Button>(Util::GetChildControl<Button>(go, "Top/btnClose"));
    btnCloseAll = Ref<Button>(Util::GetChildControl<Button>(go, "Image"));
    Transform* build = go != nullptr ? go->transform()->Find("build button") : nullptr;
    if (build == nullptr) Log::Error("MeteoriteBuildPanel: no build button");
    btnView = std::make_unique<BtnView>(build != nullptr ? build->gameObject() : nullptr);
    if (Transform* t = go != nullptr ? go->transform()->Find("Under Construction") : nullptr)
        transUnderConstruction = Ref<GameObject>(t->gameObject());
    // Created hidden, and it stays connected for the life of the screen.
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener([this] { Close(); });
    if (Button* b = btnCloseAll.Get()) closeAllHandle_ = b->onClick().AddListener([this] { Close(); });
    if (Button* b = btnView->btn.Get()) buildHandle_ = b->onClick().AddListener([this] { OnBuildClick(); });
}

// The three listeners capture this, so they have to come off here; a button that outlived the
// panel would otherwise call into a destroyed object.
MeteoriteBuildPanel::~MeteoriteBuildPanel() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnCloseAll.Get()) b->onClick().RemoveListener(closeAllHandle_);
    if (Button* b = btnView->btn.Get()) b->onClick().RemoveListener(buildHandle_);
}

// The reveal object is switched first because RefreshView returns at once while the panel is
// inactive.
void MeteoriteBuildPanel::SetActive(bool active) {
    broShow->SetActive(active);
    RefreshView();
}

void MeteoriteBuildPanel::RefreshView() {
    if (!IsActive()) return;
    MeteoriteMgr& mine = MeteoriteMgr::Instance();
    if (mine.HasTask()) {
        Tarvik::Util::SetActiveExpend(transUnderConstruction.Get(), true);
        return;
    }
    Tarvik::Util::SetActiveExpend(transUnderConstruction.Get(), false);
    const BuildingItemData* part = mine.GetBuildItemData();
    // With no stage to offer, the chips and the price keep what they last showed.
    if (part == nullptr) return;
    const BuildItemData* unit = part->buildItemData();
    const std::string world = std::to_string(FactoryMgr::Instance().CurFactoryID());
    for (size_t i = 0; i < btnView->matViews.size(); ++i) {
        MatView* chip = btnView->matViews[i].Get();
        if (chip == nullptr) continue;
        // Chips pair with the unit's currencies by index: with two currencies and three chips,
        // chips 0 and 1 are filled and chip 2 is hidden.
        const bool used = i < unit->BuildCurrencyTypeList.size();
        chip->gameObject()->SetActive(used);
        if (!used) continue;
        const EnumCurrencyType mat = unit->BuildCurrencyTypeList[i];
        Util::SetSprite(chip->imgIcon.Get(), std::string(EnumName(mat)) + "_w" + world);
        if (Text* t = chip->txtCount.Get()) {
            const BuildCurrencyData* cost = unit->Find(mat);
            t->SetText(std::to_string(cost != nullptr ? cost->GetCost(0) : 0));
        }
    }
    btnView->SetCostText(part->GetCoinCost());
}

void MeteoriteBuildPanel::OnBuildClick() {
    // Asked first, so a press while a stage job is already open charges nothing.
    MeteoriteMgr& mine = MeteoriteMgr::Instance();
    // BuildMeteorite is tried only when CanBuild agrees, and a refusal from either leaves the
    // panel open and sends no message.
    if (!mine.CanBuild() || !mine.BuildMeteorite()) return;
    RefreshView();
    Close();
    Send::SendMsg(SendType::BuildMeteorite);
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
}

void MeteoriteBuildPanel::Close() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    SetActive(false);
}
