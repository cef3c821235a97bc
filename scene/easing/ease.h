// Easing curves: each function blends from a start value to an end value along a curve of a
// normalised time t (Penner's equations in normalised form, with the differences noted in
// ease.cpp). t is never clamped: values outside 0..1 extrapolate. Every curve has a float and a
// Vector3 form; EaseByType picks one by number. Stateless and pure, so safe from any thread.
#pragma once

#include <cstdint>

#include "engine/math.h"

class Ease {
 public:
  // Selects a curve by its position in the list below (0 Linear ... 40 OutInBack). This numbering
  // is the curve library's own; the tween kit and the UI toolkit number their eases apart.
  enum class Easing : int32_t {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    OutInQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutInCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    OutInQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    OutInQuint,
    InSin,
    OutSin,
    InOutSin,
    OutInSin,
    InExp,
    OutExp,
    InOutExp,
    OutInExp,
    InCirc,
    OutCirc,
    InOutCirc,
    OutInCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    OutInElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    OutInBounce,
    InBack,
    OutBack,
    InOutBack,
    OutInBack,
  };
  static constexpr int32_t kEasingCount = 41;

  // The curve that easing selects; a value outside 0..40 gives 0 (or the zero vector).
  static float EaseByType(Easing easing, float from, float to, float t);
  static Vector3 EaseByType(Easing easing, Vector3 from, Vector3 to, float t);

  static float Linear(float from, float to, float t);
  static Vector3 Linear(Vector3 from, Vector3 to, float t);

  static float InQuad(float from, float to, float t);
  static Vector3 InQuad(Vector3 from, Vector3 to, float t);
  static float OutQuad(float from, float to, float t);
  static Vector3 OutQuad(Vector3 from, Vector3 to, float t);
  static float InOutQuad(float from, float to, float t);
  static Vector3 InOutQuad(Vector3 from, Vector3 to, float t);
  static float OutInQuad(float from, float to, float t);
  static Vector3 OutInQuad(Vector3 from, Vector3 to, float t);

  static float InCubic(float from, float to, float t);
  static Vector3 InCubic(Vector3 from, Vector3 to, float t);
  static float OutCubic(float from, float to, float t);
  static Vector3 OutCubic(Vector3 from, Vector3 to, float t);
  static float InOutCubic(float from, float to, float t);
  static Vector3 InOutCubic(Vector3 from, Vector3 to, float t);
  static float OutInCubic(float from, float to, float t);
  static Vector3 OutInCubic(Vector3 from, Vector3 to, float t);

  static float InQuart(float from, float to, float t);
  static Vector3 InQuart(Vector3 from, Vector3 to, float t);
  static float OutQuart(float from, float to, float t);
  static Vector3 OutQuart(Vector3 from, Vector3 to, float t);
  static float InOutQuart(float from, float to, float t);
  static Vector3 InOutQuart(Vector3 from, Vector3 to, float t);
  static float OutInQuart(float from, float to, float t);
  static Vector3 OutInQuart(Vector3 from, Vector3 to, float t);

  static float InQuint(float from, float to, float t);
  static Vector3 InQuint(Vector3 from, Vector3 to, float t);
  static float OutQuint(float from, float to, float t);
  static Vector3 OutQuint(Vector3 from, Vector3 to, float t);
  static float InOutQuint(float from, float to, float t);
  static Vector3 InOutQuint(Vector3 from, Vector3 to, float t);
  static float OutInQuint(float from, float to, float t);
  static Vector3 OutInQuint(Vector3 from, Vector3 to, float t);

  static float InSin(float from, float to, float t);
  static Vector3 InSin(Vector3 from, Vector3 to, float t);
  static float OutSin(float from, float to, float t);
  static Vector3 OutSin(Vector3 from, Vector3 to, float t);
  static float InOutSin(float from, float to, float t);
  static Vector3 InOutSin(Vector3 from, Vector3 to, float t);
  // Not built from halves: the InOut sine curve mirrored about the straight line.
  static float OutInSin(float from, float to, float t);
  static Vector3 OutInSin(Vector3 from, Vector3 to, float t);

  // No special case at 0 or 1: InExp(0) is 2^-10 of the change, OutExp(1) 1 - 2^-10.
  static float InExp(float from, float to, float t);
  static Vector3 InExp(Vector3 from, Vector3 to, float t);
  static float OutExp(float from, float to, float t);
  static Vector3 OutExp(Vector3 from, Vector3 to, float t);
  static float InOutExp(float from, float to, float t);
  static Vector3 InOutExp(Vector3 from, Vector3 to, float t);
  static float OutInExp(float from, float to, float t);
  static Vector3 OutInExp(Vector3 from, Vector3 to, float t);

  static float InCirc(float from, float to, float t);
  static Vector3 InCirc(Vector3 from, Vector3 to, float t);
  static float OutCirc(float from, float to, float t);
  static Vector3 OutCirc(Vector3 from, Vector3 to, float t);
  static float InOutCirc(float from, float to, float t);
  static Vector3 InOutCirc(Vector3 from, Vector3 to, float t);
  static float OutInCirc(float from, float to, float t);
  static Vector3 OutInCirc(Vector3 from, Vector3 to, float t);

  // Period 0.3 and phase 0.075 in every form, amplitude the full change, no special cases.
  static float InElastic(float from, float to, float t);
  static Vector3 InElastic(Vector3 from, Vector3 to, float t);
  static float OutElastic(float from, float to, float t);
  static Vector3 OutElastic(Vector3 from, Vector3 to, float t);
  static float InOutElastic(float from, float to, float t);
  static Vector3 InOutElastic(Vector3 from, Vector3 to, float t);
  static float OutInElastic(float from, float to, float t);
  static Vector3 OutInElastic(Vector3 from, Vector3 to, float t);

  static float InBounce(float from, float to, float t);
  static Vector3 InBounce(Vector3 from, Vector3 to, float t);
  static float OutBounce(float from, float to, float t);
  static Vector3 OutBounce(Vector3 from, Vector3 to, float t);
  static float InOutBounce(float from, float to, float t);
  static Vector3 InOutBounce(Vector3 from, Vector3 to, float t);
  static float OutInBounce(float from, float to, float t);
  static Vector3 OutInBounce(Vector3 from, Vector3 to, float t);

  // Overshoot 1.70158 in every form.
  static float InBack(float from, float to, float t);
  static Vector3 InBack(Vector3 from, Vector3 to, float t);
  static float OutBack(float from, float to, float t);
  static Vector3 OutBack(Vector3 from, Vector3 to, float t);
  static float InOutBack(float from, float to, float t);
  static Vector3 InOutBack(Vector3 from, Vector3 to, float t);
  static float OutInBack(float from, float to, float t);
  static Vector3 OutInBack(Vector3 from, Vector3 to, float t);
};
