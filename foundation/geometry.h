// Value types in the manner of the iOS platform: a point, a size and a rectangle in double
// precision, with no normalisation (negative sizes stay negative), and NSDate, the current time
// on the server-corrected clock. Plain values; NSDate reads the clock at each call.
#pragma once

#include "foundation/game_timer.h"

struct CGPoint {
  double X = 0;
  double Y = 0;
  static CGPoint Make(double x, double y) { return {x, y}; }
  bool operator==(const CGPoint&) const = default;
};

struct CGSize {
  double Width = 0;
  double Height = 0;
  bool operator==(const CGSize&) const = default;
};

struct CGRect {
  CGRect() = default;
  CGRect(double x, double y, double width, double height) : Origin{x, y}, Size{width, height} {}
  CGPoint Origin;
  CGSize Size;
  bool operator==(const CGRect&) const = default;
};

class NSDate {
 public:
  // Seconds since 1970-01-01 UTC on the server-corrected clock.
  static double TimeIntervalSince1970() { return GameTimer::SharedInstance().GetTime(); }
  static GameTimer::DateTime GetDateTimeIn1970() { return GameTimer::Epoch(); }
};
