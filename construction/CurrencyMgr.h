#pragma once
// The wallet: coins and diamonds as floats, as they are saved. Every change is saved at once and announced
// with the new balance (CoinChange, DiamondChange). The wallet accepts any change; spenders check
// affordability themselves.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
    friend class Singleton<CurrencyMgr>;

public:
    static constexpr std::string_view CURRENCY_KEY = "CURRENCY";
    static constexpr std::string_view COIN_KEY = "COIN";
    static constexpr std::string_view DIAMOND_KEY = "DIAMOND";

    // Reads both balances (0 when absent) and writes them back.
    void Init();
    // Signed changes; 0 changes nothing and announces nothing.
    void AddCoin(float count);
    void AddDiamond(float count);
    // The world change: coins back to 0 (announced even when already 0); diamonds stay.
    void OnReset();

    float Coin() const { return m_Coin; }
    void SetCoin(float value);
    float Diamond() const { return m_Diamond; }
    void SetDiamond(float value);

    // The price of the next world.
    static float GetLockWorldCoin() { return 10000000.0f; }
    // The diamond price of finishing a reward without an advert.
    static int32_t GetBuildCostDiamond() { return 7; }

    static std::string GetSaveKey(std::string_view key) {
        return std::string(CURRENCY_KEY) + "_" + std::string(key);
    }

private:
    CurrencyMgr() = default;
    float m_Coin = 0.0f;
    float m_Diamond = 0.0f;
};
