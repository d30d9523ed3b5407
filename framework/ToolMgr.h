#pragma once
// Miscellaneous tools: the inclusive random integer of the coin burst and the spin wheel, the store-review
// prompt, countdown text and a few number helpers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "framework/ListUtil.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
}

class ToolMgr : public Singleton<ToolMgr> {
public:
    // Draws come from the engine's shared generator (engine::Random), so a seeded runtime replays them.
    // A uniform integer from min to max, both included.
    int32_t RangeWithMax(int32_t min, int32_t max);
    // A uniform integer from min up to max, max excluded (engine::Random::Range).
    int32_t Range(int32_t min, int32_t max);
    bool RangeTrueOrFalse();
    // Error "getrandom list is null" and 0 for an empty list; the only value of one; else first..second.
    int32_t RandomRange(const std::vector<int32_t>& list);
    // Opens the platform's store-review prompt.
    void ShowRate();
    std::string GetTimeDesc(float seconds, bool showZero);
    static int64_t Lerp(int64_t a, int64_t b, float t);
    static int32_t Lerp(int32_t a, int32_t b, float t);

    // Runs `callback` after `seconds` of game time on the routine host (CoDelegator).
    engine::RoutineHandle DelayCallBack(float seconds, std::function<void()> callback);
    // A system language's name in that language ("Deutsch", "Français", "日本語"); "English" otherwise.
    static std::string GetLangDesc(engine::SystemLanguage language);
    // `count` points of the quadratic curve from start through control's pull to end; the last is `end`.
    static std::vector<engine::Vector3> Bezier(engine::Vector3 start, engine::Vector3 control,
                                               engine::Vector3 end, int32_t count);
    static engine::Vector3 GetPoint(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end,
                                    float t);
    // Six hexadecimal digits (red, green, blue), no leading mark.
    static std::string ColorToHex(const engine::Color& color);
    // HTML colour text ("#E9CCFF", "red"); white after "Hex " + text + " To Color Failed!" when it does not
    // parse.
    static engine::Color HexToColor(const std::string& text);
    // `count` points on a circle of `radius` about `center` on the ground plane (x, z), from angle 0.
    static std::vector<engine::Vector3> GetCirclePoint(engine::Vector3 center, float radius, int32_t count);

    // Where a ray from the camera through the screen point, up to `distance`, hits a collider of the named
    // layer; nothing when it hits none (or there is no camera).
    static std::optional<engine::Vector3> RayToPoint(const engine::Camera* camera,
                                                     engine::Vector2 screenPosition, float distance,
                                                     const std::string& layerName);

    // A random element taken out of the list; "getrandom list is null" and the default when empty.
    template <class T>
    T RandomAndRemove(std::vector<T>& list) {
        if (list.empty()) {
            engine::Log::Error("getrandom list is null");
            return T{};
        }
        return TK::Util::ListUtil::RandomAndRemove(list, engine::Random::generator());
    }
    // An element by integer weights; "list and weight count is unique" when the lengths differ,
    // "getrandom list is null" when empty; the default then.
    template <class T>
    T RandomWithWeight(const std::vector<T>& list, const std::vector<int32_t>& weights) {
        if (list.empty()) {
            engine::Log::Error("getrandom list is null");
            return T{};
        }
        if (list.size() != weights.size()) {
            engine::Log::Error("list and weight count is unique");
            return T{};
        }
        return TK::Util::ListUtil::RandomWithWeight(list, weights, engine::Random::generator());
    }
};
