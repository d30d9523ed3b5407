/*
 * Keeps the lists of interaction points and decides which of them researchers may be offered.
 * AddCtrl files a point under its multiplier, UseCtrl and ReleaseCtrl keep a count per multiplier,
 * and Offered reads both to skip full groups before it tests single points. Init has to run after
 * the cooldown table is loaded, because it copies the times from it.
 */
#include "research/ResearchInterMgr.h"

#include <algorithm>

#include "research/RefResearchInterCooldown.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchRegistration.h"

namespace {

// Compares by object identity. An entry whose object is gone yields null and so cannot match the
// non-null pointers passed in.
bool Contains(const std::vector<engine::Ref<ResearchInterCtrl>>& list, const ResearchInterCtrl* ctrl) {
    return std::any_of(list.begin(), list.end(), [ctrl](const auto& r) { return r.Get() == ctrl; });
}

}  // namespace

void ResearchInterMgr::Init() {
    RegisterResearchComponents();
    nnGround = engine::NNConstraint::Walkable(10u);  // walkable nodes of tags 1 and 3
    // Cleared first so that a repeated Init keeps no time for a kind whose row is no longer in the
    // table.
    defaultCooldownTimes.clear();
    for (const auto& [type, row] : RefResearchInterCooldown::cacheMap)
        defaultCooldownTimes[type] = static_cast<float>(row->Time);
}

// IsMeteorite and InterMul must be set before this call: the first picks the list, the second is
// the group key and is read here once. The ID is the list size before the insert, so the first
// point gets 0 and the third gets 2; both lists number from 0.
void ResearchInterMgr::AddCtrl(ResearchInterCtrl* ctrl) {
    if (ctrl == nullptr) return;
    if (ctrl->IsMeteorite) {
        if (Contains(_meteoriteCtrls, ctrl)) return;
        ctrl->ID = static_cast<int32_t>(_meteoriteCtrls.size());
        _meteoriteCtrls.emplace_back(ctrl);
        return;
    }
    if (Contains(_ctrls, ctrl)) return;
    ctrl->ID = static_cast<int32_t>(_ctrls.size());
    _ctrls.emplace_back(ctrl);
    MaxInterMul = std::max(MaxInterMul, ctrl->InterMul);
    m_InterMulGroups[ctrl->InterMul].emplace_back(ctrl);
}

void ResearchInterMgr::RemoveCtrl(ResearchInterCtrl* ctrl) {
    if (ctrl == nullptr) return;
    std::erase_if(_ctrls, [ctrl](const auto& r) { return r.Get() == ctrl; });
    // Searches all groups instead of looking up the point's current InterMul, so it is found even
    // if that value changed after registration. Emptied groups are erased, and erase hands back
    // the next iterator to keep the loop valid.
    for (auto it = m_InterMulGroups.begin(); it != m_InterMulGroups.end();) {
        std::erase_if(it->second, [ctrl](const auto& r) { return r.Get() == ctrl; });
        it = it->second.empty() ? m_InterMulGroups.erase(it) : std::next(it);
    }
}

// The count is keyed by InterMul at the time of the call, so the value must stay the same until
// the matching ReleaseCtrl.
void ResearchInterMgr::UseCtrl(ResearchInterCtrl* ctrl) {
    if (ctrl == nullptr) return;
    m_InterMulCount[ctrl->InterMul] += 1;
}

void ResearchInterMgr::ReleaseCtrl(ResearchInterCtrl* ctrl) {
    if (ctrl == nullptr) return;
    auto hit = m_InterMulCount.find(ctrl->InterMul);
    // With no entry there is nothing to give back, so a count cannot fall below zero. An entry
    // that reaches zero is erased, and GetInterMulCount reports 0 for it.
    if (hit == m_InterMulCount.end()) return;
    hit->second -= 1;
    if (hit->second <= 0) m_InterMulCount.erase(hit);
}

float ResearchInterMgr::GetDefaultCooldownTime(InterType type) const {
    auto hit = defaultCooldownTimes.find(type);
    return hit != defaultCooldownTimes.end() ? hit->second : DefaultCooldownSeconds;
}

int32_t ResearchInterMgr::GetInterMulCount(float interMul) const {
    auto hit = m_InterMulCount.find(interMul);
    return hit != m_InterMulCount.end() ? hit->second : 0;
}

// The walkability test comes last because it may search the navigation graph; the cheaper tests
// rule out busy or reserved points first. The pointer must not be null.
bool ResearchInterMgr::IsOffered(ResearchInterCtrl* ctrl) {
    return ctrl->CanUse() && ctrl->CanPathFinder() && ctrl->CanWalk();
}

std::vector<ResearchInterCtrl*> ResearchInterMgr::Live(
    const std::vector<engine::Ref<ResearchInterCtrl>>& list) {
    std::vector<ResearchInterCtrl*> out;
    out.reserve(list.size());
    for (const auto& r : list) {
        if (ResearchInterCtrl* c = r.Get()) out.push_back(c);
    }
    return out;
}

std::vector<ResearchInterCtrl*> ResearchInterMgr::Offered(InteractionCategory category,
                                                          bool anyCategory) const {
    std::vector<ResearchInterCtrl*> out;
    // The map sorts its keys upward, so walking it backwards gives the highest multiplier first.
    for (auto group = m_InterMulGroups.rbegin(); group != m_InterMulGroups.rend(); ++group) {
        // With the limit of 3 and three points of multiplier 2.0 in use, the whole 2.0 group is
        // skipped, its free points included, and the walk goes on to the next lower one.
        if (GetInterMulCount(group->first) >= m_InterMulMaxCount) continue;
        for (const auto& r : group->second) {
            ResearchInterCtrl* c = r.Get();
            if (c == nullptr || (!anyCategory && !c->IsCategory(category))) continue;
            if (IsOffered(c)) out.push_back(c);
        }
    }
    return out;
}

std::vector<ResearchInterCtrl*> ResearchInterMgr::GetAvailableInteractionPoints() const {
    return Offered(InteractionCategory::None, true);
}

std::vector<ResearchInterCtrl*> ResearchInterMgr::GetAvailableInteractionPointsByCategory(
    InteractionCategory category) const {
    return Offered(category, false);
}

std::vector<ResearchInterCtrl*> ResearchInterMgr::GetAvailableInteractionPointsByCategoryMeteorite(
    InteractionCategory category) const {
    std::vector<ResearchInterCtrl*> out;
    for (const auto& r : _meteoriteCtrls) {
        ResearchInterCtrl* c = r.Get();
        if (c != nullptr && c->IsCategory(category) && IsOffered(c)) out.push_back(c);
    }
    return out;
}

void ResearchInterMgr::OnReset() {
    // The researchers are reset at the same change without releasing what they held, and a world's scene
    // comes back when a later world uses its theme: a point left held or reserved would stay blocked there.
    for (auto* list : {&_ctrls, &_meteoriteCtrls}) {
        for (const auto& r : *list) {
            ResearchInterCtrl* c = r.Get();
            if (c == nullptr) continue;
            // The user is cleared directly and not through ReleasePoint, which would start a
            // cooldown; the counts are dropped as a whole below.
            c->user.Reset();
            c->ReleasePathFinder();
            c->Reset();
        }
    }
    _ctrls.clear();
    _meteoriteCtrls.clear();
    m_InterMulCount.clear();
    m_InterMulGroups.clear();
}
