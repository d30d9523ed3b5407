#pragma once
// Tween helpers for UI values: fading a canvas group, an image or a text, filling an image and typing a
// text. Each tween is tied to its component (killed with it, found by `Tweens::Kill(component)`).
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Image;
class Text;
class Graphic;

Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, Color endColor, float duration);
Tween DOFillAmount(Image* image, float endFill, float duration);
// Reveals `endText` character by character (UTF-8 aware) from the text shown when the tween starts; with
// `richTextEnabled` tags appear whole, never half-typed.
Tween DOText(Text* text, std::string endText, float duration, bool richTextEnabled = true);
// Moves a rect's anchored position (windows and reveals slide with it).
Tween DOAnchorPos(class RectTransform* rect, Vector2 end, float duration);

}  // namespace engine
