// The normalised curves f(t) behind Ease, the engine's shared curves (engine/easing_curves.h)
// where they agree bit for bit. Where these differ from the published equations they do so on
// purpose, to keep the curves the game was tuned with:
// - Exp and Elastic have no special case at t = 0 or 1; the formulas run as written.
// - The InOut and OutIn Elastic forms keep period 0.3 and phase 0.075, and the InOut and OutIn
//   Back forms keep the overshoot 1.70158 (not 0.45, 0.1125 and 2.5949095).
// - OutInSin mirrors the InOut sine curve about the straight line instead of joining halves.
#include "scene/easing/ease.h"

#include "engine/easing_curves.h"

#include <cmath>
#include <iterator>

namespace {

namespace C = EasingCurves;

constexpr float kPi = C::kPi;
constexpr float kElasticPhase = 0.075f;
constexpr float kElasticFactor = 2.0f * kPi / 0.3f;

float LinearCurve(float t) {
  return t;
}

float InQuadCurve(float t) {
  return C::InPower(t, 2);
}
float OutQuadCurve(float t) {
  return -t * (t - 2.0f);
}

float InCubicCurve(float t) {
  return C::InPower(t, 3);
}
float OutCubicCurve(float t) {
  return C::OutPower(t, 3);
}

float InQuartCurve(float t) {
  return C::InPower(t, 4);
}
// Its own form: for a NaN t the sign of the NaN differs from the shared curve's.
float OutQuartCurve(float t) {
  const float v = t - 1.0f;
  return -(v * v * v * v - 1.0f);
}

float InQuintCurve(float t) {
  return C::InPower(t, 5);
}
float OutQuintCurve(float t) {
  return C::OutPower(t, 5);
}

float InSinCurve(float t) {
  return C::InSine(t);
}
float OutSinCurve(float t) {
  return C::OutSine(t);
}

float InExpCurve(float t) {
  return std::pow(2.0f, 10.0f * (t - 1.0f));
}
float OutExpCurve(float t) {
  return 1.0f - std::pow(2.0f, -10.0f * t);
}

float InCircCurve(float t) {
  return -(std::sqrt(1.0f - t * t) - 1.0f);
}
float OutCircCurve(float t) {
  const float v = t - 1.0f;
  return std::sqrt(1.0f - v * v);
}

float InElasticCurve(float t) {
  const float v = t - 1.0f;
  return -std::pow(2.0f, 10.0f * v) * std::sin((v - kElasticPhase) * kElasticFactor);
}
float OutElasticCurve(float t) {
  return std::pow(2.0f, -10.0f * t) * std::sin((t - kElasticPhase) * kElasticFactor) + 1.0f;
}

float OutBounceCurve(float t) {
  return C::OutBounce(t);
}
float InBounceCurve(float t) {
  return C::InBounce(t);
}

float InBackCurve(float t) {
  return C::InBack(t);
}
float OutBackCurve(float t) {
  return C::OutBack(t);
}

// The two halves at u = 2t; u >= 1 and a NaN u take the second half.
template <float (*In)(float), float (*Out)(float)>
float InOutCurve(float t) {
  return C::InOut(t, In, Out);
}
template <float (*In)(float), float (*Out)(float)>
float OutInCurve(float t) {
  return C::OutIn(t, In, Out);
}

float InOutSinCurve(float t) {
  return C::InOutSineWhole(t);
}
float OutInSinCurve(float t) {
  return t + (t - InOutSinCurve(t));
}

template <class V>
V Blend(V from, V to, float f) {
  return from + (to - from) * f;
}

}  // namespace

// Each family's four curves, named as the public functions.
#define VELOCARE_EASE_FAMILY(Family)                             \
  float In##Family##Of(float t) {                                \
    return In##Family##Curve(t);                                 \
  }                                                              \
  float Out##Family##Of(float t) {                               \
    return Out##Family##Curve(t);                                \
  }                                                              \
  float InOut##Family##Of(float t) {                             \
    return InOutCurve<In##Family##Curve, Out##Family##Curve>(t); \
  }                                                              \
  float OutIn##Family##Of(float t) {                             \
    return OutInCurve<In##Family##Curve, Out##Family##Curve>(t); \
  }

namespace {
float LinearOf(float t) {
  return LinearCurve(t);
}
VELOCARE_EASE_FAMILY(Quad)
VELOCARE_EASE_FAMILY(Cubic)
VELOCARE_EASE_FAMILY(Quart)
VELOCARE_EASE_FAMILY(Quint)
float InSinOf(float t) {
  return InSinCurve(t);
}
float OutSinOf(float t) {
  return OutSinCurve(t);
}
float InOutSinOf(float t) {
  return InOutCurve<InSinCurve, OutSinCurve>(t);
}
float OutInSinOf(float t) {
  return OutInSinCurve(t);
}
VELOCARE_EASE_FAMILY(Exp)
VELOCARE_EASE_FAMILY(Circ)
VELOCARE_EASE_FAMILY(Elastic)
VELOCARE_EASE_FAMILY(Bounce)
VELOCARE_EASE_FAMILY(Back)
}  // namespace
#undef VELOCARE_EASE_FAMILY

// The 41 curves in Easing order.
#define VELOCARE_EASE_LIST(X)                                                                     \
  X(Linear)                                                                                       \
  X(InQuad)                                                                                       \
  X(OutQuad) X(InOutQuad) X(OutInQuad) X(InCubic) X(OutCubic) X(InOutCubic) X(OutInCubic)         \
      X(InQuart) X(OutQuart) X(InOutQuart) X(OutInQuart) X(InQuint) X(OutQuint) X(InOutQuint)     \
          X(OutInQuint) X(InSin) X(OutSin) X(InOutSin) X(OutInSin) X(InExp) X(OutExp) X(InOutExp) \
              X(OutInExp) X(InCirc) X(OutCirc) X(InOutCirc) X(OutInCirc) X(InElastic)             \
                  X(OutElastic) X(InOutElastic) X(OutInElastic) X(InBounce) X(OutBounce)          \
                      X(InOutBounce) X(OutInBounce) X(InBack) X(OutBack) X(InOutBack) X(OutInBack)

namespace {
// InSin is written as to - (to - from)·cos(t·π/2), the same value as the blend of its curve.
template <Ease::Easing kEasing, float (*Curve)(float), class V>
V Run(V from, V to, float t) {
  if constexpr (kEasing == Ease::Easing::InSin) {
    return to - (to - from) * std::cos(t * (kPi / 2.0f));
  } else {
    return Blend(from, to, Curve(t));
  }
}
}  // namespace

#define VELOCARE_EASE_DEFINE(Name)                        \
  float Ease::Name(float from, float to, float t) {       \
    return Run<Easing::Name, Name##Of>(from, to, t);      \
  }                                                       \
  Vector3 Ease::Name(Vector3 from, Vector3 to, float t) { \
    return Run<Easing::Name, Name##Of>(from, to, t);      \
  }
VELOCARE_EASE_LIST(VELOCARE_EASE_DEFINE)
#undef VELOCARE_EASE_DEFINE

namespace {

using FloatEase = float (*)(float, float, float);
using VectorEase = Vector3 (*)(Vector3, Vector3, float);

#define VELOCARE_EASE_FLOAT_ENTRY(Name) static_cast<FloatEase>(&Ease::Name),
#define VELOCARE_EASE_VECTOR_ENTRY(Name) static_cast<VectorEase>(&Ease::Name),
constexpr FloatEase kFloatEases[] = {VELOCARE_EASE_LIST(VELOCARE_EASE_FLOAT_ENTRY)};
constexpr VectorEase kVectorEases[] = {VELOCARE_EASE_LIST(VELOCARE_EASE_VECTOR_ENTRY)};
#undef VELOCARE_EASE_FLOAT_ENTRY
#undef VELOCARE_EASE_VECTOR_ENTRY

static_assert(std::size(kFloatEases) == Ease::kEasingCount);
static_assert(std::size(kVectorEases) == Ease::kEasingCount);

bool InRange(Ease::Easing easing) {
  const auto index = static_cast<int32_t>(easing);
  return index >= 0 && index < Ease::kEasingCount;
}

}  // namespace

#undef VELOCARE_EASE_LIST

float Ease::EaseByType(Easing easing, float from, float to, float t) {
  if (!InRange(easing)) return 0.0f;
  return kFloatEases[static_cast<int32_t>(easing)](from, to, t);
}

Vector3 Ease::EaseByType(Easing easing, Vector3 from, Vector3 to, float t) {
  if (!InRange(easing)) return Vector3::zero();
  return kVectorEases[static_cast<int32_t>(easing)](from, to, t);
}
