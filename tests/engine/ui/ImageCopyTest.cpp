// A live image copied through the registry (a hidden list row cloned for each entry) keeps every value,
// its kind of image included; a template names that kind with "imageType".
#include <gtest/gtest.h>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"

namespace engine {
namespace {

TEST(ImageCopyTest, ACopiedImageKeepsItsKindSpriteColourAndFill) {
    Runtime rt(std::make_shared<ManualClock>());
    rt.MakeCurrent();
    LogCapture log;
    RegisterUiComponents();
    auto tmpl = GameObjectTemplate::Parse("ui/Test", "row.json", R"({
        "name": "Row", "transform": {"type": "RectTransform"},
        "children": [{"name": "Bar", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Image", "sprite": "bar", "color": "#20C040",
                                      "imageType": 3, "fillMethod": 0, "fillAmount": 0.25}]}]})");
    ASSERT_NE(tmpl, nullptr);
    GameObject* row = Instantiate(tmpl.get());
    GameObject* copy = Instantiate(row);
    for (GameObject* go : {row, copy}) {
        SCOPED_TRACE(go->name());
        const Image* bar = go->transform()->Find("Bar")->gameObject()->GetComponent<Image>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->type, ImageType::Filled);
        EXPECT_EQ(bar->sprite(), "bar");
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
        EXPECT_FLOAT_EQ(bar->color().g, 0xC0 / 255.0f);
    }
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
    EXPECT_EQ(log.CountOf(LogType::Warning), 0u);
}

}  // namespace
}  // namespace engine
