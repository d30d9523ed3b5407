#pragma once
// The store-review prompt, shown by the publisher's native class. A missing class or a failing bridge is
// logged and reported as false; the game goes on either way.
namespace Korvel::Bundles::RateGame {

class KVRateMgr {
public:
    static constexpr const char* kNativeClass = "dov.aro.razi.VazeZizuv";
    static bool ShowRate();
    static bool ShowJumpRate();
};

}  // namespace Korvel::Bundles::RateGame

// The framework calls the prompt without the namespace.
using Korvel::Bundles::RateGame::KVRateMgr;
