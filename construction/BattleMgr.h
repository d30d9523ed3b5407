#pragma once
// The play state of the base: waiting during start-up, playing while the base is shown, or showing the
// planet chooser. Only the game-state switch writes it; the facility views and the camera read it.
#include <cstdint>

#include "engine/text/Enum.h"
#include "framework/Singleton.h"

ENGINE_ENUM(BattleState, Wait = 0, Game = 1, Planet = 2)

class BattleMgr : public Singleton<BattleMgr> {
    friend class Singleton<BattleMgr>;

public:
    void Init() {}
    void StartBattle() {}
    bool IsPlay() const { return state != BattleState::Wait; }
    bool IsPlanet() const { return state == BattleState::Planet; }

    BattleState state = BattleState::Wait;

private:
    BattleMgr() = default;
};
