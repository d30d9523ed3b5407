#pragma once
// The speech bubble over a researcher who wants to talk: a world-space canvas (template
// "Prefab/Worker/Dialog") whose image "Canvas/Image (2)" is the tap target. It is created hidden under its
// researcher, shown with a tap action while a talk is on offer, and each frame after the scene's updates it
// stands at its follow position, at its fixed scale, turned like the main camera so it always faces the
// screen. The gift flag of `Show` does not change the look.
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

class ResearcherTalkPromptView : public engine::Behaviour {
public:
    static constexpr std::string_view PrefabPath = "Prefab/Worker/Dialog";
    static constexpr std::string_view ClickImagePath = "Canvas/Image (2)";
    static constexpr int32_t SortingOrder = 300;
    static engine::Vector3 PromptScale() { return {0.25f, 0.25f, 0.25f}; }

    // The bubble "Dialog" under `parent` (the scene root for null), bound and hidden. Without its template it
    // logs an error and returns the component on an empty object "Dialog".
    static ResearcherTalkPromptView* Create(engine::Transform* parent);

    // Camera, sorting and raycaster of the bubble's canvas, and the tap button on its image. Binding again
    // keeps one tap handler.
    void BindParts();
    void Show(bool isGift, std::function<void()> onClick);
    void Hide();
    bool IsVisible() const;
    void RefreshFollow(engine::Vector3 position);
    // What a tap does: the stored action, if any.
    void OnTap();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Canvas> canvas;
    std::function<void()> onClick;
    engine::Vector3 followPosition;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void ApplyFollow();

    engine::EventHandle tapHandle_;
};
