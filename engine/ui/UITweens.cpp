/*
 * Builds tweens that animate UI components by reading the start value through a getter and writing
 * each step through the component's own setter. Each function returns an empty Tween for a null
 * component. The callbacks hold a Ref instead of a raw pointer, so a component destroyed midway
 * turns the remaining steps into no-ops. The component is also set as the tween's target. The text
 * tween differs: it runs a progress value from 0 to 1 and picks a cut position from it.
 */
#include "engine/ui/UITweens.h"

#include <memory>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (group == nullptr) return {};
    Ref<CanvasGroup> g(group);
    Tween t = Tweens::To([g] { return g ? g->alpha() : 0.0f; },
                         [g](const float& a) {
                             if (g) g.Get()->SetAlpha(a);
                         },
                         endAlpha, duration);
    t.SetTarget(group);
    return t;
}

// Rereads the colour on each step and replaces only alpha, so red, green and blue may change
// meanwhile. DOColor writes alpha too, so running both on one graphic makes them overwrite each
// other's alpha.
Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    if (graphic == nullptr) return {};
    Ref<Graphic> g(graphic);
    Tween t = Tweens::To([g] { return g ? g->color().a : 0.0f; },
                         [g](const float& a) {
                             if (Graphic* p = g.Get()) {
                                 Color c = p->color();
                                 c.a = a;
                                 p->SetColor(c);
                             }
                         },
                         endAlpha, duration);
    t.SetTarget(graphic);
    return t;
}

Tween DOColor(Graphic* graphic, Color endColor, float duration) {
    if (graphic == nullptr) return {};
    Ref<Graphic> g(graphic);
    Tween t = Tweens::To([g] { return g ? g->color() : Color(); },
                         [g](const Color& c) {
                             if (Graphic* p = g.Get()) p->SetColor(c);
                         },
                         endColor, duration);
    t.SetTarget(graphic);
    return t;
}

// The end value is clamped to 0..1 before the tween starts, so an end of 1.5 runs to 1 over the
// full duration.
Tween DOFillAmount(Image* image, float endFill, float duration) {
    if (image == nullptr) return {};
    Ref<Image> g(image);
    Tween t = Tweens::To([g] { return g ? g->fillAmount() : 0.0f; },
                         [g](const float& v) {
                             if (Image* p = g.Get()) p->SetFillAmount(v);
                         },
                         Mathf::Clamp01(endFill), duration);
    t.SetTarget(image);
    return t;
}

namespace {
// Byte offsets at which the text may be cut: after each character, with rich-text tags kept whole.
std::vector<size_t> CutPoints(const std::string& s, bool rich) {
    // Tags add no cut point: "<b>hi</b>" gives 4 and 5, the offsets just after "h" and "i". A '<'
    // with no '>' after it counts as a character.
    std::vector<size_t> cuts;
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        i = std::min(s.size(), i + len);
        cuts.push_back(i);
    }
    return cuts;
}
}  // namespace

Tween DOText(Text* text, std::string endText, float duration, bool richTextEnabled) {
    if (text == nullptr) return {};
    Ref<Text> g(text);
    // The cuts are computed before endText is moved away; swapping these two lines would measure a
    // moved-from string. Shared pointers let copies of the callback use one list and one string.
    auto cuts = std::make_shared<std::vector<size_t>>(CutPoints(endText, richTextEnabled));
    auto full = std::make_shared<std::string>(std::move(endText));
    Tween t = Tweens::Float(0.0f, 1.0f, duration, [g, cuts, full, richTextEnabled](float p) {
        Text* tx = g.Get();
        if (tx == nullptr) return;
        // No cut points means empty text or tags alone, so there is nothing to reveal step by
        // step. At the end the full string is set as given.
        if (cuts->empty() || p >= 1.0f) {
            tx->SetText(*full);
            return;
        }
        // Rounds down: with 10 characters and p = 0.35, n is 3 and the cut is the third entry. n =
        // 0 shows no characters yet.
        size_t n = static_cast<size_t>(p * static_cast<float>(cuts->size()));
        size_t bytes = n == 0 ? 0 : (*cuts)[n - 1];
        // Tags that open before the cut still apply: keep every tag of the rest (they hold no text).
        std::string shown = full->substr(0, bytes);
        // With "<b>hi</b>" cut after "h", this appends "</b>" and the text shown is "<b>h</b>".
        if (richTextEnabled && n < cuts->size()) {
            const std::string& s = *full;
            for (size_t i = bytes; i < s.size(); ++i) {
                if (s[i] == '<') {
                    size_t close = s.find('>', i);
                    if (close == std::string::npos) break;
                    shown += s.substr(i, close - i + 1);
                    i = close;
                }
            }
        }
        tx->SetText(shown);
    });
    t.SetTarget(text);
    return t;
}

// Animates the anchored position only; anchors, pivot and size are left as they are.
Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    if (rect == nullptr) return {};
    Ref<RectTransform> g(rect);
    Tween t = Tweens::To([g] { return g ? g->anchoredPosition() : Vector2(); },
                         [g](const Vector2& v) {
                             if (RectTransform* p = g.Get()) p->SetAnchoredPosition(v);
                         },
                         end, duration);
    t.SetTarget(rect);
    return t;
}

}  // namespace engine
