/*
 * Puts Animator, ParticleSystem and AudioSource into the component registry under their template
 * names and installs the audio clip loader. Plain settings go through the registry's property
 * builder as getter and setter pairs. The controller and the clip need a conversion, so two
 * helpers build their FieldInfo by hand, and RegisterComponents appends each to its type once that
 * type is registered. A field's read turns JSON into a component value and reports success; its
 * write turns the value back into JSON.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

FieldInfo ControllerField() {
    FieldInfo f;
    f.name = "controller";
    f.read = [](Component& c, const JsonValue& j, TemplateContext*) {
        std::string text;
        if (j.is_object()) {
            // An inline object goes back to text so that both forms end in the same FromJsonText
            // call.
            text = j.dump();
        } else if (j.is_string()) {
            const auto* asset = Resources::Load<TextAsset>(j.get<std::string>());
            if (asset == nullptr) return false;
            text = asset->text();
        } else {
            // Null succeeds and leaves the controller as it is; a number, a boolean or an array is
            // refused.
            return j.is_null();
        }
        auto controller = AnimatorController::FromJsonText(text);
        if (!controller) return false;
        static_cast<Animator&>(c).SetRuntimeAnimatorController(std::move(controller));
        return true;
    };
    f.write = [](const Component& c, TemplateContext*) -> JsonValue {
        // Everything, so that a copy of an animated object animates as the original does.
        const auto& ctrl = static_cast<const Animator&>(c).runtimeAnimatorController();
        if (!ctrl) return nullptr;
        return JsonValue::parse(ctrl->ToJsonText());
    };
    return f;
}

FieldInfo ClipField() {
    FieldInfo f;
    f.name = "clip";
    f.read = [](Component& c, const JsonValue& j, TemplateContext*) {
        if (j.is_null()) return true;
        if (!j.is_string()) return false;
        auto* clip = Resources::Load<AudioClip>(j.get<std::string>());
        // Set even when the load gave null: a path that finds nothing clears the clip and reports
        // failure, while a null value above leaves the clip alone.
        static_cast<AudioSource&>(c).SetClip(clip);
        return clip != nullptr;
    };
    f.write = [](const Component& c, TemplateContext*) -> JsonValue {
        const AudioClip* clip = static_cast<const AudioSource&>(c).clip();
        return clip != nullptr ? JsonValue(clip->name()) : JsonValue(nullptr);
    };
    return f;
}

}  // namespace

void AnimModule::RegisterComponents() {
    AudioClip::RegisterResourceLoader();
    ComponentRegistry::Register<Animator>("Animator")
        .Property<float>("speed", &Animator::speed, &Animator::SetSpeed)
        .Property<bool>("unscaledTime", &Animator::unscaledTime, &Animator::SetUnscaledTime);
    // Find hands out a const type, so appending needs the cast. This has to follow the Register
    // call above, which creates the entry being looked up.
    if (ComponentType* t = const_cast<ComponentType*>(ComponentRegistry::Find("Animator"))) {
        t->fields.push_back(ControllerField());
    }
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Property<float>("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
        .Property<bool>("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop)
        .Property<bool>("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake)
        .Property<bool>("useUnscaledTime", &ParticleSystem::useUnscaledTime,
                        &ParticleSystem::SetUseUnscaledTime);
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Property<bool>("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property<float>("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property<bool>("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property<bool>("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
    if (ComponentType* t = const_cast<ComponentType*>(ComponentRegistry::Find("AudioSource"))) {
        t->fields.push_back(ClipField());
    }
}

}  // namespace engine
