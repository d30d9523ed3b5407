/*
 * Joins the errors in recorded order, with the separator only between messages, so a single error
 * appears unchanged.
 */
#include "publisher/ads/QuillPlanValidation.h"

std::string QuillPlanValidation::Describe() const {
    if (m_errors.empty()) return "OK";
    std::string text;
    for (size_t i = 0; i < m_errors.size(); ++i) {
        if (i > 0) text += "；";
        text += m_errors[i];
    }
    return text;
}
