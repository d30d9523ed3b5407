#pragma once
// Layout rebuilding and size queries.
//
// `ForceRebuildLayoutImmediate(rect)` lays out the subtree at `rect` now: widths first (top down: content
// size fitters, then layout groups, then the children), then heights, so texts measure their height at
// their final width. `MarkLayoutForRebuild(rect)` finds the outermost layout around `rect` and rebuilds it
// in the next layout pass of the frame (before input is handled and again before drawing). Groups re-lay
// by themselves when a child is added, removed, shown or hidden (a child with a graphic, a layout element,
// or a group of its own), and when a layout element's preferred size changes.
#include <cstdint>

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The same, only when a layout can be affected: `rect` itself has a layout group or fitter, or its
    // parent does (a child that came, went, or was shown or hidden). Cheap for everything else.
    static void MarkLayoutForRebuildIfLaidOut(RectTransform* rect);
};

class LayoutUtility {
public:
    // What an object reports along an axis (0 width, 1 height): layout elements override, else the largest
    // of its layout group and graphics; 0 when nothing reports.
    static float GetMinSize(const RectTransform* rect, int32_t axis);
    static float GetPreferredSize(const RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(const RectTransform* rect, int32_t axis);
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
};

}  // namespace engine
