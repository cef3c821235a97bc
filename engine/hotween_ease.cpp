#include "engine/hotween_ease.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }

float InSine(float t) { return 1.0f - std::cos(t * kHalfPi); }
float OutSine(float t) { return std::sin(t * kHalfPi); }

float InExpo(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }

float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float OutCirc(float t) {
  const float v = t - 1.0f;
  return std::sqrt(std::fmax(0.0f, 1.0f - v * v));
}

constexpr float kElasticShift = kEaseElasticPeriod / 4.0f;
float InElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  const float v = t - 1.0f;
  return -std::exp2(10.0f * v) * std::sin((v - kElasticShift) * kTwoPi / kEaseElasticPeriod);
}
float OutElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  return std::exp2(-10.0f * t) * std::sin((t - kElasticShift) * kTwoPi / kEaseElasticPeriod) + 1.0f;
}

float InBack(float t) {
  return t * t * ((kEaseBackOvershoot + 1.0f) * t - kEaseBackOvershoot);
}
float OutBack(float t) {
  const float v = t - 1.0f;
  return v * v * ((kEaseBackOvershoot + 1.0f) * v + kEaseBackOvershoot) + 1.0f;
}

float OutBounce(float t) {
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
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// One family's curve: 0 in, 1 out, 2 in-out.
template <class In, class Out>
float Family(int form, float t, In in, Out out) {
  switch (form) {
    case 0: return in(t);
    case 1: return out(t);
    default:
      return t < 0.5f ? 0.5f * in(2.0f * t) : 0.5f * out(2.0f * t - 1.0f) + 0.5f;
  }
}

float PowerFamily(int form, float t, int n) {
  return Family(form, t, [n](float u) { return InPower(u, n); },
                [n](float u) { return OutPower(u, n); });
}

}  // namespace

bool IsEaseType(int number) { return number >= 0 && number < kEaseTypeCount; }

float EaseCurve(EaseType type, float t) {
  const int number = static_cast<int>(type);
  if (number <= 0 || number >= kEaseTypeCount) return t;
  const int family = (number - 1) / 3;
  const int form = (number - 1) % 3;
  switch (family) {
    case 0: return Family(form, t, InSine, OutSine);
    case 1: return PowerFamily(form, t, 2);
    case 2: return PowerFamily(form, t, 3);
    case 3: return PowerFamily(form, t, 4);
    case 4: return PowerFamily(form, t, 5);
    case 5: return Family(form, t, InExpo, OutExpo);
    case 6: return Family(form, t, InCirc, OutCirc);
    case 7: return Family(form, t, InElastic, OutElastic);
    case 8: return Family(form, t, InBack, OutBack);
    case 9: return Family(form, t, InBounce, OutBounce);
    default: return PowerFamily(form, t, 5);  // strong
  }
}
