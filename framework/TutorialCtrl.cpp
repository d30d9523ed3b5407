#include "framework/TutorialCtrl.h"

void TutorialCtrl::CheckFeatureNext(BaseTutorialState type) {
    if (!IsInFeature() || GetCurFeatureType() != type) return;
    m_featuresOpenID = static_cast<int32_t>(type) + 1;
}
