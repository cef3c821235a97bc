// CarPerformanceData: the numbers a car shows and races with (dyno curve, horsepower, torque,
// weight, speed rating), as the performance rules compute them for the garage. A plain value.
#pragma once

#include <vector>

struct CarPerformanceData {
  std::vector<double> DynoArray;  // torque per 100 rpm from 0 rpm up to the rev limiter
  double Horsepower = 0;
  double Torque = 0;
  double Weight = 0;       // lb
  double SpeedRating = 0;  // s of an ideal quarter mile; smaller is faster
};
