/*
 * Owns the timed offers and advances them once per frame. Init fills the list, after which views
 * and windows fetch an offer with GetInfo and may keep the pointer, since the offers are held by
 * unique_ptr and stay in the list.
 */
#include "screens/ADRewardMgr.h"

#include "engine/core/Time.h"
#include "framework/TutorialMgr.h"

void ADRewardMgr::Init() {
    // startTime, showTime, maxRewardTime, hideTime (seconds; a negative hideTime never times out).
    AddTimeReward(ADRewardType::Manager, 60, 60, 120, 300);
    // A startTime of 0 makes the first wait as long as the later ones.
    AddTimeReward(ADRewardType::ExtraWorker, 0, 60, 120, 300);
    AddTimeReward(ADRewardType::ExtraMeteoriteWorker, 0, 0, 180, -1);
    AddTimeReward(ADRewardType::Resources, 180, 60, 0, 300);
    AddTimeReward(ADRewardType::FlyBag, 120, 60, 120, 300);
    AddTimeReward(ADRewardType::ResearcherReward, 90, 60, 240, 300);
}

void ADRewardMgr::AddTimeReward(ADRewardType type, float startTime, float showTime, int32_t maxRewardTime,
                                float hideTime) {
    if (GetInfo(type) != nullptr) return;
    infos.push_back(std::make_unique<ADRewardInfo>(type, startTime, showTime, maxRewardTime, hideTime));
}

void ADRewardMgr::Update() {
    // Frames skipped here are not made up afterwards; every offer resumes where its clock stopped.
    if (TutorialMgr::Instance().tutorialCtrl.IsInFeature()) return;
    const float dt = engine::Time::deltaTime();
    for (const auto& info : infos)
        info->m_Update(dt);
}

void ADRewardMgr::Clear() {
    for (const auto& info : infos) {
        // Hide leaves `isFirst` alone, so it is set here. Hide also sends its messages for offers
        // that were already waiting.
        info->isFirst = true;
        info->Hide();
    }
}

ADRewardInfo* ADRewardMgr::GetInfo(ADRewardType type) const {
    for (const auto& info : infos) {
        if (info->adRewardType == type) return info.get();
    }
    return nullptr;
}

bool ADRewardMgr::IsRewardInUse(ADRewardType type) const {
    const ADRewardInfo* info = GetInfo(type);
    return info != nullptr && info->state == ADRewardState::InUse;
}
