#pragma once
// The fixed constants of one tiered format: display name for developer lines, log tag, fill-history key and
// window, and the id base from which its load generations and show attempts are numbered (so the two
// formats' ids never meet at the native side).
#include <cstdint>
#include <string>

#include "publisher/ads/QuillAdFormat.h"

class QuillFormatProfile {
public:
    static constexpr int64_t REWARDED_ID_BASE = int64_t{1} << 40;

    static const QuillFormatProfile& Interstitial();
    static const QuillFormatProfile& Rewarded();
    // Rewarded for the rewarded format, Interstitial for anything else.
    static const QuillFormatProfile& Of(QuillAdFormat format);

    QuillAdFormat Format() const { return m_format; }
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& LogTag() const { return m_logTag; }
    const std::string& HistoryPrefsKey() const { return m_historyPrefsKey; }
    int32_t HistoryMaxRecords() const { return m_historyMaxRecords; }
    int64_t IdBase() const { return m_idBase; }

private:
    QuillFormatProfile(QuillAdFormat format, std::string displayName, std::string logTag,
                       std::string historyKey, int32_t historyMax, int64_t idBase)
        : m_format(format),
          m_displayName(std::move(displayName)),
          m_logTag(std::move(logTag)),
          m_historyPrefsKey(std::move(historyKey)),
          m_historyMaxRecords(historyMax),
          m_idBase(idBase) {}

    QuillAdFormat m_format;
    std::string m_displayName;
    std::string m_logTag;
    std::string m_historyPrefsKey;
    int32_t m_historyMaxRecords;
    int64_t m_idBase;
};
