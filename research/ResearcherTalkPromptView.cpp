/*
 * Creates a talk bubble, keeps it on its follow position and turns a tap into a stored action.
 * Create binds the parts and hides the bubble; Show stores the action and activates the object,
 * and Hide undoes both. The button's listener goes through OnTap, so the action can change without
 * binding again.
 */
#include "research/ResearcherTalkPromptView.h"

#include <string>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

using namespace engine;

ResearcherTalkPromptView* ResearcherTalkPromptView::Create(Transform* parent) {
    GameObject* go = nullptr;
    const std::string path(PrefabPath);
    // A path that cannot be located gives null without calling Load, and the fallback object below
    // takes over.
    GameObjectTemplate* prefab = Resources::Locate<GameObjectTemplate>(path).empty()
                                     ? nullptr
                                     : Resources::Load<GameObjectTemplate>(path);
    if (prefab != nullptr) go = Instantiate(prefab, parent, false);
    if (go == nullptr) {
        Log::Error("ResearcherTalkPromptView: prefab not found at Resources/" + path);
        go = GameObject::Create("Dialog");
        if (parent != nullptr) go->transform()->SetParent(parent, false);
    }
    go->SetName("Dialog");
    go->SetActive(true);
    auto* view = go->GetOrAddComponent<ResearcherTalkPromptView>();
    // Awake binds as well, so BindParts has to stand being run twice on the same object.
    view->BindParts();
    go->transform()->SetLocalScale(PromptScale());
    view->Hide();
    return view;
}

void ResearcherTalkPromptView::Awake() {
    BindParts();
}

void ResearcherTalkPromptView::BindParts() {
    if (Canvas* c = gameObject()->GetComponentInChildren<Canvas>(true)) {
        canvas = Ref<Canvas>(c);
        c->SetWorldCamera(Camera::main());
        c->SetOverrideSorting(true);
        c->SetSortingOrder(SortingOrder);
        c->gameObject()->GetOrAddComponent<GraphicRaycaster>();
    }
    Transform* image = transform()->Find(std::string(ClickImagePath));
    Image* target = image != nullptr ? image->gameObject()->GetComponent<Image>() : nullptr;
    // Without the image the canvas is still set up, but there is no button and so no tap.
    if (target == nullptr) return;
    Button* b = image->gameObject()->GetOrAddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(target);
    // Removes the earlier listener first; otherwise one tap would run the action twice after a
    // second binding.
    if (Button* old = button.Get()) old->onClick().RemoveListener(tapHandle_);
    button = Ref<Button>(b);
    // The listener holds an engine reference, not a bare this, and does nothing once the view is
    // gone.
    Ref<ResearcherTalkPromptView> self(this);
    tapHandle_ = b->onClick().AddListener([self] {
        if (ResearcherTalkPromptView* view = self.Get()) view->OnTap();
    });
}

void ResearcherTalkPromptView::Show(bool /*isGift*/, std::function<void()> action) {
    onClick = std::move(action);
    gameObject()->SetActive(true);
}

void ResearcherTalkPromptView::Hide() {
    // Dropping the action also frees whatever it captured.
    onClick = nullptr;
    gameObject()->SetActive(false);
}

bool ResearcherTalkPromptView::IsVisible() const {
    return gameObject()->activeSelf();
}

void ResearcherTalkPromptView::RefreshFollow(Vector3 position) {
    followPosition = position;
    ApplyFollow();
}

void ResearcherTalkPromptView::OnTap() {
    // The action may hide the bubble (and so clear itself): run a copy.
    if (std::function<void()> action = onClick) action();
}

void ResearcherTalkPromptView::LateUpdate() {
    if (!IsVisible()) return;
    Camera* cam = Camera::main();
    // Set again each frame so the canvas follows a change of main camera.
    if (Canvas* c = canvas.Get(); c != nullptr && cam != nullptr) c->SetWorldCamera(cam);
    ApplyFollow();
}

void ResearcherTalkPromptView::ApplyFollow() {
    transform()->SetPosition(followPosition);
    // Setting scale and rotation anew undoes changes made since the last frame; without a main
    // camera the last rotation stays.
    transform()->SetLocalScale(PromptScale());
    if (Camera* cam = Camera::main()) transform()->SetRotation(cam->transform()->rotation());
}
