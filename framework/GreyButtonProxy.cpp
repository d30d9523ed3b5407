/*
 * The constructor records the button's parts and their original colours, and Show switches between
 * those and the shared greys.
 */
#include "framework/GreyButtonProxy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "framework/DataMgr.h"

using namespace engine;

namespace Tarvik {

GreyButtonProxy::GreyButtonProxy(Button* button) : button_(button) {
    // With a null button the handles stay empty, and Show then just tracks its flag.
    if (button == nullptr) return;
    image_ = Ref<Image>(button->GetComponent<Image>());
    shadow_ = Ref<Shadow>(button->GetComponentInChildren<Shadow>(true));
    if (Image* img = image_.Get()) imageColor_ = img->color();
    if (Shadow* s = shadow_.Get()) shadowColor_ = s->effectColor;
}

void GreyButtonProxy::Show(bool show) {
    // shown_ starts true, so a first Show(true) leaves the button untouched.
    if (show == shown_) return;
    shown_ = show;
    if (Image* img = image_.Get()) img->SetColor(show ? imageColor_ : DataMgr::btnGrey);
    if (Shadow* s = shadow_.Get()) s->effectColor = show ? shadowColor_ : DataMgr::shadowGrey;
    if (Button* b = button_.Get()) b->SetEnabled(show);
}

}  // namespace Tarvik
