#pragma once
// The spin wheel's segments and draw. One `SpinInfo` per row of the spin table, in table order; a spin draws
// a row by its weight and pays its reward: raw materials straight into the current world's lift storages
// (beyond their capacity), coins or diamonds into the wallet.
//
// The draw takes a whole number from 1 to the sum of all weights. Energy-bar rows are passed over while the
// world has no energy-bar lift or its lift holds less than one bar (so the wheel never lands on a locked
// segment that would pay nothing); when a passed-over row would have been hit, the last row not passed over
// is drawn. With no row to draw the draw answers 0 and nothing is paid.
//
// The random source is `ToolMgr::RangeWithMax` unless a test hands in its own (`SetRandomForTests`).
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/ResourceType.h"
#include "framework/Singleton.h"
#include "screens/RefSpin.h"

class FacilityStorageData;

class SpinInfo {
public:
    explicit SpinInfo(const RefSpin* row) : refSpin(row) {}

    // The amount of the entry in the current world: materials are the lift's capacity times `RewardMul`
    // times the row's value, coins a minute of researcher income (a minute's 60 coins without any) times the
    // value and the world's progress factor, diamonds the value itself.
    double GetRewardValue() const;
    // Pays the amount, truncated to a whole number.
    void GetReward() const;
    ::ResourceType Kind() const { return refSpin->ResourceType; }

    const RefSpin* refSpin;
};

class SpinMgr : public Singleton<SpinMgr> {
    friend class Singleton<SpinMgr>;

public:
    void Init();
    // The `Index` of a drawn row, 0 when none can be drawn.
    int32_t GetSpinIndex() const;
    // The first entry with that `Index`, else null.
    const SpinInfo* GetSpinInfo(int32_t index) const;

    // The lift storage of a material in the current world, null when the world has none.
    static FacilityStorageData* StorageOf(::ResourceType kind);

    // min..max inclusive; empty puts back the game's own source.
    void SetRandomForTests(std::function<int32_t(int32_t, int32_t)> random) { random_ = std::move(random); }

    std::vector<SpinInfo> infoList;
    int32_t totalProbability = 0;
    float RewardMul = 2.0f;

private:
    SpinMgr() = default;
    std::function<int32_t(int32_t, int32_t)> random_;
};
