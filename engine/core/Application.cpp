/*
 * Gives static access to the app and device facts held in an ApplicationState, and turns their
 * enums into names. Each accessor asks state() afresh, which picks the current Runtime's state or,
 * without one, a process-wide fallback. Nothing here copies values between the two, so a fact set
 * before a Runtime becomes current stays in the fallback. Setters only store what they are given,
 * without checking it or applying it to the device.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

// The enum's number is the index into the table, so names must stay in the enumerators' order with
// no gaps: English is 10 and kNames[10] is "English". An entry added in the middle would shift
// every name after it. The returned pointer refers to static text and is not to be freed.
const char* EnumName(SystemLanguage v) {
    static const char* const kNames[] = {"Afrikaans",
                                         "Arabic",
                                         "Basque",
                                         "Belarusian",
                                         "Bulgarian",
                                         "Catalan",
                                         "Chinese",
                                         "Czech",
                                         "Danish",
                                         "Dutch",
                                         "English",
                                         "Estonian",
                                         "Faroese",
                                         "Finnish",
                                         "French",
                                         "German",
                                         "Greek",
                                         "Hebrew",
                                         "Hungarian",
                                         "Icelandic",
                                         "Indonesian",
                                         "Italian",
                                         "Japanese",
                                         "Korean",
                                         "Latvian",
                                         "Lithuanian",
                                         "Norwegian",
                                         "Polish",
                                         "Portuguese",
                                         "Romanian",
                                         "Russian",
                                         "SerboCroatian",
                                         "Slovak",
                                         "Slovenian",
                                         "Spanish",
                                         "Swedish",
                                         "Thai",
                                         "Turkish",
                                         "Ukrainian",
                                         "Vietnamese",
                                         "ChineseSimplified",
                                         "ChineseTraditional",
                                         "Unknown",
                                         "Hindi"};
    auto i = static_cast<int32_t>(v);
    // An enum can hold a number outside its list, for instance one cast from saved data, so the
    // range is checked before indexing. The table has 44 entries: 43 gives "Hindi", while 44 and
    // -1 both give "Unknown".
    if (i < 0 || i >= static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0]))) return "Unknown";
    return kNames[i];
}

const char* EnumName(NetworkReachability v) {
    switch (v) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a number with no enumerator, such as 3, which is reported as no connection.
    return "NotReachable";
}

// The platform numbers have gaps (1, 2, 8, 11, 13), so a switch is used here and not a table
// indexed by value. A new platform needs its own case, or it will be named "LinuxPlayer" by the
// last line.
const char* EnumName(RuntimePlatform v) {
    switch (v) {
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
    }
    return "LinuxPlayer";
}

// The reference belongs to whichever state is current at the moment of the call. Fetch it again
// after the current Runtime changes instead of keeping it, or writes may go to a state that is no
// longer read.
ApplicationState& Application::state() {
    if (Runtime* rt = Runtime::Current()) return rt->application();
    // Created on the first call made without a Runtime and kept until the process ends, so values
    // set in one such call are seen by the next.
    static ApplicationState fallback;
    return fallback;
}

bool Application::isFocused() {
    return state().isFocused;
}
bool Application::isPaused() {
    return state().isPaused;
}
// Derived from the stored platform, so SetPlatform changes the answer at once; no separate flag
// has to be kept in step.
bool Application::isMobilePlatform() {
    return state().platform == RuntimePlatform::Android || state().platform == RuntimePlatform::IPhonePlayer;
}
// With a Runtime the request goes through it, since it is the one that delivers the quit to
// behaviours. Without one there is nobody to notify, so only the flag in the fallback state is
// raised.
void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) {
        rt->RequestQuit();
    } else {
        state().quitRequested = true;
    }
}
// Reads the current state only: a quit recorded in the fallback does not show here once a Runtime
// is current.
bool Application::quitRequested() {
    return state().quitRequested;
}

int32_t Application::targetFrameRate() {
    return state().targetFrameRate;
}
void Application::SetTargetFrameRate(int32_t fps) {
    state().targetFrameRate = fps;
}
int32_t Application::vSyncCount() {
    return state().vSyncCount;
}
void Application::SetVSyncCount(int32_t count) {
    state().vSyncCount = count;
}
int32_t Application::sleepTimeout() {
    return state().sleepTimeout;
}
// Negative values are meaningful: SleepTimeout names -1 and -2, so clamping to zero here would
// lose both.
void Application::SetSleepTimeout(int32_t value) {
    state().sleepTimeout = value;
}
SystemLanguage Application::systemLanguage() {
    return state().systemLanguage;
}
void Application::SetSystemLanguage(SystemLanguage lang) {
    state().systemLanguage = lang;
}
RuntimePlatform Application::platform() {
    return state().platform;
}
// Changes the platform alone. Operating system text and device model are separate fields, so after
// SetPlatform(Android) on a default state operatingSystem() still says "Linux"; set each one to
// describe a whole device.
void Application::SetPlatform(RuntimePlatform p) {
    state().platform = p;
}
// The text getters return copies, so a result stays valid after a later setter call or a change of
// Runtime.
std::string Application::operatingSystem() {
    return state().operatingSystem;
}
void Application::SetOperatingSystem(std::string text) {
    state().operatingSystem = std::move(text);
}
std::string Application::version() {
    return state().version;
}
void Application::SetVersion(std::string v) {
    state().version = std::move(v);
}
std::string Application::identifier() {
    return state().identifier;
}
void Application::SetIdentifier(std::string id) {
    state().identifier = std::move(id);
}
std::string Application::deviceModel() {
    return state().deviceModel;
}
void Application::SetDeviceModel(std::string model) {
    state().deviceModel = std::move(model);
}
std::string Application::deviceUniqueIdentifier() {
    return state().deviceUniqueIdentifier;
}
void Application::SetDeviceUniqueIdentifier(std::string id) {
    state().deviceUniqueIdentifier = std::move(id);
}
int32_t Application::systemMemorySize() {
    return state().systemMemorySize;
}
void Application::SetSystemMemorySize(int32_t mb) {
    state().systemMemorySize = mb;
}
NetworkReachability Application::internetReachability() {
    return state().internetReachability;
}
// Nothing here probes the network; the getter repeats the last value stored, or the local-network
// default.
void Application::SetInternetReachability(NetworkReachability r) {
    state().internetReachability = r;
}
int32_t Application::screenWidth() {
    return state().screenWidth;
}
int32_t Application::screenHeight() {
    return state().screenHeight;
}
// Width and height change in one call: turning the default 750 by 1334 screen on its side is
// SetScreenSize(1334, 750). The dpi is left alone.
void Application::SetScreenSize(int32_t width, int32_t height) {
    state().screenWidth = width;
    state().screenHeight = height;
}
int32_t Application::refreshRate() {
    return state().refreshRate;
}
// Independent of the target frame rate, so storing 120 here leaves targetFrameRate() as it was.
void Application::SetRefreshRate(int32_t hz) {
    state().refreshRate = hz;
}
float Application::dpi() {
    return state().dpi;
}
void Application::SetDpi(float dpi) {
    // The parameter hides the getter of the same name; the left side is the state's field.
    state().dpi = dpi;
}

}  // namespace engine
