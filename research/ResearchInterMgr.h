#pragma once
// The registry of the current world's interaction points. Ordinary points are grouped by their income
// multiplier; once three points of one multiplier are in use, that whole group stops being offered until one
// is released. Meteorite points are kept apart: they join no group and are offered without the group limit
// (their use still counts toward the group of their multiplier value).
//
// A point is offered when it can be used (ready, no user, not resting), is not reserved and stands on
// walkable ground. Offers run from the highest multiplier down, each group in registration order.
//
// The world change frees every registered point (user, reservation, cooldown, readiness) and forgets all of
// them, meteorite points included; the new world's parts register theirs again as they are set up. The
// highest multiplier ever registered is kept.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/nav/NavGraph.h"
#include "framework/Singleton.h"
#include "research/InterType.h"
#include "research/InteractionCategory.h"

class ResearchInterCtrl;

class ResearchInterMgr : public Singleton<ResearchInterMgr> {
    friend class Singleton<ResearchInterMgr>;

public:
    // Seconds a kind rests after a use when the cooldown table has no row for it.
    static constexpr float DefaultCooldownSeconds = 30.0f;

    // The ground constraint and the cooldown of each kind from the cooldown table.
    void Init();
    void OnReset();

    // Registers a point (a point already registered is ignored); never fails toward the caller.
    void AddCtrl(ResearchInterCtrl* ctrl);
    // Takes an ordinary point out of the registry and its group; the counts and the highest multiplier stay.
    void RemoveCtrl(ResearchInterCtrl* ctrl);
    void UseCtrl(ResearchInterCtrl* ctrl);
    void ReleaseCtrl(ResearchInterCtrl* ctrl);

    float GetDefaultCooldownTime(InterType type) const;
    int32_t GetInterMulCount(float interMul) const;
    std::map<float, int32_t> GetAllInterMulCounts() const { return m_InterMulCount; }
    // The multiplier of every meteorite point: three times the highest ordinary one.
    float GetMetInterMul() const { return MaxInterMul * 3.0f; }

    std::vector<ResearchInterCtrl*> GetAvailableInteractionPoints() const;
    std::vector<ResearchInterCtrl*> GetAvailableInteractionPointsByCategory(
        InteractionCategory category) const;
    std::vector<ResearchInterCtrl*> GetAvailableInteractionPointsByCategoryMeteorite(
        InteractionCategory category) const;

    // The live registered points, in registration order.
    std::vector<ResearchInterCtrl*> Ctrls() const { return Live(_ctrls); }
    std::vector<ResearchInterCtrl*> MeteoriteCtrls() const { return Live(_meteoriteCtrls); }

    std::vector<engine::Ref<ResearchInterCtrl>> _ctrls;
    std::vector<engine::Ref<ResearchInterCtrl>> _meteoriteCtrls;
    std::map<float, int32_t> m_InterMulCount;
    int32_t m_InterMulMaxCount = 3;
    std::map<float, std::vector<engine::Ref<ResearchInterCtrl>>> m_InterMulGroups;
    engine::NNConstraint nnGround = engine::NNConstraint::Walkable(10u);
    std::map<InterType, float> defaultCooldownTimes;
    float MaxInterMul = 0.0f;

private:
    ResearchInterMgr() = default;
    static bool IsOffered(ResearchInterCtrl* ctrl);
    static std::vector<ResearchInterCtrl*> Live(const std::vector<engine::Ref<ResearchInterCtrl>>& list);
    // The offered ordinary points, highest multiplier first; of `category` only unless `anyCategory`.
    std::vector<ResearchInterCtrl*> Offered(InteractionCategory category, bool anyCategory) const;
};
