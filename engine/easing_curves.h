// The easing curves shared by the scene tween kit (hotween_ease.h), the UI tweener and the scene's
// curve library (scene/easing/ease.h): each maps a normalised time t onto a normalised value, in
// single precision, written once so that every caller gets the same bits. t is not clamped (back
// curves overshoot). The callers keep their own forms only where their curves differ (the tween
// kit's exponential, circular and elastic end cases; the curve library's quadratic out, exponential
// and elastic). Pure functions, safe from any thread.
#pragma once

#include <cmath>

namespace EasingCurves {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
// Back curves overshoot by this much.
inline constexpr float kBackOvershoot = 1.70158f;

// t to the n-th power, multiplied out from the left (t·t·t for n = 3).
inline float InPower(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
inline float OutPower(float t, int n) {
  return 1.0f - InPower(1.0f - t, n);
}

inline float InSine(float t) {
  return 1.0f - std::cos(t * kHalfPi);
}
inline float OutSine(float t) {
  return std::sin(t * kHalfPi);
}
// The in-out sine as one cosine over the whole range (not joined from halves).
inline float InOutSineWhole(float t) {
  return 0.5f - 0.5f * std::cos(kPi * t);
}

inline float InBack(float t) {
  return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
inline float OutBack(float t) {
  const float v = t - 1.0f;
  return v * v * ((kBackOvershoot + 1.0f) * v + kBackOvershoot) + 1.0f;
}

inline float OutBounce(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
inline float InBounce(float t) {
  return 1.0f - OutBounce(1.0f - t);
}

// In-out: the in curve on the first half, the out curve on the second; out-in the other way
// round. A t of 0.5 or more (and a NaN) takes the second half.
template <class In, class Out>
float InOut(float t, In in, Out out) {
  const float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * in(u);
  return 0.5f * out(u - 1.0f) + 0.5f;
}
template <class In, class Out>
float OutIn(float t, In in, Out out) {
  return InOut(t, out, in);
}

}  // namespace EasingCurves
