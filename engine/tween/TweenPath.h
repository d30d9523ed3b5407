#pragma once
// A path through waypoints for `DOPath`, walked at constant speed: positions are looked up by distance
// along the path (from a table of samples), so easing acts on distance, not on segments.
// Catmull-Rom curves pass through every waypoint; the ends are held by repeating the first and last points.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType : int32_t { Linear = 0, CatmullRom = 1 };

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vector3> points, PathType type, int32_t samplesPerSegment = 10);

    float length() const { return length_; }
    const std::vector<Vector3>& points() const { return points_; }
    // Point at fraction 0..1 of the length.
    Vector3 PointAt(float fraction) const;
    // Point at parameter t of segment i (0 .. points - 2), without the constant-speed lookup.
    Vector3 SegmentPoint(int32_t segment, float t) const;

private:
    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    // Samples: distance from the start and (segment, t).
    struct Sample {
        float distance;
        int32_t segment;
        float t;
    };
    std::vector<Sample> samples_;
    float length_ = 0.0f;
};

}  // namespace engine
