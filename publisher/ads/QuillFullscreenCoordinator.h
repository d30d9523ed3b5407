#pragma once
// The tiered coordinator of one full-screen format, as far as the ad handler needs it today: it is built with
// its profile, adapter, host, environment, log, fill history and plan source, receives the adapter's native
// events, and answers the handler's questions. It does not load or show yet: it is never ready, never has a
// show session, knows no revenue and refuses every show, so a tiered format simply has no advert to offer
// until the coordinator's loading, selection and show sessions arrive. Native events are queued from any
// thread and dropped at the next tick.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "publisher/ads/FillHistoryStore.h"
#include "publisher/ads/IMaxFullscreenAdapter.h"
#include "publisher/ads/IQuillEnvironment.h"
#include "publisher/ads/IQuillFullscreenHost.h"
#include "publisher/ads/IQuillLogger.h"
#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillPlanBuildResult.h"
#include "publisher/ads/QuillShowContext.h"

class QuillFullscreenCoordinator {
public:
    using PlanProvider = std::function<QuillPlanBuildResult()>;

    QuillFullscreenCoordinator(const QuillFormatProfile& profile,
                               std::shared_ptr<IMaxFullscreenAdapter> adapter, IQuillFullscreenHost* host,
                               IQuillEnvironment* environment, std::shared_ptr<IQuillLogger> logger,
                               std::shared_ptr<FillHistoryStore> fillHistory, PlanProvider planProvider);
    // Shuts the adapter down, so no native event reaches a coordinator that is gone.
    ~QuillFullscreenCoordinator();

    const QuillFormatProfile& Profile() const { return m_profile; }
    IMaxFullscreenAdapter& Adapter() { return *m_adapter; }
    IQuillFullscreenHost* Host() const { return m_host; }
    IQuillEnvironment* Environment() const { return m_environment; }
    IQuillLogger* Logger() const { return m_logger.get(); }
    FillHistoryStore* FillHistory() const { return m_fillHistory.get(); }
    const QuillPlanBuildResult& CurrentPlan() const { return m_plan; }

    void OnMaxInitialized();
    void RequestPlanReload() { m_planReloadRequested = true; }
    bool IsStarted() const { return m_isStarted; }
    bool HasActiveSession() const { return false; }

    bool IsReady() const { return false; }
    bool HasShowableCandidate() const { return false; }
    double GetSelectedRevenue() const { return -1.0; }
    bool StartShow(QuillShowPurpose purpose, RewardShowType rewardShowType);

    // Any thread: the adapter's event sink. Only queues.
    void EnqueueNativeEvent(QuillNativeEventPtr event);
    void Tick();
    void OnApplicationPause(bool isPaused);
    void Shutdown();

    size_t PendingNativeEvents() const;
    bool IsPlanReloadRequested() const { return m_planReloadRequested; }
    bool IsPaused() const { return m_isPaused; }
    bool IsShutdown() const { return m_isShutdown; }

private:
    const QuillFormatProfile& m_profile;
    std::shared_ptr<IMaxFullscreenAdapter> m_adapter;
    IQuillFullscreenHost* m_host;
    IQuillEnvironment* m_environment;
    std::shared_ptr<IQuillLogger> m_logger;
    std::shared_ptr<FillHistoryStore> m_fillHistory;
    PlanProvider m_planProvider;
    QuillPlanBuildResult m_plan;

    mutable std::mutex m_eventsLock;
    std::deque<QuillNativeEventPtr> m_events;
    bool m_isStarted = false;
    bool m_planReloadRequested = false;
    bool m_isPaused = false;
    bool m_isShutdown = false;
};
