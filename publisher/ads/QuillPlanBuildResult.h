#pragma once
// What a plan provider hands the coordinator: the plan (or none) and the validation that produced it.
#include <memory>

#include "publisher/ads/QuillAdPlan.h"
#include "publisher/ads/QuillPlanValidation.h"

struct QuillPlanBuildResult {
    QuillAdPlanPtr plan;
    std::shared_ptr<const QuillPlanValidation> validation;
};
