#pragma once
// Easing curves of the tween module. Every curve maps 0 to 0 and 1 to 1; the Back curves overshoot in
// between. A tween that sets no ease uses `kDefaultEase` (OutQuad: quick start, soft landing), which is
// what the game's window animations, camera moves and item flights rely on when they name none.
// Sequences use Linear over their own timeline unless told otherwise, so their children keep their eases.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
    InBack = 10,
    OutBack = 11,
    InOutBack = 12,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for a linear progress `t` (not clamped: the caller decides).
float EaseEvaluate(Ease ease, float t);

const char* EnumName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
