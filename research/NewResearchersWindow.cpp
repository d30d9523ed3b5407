/*
 * Fills three item views from a list of one or two profile ids. InitCtrl creates the items in the
 * order of their places, and LoadObjs relies on that order: items 0 and 1 form the pair, item 2
 * stands alone. The ids travel from OpenThis as a boxed argument and are read back in LoadObjs.
 * Closing clears the stored ids but keeps the items.
 */
#include "research/NewResearchersWindow.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueLocalizationMap.h"
#include "research/ResearchSprites.h"

using namespace engine;

// Builds the item from its prefab and resets the local transform, so that it sits exactly on its
// parent place. A missing child leaves its Ref empty, and later calls skip that part.
std::unique_ptr<NewResearcherItem> NewResearcherItem::Create(Transform* parent) {
    GameObjectTemplate* tpl = LocalAssetMgr::Instance().Load_UIPrefab(PrefabName);
    if (tpl == nullptr) return nullptr;
    GameObject* go = Instantiate(tpl, parent);
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalScale(Vector3::one());
    go->transform()->SetLocalRotation(Quaternion::identity());
    auto item = std::make_unique<NewResearcherItem>();
    item->gameObject = Ref<GameObject>(go);
    if (Transform* t = go->transform()->Find("ResearcherPoint"))
        item->transResearchPoint = Ref<Image>(t->gameObject()->GetComponent<Image>());
    if (Transform* t = go->transform()->Find("txtTitle"))
        item->txtTitle = Ref<Text>(t->gameObject()->GetComponent<Text>());
    return item;
}

void NewResearcherItem::RefreshView(const std::string& id) {
    profileId = id;
    const ResearchDialogueContent::ProfilePtr profile = ResearchDialogueContent::GetProfile(id);
    if (Image* portrait = transResearchPoint.Get()) {
        // The null test comes first, since the sprite name is read from the profile. Without a
        // profile or sprite the portrait turns transparent, so no earlier picture stays visible.
        const bool shown = profile != nullptr &&
                           ResearchSprites::Set(portrait, "Atlas/UI/People", profile->AvatarSpriteName());
        Util::SetAlpha(portrait, shown ? 1.0f : 0.0f);
    }
    const std::string name = profile != nullptr ? ResearchDialogueLocalizationMap::GetValue(
                                                      profile->DisplayName(), profile->DisplayNameCN())
                                                : id;
    Util::SetText(txtTitle.Get(), name);
}

void NewResearcherItem::Show(bool show) {
    if (GameObject* go = gameObject.Get()) go->SetActive(show);
}

// Clears only the id; picture, name and visibility stay until the next RefreshView or Show.
void NewResearcherItem::Reset() {
    profileId.clear();
}

bool NewResearchersWindow::OpenThis(const std::vector<std::string>& profileIds) {
    if (NewResearchersWindow* window = Instance(); window != nullptr && window->hasOpen) return false;
    return WindowMgr::Instance().OpenWindow<NewResearchersWindow>(
               ArgList{Arg::Box(profileIds, "profile ids")}) != nullptr;
}

void NewResearchersWindow::InitCtrl() {
    Transform* root = transform();
    // The order of the groups fixes the indices in listItems: the pair's places first, then the
    // single one. Swapping them would send LoadObjs to the wrong places.
    for (const char* group : {"Root/Researcher_1", "Root/Researcher_2"}) {
        Transform* places = root->Find(group);
        if (places == nullptr) {
            Log::Error(std::string("NewResearchersWindow: no child ") + group);
            continue;
        }
        for (int32_t i = 0; i < places->childCount(); ++i) {
            if (auto item = NewResearcherItem::Create(places->GetChild(i)))
                listItems.push_back(std::move(item));
        }
    }
    if (Transform* t = root->Find("Root/btnClose"))
        btnClose = Ref<Button>(t->gameObject()->GetComponent<Button>());
}

// Needs InitCtrl to have filled listItems. Two ids "a" and "b" go to items 0 and 1 and hide item
// 2; a single "a" hides items 0 and 1 and goes to item 2. A list of another size changes nothing.
void NewResearchersWindow::LoadObjs(const ArgList& objs) {
    // Empty when the argument can't be read as a list of strings.
    const std::optional<std::vector<std::string>> ids =
        ReadArg<std::vector<std::string>>(objs, 0, "NewResearchersWindow");
    if (!ids || listItems.size() < 3) return;
    if (ids->size() == 2) {
        for (size_t i = 0; i < 2; ++i) {
            listItems[i]->RefreshView((*ids)[i]);
            listItems[i]->Show(true);
        }
        listItems[2]->Show(false);
    } else if (ids->size() == 1) {
        listItems[0]->Show(false);
        listItems[1]->Show(false);
        listItems[2]->RefreshView((*ids)[0]);
        listItems[2]->Show(true);
    }
}

void NewResearchersWindow::InitMsg() {
    Ref<NewResearchersWindow> self(this);
    if (Button* b = btnClose.Get()) {
        closeHandle_ = b->onClick().AddListener([self] {
            if (NewResearchersWindow* w = self.Get()) w->CloseWindow();
        });
    }
}

void NewResearchersWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
}

void NewResearchersWindow::OnClose() {
    BaseWindow::OnClose();
    for (auto& item : listItems)
        item->Reset();
}
