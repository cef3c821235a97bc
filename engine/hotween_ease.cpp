/*
 * Turns an ease number into a curve value. EaseCurve splits the number into a family and a form,
 * and Family then calls that family's in or out function or joins the two. Exponential, circular
 * and elastic shapes are worked out here, the others come from EasingCurves, and no state is kept
 * between calls.
 */
#include "engine/hotween_ease.h"

#include <cmath>

#include "engine/easing_curves.h"

namespace {

namespace C = EasingCurves;

constexpr float kTwoPi = 6.2831855f;

// The tween kit's own end cases: exponential and elastic curves give exactly 0 and 1 at the
// ends, and circular ones stay real outside 0..1.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
// Without the test the curve would end at 1 - 2^-10, about 0.999. The other end needs none, as 1 -
// 2^0 is already 0.
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }

// At t = 1.2 the root's argument would be -0.44 and the result NaN; held at 0, the curve stays at
// 1.
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float OutCirc(float t) {
  const float v = t - 1.0f;
  return std::sqrt(std::fmax(0.0f, 1.0f - v * v));
}

// A quarter period, 0.075, puts the sine at -1 where the exponential factor is 1, so the in curve
// arrives at 1 and the out curve starts from 0.
constexpr float kElasticShift = kEaseElasticPeriod / 4.0f;
float InElastic(float t) {
  // The formula alone gives about -0.0005 at t = 0.
  if (t == 0.0f || t == 1.0f) return t;
  const float v = t - 1.0f;
  return -std::exp2(10.0f * v) * std::sin((v - kElasticShift) * kTwoPi / kEaseElasticPeriod);
}
float OutElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  return std::exp2(-10.0f * t) * std::sin((t - kElasticShift) * kTwoPi / kEaseElasticPeriod) + 1.0f;
}

// One family's curve: 0 in, 1 out, 2 in-out.
template <class In, class Out>
float Family(int form, float t, In in, Out out) {
  switch (form) {
    case 0: return in(t);
    case 1: return out(t);
    default: return C::InOut(t, in, out);
  }
}

float PowerFamily(int form, float t, int n) {
  return Family(form, t, [n](float u) { return C::InPower(u, n); },
                [n](float u) { return C::OutPower(u, n); });
}

}  // namespace

bool IsEaseType(int number) { return number >= 0 && number < kEaseTypeCount; }

float EaseCurve(EaseType type, float t) {
  const int number = static_cast<int>(type);
  // Linear must leave here: 0 would divide to family 0 with form -1, which Family treats as
  // in-out.
  if (number <= 0 || number >= kEaseTypeCount) return t;
  // For example 23 gives 22 / 3 = family 7 and 22 % 3 = form 1, the elastic out curve.
  const int family = (number - 1) / 3;
  const int form = (number - 1) % 3;
  switch (family) {
    case 0: return Family(form, t, C::InSine, C::OutSine);
    case 1: return PowerFamily(form, t, 2);
    case 2: return PowerFamily(form, t, 3);
    case 3: return PowerFamily(form, t, 4);
    case 4: return PowerFamily(form, t, 5);
    case 5: return Family(form, t, InExpo, OutExpo);
    case 6: return Family(form, t, InCirc, OutCirc);
    case 7: return Family(form, t, InElastic, OutElastic);
    case 8: return Family(form, t, C::InBack, C::OutBack);
    case 9: return Family(form, t, C::InBounce, C::OutBounce);
    default: return PowerFamily(form, t, 5);  // strong
  }
}
