#pragma once
// The remote tier plan of the advert coordinator, as far as the game reads it today: whether remote plans
// apply, the plan a coordinator runs (the stored remote plan when one is adopted, else the local one), and
// the notice that the runtime plan changed. Fetching and adopting remote plans come with the remote plan
// itself; until then no plan is ever stored, so the local plan always applies.
#include "engine/core/Event.h"
#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillPlanBuildResult.h"

class QuillRemotePlan {
public:
    static bool IsActive();
    static QuillPlanBuildResult ResolveRuntimePlan(QuillAdFormat format, const QuillPlanBuildResult& local);
    // Forgets adopted remote plans when remote plans no longer apply.
    static void ClearIfInactive();
    static engine::Event<>& OnRuntimePlanChanged();
};
