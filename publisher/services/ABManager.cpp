/*
 * Places a player in an experiment group from a remote JSON document and publishes the result.
 * Initialize asks for the text, OnFetched hands it to Allocate, and a failed fetch or parse falls
 * back to the stored group, or to "default" when none is stored. Each of these paths ends in
 * Complete, which sets the analytics version and the user property, announces the update and then
 * calls the caller back. The group and its parameters live in memory and in PlayerPrefs; the
 * stored group feeds the next allocation, which keeps players where they are.
 */
#include "publisher/services/ABManager.h"

#include <random>

#include "engine/core/Application.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Hash.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/RemoteConfigHub.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {
void Log(const std::string& m) {
    KVLog::Log(ABManager::TAG, m);
}
void LogW(const std::string& m) {
    KVLog::LogW(ABManager::TAG, m);
}
void LogE(const std::string& m) {
    KVLog::LogE(ABManager::TAG, m);
}

// The parameters of an entry overlaid by another's (a key of the second replaces the first's).
engine::JsonValue Overlay(const engine::JsonValue& base, const engine::JsonValue* top) {
    // The overlay is shallow: {"a":1,"b":2} under {"b":3,"c":4} gives {"a":1,"b":3,"c":4}, and a
    // nested object is replaced whole. A base that is not an object counts as empty.
    engine::JsonValue out = base.is_object() ? base : engine::JsonValue::object();
    if (top && top->is_object())
        for (auto it = top->begin(); it != top->end(); ++it)
            out[it.key()] = it.value();
    return out;
}

// Missing or malformed parameters become an empty object, so callers can overlay and dump the
// result without checking it.
engine::JsonValue ParamsOf(const engine::JsonValue& entry) {
    const engine::JsonValue* p = engine::Json::Find(entry, "params");
    return p && p->is_object() ? *p : engine::JsonValue::object();
}
// A missing condition holds; only the first installed version is checked.
bool ConditionHolds(const engine::JsonValue* condition) {
    // A condition of the wrong JSON type also holds, so it does not shut players out.
    if (!condition || !condition->is_object()) return true;
    const std::string first = ::SDKBundle::GetFirstAppVersion();
    // With no known first version the range is skipped and the player passes.
    if (const auto* range = engine::Json::Find(*condition, "first_app_version");
        range && range->is_object() && !first.empty()) {
        const auto* min = engine::Json::Find(*range, "min");
        const auto* max = engine::Json::Find(*range, "max");
        // Both bounds are inclusive: min "1.2.0" admits 1.2.0 and rejects 1.1.9. A bound that is
        // not a string is ignored, which leaves that side open.
        if (min && min->is_string() && ABManager::CompareVersion(first, min->get<std::string>()) < 0)
            return false;
        if (max && max->is_string() && ABManager::CompareVersion(first, max->get<std::string>()) > 0)
            return false;
    }
    for (const char* key : {"country", "media_source"}) {
        const auto* list = engine::Json::Find(*condition, key);
        if (list && list->is_array() && !list->empty()) {
            LogW("[AB] condition.country / media_source 暂未接入数据源，配置被忽略（永远放行）");
            break;
        }
    }
    return true;
}

}  // namespace

// Reads the first four digest bytes with the lowest first, whatever the byte order of the machine,
// so a seed lands in the same bucket everywhere. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513, and with
// n = 100 the bucket is 13. Changing the hash or the byte order would move players to other
// buckets.
uint64_t ABManager::GetStableBucket(const std::string& seed, uint64_t n) {
    // Guards the modulo below against division by zero.
    if (n == 0) return 0;
    const auto digest = engine::Md5(seed);
    const uint32_t v = static_cast<uint32_t>(digest[0]) | (static_cast<uint32_t>(digest[1]) << 8) |
                       (static_cast<uint32_t>(digest[2]) << 16) | (static_cast<uint32_t>(digest[3]) << 24);
    return static_cast<uint64_t>(v) % n;
}

// Compares dotted parts as numbers, so "1.10" is above "1.9". Missing parts count as 0, which
// makes "1.2" equal to "1.2.0".
int32_t ABManager::CompareVersion(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& v) {
        std::vector<int64_t> out;
        size_t start = 0;
        while (true) {
            const size_t dot = v.find('.', start);
            const std::string part =
                v.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            int64_t n = 0;
            // At most 17 digits fit in 64 bits, so the conversion cannot overflow. An empty,
            // longer or non-digit part counts as 0: "1.2b" compares like "1.0".
            bool ok = !part.empty() && part.size() < 18;
            for (char c : part)
                ok = ok && c >= '0' && c <= '9';
            if (ok) n = std::stoll(part);
            out.push_back(n);
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return out;
    };
    const auto pa = parts(a), pb = parts(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int64_t x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The platform's identifier comes first, then a saved one, then a new random one. Both bucket
// draws are seeded with the result, so it has to stay the same between launches.
std::string ABManager::DeviceId() {
    const std::string platform = engine::Application::deviceUniqueIdentifier();
    if (!platform.empty() && platform != engine::kEmptyGuid) return platform;
    std::string saved = engine::PlayerPrefs::GetString(KEY_CUSTOM_DEVICE_ID);
    if (!saved.empty()) {
        Log("[AB] 使用缓存的自定义设备ID: " + saved);
        return saved;
    }
    std::random_device rd;
    std::string id = engine::NewGuidV4([&rd] { return static_cast<uint32_t>(rd()); });
    // Saved at once, because a new identifier on the next launch would change the player's
    // buckets.
    engine::PlayerPrefs::SetString(KEY_CUSTOM_DEVICE_ID, id);
    engine::PlayerPrefs::Save();
    LogW("[AB] 系统设备ID获取失败，已生成自定义ID: " + id);
    return id;
}

// Stores the callback before the fetch, since the answer may end in Complete, which runs it. A
// further call before that replaces the waiting callback. An empty key keeps the current one.
void ABManager::Initialize(const std::string& configKey, std::function<void(bool)> done) {
    _onInitCompleteCallback = std::move(done);
    if (!configKey.empty()) _currentConfigKey = configKey;
    const bool hasCache =
        engine::PlayerPrefs::HasKey(KEY_AB_GROUP) && engine::PlayerPrefs::HasKey(KEY_AB_PARAMS_JSON);
    const std::string cached = hasCache ? engine::PlayerPrefs::GetString(KEY_AB_GROUP) : std::string();
    Log("[AB] 开始获取RemoteConfig: " + _currentConfigKey + ", 有本地缓存: " + (hasCache ? "True" : "False") +
        ", 缓存分组: " + cached);
    auto provider = RemoteConfigHub::Provider();
    if (!provider) {
        // No provider is treated like a failed fetch, so the stored group or the default still
        // applies and the callback still runs.
        OnFetched(std::nullopt);
        return;
    }
    provider->FetchConfig(_currentConfigKey,
                          [](std::optional<std::string> text) { ABManager::Instance().OnFetched(text); });
}

void ABManager::OnFetched(const std::optional<std::string>& text) {
    // Both keys must exist: a group stored without its parameters counts as no cache.
    const bool hasCache =
        engine::PlayerPrefs::HasKey(KEY_AB_GROUP) && engine::PlayerPrefs::HasKey(KEY_AB_PARAMS_JSON);
    const std::optional<std::string> cached =
        hasCache ? std::optional<std::string>(engine::PlayerPrefs::GetString(KEY_AB_GROUP)) : std::nullopt;
    auto fallback = [this](const std::string& reason) {
        LogW("[AB] Fallback到Default: " + reason);
        // This stores "default" as the group, which does not bind the player: Allocate draws again
        // when the cached group is "default", so a later fetch can still assign a group.
        SaveAndFinish({"default", "{}"}, false);
    };
    if (!text || text->empty()) {
        if (hasCache) {
            Log("[AB] 远程获取失败，使用本地缓存");
            // Using the cache reports success; only the fallback to default reports false.
            LoadLocal();
            Complete(true);
        } else {
            fallback("获取配置失败");
        }
        return;
    }
    Log("[AB] 获取到RemoteConfig: " + *text);
    std::string error;
    auto decision = Allocate(*text, cached, error);
    if (decision) {
        SaveAndFinish(*decision, true);
        return;
    }
    LogE("[AB] 解析RemoteConfig失败: " + error);
    // A document that cannot be parsed leaves the stored decision untouched.
    if (hasCache) {
        Log("[AB] 解析失败，使用本地缓存");
        LoadLocal();
        Complete(true);
    } else {
        fallback("解析失败");
    }
}

// Decides in a fixed order: the default condition, the cached group, the share of users admitted,
// then a weighted draw. No decision comes back only when the text is not a JSON object; missing
// sections lead to "default". Nothing about the decision is stored here, which is left to the
// caller.
std::optional<ABManager::Decision> ABManager::Allocate(const std::string& text,
                                                       const std::optional<std::string>& cachedGroup,
                                                       std::string& error) {
    auto parsed = engine::Json::Parse(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        error = parsed.ok() ? "not a JSON object" : parsed.error;
        return std::nullopt;
    }
    const engine::JsonValue& doc = parsed.value;
    const engine::JsonValue* defaults = engine::Json::Find(doc, "default_config");
    // A named local, because the defaults pointer may refer to it until the end of the method.
    const engine::JsonValue empty = engine::JsonValue::object();
    if (!defaults || !defaults->is_object()) defaults = &empty;
    const engine::JsonValue* groupsPtr = engine::Json::Find(doc, "ab_groups");
    const engine::JsonValue groups =
        groupsPtr && groupsPtr->is_object() ? *groupsPtr : engine::JsonValue::object();
    const engine::JsonValue defaultParams = ParamsOf(*defaults);
    auto finish = [](const std::string& group, const engine::JsonValue& params) {
        return Decision{group, engine::Json::Dump(params)};
    };

    // This condition is checked before the cached group, so failing it also takes players out of a
    // group they already had.
    if (!ConditionHolds(engine::Json::Find(*defaults, "condition"))) {
        Log("[AB] 不满足 default_config.condition，进 default");
        return finish("default", defaultParams);
    }
    // A cached group is kept without looking at the ratio or the weights, so changing those
    // affects only players without a group. The parameters are still taken fresh from the
    // document.
    if (cachedGroup && *cachedGroup != "default") {
        const engine::JsonValue* g = engine::Json::Find(groups, *cachedGroup);
        if (g && g->is_object() && ConditionHolds(engine::Json::Find(*g, "condition"))) {
            Log("[AB] 保持原分组: " + *cachedGroup + "（condition 复校通过），更新参数");
            const engine::JsonValue own = ParamsOf(*g);
            return finish(*cachedGroup, Overlay(defaultParams, &own));
        }
        // The player is not redrawn in this call. Once "default" is stored, a later fetch may draw
        // another group.
        Log("[AB] 原分组 " + *cachedGroup + " 已不存在或 condition 不再满足，切回default");
        return finish("default", defaultParams);
    }
    const int64_t ratio = engine::Json::GetInt64(*defaults, "ab_user_ratio", 0);
    if (ratio <= 0) {
        Log("[AB] 新用户不进入AB (ratio=0)");
        return finish("default", defaultParams);
    }
    const std::string device = DeviceId();
    const uint64_t bucket = GetStableBucket(device, 100);
    // Buckets run from 0 to 99, so a ratio of 30 admits 0 to 29 and a ratio of 100 admits
    // everyone. A device keeps its bucket, so raising the ratio only adds players.
    if (static_cast<int64_t>(bucket) >= ratio) {
        Log("[AB] 未进入AB: bucket=" + std::to_string(bucket) + ", ratio=" + std::to_string(ratio));
        return finish("default", defaultParams);
    }
    // Eligible groups in document order, weights clamped to 0 or more and summed in 64 bits.
    std::vector<std::pair<std::string, int64_t>> eligible;
    int64_t total = 0;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (!it.value().is_object() || !ConditionHolds(engine::Json::Find(it.value(), "condition"))) continue;
        int64_t w = engine::Json::GetInt64(it.value(), "ab_weight", 100);
        if (w < 0) w = 0;
        // Cuts a weight down to the room left, so the sum cannot pass INT64_MAX.
        if (w > INT64_MAX - total) w = INT64_MAX - total;
        eligible.emplace_back(it.key(), w);
        total += w;
    }
    if (eligible.empty() || total <= 0) {
        Log("[AB] AB组为空，fallback到default");
        return finish("default", defaultParams);
    }
    // The suffix makes this draw separate from the admission bucket. With the same seed, a ratio
    // of 30 and two weights of 50, every admitted player would have a value below 30 and fall into
    // the first group.
    const uint64_t r = GetStableBucket(device + "_group", static_cast<uint64_t>(total));
    std::string picked;
    uint64_t running = 0;
    // Walks the running sum until it passes r. Weights 50, 0 and 150 total 200: r = 49 picks the
    // first, and r = 120 passes 50 and 50 and stops at 200, the third. A weight of 0 is never
    // picked here. Reordering groups or changing weights moves the borders, but only for players
    // not yet assigned.
    for (const auto& [name, w] : eligible) {
        running += static_cast<uint64_t>(w);
        if (w > 0 && r < running) {
            picked = name;
            break;
        }
    }
    if (picked.empty()) picked = eligible.front().first;
    Log("[AB] 进入AB组: " + picked);
    const engine::JsonValue own = ParamsOf(groups[picked]);
    return finish(picked, Overlay(defaultParams, &own));
}

// Memory and storage are updated before Complete, which reads the current group for the version
// and the user property. Both keys are written together, as the cache check needs both.
void ABManager::SaveAndFinish(const Decision& decision, bool success) {
    _currentGroup = decision.group;
    _paramsJson = decision.paramsJson;
    engine::PlayerPrefs::SetString(KEY_AB_GROUP, _currentGroup);
    engine::PlayerPrefs::SetString(KEY_AB_PARAMS_JSON, _paramsJson);
    engine::PlayerPrefs::Save();
    _isInitialized = true;
    Log("[AB] 分配完成: Group=" + _currentGroup + ", Params=" + _paramsJson);
    Complete(success);
}

// Unreadable stored parameters become "{}" in memory only; the group is kept and the stored text
// is not rewritten.
void ABManager::LoadLocal() {
    _currentGroup = engine::PlayerPrefs::GetString(KEY_AB_GROUP, "default");
    const std::string text = engine::PlayerPrefs::GetString(KEY_AB_PARAMS_JSON, "{}");
    auto parsed = engine::Json::Parse(text);
    if (parsed.ok() && parsed.value.is_object()) {
        _paramsJson = text;
    } else {
        LogE("[AB] 解析本地参数失败: " + (parsed.ok() ? std::string("not a JSON object") : parsed.error));
        _paramsJson = "{}";
    }
    Log("[AB] 加载本地配置: Group=" + _currentGroup + ", Params=" + text);
    _isInitialized = true;
}

void ABManager::Complete(bool success) {
    const std::string version = ResolveGABuildVersion();
    Log("[AB] 设置GA版本号: " + version + ", AB分组: " + _currentGroup);
    // The call returns a failure text or nothing. After a failure the plain application version is
    // tried once.
    if (auto failure = engine::GameAnalyticsSdk::SetBuildAllPlatforms(version)) {
        LogE("[AB] 设置GameAnalytics版本号失败: " + *failure);
        const std::string fallback = ::SDKBundle::AppVersion();
        if (auto again = engine::GameAnalyticsSdk::SetBuildAllPlatforms(fallback))
            LogE("[AB] 保底版本号设置也失败: " + *again);
        else
            Log("[AB] 使用保底版本号: " + fallback);
    } else {
        Log("[AB] GameAnalytics版本号已设置: " + version);
    }
    if (_currentGroup.empty() || _currentGroup == "default") {
        // Clearing the property keeps a player who has left a group from still being reported
        // under it. No exposure event is sent for the default group.
        FirebaseMgr::Instance().SetUserProperty("ab_group", std::nullopt);
        Log("[AB] 回落 default，已复位 ab_group User Property");
    } else {
        ::SDKBundle::TrackFirebaseCustomEvent("ab_exposure", "ab_group", engine::Arg(_currentGroup));
        FirebaseMgr::Instance().SetUserProperty("ab_group", _currentGroup);
        Log("[AB] 曝光上报: ab_group=" + _currentGroup);
    }
    ::SDKBundle::RemoteConfigUpdated();
    Log("[AB] AB配置更新事件已触发");
    // Moved into a local before it runs, so a callback that calls Initialize again can store a new
    // one. It comes last, when the version, the property and the update notice are already out.
    if (auto done = std::move(_onInitCompleteCallback)) done(success);
}

std::string ABManager::ParamsJson() const {
    return _paramsJson;
}

// With application version 1.4.0, the default group gives "1.4.0" and group "B" gives "1.4.0B". A
// group name with a dot, such as "1.4.1", is taken as a whole version and replaces the
// application's.
std::string ABManager::ResolveGABuildVersion() const {
    const std::string app = ::SDKBundle::AppVersion();
    std::string version;
    if (_currentGroup.empty() || _currentGroup == "default")
        version = app;
    else if (_currentGroup.find('.') != std::string::npos)
        version = _currentGroup;
    else
        version = app + _currentGroup;
    if (version.empty()) {
        version = app;
        LogW("[AB] 版本号为空，使用保底版本: " + version);
    }
    return version;
}

std::string ABManager::GetResolvedBuildVersion() const {
    const std::string v = ResolveGABuildVersion();
    return v.empty() ? ::SDKBundle::AppVersion() : v;
}

}  // namespace Korvel::Bundles::Internal::Analytics
