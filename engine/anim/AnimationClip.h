#pragma once
// What a state of an animator moves: keys of local position, rotation (Euler angles in degrees) and scale
// for the animator's own object and its children, found by path, plus animation events at times. Written
// by hand in templates (docs/anim.md has the form); shared by every animator whose controller holds it.
//
// Rules:
// - A curve's keys are in time order; before the first key the curve holds the first value, after the last
//   the last value. Between two keys the value moves linearly, or, with `Smooth`, eases out of one key and
//   into the next (never past either).
// - The clip's length is given or else its last key's time; a looping clip starts again at its length.
// - Only what a clip keys is moved: a child or a property without a curve keeps what it has.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A call by name at a moment of a clip, as the animation events of a clip ask for.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
};

enum class ClipProperty : int32_t { Position, Rotation, Scale };
enum class ClipInterpolation : int32_t { Linear, Smooth };

struct ClipKey {
    float time = 0.0f;
    Vector3 value;
};

struct ClipCurve {
    std::string path;  // child path below the animator's object ("" is the object itself)
    ClipProperty property = ClipProperty::Position;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<ClipKey> keys;

    Vector3 Sample(float time) const;
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = true;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    // Keys a curve (kept in time order) and returns it for more.
    ClipCurve& AddCurve(std::string path, ClipProperty property, std::vector<ClipKey> keys,
                        ClipInterpolation interpolation = ClipInterpolation::Linear);
    // The time inside the clip for `stateTime` seconds of play: wrapped when looping, held at the end else.
    float LocalTime(float stateTime) const;
};

}  // namespace engine
