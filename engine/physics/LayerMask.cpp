/*
 * Keeps one table of 32 layer names for the whole process and turns names into layer numbers or
 * bit masks and back. The table is filled with the built-in names on first use. SetLayerName and
 * ResetLayerNames change it in place, so later lookups see the new names while masks already
 * computed keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32> BuiltIn() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Ground";
    names[9] = "Wall";
    names[10] = "People";
    names[11] = "Door";
    names[12] = "Event";
    names[13] = "Planet";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltIn();
    return names;
}
}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match layer 3 of the
    // built-in table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int32_t i = 0; i < 32; ++i) {
        // If two layers share a name, the lower number wins.
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int32_t layer = NameToLayer(n);
        // "Ground" and "Wall" give 1 << 8 | 1 << 9 = 768. The shift is unsigned because layer 31
        // lands on the sign bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const auto& n : names) {
        const int32_t layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltIn();
}

}  // namespace engine
