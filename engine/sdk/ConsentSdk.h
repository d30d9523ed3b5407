#pragma once
// Stand-in for the user-consent SDK and the advert SDK that ships with it: the stored consent status, the
// consent-information update, the consent form when one is required, and a debug reset. Answers arrive on the
// main thread, as the real SDK delivers them: at once inside the call, or, when scripted as held, when the
// test calls `ReleaseHeld` (from the main thread).
//
// "Obtained" only says the player has answered; what they allowed is answered per purpose
// (`HasConsentFor`), as the SDK's stored consent string does: an obtained answer may refuse everything.
//
// Desktop default: nothing stored (status Unknown) and the update answers "not required", so no form is
// shown. A desktop player may choose otherwise with the environment setting GAME_CONSENT: "granted" or
// "declined" make the update answer "required" and the form answer obtained, with every purpose allowed or
// refused (anything else keeps the default). Tests queue update and form answers (a new status with its
// purposes, an error, held, never) and may make the form request fail; `ResetForTests` ignores the setting.
// The stored status lives for the process, as the SDK's own storage lives across runs of the game.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ConsentStatus : int32_t { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };
const char* EnumName(ConsentStatus status);

// What an obtained answer may allow, one by one.
enum class ConsentPurpose : int32_t { PersonalisedAds = 0, Analytics = 1 };
const char* EnumName(ConsentPurpose purpose);

// The player's choice per purpose; kept with an obtained status.
struct ConsentChoices {
    bool personalisedAds = true;
    bool analytics = true;

    static ConsentChoices AllowAll() { return {true, true}; }
    static ConsentChoices RefuseAll() { return {false, false}; }
    bool Allows(ConsentPurpose purpose) const {
        return purpose == ConsentPurpose::PersonalisedAds ? personalisedAds : analytics;
    }
    bool operator==(const ConsentChoices&) const = default;
};

// The desktop player's choice (environment setting GAME_CONSENT).
enum class DesktopConsentChoice : int32_t { NoForm = 0, Granted = 1, Declined = 2 };

struct ConsentError {
    int32_t errorCode = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEea = false;  // developer builds only
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentAnswer {
    enum class Kind : int32_t { Status = 0, Error = 1, Never = 2, RequestFails = 3 };
    Kind kind = Kind::Status;
    ConsentStatus status = ConsentStatus::NotRequired;  // the stored status after the answer
    ConsentChoices choices;                             // kept with it (an obtained status)
    ConsentError error;
    std::string failureType = "InvalidOperationException";  // RequestFails only
    bool held = false;

    static ConsentAnswer With(ConsentStatus s, ConsentChoices c = ConsentChoices::AllowAll()) {
        ConsentAnswer a;
        a.status = s;
        a.choices = c;
        return a;
    }
    // The player answered and refused every purpose.
    static ConsentAnswer Declined() { return With(ConsentStatus::Obtained, ConsentChoices::RefuseAll()); }
    static ConsentAnswer Fails(std::string message, int32_t code = 1) {
        ConsentAnswer a;
        a.kind = Kind::Error;
        a.error = {code, std::move(message)};
        return a;
    }
    static ConsentAnswer NeverAnswers() {
        ConsentAnswer a;
        a.kind = Kind::Never;
        return a;
    }
};

// A failed request: the SDK raised while the call was being made (its type name and message).
struct ConsentCallFailure {
    std::string type;
    std::string message;
};

class ConsentSdk {
public:
    using Done = std::function<void(std::optional<ConsentError>)>;

    // Consent information.
    static ConsentStatus Status();
    static bool CanRequestAds();  // obtained or not required
    // True only for an obtained status whose stored choice allows the purpose; false for every other status
    // (not required included: there is no choice to read).
    static bool HasConsentFor(ConsentPurpose purpose);
    static void ResetStoredConsent();
    static void Update(const ConsentRequestParameters& request, Done done);
    // Shows the form when the status is Required, else answers at once; a failure to ask returns the failure.
    static std::optional<ConsentCallFailure> LoadAndShowConsentFormIfRequired(Done done);

    // The advert SDK that ships with the consent SDK.
    static void InitializeAds();
    static void SetAppPauseOnBackground(bool pause);
    static void SetRaiseAdEventsOnMainThread(bool onMainThread);

    // Scripting (tests).
    static void ResetForTests();  // desktop default, counters zero, nothing stored
    static void SetStoredStatus(ConsentStatus status, ConsentChoices choices = ConsentChoices::AllowAll());
    // The desktop player's choice; first read from GAME_CONSENT, NoForm after ResetForTests.
    static DesktopConsentChoice DesktopChoice();
    static void SetDesktopChoice(DesktopConsentChoice choice);
    static DesktopConsentChoice ParseDesktopChoice(const char* text);
    static void QueueUpdateAnswer(ConsentAnswer answer);
    static void QueueFormAnswer(ConsentAnswer answer);
    static void ReleaseHeld();

    static int32_t UpdateCount();
    static int32_t FormCount();
    static int32_t ResetCount();
    static int32_t AdsInitCount();
    static std::optional<ConsentRequestParameters> LastRequest();
};

}  // namespace engine
