/*
 * Binds a build-list row to its child objects and switches it between the lock, construction and
 * button faces. CollectViews must find the root before a face is shown, since the faces use both
 * button views. ShowLock hides the other two faces, while ShowConstruction and ShowButton leave
 * transLock as it is.
 */
#include "construction/BuildRowView.h"

#include "construction/CurrencyMgr.h"
#include "framework/TarvikUtil.h"
#include "framework/TypeName.h"
#include "framework/Util.h"

using namespace engine;

// The build listener captures this row, so it has to come off before the row dies. Both views are
// still null if CollectViews never found a root.
BuildRowView::~BuildRowView() {
    if (btnBuildView)
        if (Button* b = btnBuildView->btn.Get()) b->onClick().RemoveListener(buildHandle_);
    if (btnUpgradeView)
        if (Button* b = btnUpgradeView->btn.Get()) b->onClick().RemoveListener(upgradeHandle_);
}

GameObject* BuildRowView::ChildObject(GameObject* root, const char* path) const {
    Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    if (t == nullptr) {
        Log::Error(RowName() + ": no child " + path);
        return nullptr;
    }
    return t->gameObject();
}

std::string BuildRowView::RowName() const {
    // typeid on the object gives its runtime class, so a log line names the concrete row and not
    // this base.
    return TypeName::Strip(TypeName::Demangle(typeid(*this).name()));
}

void BuildRowView::CollectViews() {
    Tarvik::BaseVH::CollectViews();
    GameObject* go = root ? root->gameObject() : nullptr;
    if (go == nullptr) return;
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(go, "Icon"));
    txtTittle = Ref<Text>(Util::GetChildControl<Text>(go, "title"));
    goNew = Ref<GameObject>(ChildObject(go, "NEW"));
    transConstruction = Ref<GameObject>(ChildObject(go, "Under Construction"));
    txtConstruction = Ref<Text>(Util::GetChildControl<Text>(go, "Under Construction/state"));
    transLock = Ref<GameObject>(ChildObject(go, "Lock"));
    txtLock = Ref<Text>(Util::GetChildControl<Text>(go, "Lock/txt"));
    btnBuildView = std::make_unique<BtnView>(ChildObject(go, "build button"));
    if (Button* b = btnBuildView->btn.Get())
        buildHandle_ = b->onClick().AddListener([this] { OnBtnBuildClick(); });
    btnUpgradeView = std::make_unique<BtnView>(ChildObject(go, "upgrade button"));
    // Called last, so a derived row can already use the shared views, including both buttons.
    CollectOwnViews(go);
}

void BuildRowView::ShowLock(const std::string& reason) {
    Tarvik::Util::SetActiveExpend(transLock.Get(), true);
    Util::SetText(txtLock.Get(), reason);
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    HideButtons();
}

void BuildRowView::ShowLock(const std::string& reason, const std::vector<std::string>& args) {
    Tarvik::Util::SetActiveExpend(transLock.Get(), true);
    Util::SetTextFormat(txtLock.Get(), reason, args);
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    HideButtons();
}

void BuildRowView::HideButtons() {
    Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), false);
    Tarvik::Util::SetActiveExpend(btnUpgradeView->gameObject.Get(), false);
}

void BuildRowView::ShowConstruction(bool working) {
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), true);
    HideButtons();
    Util::SetText(txtConstruction.Get(), working ? "Under Construction" : "Queuing");
}

void BuildRowView::ShowButton(BtnView& button, const BuildItemData* unit, int32_t level, float cost) {
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    // The buttons are told apart by address: passing *btnBuildView shows the build button and
    // hides the upgrade button.
    Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), &button == btnBuildView.get());
    Tarvik::Util::SetActiveExpend(btnUpgradeView->gameObject.Get(), &button == btnUpgradeView.get());
    button.SetMatCosts(unit, level);
    button.SetCostText(cost);
}

bool BuildRowView::CanPay(float price) {
    // A price of 0 passes whatever the wallet holds. Otherwise an exact match is enough: 50 coins
    // pay a price of 50.
    return price == 0.0f || price <= CurrencyMgr::Instance().Coin();
}
