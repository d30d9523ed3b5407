#pragma once
// The studio's scene helpers (namespace Tarvik): the activation switch that leaves an object alone when it
// is already in the requested state, the angle-scaled look-at tween of the state machines, clip lengths,
// child lookup, and a set of small pose, colour, list and dictionary helpers. Most of them are the same
// code as TK::Util's helpers, reached under the names the studio code uses.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/text/Enum.h"
#include "engine/tween/TransformTweens.h"
#include "framework/ComponentUtil.h"
#include "framework/DictionaryUtil.h"
#include "framework/EnumUtil.h"
#include "framework/GameObjectUtil.h"
#include "framework/RotateUtil.h"
#include "framework/UIUtil.h"
#include "framework/VectorUtil.h"

namespace Tarvik {

class Util {
public:
    // The studio generator, default seed, made on first use (only the random dictionary entry reads it).
    static engine::RandomGenerator& random();

    // Changes the object's own active flag only when it differs from `active`.
    static void SetActiveExpend(engine::GameObject* go, bool active);
    static void SetExpandActive(engine::GameObject* go, bool active) { SetActiveExpend(go, active); }

    // Look-at tween lasting maxDuration × angle / 180 (0 below `thresholdAngle` degrees); a missing transform
    // is logged and gives an empty tween.
    static engine::Tween DOLookAtDynamic(engine::Transform* t, engine::Vector3 target, float maxDuration,
                                         engine::AxisConstraint axis = engine::AxisConstraint::None,
                                         std::optional<engine::Vector3> up = std::nullopt,
                                         float thresholdAngle = 0.01f) {
        return TK::Util::RotateUtil::DOLookAtDynamic(t, target, maxDuration, axis, up, thresholdAngle);
    }
    // The length `DOLookAtDynamic` gives that turn.
    static float LookAtDynamicDuration(const engine::Transform& t, engine::Vector3 target, float maxDuration,
                                       float thresholdAngle = 0.01f) {
        return TK::Util::RotateUtil::LookAtDynamicDuration(t, target, maxDuration, thresholdAngle);
    }
    // Look-at tween towards the point turned by `offsetAngle` degrees about the transform's up axis.
    static engine::Tween DOLookAt(engine::Transform* t, engine::Vector3 target, float duration,
                                  float offsetAngle);

    // The length of the first clip of the animator's controller named exactly `clipName`; 0 when none.
    static float GetAnimatorLength(const engine::Animator* animator, std::string_view clipName) {
        return TK::Util::ComponentUtil::FindClipLength(animator, clipName);
    }

    template <class T>
    static T* GetChildControl(engine::GameObject* go, std::string_view path) {
        return TK::Util::GameObjectUtil::GetChildComponent<T>(go, path);
    }
    template <class T>
    static T* AddMissingComponent(engine::GameObject* go) {
        return TK::Util::GameObjectUtil::AddMissingComponent<T>(go);
    }
    template <class T>
    static T* AddMissingComponent(engine::Component* component) {
        return TK::Util::ComponentUtil::AddMissingComponent<T>(component);
    }
    template <class T>
    static T* AddMissingComponent(engine::GameObject* go, std::string_view path) {
        return TK::Util::GameObjectUtil::AddMissingComponent<T>(go, path);
    }
    template <class T>
    static std::vector<T*> GetComponentsIncludingChildren(engine::GameObject* go) {
        return TK::Util::ComponentUtil::GetComponentsIncludingChildren<T>(go);
    }

    // "Root/Child/Leaf" from the root to the object; "Null" for a missing object.
    static std::string GetScenePath(const engine::GameObject* go);
    static void SetLayerRecursively(engine::GameObject* go, int32_t layer) {
        TK::Util::GameObjectUtil::SetLayerRecursively(go, layer);
    }
    static void SetRotX(engine::GameObject* go, float angle) {
        TK::Util::GameObjectUtil::SetLocalRotationX(go, angle);
    }
    static void SetRotY(engine::GameObject* go, float angle) {
        TK::Util::GameObjectUtil::SetLocalRotationY(go, angle);
    }
    static void SetRotZ(engine::GameObject* go, float angle) {
        TK::Util::GameObjectUtil::SetLocalRotationZ(go, angle);
    }
    static void SetPosX(engine::Transform* t, float x);
    static void SetPosY(engine::Transform* t, float y);
    static void SetPosZ(engine::Transform* t, float z);
    static void SetScale(engine::Transform* t, engine::Vector3 scale);
    static void SetScale(engine::Transform* t, float scale);
    // World position and rotation of `from` onto `to`, and its lossy (world) or local scale.
    static void CopyStatus(const engine::Transform* from, engine::Transform* to, bool lossyScale = false);

    // Rotation looking from the object to the point. The IgnoreY forms take the point's own y as the y of
    // the direction; the F form looks the other way.
    static engine::Quaternion GetLookAtQua(const engine::Transform* t, engine::Vector3 point);
    static engine::Quaternion GetLookAtQuaIgnoreY(const engine::Transform* t, engine::Vector3 point);
    static engine::Quaternion GetLookAtQuaIgnoreYF(const engine::Transform* t, engine::Vector3 point);

    static engine::Vector3 GetRandomVertical(engine::Vector3 direction) {
        return TK::Util::VectorUtil::GetRandomPerpendicular(direction, random());
    }
    static engine::Vector3 GetRandomVerticalUp(engine::Vector3 direction) {
        return TK::Util::VectorUtil::GetRandomPerpendicularUp(direction, random());
    }
    static std::vector<engine::Vector3> ConvertVector2ArrayToVector3ArrayOmitY(
        const std::vector<engine::Vector2>& points, float y = 0.0f) {
        return TK::Util::VectorUtil::ToVector3ArrayXZ(points, y);
    }
    static std::vector<engine::Vector3> ConvertVector2ArrayToVector3ArrayOmitZ(
        const std::vector<engine::Vector2>& points, float z = 0.0f) {
        return TK::Util::VectorUtil::ToVector3ArrayXY(points, z);
    }
    static std::vector<engine::Vector2> ConvertVector3ArrayToVector2ArrayOmitY(
        const std::vector<engine::Vector3>& points) {
        return TK::Util::VectorUtil::ToVector2ArrayXZ(points);
    }
    static std::vector<engine::Vector2> ConvertVector3ArrayToVector2ArrayOmitZ(
        const std::vector<engine::Vector3>& points) {
        return TK::Util::VectorUtil::ToVector2ArrayXY(points);
    }

    // Untranslated text setters and colour setters (the same as TK::Util::UIUtil's).
    static void SetText(engine::Text* text, int32_t number) { TK::Util::UIUtil::SetText(text, number); }
    static void SetText(engine::Text* text, double number) { TK::Util::UIUtil::SetText(text, number); }
    static void SetText(engine::Text* text, const engine::DateTime& date) {
        TK::Util::UIUtil::SetText(text, date);
    }
    static void SetTextFormat(engine::Text* text, std::string_view format,
                              const std::vector<std::string>& args) {
        TK::Util::UIUtil::SetTextFormat(text, format, args);
    }
    static void SetAlpha(engine::Graphic* graphic, float alpha) {
        TK::Util::UIUtil::SetAlpha(graphic, alpha);
    }
    static void SetRGB(engine::Graphic* graphic, engine::Color rgb) {
        TK::Util::UIUtil::SetRGB(graphic, rgb);
    }
    // Per axis the layout minimum size where the fitter fits the minimum, else the preferred size, after an
    // immediate layout rebuild (the build panels size their lists with it).
    static engine::Vector2 GetContentSizeFitterPreferredSize(engine::RectTransform* rect,
                                                             const engine::ContentSizeFitter* fitter) {
        return TK::Util::UIUtil::GetPreferredSize(rect, fitter);
    }
    static float ScrollToElement(const engine::ScrollRect* scroll, const engine::RectTransform* element) {
        return TK::Util::UIUtil::ScrollToElement(scroll, element);
    }
    static engine::EventHandle AddListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                           std::function<void(engine::PointerEventData&)> callback) {
        return TK::Util::UIUtil::AddListener(trigger, kind, std::move(callback));
    }
    static void RemoveListener(engine::EventTrigger* trigger, engine::EventHandle& handle) {
        TK::Util::UIUtil::RemoveListener(trigger, handle);
    }
    static engine::Mesh* GetMesh(engine::GameObject* go) { return TK::Util::ComponentUtil::GetMesh(go); }

    // The number, or 0 after logging the text + " Error:" + why.
    static double TryDoubleParse(std::string_view text);
    static engine::Color GetDarkenedColor(engine::Color c, float factor);
    static std::string ColorToHex(const engine::Color& c);
    static engine::Color HexToColor(const std::string& text);
    static std::string GetTimeDesc(float seconds, bool showZero);

    // Spreads `total` over the counters: each gets total / count, the first ones one more until the
    // remainder is used up. Nothing for an empty list.
    static void AssignValues(std::vector<int32_t>& counters, int32_t total);

    // The holder nearest to `pos` closer than `limit` (null when none); every holder closer than `limit`,
    // nearest first.
    template <class T>
    static T* GetNearPos(const std::vector<T*>& holders, engine::Vector3 pos, float limit) {
        std::vector<T*> near = GetNearPos(holders, pos, limit, true);
        return near.empty() ? nullptr : near.front();
    }
    template <class T>
    static std::vector<T*> GetNearPos(const std::vector<T*>& holders, engine::Vector3 pos, float limit,
                                      bool /*all*/) {
        std::vector<std::pair<float, T*>> found;
        for (T* h : holders) {
            if (!TK::Util::GameObjectUtil::IsLive(h)) continue;
            const float d = engine::Vector3::Distance(h->transform()->position(), pos);
            if (d < limit) found.emplace_back(d, h);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> out;
        for (const auto& f : found)
            out.push_back(f.second);
        return out;
    }

    template <class T>
    static T GetNextEnum(T value) {
        return TK::Util::EnumUtil::GetNextEnum(value);
    }
    // A name (any letter case) or a number; nothing otherwise.
    template <class T>
    static std::optional<T> ToEnum(std::string_view text) {
        return engine::EnumParse<T>(text, true);
    }
    template <class Map>
    static auto GetRandomDictionaryItem(const Map& map) {
        return TK::Util::DictionaryUtil::GetRandomItem(map, random());
    }
    template <class Map>
    static int64_t SumValue(const Map& map) {
        return TK::Util::DictionaryUtil::Sum(map);
    }

    // Ascending by each element's integer value (`value(element)`), equal values in their order.
    template <class T, class Value>
    static void SortList(std::vector<T>& list, Value value) {
        std::stable_sort(list.begin(), list.end(),
                         [&](const T& a, const T& b) { return value(a) < value(b); });
    }
    // A list sorted ascending reordered so that the largest sit in the middle and the smallest at both ends:
    // the elements go alternately to the left and the right end, smallest first.
    template <class T>
    static std::vector<T> SortListMid(const std::vector<T>& sorted) {
        std::vector<T> left;
        std::vector<T> right;
        for (size_t i = 0; i < sorted.size(); ++i)
            (i % 2 == 0 ? left : right).push_back(sorted[i]);
        std::vector<T> out(left.begin(), left.end());
        out.insert(out.end(), right.rbegin(), right.rend());
        return out;
    }
    template <class T, class Value>
    static std::vector<T> SortListForMid(std::vector<T> list, Value value) {
        SortList(list, value);
        return SortListMid(list);
    }
};

}  // namespace Tarvik
