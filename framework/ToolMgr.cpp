#include "framework/ToolMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/CoDelegator.h"
#include "framework/EMath.h"
#include "framework/FormatUtil.h"
#include "publisher/services/KVRateMgr.h"

int32_t ToolMgr::Range(int32_t min, int32_t max) {
    return engine::Random::Range(min, max);
}

int32_t ToolMgr::RangeWithMax(int32_t min, int32_t max) {
    // The exclusive range with max + 1 as its bound; the largest int has no successor.
    if (max == std::numeric_limits<int32_t>::max()) return engine::Random::RangeInclusive(min, max);
    return engine::Random::Range(min, max + 1);
}

bool ToolMgr::RangeTrueOrFalse() {
    return engine::Random::value() >= 0.5f;
}

int32_t ToolMgr::RandomRange(const std::vector<int32_t>& list) {
    if (list.empty()) {
        engine::Log::Error("getrandom list is null");
        return 0;
    }
    if (list.size() == 1) return list[0];
    return RangeWithMax(list[0], list[1]);
}

void ToolMgr::ShowRate() {
    KVRateMgr::ShowRate();
}

std::string ToolMgr::GetTimeDesc(float seconds, bool showZero) {
    return TK::Util::FormatUtil::ToTimeFormat(seconds, showZero);
}

int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + static_cast<int64_t>(static_cast<double>(b - a) * t);
}

int32_t ToolMgr::Lerp(int32_t a, int32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + static_cast<int32_t>(static_cast<double>(b - a) * t);
}

namespace {

engine::Routine DelayRoutine(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds{seconds};
    if (callback) callback();
}

}  // namespace

engine::RoutineHandle ToolMgr::DelayCallBack(float seconds, std::function<void()> callback) {
    return CoDelegator::StartRoutine(DelayRoutine(seconds, std::move(callback)));
}

std::string ToolMgr::GetLangDesc(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "简体中文";
        case SystemLanguage::ChineseTraditional:
            return "繁體中文";
        case SystemLanguage::German:
            return "Deutsch";
        case SystemLanguage::Spanish:
            return "Español";
        case SystemLanguage::French:
            return "Français";
        case SystemLanguage::Indonesian:
            return "Bahasa Indonesia";
        case SystemLanguage::Italian:
            return "Italiano";
        case SystemLanguage::Japanese:
            return "日本語";
        case SystemLanguage::Korean:
            return "한국어";
        case SystemLanguage::Portuguese:
            return "Português";
        case SystemLanguage::Russian:
            return "Русский";
        case SystemLanguage::Thai:
            return "ไทย";
        case SystemLanguage::Turkish:
            return "Türkçe";
        case SystemLanguage::Vietnamese:
            return "Tiếng Việt";
        default:
            return "English";
    }
}

engine::Vector3 ToolMgr::GetPoint(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end,
                                  float t) {
    return Tarvik::EMath::Bezier(start, control, end, t);
}

std::vector<engine::Vector3> ToolMgr::Bezier(engine::Vector3 start, engine::Vector3 control,
                                             engine::Vector3 end, int32_t count) {
    std::vector<engine::Vector3> points;
    if (count <= 0) return points;
    for (int32_t i = 0; i < count; ++i)
        points.push_back(GetPoint(start, control, end, static_cast<float>(i) / static_cast<float>(count)));
    points.back() = end;
    return points;
}

std::string ToolMgr::ColorToHex(const engine::Color& color) {
    return TK::Util::FormatUtil::ToHexString(color);
}

engine::Color ToolMgr::HexToColor(const std::string& text) {
    engine::Color color = engine::Color::white();
    if (!engine::Color::TryParseHtmlString(text, color)) {
        engine::Log::Error("Hex " + text + " To Color Failed!");
        return engine::Color::white();
    }
    return color;
}

std::vector<engine::Vector3> ToolMgr::GetCirclePoint(engine::Vector3 center, float radius, int32_t count) {
    std::vector<engine::Vector3> points;
    for (int32_t i = 0; i < count; ++i) {
        const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(center + engine::Vector3{std::cos(angle) * radius, 0.0f, std::sin(angle) * radius});
    }
    return points;
}

std::optional<engine::Vector3> ToolMgr::RayToPoint(const engine::Camera* camera,
                                                   engine::Vector2 screenPosition, float distance,
                                                   const std::string& layerName) {
    if (camera == nullptr || !camera->IsAlive()) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, distance, engine::LayerMask::GetMask({layerName})))
        return std::nullopt;
    return hit.point;
}
