/*
 * Looks up clip lengths and shared meshes, answering 0 or null instead of failing when the object
 * is not live or nothing matches.
 */
#include "framework/ComponentUtil.h"

#include "engine/render/MeshFilter.h"

namespace TK::Util {

float ComponentUtil::FindClipLength(const engine::Animator* animator, std::string_view clipName) {
    if (!GameObjectUtil::IsLive(animator)) return 0.0f;
    for (const engine::AnimationClipInfo& clip : animator->animationClips()) {
        // Upper and lower case count in this match.
        if (clip.name == clipName) return clip.length;
    }
    return 0.0f;
}

float ComponentUtil::GetAnimationLength(const engine::Animator* animator, std::string_view clipName) {
    // Stops here because FindClipLength would match a clip whose own name is empty.
    if (clipName.empty()) return 0.0f;
    return FindClipLength(animator, clipName);
}

engine::Mesh* ComponentUtil::GetMesh(engine::GameObject* go) {
    if (!GameObjectUtil::IsLive(go)) return nullptr;
    const engine::MeshFilter* filter = go->GetComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

}  // namespace TK::Util
