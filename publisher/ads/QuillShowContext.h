#pragma once
// The identity of one show request of a tiered format, handed to the host with every show callback so that
// the host can match the callback to the game's request.
#include <cstdint>
#include <string>

#include "publisher/ads/RewardShowType.h"

enum class QuillShowPurpose : int32_t { Interstitial = 0, InterAsReward = 1, Rewarded = 2 };
std::string EnumName(QuillShowPurpose purpose);
std::string Narrate(QuillShowPurpose purpose);

class QuillShowContext {
public:
    QuillShowContext(int64_t sessionId, int64_t cycleId, QuillShowPurpose purpose,
                     RewardShowType rewardShowType, int32_t sceneGeneration)
        : m_sessionId(sessionId),
          m_cycleId(cycleId),
          m_purpose(purpose),
          m_rewardShowType(rewardShowType),
          m_sceneGeneration(sceneGeneration) {}

    int64_t SessionId() const { return m_sessionId; }
    int64_t CycleId() const { return m_cycleId; }
    QuillShowPurpose Purpose() const { return m_purpose; }
    RewardShowType GetRewardShowType() const { return m_rewardShowType; }
    int32_t SceneGeneration() const { return m_sceneGeneration; }
    // "session=4,cycle=7,purpose=Rewarded,type=Reward".
    std::string ToString() const;

private:
    int64_t m_sessionId;
    int64_t m_cycleId;
    QuillShowPurpose m_purpose;
    RewardShowType m_rewardShowType;
    int32_t m_sceneGeneration;
};
