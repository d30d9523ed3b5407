#pragma once
// One material chip of a cost button: the material's icon ("Image") and the amount ("Count"), looked up
// when the component is created.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MatView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtCount;

protected:
    void Awake() override;
};
