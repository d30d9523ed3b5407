#pragma once
// Whether the world is being played: the facility views run only then, and the camera ignores gestures
// while a planet is shown. Only the game-state switch writes the state.
#include <array>
#include <cstdint>

#include "construction/EnumNames.h"
#include "framework/Singleton.h"

enum class BattleState : int32_t {
    Wait = 0,
    Game = 1,
    Planet = 2,
};

template <>
struct RefEnumInfo<BattleState> {
    static constexpr std::string_view typeName = "BattleState";
    static constexpr std::array<RefEnumEntry<BattleState>, 3> entries{{
        REF_ENUM_ENTRY(BattleState, Wait),
        REF_ENUM_ENTRY(BattleState, Game),
        REF_ENUM_ENTRY(BattleState, Planet),
    }};
};
GAME_ENUM_NAMES(BattleState)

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
