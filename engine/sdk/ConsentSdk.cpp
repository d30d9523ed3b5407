/*
 * Plays the consent SDK in memory, with one process-wide state behind a lock. An update or a form
 * call first works out a default answer from the desktop choice, lets the front of its script
 * queue replace it, and then either delivers the answer or parks it. An answer touches the stored
 * status only at delivery, just before its callback runs, so a parked one changes nothing until it
 * is released. Callbacks run after these functions have let go of the lock and may call straight
 * back in.
 */
#include "engine/sdk/ConsentSdk.h"

#include <cctype>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

namespace engine {

const char* EnumName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* EnumName(ConsentPurpose purpose) {
    switch (purpose) {
        case ConsentPurpose::PersonalisedAds:
            return "PersonalisedAds";
        case ConsentPurpose::Analytics:
            return "Analytics";
    }
    return "PersonalisedAds";
}

namespace {

struct HeldAnswer {
    ConsentAnswer answer;
    ConsentSdk::Done done;
};

struct State {
    // Recursive because the form call asks for DesktopChoice while it already holds the lock; a
    // plain mutex would lock up there.
    std::recursive_mutex mutex;
    ConsentStatus stored = ConsentStatus::Unknown;
    ConsentChoices choices;
    // Unset until first asked: then read from the environment.
    std::optional<DesktopConsentChoice> desktop;
    // Scripted answers, taken from the front, one per call. An empty queue means the desktop
    // default applies.
    std::deque<ConsentAnswer> updates;
    std::deque<ConsentAnswer> forms;
    // Answers waiting for ReleaseHeld, in the order they were given, each with the callback it
    // belongs to.
    std::vector<HeldAnswer> held;
    int32_t updateCount = 0, formCount = 0, resetCount = 0, adsInitCount = 0;
    std::optional<ConsentRequestParameters> lastRequest;
    bool pauseOnBackground = false;
    bool eventsOnMainThread = false;
};

State& S() {
    // Built on first use, so code that runs during static initialisation elsewhere can already
    // call in.
    static State s;
    return s;
}

// Delivers one answer. An error reaches the callback but leaves the stored status and choices as
// they were; a status answer is stored first, so a callback that reads Status() sees the new
// value.
void Answer(const ConsentAnswer& a, const ConsentSdk::Done& done) {
    // The callback is dropped without being called, so the caller is left waiting.
    if (a.kind == ConsentAnswer::Kind::Never) return;
    if (a.kind == ConsentAnswer::Kind::Error) {
        if (done) done(a.error);
        return;
    }
    {
        // The block ends the lock before the callback runs; status and choices change together, so
        // no reader sees a mix of two answers.
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        S().stored = a.status;
        S().choices = a.choices;
    }
    if (done) done(std::nullopt);
}

void AnswerOrHold(const ConsentAnswer& a, ConsentSdk::Done done) {
    if (a.held) {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        // Nothing is stored yet: Status() keeps its old value until the release.
        S().held.push_back({a, std::move(done)});
        return;
    }
    Answer(a, done);
}

}  // namespace

ConsentStatus ConsentSdk::Status() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().stored;
}

bool ConsentSdk::CanRequestAds() {
    ConsentStatus s = Status();
    // Unknown blocks adverts just as Required does. A player who refused everything still counts
    // as Obtained, so this is true for them.
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

bool ConsentSdk::HasConsentFor(ConsentPurpose purpose) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Both parts are read under one lock and so belong to the same answer. With Obtained and
    // RefuseAll, CanRequestAds is true while this is false for either purpose.
    return S().stored == ConsentStatus::Obtained && S().choices.Allows(purpose);
}

void ConsentSdk::ResetStoredConsent() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().stored = ConsentStatus::Unknown;
    // Going back to "allow all" grants nothing by itself, since HasConsentFor also wants an
    // Obtained status. The desktop choice and the queued answers stay.
    S().choices = ConsentChoices::AllowAll();
    S().resetCount++;
}

DesktopConsentChoice ConsentSdk::ParseDesktopChoice(const char* text) {
    // getenv gives null when the variable is not set.
    if (text == nullptr) return DesktopConsentChoice::NoForm;
    std::string value(text);
    // "GRANTED" matches as well as "granted", but spaces are not trimmed, so " granted" means
    // NoForm. The cast to unsigned char matters: tolower is undefined for negative char values.
    for (char& c : value)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (value == "granted") return DesktopConsentChoice::Granted;
    if (value == "declined") return DesktopConsentChoice::Declined;
    return DesktopConsentChoice::NoForm;
}

DesktopConsentChoice ConsentSdk::DesktopChoice() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // The environment is read at most once and then remembered. A SetDesktopChoice made before the
    // first call means it is not read at all.
    if (!S().desktop) S().desktop = ParseDesktopChoice(std::getenv("GAME_CONSENT"));
    return *S().desktop;
}

void ConsentSdk::SetDesktopChoice(DesktopConsentChoice choice) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().desktop = choice;
}

void ConsentSdk::Update(const ConsentRequestParameters& request, Done done) {
    // Without a scripted answer: the desktop player's choice decides whether a form is needed.
    ConsentAnswer a =
        ConsentAnswer::With(DesktopChoice() == DesktopConsentChoice::NoForm ? ConsentStatus::NotRequired
                                                                            : ConsentStatus::Required);
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        // Counted and recorded before the answer is known, so updates that fail or never answer
        // show up too.
        S().updateCount++;
        S().lastRequest = request;
        if (!S().updates.empty()) {
            // The script replaces the whole default, choices included.
            a = S().updates.front();
            S().updates.pop_front();
        }
    }
    // Called after the lock above is released, because the callback may run right here.
    AnswerOrHold(a, std::move(done));
}

std::optional<ConsentCallFailure> ConsentSdk::LoadAndShowConsentFormIfRequired(Done done) {
    ConsentAnswer a;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        S().formCount++;
        // Without a required status the SDK shows nothing and answers with the status unchanged; a required
        // one is answered as the desktop player chose.
        a = ConsentAnswer::With(S().stored, S().choices);
        // Example: stored Required and desktop choice Declined give Obtained with every purpose
        // refused. With NoForm the answer stays Required.
        if (S().stored == ConsentStatus::Required) {
            const DesktopConsentChoice choice = DesktopChoice();
            if (choice == DesktopConsentChoice::Granted) a = ConsentAnswer::With(ConsentStatus::Obtained);
            if (choice == DesktopConsentChoice::Declined) a = ConsentAnswer::Declined();
        }
        // A queued answer wins whatever the stored status is, even when no form would be due.
        if (!S().forms.empty()) {
            a = S().forms.front();
            S().forms.pop_front();
        }
    }
    // The failure goes back as the return value: the callback is not called, nothing is stored and
    // the held flag is not looked at, though the call was counted and its script used up.
    if (a.kind == ConsentAnswer::Kind::RequestFails)
        return ConsentCallFailure{a.failureType, a.error.message};
    AnswerOrHold(a, std::move(done));
    // Says only that the request was made; the callback may still be waiting or may never come.
    return std::nullopt;
}

void ConsentSdk::InitializeAds() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().adsInitCount++;
}

void ConsentSdk::SetAppPauseOnBackground(bool pause) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().pauseOnBackground = pause;
}

void ConsentSdk::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().eventsOnMainThread = onMainThread;
}

void ConsentSdk::ResetForTests() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().stored = ConsentStatus::Unknown;
    S().choices = ConsentChoices::AllowAll();
    // Set to NoForm rather than cleared: an empty value would make DesktopChoice read the
    // environment again, and results would differ between machines.
    S().desktop = DesktopConsentChoice::NoForm;
    S().updates.clear();
    S().forms.clear();
    // Held callbacks are discarded, not called.
    S().held.clear();
    S().updateCount = S().formCount = S().resetCount = S().adsInitCount = 0;
    S().lastRequest.reset();
}

void ConsentSdk::SetStoredStatus(ConsentStatus status, ConsentChoices choices) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Takes effect at once, without a callback and without touching the counters.
    S().stored = status;
    S().choices = choices;
}

void ConsentSdk::QueueUpdateAnswer(ConsentAnswer answer) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().updates.push_back(std::move(answer));
}

void ConsentSdk::QueueFormAnswer(ConsentAnswer answer) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().forms.push_back(std::move(answer));
}

void ConsentSdk::ReleaseHeld() {
    std::vector<HeldAnswer> held;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        // The list is emptied before any callback runs. A callback may cause a new held answer;
        // that one goes into the fresh list and waits for the next release instead of growing the
        // vector this loop walks.
        held.swap(S().held);
    }
    for (auto& h : held) {
        h.answer.held = false;
        Answer(h.answer, h.done);
    }
}

int32_t ConsentSdk::UpdateCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().updateCount;
}
int32_t ConsentSdk::FormCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().formCount;
}
int32_t ConsentSdk::ResetCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().resetCount;
}
int32_t ConsentSdk::AdsInitCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().adsInitCount;
}
std::optional<ConsentRequestParameters> ConsentSdk::LastRequest() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Empty until the first Update after start or reset.
    return S().lastRequest;
}

}  // namespace engine
