#pragma once
// The researchers' dialogues and gifts. Until the research institute stands it has only its life cycle and
// an empty gift collection.
#include <cstdint>
#include <string>
#include "framework/Singleton.h"

class ResearchDialogueMgr : public Singleton<ResearchDialogueMgr> {
    friend class Singleton<ResearchDialogueMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}
    int32_t GetCollectedGiftCount() const { return 0; }
    // The gift is collected and not yet viewed.
    bool IsGiftNew(const std::string& /*giftId*/) const { return false; }

private:
    ResearchDialogueMgr() = default;
};
