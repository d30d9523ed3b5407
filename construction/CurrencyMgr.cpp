/*
 * Keeps both balances in memory and in the local save, with the setters as the one path that
 * writes either.
 */
#include "construction/CurrencyMgr.h"

#include "framework/LocalSave.h"
#include "framework/Send.h"

void CurrencyMgr::Init() {
    SetCoin(LocalSave::GetFloat(GetSaveKey(COIN_KEY), 0.0f));
    SetDiamond(LocalSave::GetFloat(GetSaveKey(DIAMOND_KEY), 0.0f));
}

void CurrencyMgr::SetCoin(float value) {
    m_Coin = value;
    LocalSave::SetFloat(GetSaveKey(COIN_KEY), value);
}

void CurrencyMgr::SetDiamond(float value) {
    m_Diamond = value;
    LocalSave::SetFloat(GetSaveKey(DIAMOND_KEY), value);
}

void CurrencyMgr::AddCoin(float count) {
    if (count == 0.0f) return;
    // The setter saves but sends nothing. With 50 coins, a change of -20 stores 30 and then
    // announces 30, the balance and not the difference.
    SetCoin(m_Coin + count);
    Send::SendMsg(SendType::CoinChange, m_Coin);
}

void CurrencyMgr::AddDiamond(float count) {
    if (count == 0.0f) return;
    SetDiamond(m_Diamond + count);
    Send::SendMsg(SendType::DiamondChange, m_Diamond);
}

void CurrencyMgr::OnReset() {
    SetCoin(0.0f);
    Send::SendMsg(SendType::CoinChange, m_Coin);
}
