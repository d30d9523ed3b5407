#pragma once
// Where an adopted remote tier plan is kept, one record per format: the tiers as received, when they were
// adopted (Unix milliseconds, UTC) and the version of the plan they build. `PrefsQuillRemotePlanStore` keeps
// them in the preference store under "KV_QUILL_REMOTE_PLAN_INTERSTITIAL" and "KV_QUILL_REMOTE_PLAN_REWARDED"
// and flushes after every change.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/JsonUtility.h"
#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillAdUnitConfig.h"

struct QuillRemotePlanRecord {
    std::vector<QuillAdUnitConfig> tiers;
    int64_t adoptedAtUtcMs = 0;
    std::string version;
    ENGINE_JSON_FIELDS(tiers, adoptedAtUtcMs, version)
};

class IQuillRemotePlanStore {
public:
    virtual ~IQuillRemotePlanStore() = default;
    virtual std::optional<std::string> Load(QuillAdFormat format) = 0;
    virtual void Save(QuillAdFormat format, const std::string& json) = 0;
    virtual void Delete(QuillAdFormat format) = 0;
};

class PrefsQuillRemotePlanStore : public IQuillRemotePlanStore {
public:
    static constexpr const char* KEY_PREFIX = "KV_QUILL_REMOTE_PLAN_";

    static std::string KeyOf(QuillAdFormat format);
    std::optional<std::string> Load(QuillAdFormat format) override;
    void Save(QuillAdFormat format, const std::string& json) override;
    // Deletes and flushes only when the key exists.
    void Delete(QuillAdFormat format) override;
};
