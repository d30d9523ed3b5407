#pragma once
// The wallet of coins and diamonds. Until the construction model stands it has only its life cycle.
#include <cstdint>
#include "framework/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
    friend class Singleton<CurrencyMgr>;

public:
    // Reads the saved coins and diamonds (at start-up and again after a world change).
    void Init() {}
    void OnReset() {}

private:
    CurrencyMgr() = default;
};
