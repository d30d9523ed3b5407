#pragma once
// Overrides the sizes a layout group reads from an object: each value at 0 or above replaces what the
// object's own content (texts, images, nested groups) reports; -1 leaves it. `ignoreLayout` takes the object
// out of its parent group altogether.
#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v);
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v);
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
};

}  // namespace engine
