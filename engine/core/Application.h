#pragma once
// Facts about the app and the device, and the app's pause, focus and quit. Every fact is settable so tests
// (and the desktop backend) can describe the device; the defaults describe a headless desktop run.
//
// Pause, focus and quit reach behaviours between frames: `Runtime::SendApplicationPause/Focus/Quit` deliver
// at once when called between frames, or at the end of the frame when called during one. `Quit()` asks the
// app to stop: the runtime delivers `OnApplicationQuit` at the end of the current (or next) frame and the
// app loop reads `quitRequested()`.
#include <cstdint>
#include <string>

namespace engine {

// The device's language, numbered as the engine numbers them (saved by the game as these numbers).
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};
const char* EnumName(SystemLanguage v);

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};
const char* EnumName(NetworkReachability v);

enum class RuntimePlatform : int32_t {
    OSXPlayer = 1,
    WindowsPlayer = 2,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
};
const char* EnumName(RuntimePlatform v);

// Screen sleep settings (`sleepTimeout`).
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

struct ApplicationState {
    bool isFocused = true;
    bool isPaused = false;
    bool quitRequested = false;
    bool quitDelivered = false;
    int32_t targetFrameRate = -1;
    int32_t vSyncCount = 1;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    SystemLanguage systemLanguage = SystemLanguage::English;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string operatingSystem = "Linux";
    std::string version = "1.0.0";
    std::string identifier = "com.spacebase.game";
    std::string deviceModel = "Desktop";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    int32_t systemMemorySize = 4096;  // MB
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int32_t screenWidth = 750;
    int32_t screenHeight = 1334;
    int32_t refreshRate = 60;
    float dpi = 326.0f;
};

class Application {
public:
    static bool isFocused();
    static bool isPaused();
    static bool isPlaying() { return true; }
    static bool isEditor() { return false; }
    static bool isMobilePlatform();
    static void Quit();
    static bool quitRequested();

    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t fps);
    static int32_t vSyncCount();
    static void SetVSyncCount(int32_t count);
    static int32_t sleepTimeout();
    static void SetSleepTimeout(int32_t value);
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage lang);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static std::string operatingSystem();
    static void SetOperatingSystem(std::string text);
    static std::string version();
    static void SetVersion(std::string v);
    static std::string identifier();
    static void SetIdentifier(std::string id);
    static std::string deviceModel();
    static void SetDeviceModel(std::string model);
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static int32_t systemMemorySize();
    static void SetSystemMemorySize(int32_t mb);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static int32_t screenWidth();
    static int32_t screenHeight();
    static void SetScreenSize(int32_t width, int32_t height);
    static int32_t refreshRate();
    static void SetRefreshRate(int32_t hz);
    static float dpi();
    static void SetDpi(float dpi);

    // The whole state of the current runtime (a process-wide one when there is none).
    static ApplicationState& state();
};

}  // namespace engine
