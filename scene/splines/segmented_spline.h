// What the concrete splines share beside their geometry: the built segment array with each
// segment's lengths and reparametrisation tables, the length and table bookkeeping of a build,
// the distance-to-parameter lookup and the segment queries of BaseSpline. A concrete spline
// derives from SegmentedSpline<itself, its segment type> and supplies the curve of one segment
// (SegmentPosition, SegmentTangent, SegmentNormal at a raw parameter) and its length (GetLength).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/juv_log.h"
#include "scene/splines/base_spline.h"

// The fields every built segment keeps. Tables hold step count + 1 entries, or none.
struct SplineSegmentRecord {
  std::vector<float> parameterTable;  // curve parameter t at each entry
  std::vector<float> lengthTable;     // normalised arc length (0..1) at each entry
  float startLength = 0.0f;           // spline length before this segment
  float endLength = 0.0f;             // start length + length
  float length = 0.0f;
};

template <class Derived, class Segment>
class SegmentedSpline : public BaseSpline {
 public:
  int GetSegmentCount() const override { return static_cast<int>(segments_.size()); }

  float GetSegmentLength(int segment) const override {
    const Segment* s = At(segment);
    return s ? s->length : 0.0f;
  }
  float GetSegmentStartLength(int segment) const override {
    const Segment* s = At(segment);
    return s ? s->startLength : 0.0f;
  }
  float GetSegmentEndLength(int segment) const override {
    const Segment* s = At(segment);
    return s ? s->endLength : 0.0f;
  }

  int FindSegment(float distance) const override {
    for (size_t i = 0; i < segments_.size(); ++i) {
      if (segments_[i].startLength <= distance && distance < segments_[i].endLength) {
        return static_cast<int>(i);
      }
    }
    return GetSegmentCount() - 1;
  }

  Vector3 GetPosition(int segment, float distance) const override {
    const Segment* s = At(segment);
    return s ? self().SegmentPosition(*s, ParameterAt(*s, distance)) : Vector3::zero();
  }
  Vector3 GetTangent(int segment, float distance) const override {
    const Segment* s = At(segment);
    return s ? self().SegmentTangent(*s, ParameterAt(*s, distance)) : Vector3::zero();
  }
  Vector3 GetNormal(int segment, float distance) const override {
    const Segment* s = At(segment);
    return s ? self().SegmentNormal(*s, ParameterAt(*s, distance)) : Vector3::zero();
  }
  Vector3 GetDrawPosition(int segment, float t) const override {
    const Segment* s = At(segment);
    return s ? self().SegmentPosition(*s, t) : Vector3::zero();
  }

  const std::vector<Segment>& segments() const { return segments_; }
  float ReparamStep() const { return reparamStep_; }

  // The curve parameter at arc length s within a segment, by integrating dt/ds = 1/|tangent(t)|
  // over StepCount Runge-Kutta steps. Where the tangent vanishes the increment is 0.
  float GetReparamRungeKutta(const Segment& segment, float s) const {
    float t = 0.0f;
    RungeKuttaBatch(segment, &s, &t, 1);
    return t;
  }

  // The curve parameter at a normalised arc length u, from the segment's tables.
  float GetReparam(const Segment& segment, float u) const {
    if (std::isnan(u) || u <= 0.0f) return 0.0f;
    if (u >= 1.0f) return 1.0f;
    const std::vector<float>& params = segment.parameterTable;
    const std::vector<float>& lengths = segment.lengthTable;
    if (params.size() < 2 || lengths.size() != params.size()) return u;
    const size_t n = params.size() - 1;
    if (reparamType_ == SplineReparamType::Sampled) {
      size_t j = 0;
      for (size_t i = 1; i <= n; ++i) {
        if (u < lengths[i]) {
          j = i - 1;
          break;
        }
      }
      const float span = lengths[j + 1] - lengths[j];
      if (!(span > 0.0f)) return params[j];
      return Lerp(params[j], params[j + 1], (u - lengths[j]) / span);
    }
    if (reparamType_ == SplineReparamType::RungeKutta) {
      const size_t i = std::min(static_cast<size_t>(u * static_cast<float>(n)), n - 1);
      if (!(reparamStep_ > 0.0f)) return params[i];
      return Lerp(params[i], params[i + 1], (u - lengths[i]) / reparamStep_);
    }
    return u;
  }

 protected:
  // Fewer than two points: no segments, length 0, and no new build number.
  void ClearSegments() {
    segments_.clear();
    length_ = 0.0f;
  }
  void StartBuild(int segmentCount) {
    segments_.assign(static_cast<size_t>(std::max(segmentCount, 0)), Segment{});
    length_ = 0.0f;
  }
  void FinishBuild() { ++buildNum_; }

  // The sum of StepCount chords of the segment's curve from its start point.
  float ChordLength(const Segment& segment) const {
    const int n = stepCount_;
    float length = 0.0f;
    Vector3 previous = segment.startPoint;
    for (int k = 1; k <= n; ++k) {
      const Vector3 current =
          self().SegmentPosition(segment, static_cast<float>(k) / static_cast<float>(n));
      length += (current - previous).magnitude();
      previous = current;
    }
    return length;
  }

  // Lengths and tables of a segment whose geometry is set, in build order.
  void MeasureSegment(Segment& segment) {
    segment.startLength = length_;
    segment.length = self().GetLength(segment);
    length_ += segment.length;
    segment.endLength = length_;
    BuildTables(segment);
  }

  std::vector<Segment> segments_;
  float reparamStep_ = 1.0f;

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }

  const Segment* At(int segment) const {
    if (segment >= 0 && segment < GetSegmentCount())
      return &segments_[static_cast<size_t>(segment)];
    JUVLog::Error(std::string(Derived::kLogName) + ": no segment " + std::to_string(segment) +
                  " (" + std::to_string(GetSegmentCount()) + " built)");
    return nullptr;
  }

  // A segment of no length has no distance parameter; its distance getters take t = 0.
  float ParameterAt(const Segment& segment, float distance) const {
    if (!(segment.length > 0.0f)) return 0.0f;
    const float u = distance / segment.length;
    if (reparamType_ == SplineReparamType::None) return u;
    return GetReparam(segment, u);
  }

  // GetReparamRungeKutta for several arc lengths at once. Each entry runs exactly the steps of
  // the single form; running them side by side only lets the processor overlap the entries'
  // otherwise serial chains of square roots and divisions.
  void RungeKuttaBatch(const Segment& segment, const float* s, float* t, size_t count) const {
    constexpr size_t kLanes = 16;
    const int n = stepCount_;
    for (size_t start = 0; start < count; start += kLanes) {
      const size_t lanes = std::min(kLanes, count - start);
      float h[kLanes];
      float k1[kLanes], k2[kLanes], k3[kLanes], k4[kLanes];
      float* tt = t + start;
      for (size_t j = 0; j < lanes; ++j) {
        h[j] = s[start + j] / static_cast<float>(n);
        tt[j] = 0.0f;
      }
      auto increment = [&](float hj, float at) {
        const float speed = self().SegmentTangent(segment, at).magnitude();
        return speed == 0.0f ? 0.0f : hj / speed;
      };
      for (int step = 0; step < n; ++step) {
        for (size_t j = 0; j < lanes; ++j) k1[j] = increment(h[j], tt[j]);
        for (size_t j = 0; j < lanes; ++j) k2[j] = increment(h[j], tt[j] + k1[j] / 2.0f);
        for (size_t j = 0; j < lanes; ++j) k3[j] = increment(h[j], tt[j] + k2[j] / 2.0f);
        for (size_t j = 0; j < lanes; ++j) k4[j] = increment(h[j], tt[j] + k3[j]);
        for (size_t j = 0; j < lanes; ++j) {
          tt[j] = tt[j] + (k1[j] + 2.0f * (k2[j] + k3[j]) + k4[j]) * 0.16666667f;
        }
      }
    }
  }

  static float Lerp(float a, float b, float f) { return a + (b - a) * std::clamp(f, 0.0f, 1.0f); }

  float NormalisedLength(float s, const Segment& segment) const {
    return segment.length > 0.0f ? s / segment.length : 0.0f;
  }

  void BuildTables(Segment& segment) {
    const int n = stepCount_;
    segment.parameterTable.clear();
    segment.lengthTable.clear();
    if (reparamType_ != SplineReparamType::Sampled &&
        reparamType_ != SplineReparamType::RungeKutta) {
      return;
    }
    segment.parameterTable.assign(static_cast<size_t>(n) + 1, 0.0f);
    segment.lengthTable.assign(static_cast<size_t>(n) + 1, 0.0f);
    if (reparamType_ == SplineReparamType::Sampled) {
      reparamStep_ = 1.0f / static_cast<float>(n);
      float t = 0.0f;
      float accumulated = 0.0f;
      for (int i = 1; i <= n; ++i) {
        const Vector3 a = self().SegmentPosition(segment, t);
        t = t + reparamStep_;
        const Vector3 b = self().SegmentPosition(segment, t);
        accumulated += (b - a).magnitude();
        segment.lengthTable[static_cast<size_t>(i)] = NormalisedLength(accumulated, segment);
        segment.parameterTable[static_cast<size_t>(i)] = t;
      }
    } else {
      const float ds = segment.length / static_cast<float>(n);
      std::vector<float> arc(static_cast<size_t>(n) + 1);
      float s = 0.0f;
      for (int i = 0; i <= n; ++i) {
        arc[static_cast<size_t>(i)] = s;
        segment.lengthTable[static_cast<size_t>(i)] = NormalisedLength(s, segment);
        s = s + ds;
      }
      // The first entry is 0 and the last is forced to 1 below, so only the inner ones are run.
      if (n > 1) {
        RungeKuttaBatch(segment, arc.data() + 1, segment.parameterTable.data() + 1,
                        static_cast<size_t>(n) - 1);
      }
    }
    segment.parameterTable.front() = 0.0f;
    segment.parameterTable.back() = 1.0f;
    segment.lengthTable.front() = 0.0f;
    segment.lengthTable.back() = 1.0f;
    reparamStep_ = 1.0f / static_cast<float>(n);
  }
};
