#pragma once
// The advert layer on a fresh service layer: settings with the single-unit ids, the mediation stand-in reset,
// and helpers to start the ad manager, run frames and read what reached analytics.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../services/PublisherFixture.h"
#include "engine/core/Application.h"
#include "engine/native/QuillBridgeNative.h"
#include "engine/sdk/MaxSdk.h"
#include "publisher/ads/AdManager.h"
#include "publisher/ads/AdsHandler.h"
#include "publisher/services/SDKBundleSettings.h"

namespace adstest {

using engine::MaxAdFormat;
using engine::MaxLoadScript;
using engine::MaxSdk;
using engine::MaxShowScript;
using Korvel::Bundles::Internal::Analytics::AnalyticsManager;

inline constexpr const char* kInterUnit = "inter-single";
inline constexpr const char* kRewardUnit = "rv-single";

class AdsFixture : public pubtest::PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        engine::QuillBridgeNative::Unregister();
        settings = std::make_shared<Korvel::Bundles::Internal::SDKBundleSettings>();
        settings->androidInterstitialAdUnitID = kInterUnit;
        settings->androidRewardAdUnitID = kRewardUnit;
        settings->androidBannerAdUnitID = "banner-single";
        settings->enableOpenIntervalTime = false;
        SDKBundle::SetSDKSettings(settings);
        engine::Application::SetSystemMemorySize(8192);
        MaxSdk::SetInitializeDelay(0.1);
    }

    void TearDown() override {
        PublisherFixture::TearDown();
        engine::QuillBridgeNative::Unregister();
        MaxSdk::ResetForTests();
    }

    // A new run on the same store: the settings object and the stand-in's scripts are set up again.
    void RestartGame() {
        Restart();
        SDKBundle::SetSDKSettings(settings);
        engine::Application::SetSystemMemorySize(8192);
        MaxSdk::SetInitializeDelay(0.1);
    }

    AdManager& Ads() { return AdManager::Instance(); }
    AdsHandler& Handler() { return *AdsHandler::Instance(); }

    // Starts the ad manager and runs frames until both single-unit adverts have loaded (with the default
    // scripts) or `seconds` have passed.
    void Boot(float seconds = 2.0f) {
        Ads().Init();
        Run(seconds);
    }

    // Frames of `dt` for `seconds`.
    void Run(float seconds, float dt = 0.05f) {
        int32_t frames = static_cast<int32_t>(seconds / dt + 0.5f);
        Step(dt, frames);
    }

    // Runs frames until `done` holds (at most `limit` seconds); true when it did.
    bool RunUntil(const std::function<bool()>& done, float limit = 20.0f, float dt = 0.05f) {
        for (float t = 0.0f; t < limit; t += dt) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }

    static void NeverFill(MaxAdFormat format, int32_t loads = 30) {
        for (int32_t i = 0; i < loads; ++i)
            MaxSdk::QueueLoad(format, MaxLoadScript::NotFilled(204, "No Fill", 0.0));
    }

    static std::vector<std::string> Sent(const std::string& operation) {
        std::vector<std::string> names;
        for (const auto& c : AnalyticsManager::Calls())
            if (c.operation == operation) names.push_back(c.name);
        return names;
    }

    // The first text value of every "ad_aa_Total_Event".
    static std::vector<std::string> TotalEvents() {
        std::vector<std::string> values;
        for (const auto& c : AnalyticsManager::Calls()) {
            if (c.operation != "TrackCustomEvent" || c.name != "ad_aa_Total_Event" || c.values.empty())
                continue;
            auto text = c.values[0].TryGet<std::string>();
            values.push_back(text ? *text : std::string());
        }
        return values;
    }

    std::shared_ptr<Korvel::Bundles::Internal::SDKBundleSettings> settings;
};

}  // namespace adstest
