#pragma once
// Named layers (0 to 31) and masks of them. The game's layers are built in: "Default" (0),
// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4), "UI" (5), "Ground" (8), "Wall" (9), "People" (10),
// "Door" (11), "Event" (12), "Planet" (13). Names are exact and case-sensitive: a name the engine does not
// know is layer -1 and adds nothing to a mask.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t mask) : value(mask) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int32_t() const { return value; }  // NOLINT(google-explicit-constructor)

    static constexpr int32_t Everything = -1;
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"

    static int32_t NameToLayer(std::string_view name);
    // Empty for a layer without a name or out of range.
    static std::string LayerToName(int32_t layer);
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t GetMask(const std::vector<std::string>& names);
    static bool Contains(int32_t mask, int32_t layer) {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) >> layer & 1u) != 0;
    }

    // Project set-up: names a layer (empty clears it); ResetLayerNames restores the built-in table.
    static void SetLayerName(int32_t layer, std::string name);
    static void ResetLayerNames();
};

}  // namespace engine
