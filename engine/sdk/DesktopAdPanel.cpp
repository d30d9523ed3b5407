/*
 * Shows a full-screen advert on the desktop as a panel built from ordinary UI objects. Install
 * hands Open to the SDK as its presenter; Open creates the overlay, stores the show and builds the
 * children, and Update then counts down to Finish. The panel reports back only through the two
 * callbacks in the show it was given: the reward when the time is up, and the close when the
 * button is pressed. Two flags see to it that each is reported at most once.
 */
#include "engine/sdk/DesktopAdPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

RectTransform* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
    // Created with a RectTransform from the start, which is what makes the static_cast below
    // valid.
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int32_t fontSize,
            const std::string& value) {
    // Anchored to the parent's middle, so positions are offsets from its centre.
    RectTransform* rt = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(fontSize);
    text->alignment = TextAnchor::MiddleCenter;
    text->SetColor(Color::white());
    // The cross lies on top of the close button's image; as a raycast target the text could take
    // the tap meant for the button.
    text->raycastTarget = false;
    return text;
}

}  // namespace

void DesktopAdPanel::Install() {
    MaxSdk::SetFullscreenPresenter([](MaxFullscreenShow show) { Open(std::move(show)); });
}

DesktopAdPanel* DesktopAdPanel::Open(MaxFullscreenShow show) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("DesktopAdPanel");
    // A scene change during the advert must not take the close button away.
    Object::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The sizes and positions in Build are in units of this 750 by 1334 layout.
    scaler->referenceResolution = {750.0f, 1334.0f};
    go->AddComponent<GraphicRaycaster>();
    auto* panel = go->AddComponent<DesktopAdPanel>();
    // Must come before Build, which reads the format and ad unit for its labels.
    panel->show_ = std::move(show);
    // Negative and NaN lengths both fail the comparison and become 0.
    panel->remaining_ = panel->show_.seconds > 0.0 ? panel->show_.seconds : 0.0;
    panel->Build();
    Log::Info(std::string("DesktopAdPanel: showing ") + EnumName(panel->show_.format) + " advert " +
              panel->show_.unitId);
    // An advert without a length counts as watched at once, but stays up until it is closed.
    if (panel->remaining_ <= 0.0) panel->Finish();
    return panel;
}

DesktopAdPanel* DesktopAdPanel::Current() {
    DesktopAdPanel* found = nullptr;
    for (DesktopAdPanel* panel : Object::FindObjectsOfType<DesktopAdPanel>())
        if (!panel->closed_) found = panel;
    return found;
}

void DesktopAdPanel::Build() {
    GameObject* root = gameObject();
    // The backdrop stretches over the whole screen and catches every tap meant for the game beneath.
    RectTransform* backdrop = Child(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = backdrop->gameObject()->AddComponent<Image>();
    image->SetColor(Color(0.05f, 0.05f, 0.08f, 0.94f));

    title_ = Label(root, "Title", {0, 220}, {700, 90}, 64, "Advert");
    subtitle_ = Label(root, "Unit", {0, 130}, {700, 60}, 32,
                      std::string(EnumName(show_.format)) + " / " + show_.unitId);
    countdown_ = Label(root, "Countdown", {0, -40}, {400, 160}, 120, "");

    // Pinned to the corner at anchor (1, 1) and moved 80 units inwards on both axes.
    RectTransform* closeRect = Child(root, "Close", {1, 1}, {1, 1}, {-80, -80}, {110, 110});
    auto* closeImage = closeRect->gameObject()->AddComponent<Image>();
    closeImage->SetColor(Color(0.85f, 0.85f, 0.85f, 1.0f));
    close_ = closeRect->gameObject()->AddComponent<Button>();
    close_->targetGraphic = Ref<Graphic>(closeImage);
    Text* cross = Label(closeRect->gameObject(), "Label", {0, 0}, {110, 110}, 56, "X");
    cross->SetColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
    close_->onClick().AddListener([this] { Close(); });
    ShowSecondsLeft();
}

void DesktopAdPanel::ShowSecondsLeft() {
    if (countdown_ == nullptr) return;
    // Rounded up, so 4.2 seconds left reads "5" and "0" appears only when the time is really up.
    countdown_->SetText(std::to_string(static_cast<int64_t>(std::ceil(remaining_))));
}

void DesktopAdPanel::Update() {
    if (closed_ || finished_) return;
    remaining_ -= static_cast<double>(Time::unscaledDeltaTime());
    if (remaining_ <= 0.0) {
        // A long frame can overshoot: 0.1 left minus 0.25 gives -0.15, which must not reach the
        // label or secondsLeft().
        remaining_ = 0.0;
        Finish();
    }
    ShowSecondsLeft();
}

void DesktopAdPanel::Finish() {
    if (finished_) return;
    // Set before the callback, so a call back into Finish cannot grant twice.
    finished_ = true;
    // Calling an empty std::function throws, hence the test.
    if (show_.GrantReward) show_.GrantReward();
}

void DesktopAdPanel::Close() {
    if (closed_) return;
    // Set first, so a callback that closes the panel again returns at once.
    closed_ = true;
    if (show_.Close) show_.Close();
    // Comes last because the callback above is a member of this panel.
    Object::Destroy(gameObject());
}

}  // namespace engine
