#pragma once
// Whether the world is being played: the facility views run only then, and the camera ignores gestures
// while a planet is shown. Only the game-state switch writes the state.
#include <cstdint>

#include "engine/text/Enum.h"
#include "framework/Singleton.h"

enum class BattleState : int32_t {
    Wait = 0,
    Game = 1,
    Planet = 2,
};

ENGINE_ENUM_NAMES(BattleState, Wait, Game, Planet)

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
