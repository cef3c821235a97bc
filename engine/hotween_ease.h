// The scene tween kit's ease curves, numbered as the game's scripts number them: 0 linear, then
// in, out and in-out of sine (1-3), quadratic (4-6), cubic (7-9), quartic (10-12), quintic
// (13-15), exponential (16-18), circular (19-21), elastic (22-24), back (25-27), bounce (28-30)
// and strong (31-33, the quintic curves). Each maps a normalised time t onto a normalised value;
// every curve gives exactly 0 at t = 0 and 1 at t = 1. Pure functions, safe from any thread.
#pragma once

#include "engine/easing_curves.h"

enum class EaseType : int {
  Linear = 0,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
  EaseInStrong, EaseOutStrong, EaseInOutStrong,
};

inline constexpr int kEaseTypeCount = 34;
// A tween that names no ease.
inline constexpr EaseType kDefaultEaseType = EaseType::EaseOutQuad;
// Back curves overshoot by this much; elastic curves swing with this period (amplitude 1).
inline constexpr float kEaseBackOvershoot = EasingCurves::kBackOvershoot;
inline constexpr float kEaseElasticPeriod = 0.3f;

// True for 0..33.
bool IsEaseType(int number);
// The curve's value at t (not clamped: back and elastic leave 0..1 on the way). An unknown type is
// linear. In-out forms join the in curve on the first half to the out curve on the second, with
// the same overshoot and period.
float EaseCurve(EaseType type, float t);
