#include "publisher/ads/QuillFullscreenCoordinator.h"

#include <utility>

QuillFullscreenCoordinator::QuillFullscreenCoordinator(
    const QuillFormatProfile& profile, std::shared_ptr<IMaxFullscreenAdapter> adapter,
    IQuillFullscreenHost* host, IQuillEnvironment* environment, std::shared_ptr<IQuillLogger> logger,
    std::shared_ptr<FillHistoryStore> fillHistory, PlanProvider planProvider)
    : m_profile(profile),
      m_adapter(std::move(adapter)),
      m_host(host),
      m_environment(environment),
      m_logger(std::move(logger)),
      m_fillHistory(std::move(fillHistory)),
      m_planProvider(std::move(planProvider)) {}

QuillFullscreenCoordinator::~QuillFullscreenCoordinator() {
    Shutdown();
}

void QuillFullscreenCoordinator::OnMaxInitialized() {
    if (m_isStarted || m_isShutdown) return;
    if (m_planProvider) m_plan = m_planProvider();
    m_isStarted = m_plan.plan != nullptr;
    if (m_logger) {
        m_logger->Info(m_isStarted ? "OnMaxInitialized: plan ready, tiered loading not available yet"
                                   : "OnMaxInitialized: no valid plan");
    }
}

bool QuillFullscreenCoordinator::StartShow(QuillShowPurpose purpose, RewardShowType rewardShowType) {
    if (m_logger) {
        m_logger->Info("StartShow refused, nothing loaded: purpose=" + EnumName(purpose) +
                       ", type=" + std::string(EnumName(rewardShowType)));
    }
    return false;
}

void QuillFullscreenCoordinator::EnqueueNativeEvent(QuillNativeEventPtr event) {
    if (!event) return;
    std::lock_guard<std::mutex> lock(m_eventsLock);
    if (m_isShutdown) return;
    m_events.push_back(std::move(event));
}

void QuillFullscreenCoordinator::Tick() {
    std::deque<QuillNativeEventPtr> drained;
    {
        std::lock_guard<std::mutex> lock(m_eventsLock);
        drained.swap(m_events);
    }
    // Nothing of this format is loaded by the coordinator yet, so no native event can belong to it.
    if (m_planReloadRequested && m_isStarted && m_planProvider) {
        m_plan = m_planProvider();
        m_planReloadRequested = false;
    }
}

void QuillFullscreenCoordinator::OnApplicationPause(bool isPaused) {
    m_isPaused = isPaused;
}

void QuillFullscreenCoordinator::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_eventsLock);
        if (m_isShutdown) return;
        m_isShutdown = true;
        m_events.clear();
    }
    m_isStarted = false;
    if (m_adapter) m_adapter->Shutdown();
}

size_t QuillFullscreenCoordinator::PendingNativeEvents() const {
    std::lock_guard<std::mutex> lock(m_eventsLock);
    return m_events.size();
}
