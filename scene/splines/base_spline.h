// The base of the curve types: wrap mode, step count, arc-length reparametrisation setting, built
// length and build counter, and the iterators that walk a built spline by distance. A spline is
// rebuilt by its owner after every change (Build); BuildNum tells holders of derived data that it
// was. Main thread only; nothing is locked.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class BaseSpline {
 public:
  enum class SplineWrapMode : int32_t {
    Once = 0,      // iterators stop at the end and report IsOnceOut; positions are clamped
    Loop = 1,      // iterators continue from the other end
    PingPong = 2,  // iterators stop at the end and turn for the next step
    Closed = 3,    // as Loop, and the build adds a segment from the last point to the first
  };
  enum class SplineReparamType : int32_t {
    None = 0,        // a segment's parameter is distance over segment length
    Sampled = 1,     // chord-length table
    RungeKutta = 2,  // table from integrating the parameter over arc length
  };
  // Handle modes of Bézier points.
  enum class SplinePointType : int32_t {
    Corner = 0,        // no handles
    Smooth = 1,        // handles from the neighbours
    Bezier = 2,        // control point 2 mirrors control point 1
    BezierCorner = 3,  // both handles free
  };
  enum class UniSplineType : int32_t { CatmullRom = 0, TensionBias = 1, KochanekBartels = 2 };

  class SplineIterator;

  virtual ~BaseSpline() = default;

  SplineWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(SplineWrapMode mode) { wrapMode_ = mode; }
  SplineReparamType ReparamType() const { return reparamType_; }
  void SetReparamType(SplineReparamType type) { reparamType_ = type; }
  int StepCount() const { return stepCount_; }
  // Values below 2 are ignored.
  void SetStepCount(int steps);
  float Length() const { return length_; }
  int BuildNum() const { return buildNum_; }

  // Iterators over all segments, or over segments min(a, b) up to (not including) max(a, b).
  SplineIterator GetIterator() const;
  SplineIterator GetReverseIterator() const;
  SplineIterator GetPartialIterator(int a, int b) const;
  SplineIterator GetPartialReverseIterator(int a, int b) const;

  // Segment count x steps + 1 points along the raw curve parameter, segment by segment; empty
  // while there are no segments. Steps below 1 give the first point only.
  std::vector<Vector3> GenerateDrawPoints(int stepsPerSegment) const;

  // Curve values at a distance within a segment.
  virtual Vector3 GetNormal(int segment, float distance) const = 0;
  virtual Vector3 GetTangent(int segment, float distance) const = 0;
  virtual Vector3 GetPosition(int segment, float distance) const = 0;
  // Position at the raw curve parameter t of a segment, without reparametrisation.
  virtual Vector3 GetDrawPosition(int segment, float t) const = 0;
  // The first segment with start length <= d < end length, else the last; -1 without segments.
  virtual int FindSegment(float distance) const = 0;
  virtual float GetSegmentEndLength(int segment) const = 0;
  virtual float GetSegmentStartLength(int segment) const = 0;
  virtual float GetSegmentLength(int segment) const = 0;
  virtual int GetSegmentCount() const = 0;
  virtual int GetPointCount() const = 0;
  virtual void Build() = 0;

 protected:
  SplineWrapMode wrapMode_ = SplineWrapMode::Once;
  float length_ = 0.0f;
  int stepCount_ = 8;
  SplineReparamType reparamType_ = SplineReparamType::None;
  int buildNum_ = 0;
};

// Walks a built spline by distance. It holds the spline (which must outlive it) and is valid for
// the build it was made for. On a spline without segments, or with a segment range the spline
// does not have, it reads offset 0 and zero vectors and does not move.
class BaseSpline::SplineIterator {
 public:
  SplineIterator(const BaseSpline& spline, bool reverse, int a, int b);

  // Positions and directions are then mapped into this object's frame; null clears it.
  // A destroyed object's frame reads as none.
  void SetTransform(Transform* transform);
  const Transform* transform() const;
  bool IsOnceOut() const { return onceOut_; }

  void Reset();
  void SetToStart();
  void SetToEnd();
  // Distance along the whole spline, wrapped by the wrap mode. Non-finite values are ignored.
  void SetOffset(float distance);
  float GetOffset() const;
  void SetOffsetPercent(float fraction);
  float GetOffsetPercent() const;

  // Moves by a distance (negative: backwards), turning, stopping or wrapping at the ends by the
  // spline's wrap mode. Non-finite steps are ignored.
  void Iterate(float step);

  Vector3 GetPosition() const;
  Vector3 GetTangent() const;
  Vector3 GetNormal() const;

  int segment() const { return segment_; }
  float segmentOffset() const { return segmentOffset_; }
  bool reverse() const { return reverse_; }
  bool turned() const { return turned_; }

 private:
  bool HasSegments() const;
  float SegmentLength(int segment) const { return spline_->GetSegmentLength(segment); }
  // Brings a step that would wrap the range many times down to less than one lap; false when the
  // range has no usable length.
  bool ShortenLoopingStep(float& step) const;
  // Moves a non-negative distance towards the end (forwards) or the start of the spline.
  void Walk(float step, bool forwards);

  Handle<GameObject> transformOwner_;
  const BaseSpline* spline_;
  int segment_ = 0;
  int firstSegment_ = 0;
  int endSegment_ = 0;
  bool reverse_ = false;
  bool turned_ = false;
  bool onceOut_ = false;
  float segmentOffset_ = 0.0f;
};
