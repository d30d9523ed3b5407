/*
 * Names the states of show attempts and sessions for logs and sorts attempt states into groups. An
 * attempt starts as Reserved and is unresolved until a state tells how it ended or that it was
 * displayed; a session asks its current attempt through these groups. The static checks take a
 * bare state, and the attempt's own methods pass in theirs.
 */
#include "publisher/ads/QuillShowSession.h"

std::string EnumName(QuillAttemptState state) {
    switch (state) {
        case QuillAttemptState::Reserved:
            return "Reserved";
        case QuillAttemptState::Rejected:
            return "Rejected";
        case QuillAttemptState::Dispatched:
            return "Dispatched";
        case QuillAttemptState::Unknown:
            return "Unknown";
        case QuillAttemptState::Displayed:
            return "Displayed";
        case QuillAttemptState::Hidden:
            return "Hidden";
        case QuillAttemptState::DisplayFailed:
            return "DisplayFailed";
        case QuillAttemptState::Cancelled:
            return "Cancelled";
        case QuillAttemptState::Unconfirmed:
            return "Unconfirmed";
    }
    return std::to_string(static_cast<int32_t>(state));
}

std::string EnumName(QuillSessionState state) {
    switch (state) {
        case QuillSessionState::ShowPending:
            return "ShowPending";
        case QuillSessionState::Showing:
            return "Showing";
        case QuillSessionState::ShowRecovering:
            return "ShowRecovering";
        case QuillSessionState::RecoveringDefault:
            return "RecoveringDefault";
        case QuillSessionState::Closed:
            return "Closed";
        case QuillSessionState::Failed:
            return "Failed";
        case QuillSessionState::HandedOver:
            return "HandedOver";
    }
    return std::to_string(static_cast<int32_t>(state));
}

std::string EnumName(QuillSessionEndCause cause) {
    switch (cause) {
        case QuillSessionEndCause::None:
            return "None";
        case QuillSessionEndCause::IntentTimeout:
            return "IntentTimeout";
        case QuillSessionEndCause::SceneChanged:
            return "SceneChanged";
        case QuillSessionEndCause::Shutdown:
            return "Shutdown";
        case QuillSessionEndCause::NoValidPlan:
            return "NoValidPlan";
        case QuillSessionEndCause::PlatformUnconfirmed:
            return "PlatformUnconfirmed";
    }
    return std::to_string(static_cast<int32_t>(cause));
}

// Unresolved means the outcome is still open: reserved, sent, or sent with an unclear answer. A
// new state must be placed in these groups by hand, since an unlisted one answers false in each.
bool QuillShowAttempt::IsUnresolvedState(QuillAttemptState s) {
    return s == QuillAttemptState::Reserved || s == QuillAttemptState::Dispatched ||
           s == QuillAttemptState::Unknown;
}

// Counts Unconfirmed as ended, although nothing proved that the advert stayed off screen.
bool QuillShowAttempt::IsEndedWithoutDisplayState(QuillAttemptState s) {
    return s == QuillAttemptState::Rejected || s == QuillAttemptState::DisplayFailed ||
           s == QuillAttemptState::Cancelled || s == QuillAttemptState::Unconfirmed;
}

// The stricter group: Unconfirmed is true in the check above but false here. Use this one where a
// possible display must not be ruled out.
bool QuillShowAttempt::IsNotPresentedState(QuillAttemptState s) {
    return s == QuillAttemptState::Rejected || s == QuillAttemptState::DisplayFailed ||
           s == QuillAttemptState::Cancelled;
}

// The flag keeps the answer true even if the state later moves on, for example to Unconfirmed.
// Displayed and Hidden count on their own, before the flag is set.
bool QuillShowAttempt::HasRealDisplay() const {
    return isDisplayProcessed || state == QuillAttemptState::Displayed || state == QuillAttemptState::Hidden;
}

std::string QuillShowAttempt::ToString() const {
    return "attempt=" + std::to_string(id) + ",token=" + adToken + ",state=" + EnumName(state);
}

// Prints the number of all attempts made so far, not only the open one.
std::string QuillShowSession::ToString() const {
    return context.ToString() + ",state=" + EnumName(state) + ",attempts=" + std::to_string(attempts.size());
}
