#pragma once
// One event of the native full-screen bridge, decoded from its JSON text. Every field has a default, so a
// partial event still decodes; the coordinator reads the fields its kind needs. Integers are read from the
// value's own text (a JSON integer or a numeric string), never through a double, so generations at and
// above 2^40 keep every digit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/MaxAdInfo.h"
#include "engine/store/Json.h"

enum class QuillNativeEventKind : int32_t {
    Loaded = 0,
    LoadFailed = 1,
    Displayed = 2,
    DisplayFailed = 3,
    Hidden = 4,
    Clicked = 5,
    ExpiredReloaded = 6,
    Rewarded = 7,
    Diagnostic = 8,
};
// The name of a known kind; a number outside the table prints as that number.
std::string EnumName(QuillNativeEventKind kind);
bool IsKnownKind(QuillNativeEventKind kind);

class QuillNativeEvent {
public:
    QuillNativeEventKind kind = QuillNativeEventKind::Diagnostic;
    int64_t generation = 0;
    std::string requestId;
    std::string adToken;
    std::string oldAdToken;
    int64_t attemptId = 0;
    int64_t nativeSequence = 0;
    bool isRetiredAtNative = false;
    bool isCancelledAtNative = false;
    engine::MaxAdInfoPtr adInfo;
    int32_t errorCode = 0;
    std::string errorMessage;
    int32_t mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string rewardLabel;
    int32_t rewardAmount = 0;
    std::string detail;

    // None when the text is not a JSON object (the event is dropped).
    static std::shared_ptr<QuillNativeEvent> FromJson(std::string_view json);
    static std::shared_ptr<QuillNativeEvent> FromDictionary(const engine::JsonValue& object);
    std::string ToString() const;
};

using QuillNativeEventPtr = std::shared_ptr<QuillNativeEvent>;
