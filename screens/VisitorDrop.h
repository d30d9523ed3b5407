#pragma once
// The unloading of a visitor: the current world's three lifts (Alloy, Chip, EnergyBar), the units of each
// still to drop and the flights in the air. A flight takes the lift's pooled material model from a start
// transform to the lift's next stock slot; when it lands its units go into the lift's stock without the
// capacity stop. `LandAll` lands every flight still in the air at once.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "engine/tween/Sequence.h"

class LiftPlatformView;
namespace engine {
class Transform;
}

class VisitorDrop {
public:
    static constexpr std::array<EnumCurrencyType, 3> Materials = {
        EnumCurrencyType::Alloy, EnumCurrencyType::Chip, EnumCurrencyType::EnergyBar};
    static constexpr float flyTime = 0.6f;

    VisitorDrop() = default;
    ~VisitorDrop();
    VisitorDrop(const VisitorDrop&) = delete;
    VisitorDrop& operator=(const VisitorDrop&) = delete;

    // Looks the current world's lifts up again and sets the units to drop of each material.
    void Begin(int32_t alloy, int32_t chip, int32_t energy);
    // One flight of `units` of that material from `from` (nothing when the lift or the start is missing:
    // the units are then dropped from the count only).
    void Fly(EnumCurrencyType material, int32_t units, engine::Transform* from, float apex);
    void LandAll();

    int32_t& Left(EnumCurrencyType material) { return left_[Index(material)]; }
    int32_t LeftTotal() const { return left_[0] + left_[1] + left_[2]; }
    size_t InAir() const { return flights_[0].size() + flights_[1].size() + flights_[2].size(); }
    size_t InAir(EnumCurrencyType material) const { return flights_[Index(material)].size(); }
    LiftPlatformView* Lift(EnumCurrencyType material) const { return lifts_[Index(material)]; }
    // Units of that material landed in a lift stock since this drop was made.
    int32_t Landed(EnumCurrencyType material) const { return landed_[Index(material)]; }

private:
    static size_t Index(EnumCurrencyType material) {
        return material == EnumCurrencyType::Chip ? 1 : material == EnumCurrencyType::EnergyBar ? 2 : 0;
    }

    std::array<LiftPlatformView*, 3> lifts_{};
    std::array<int32_t, 3> left_{};
    std::array<int32_t, 3> landed_{};
    std::array<std::vector<engine::Sequence>, 3> flights_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
