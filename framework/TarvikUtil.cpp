/*
 * Holds the longer bodies of the scene helpers, most of which pass the call on to TK::Util or
 * ToolMgr and so change when those do. The look-at, scene path, pose copy, number parsing and
 * share-out helpers do their own work here. The calls need no set-up or order, and the random
 * generator is all that lasts between them.
 */
#include "framework/TarvikUtil.h"

#include "engine/core/Log.h"
#include "engine/text/NumberParse.h"
#include "framework/ColorUtil.h"
#include "framework/FormatUtil.h"
#include "framework/ToolMgr.h"
#include "framework/TransformUtil.h"

namespace Tarvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

engine::RandomGenerator& Util::random() {
    // Built on the first call and returned by reference, so the random direction and dictionary
    // helpers draw from one sequence.
    static engine::RandomGenerator generator;
    return generator;
}

void Util::SetActiveExpend(engine::GameObject* go, bool active) {
    TK::Util::GameObjectUtil::SetActiveIfChanged(go, active);
}

engine::Tween Util::DOLookAt(Transform* t, Vector3 target, float duration, float offsetAngle) {
    if (t == nullptr) return engine::DOLookAt(t, target, duration);
    const Vector3 from = t->position();
    // Turns the vector from the transform, not the point itself, so the distance stays: from the
    // origin with up on y, target (0, 0, 5) and angle 180 give (0, 0, -5).
    const Vector3 turned = engine::Quaternion::AngleAxis(offsetAngle, t->up()) * (target - from);
    return engine::DOLookAt(t, from + turned, duration);
}

std::string Util::GetScenePath(const engine::GameObject* go) {
    if (!TK::Util::GameObjectUtil::IsLive(go)) return "Null";
    std::string path = go->name();
    // Each pass puts a parent in front: Leaf, Child/Leaf, Root/Child/Leaf.
    for (const Transform* p = go->transform()->parent(); p != nullptr; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

void Util::SetPosX(Transform* t, float x) {
    TK::Util::TransformUtil::SetLocalPositionX(t, x);
}
void Util::SetPosY(Transform* t, float y) {
    TK::Util::TransformUtil::SetLocalPositionY(t, y);
}
void Util::SetPosZ(Transform* t, float z) {
    TK::Util::TransformUtil::SetLocalPositionZ(t, z);
}
void Util::SetScale(Transform* t, Vector3 scale) {
    if (t != nullptr) t->SetLocalScale(scale);
}
void Util::SetScale(Transform* t, float scale) {
    TK::Util::TransformUtil::SetLocalScale(t, scale);
}

void Util::CopyStatus(const Transform* from, Transform* to, bool lossyScale) {
    if (from == nullptr || to == nullptr) return;
    to->SetPositionAndRotation(from->position(), from->rotation());
    // Either scale is written as a local one: local 2 under a parent of 3 is lossy 6, and `to`
    // gets 6, which its own parents multiply again.
    to->SetLocalScale(lossyScale ? from->lossyScale() : from->localScale());
}

Quaternion Util::GetLookAtQua(const Transform* t, Vector3 point) {
    return TK::Util::TransformUtil::GetLookAtRotation(t, point);
}

Quaternion Util::GetLookAtQuaIgnoreY(const Transform* t, Vector3 point) {
    if (t == nullptr) return Quaternion::identity();
    Vector3 d = point - t->position();
    d.y = point.y;
    return Quaternion::LookRotation(d);
}

Quaternion Util::GetLookAtQuaIgnoreYF(const Transform* t, Vector3 point) {
    if (t == nullptr) return Quaternion::identity();
    Vector3 d = point - t->position();
    d.y = point.y;
    return Quaternion::LookRotation(Vector3{-d.x, -d.y, -d.z});
}

double Util::TryDoubleParse(std::string_view text) {
    // A failed parse and a real zero return the same value; only the log tells them apart.
    if (std::optional<double> value = engine::TryParseDouble(text)) return *value;
    engine::Log::Error(std::string(text) + " Error:" + "not a number");
    return 0.0;
}

engine::Color Util::GetDarkenedColor(engine::Color c, float factor) {
    return TK::Util::ColorUtil::Darken(c, factor);
}

std::string Util::ColorToHex(const engine::Color& c) {
    return ToolMgr::ColorToHex(c);
}

engine::Color Util::HexToColor(const std::string& text) {
    return ToolMgr::HexToColor(text);
}

std::string Util::GetTimeDesc(float seconds, bool showZero) {
    return TK::Util::FormatUtil::ToTimeFormat(seconds, showZero);
}

void Util::AssignValues(std::vector<int32_t>& counters, int32_t total) {
    // Without this the division below would divide by zero.
    if (counters.empty()) return;
    const auto count = static_cast<int32_t>(counters.size());
    // Old values are overwritten: 11 over 4 counters gives share 2 and remainder 3, so 3, 3, 3, 2.
    const int32_t share = total / count;
    int32_t remainder = total % count;
    for (int32_t& c : counters) {
        c = share;
        if (remainder > 0) {
            ++c;
            --remainder;
        }
    }
}

}  // namespace Tarvik
