/*
 * Turns waypoints into a table of running distances, then answers position queries from it. The
 * constructor walks the segments in order and adds up the straight distances between sampled
 * points. PointAt searches that table for the wanted distance and has SegmentPoint evaluate the
 * curve at the parameter it finds.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int32_t samplesPerSegment)
    : points_(std::move(points)), type_(type) {
    if (points_.size() < 2) return;
    // A straight segment needs one sample, as its parameter already grows evenly with distance.
    // Four curve points at 10 samples each give 31 entries.
    const int32_t per = type_ == PathType::Linear ? 1 : std::max(1, samplesPerSegment);
    Vector3 prev = points_.front();
    samples_.push_back(Sample{0.0f, 0, 0.0f});
    for (int32_t s = 0; s + 1 < static_cast<int32_t>(points_.size()); ++s) {
        for (int32_t k = 1; k <= per; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(per);
            const Vector3 p = SegmentPoint(s, t);
            length_ += Vector3::Distance(prev, p);
            samples_.push_back(Sample{length_, s, t});
            prev = p;
        }
    }
}

Vector3 TweenPath::SegmentPoint(int32_t segment, float t) const {
    const auto n = static_cast<int32_t>(points_.size());
    const auto at = [this, n](int32_t i) { return points_[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    const Vector3 p1 = at(segment);
    const Vector3 p2 = at(segment + 1);
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    const Vector3 p0 = at(segment - 1);
    const Vector3 p3 = at(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t 0 the sum is twice p1 and at t 1 twice p2, so the final half lands on the waypoints and
    // neighbouring segments meet.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (points_.empty()) return Vector3();
    if (points_.size() == 1 || samples_.size() < 2) return points_.front();
    // Fractions outside 0 to 1, as from an overshooting ease, stop at the end points.
    if (fraction <= 0.0f) return points_.front();
    if (fraction >= 1.0f) return points_.back();
    const float d = fraction * length_;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    if (it == samples_.begin()) return points_.front();
    if (it == samples_.end()) return points_.back();
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float u = span > 0.0f ? (d - lo.distance) / span : 0.0f;
    // Interpolate the curve parameter between the two samples (same segment, or the start of the next).
    const float loT = lo.segment == hi.segment ? lo.t : 0.0f;
    // Linear points at 0, 4 and 10 on one axis with fraction 0.7 give distance 7, between samples
    // 4 and 10. Their segments differ, so the parameter starts at 0 and u is 0.5: segment 1 at
    // 0.5, which is 7.
    return SegmentPoint(hi.segment, loT + (hi.t - loT) * u);
}

}  // namespace engine
