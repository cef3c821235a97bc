/*
 * Turns catalogue data into forms that a RaceCarData holds: a torque curve into a bare list of
 * torques, and drive-type text into a DriveType through the table DriveTypeNames.
 */
#include "model/race_car_data_helper.h"

#include <algorithm>
#include <cstddef>

#include "foundation/string_x.h"

std::vector<double> RaceCarDataHelper::GetSortedEngineTorqueValuesArrayFromEngine(
    const std::vector<EngineTorquePoint>& torqueCurve) {
  std::vector<EngineTorquePoint> points = torqueCurve;
  // Only the order survives, since the rpm is dropped below: 2000 rpm/180 and 1000 rpm/150 give
  // {150, 180}. Points of equal rpm all stay, in input order.
  std::stable_sort(
      points.begin(), points.end(),
      [](const EngineTorquePoint& a, const EngineTorquePoint& b) { return a.Rpm < b.Rpm; });
  std::vector<double> values;
  values.reserve(points.size());
  for (const auto& point : points) values.push_back(point.Torque);
  return values;
}

::DriveType RaceCarDataHelper::DriveTypeFromText(std::string_view text) {
  if (text == DriveTypeNames[static_cast<size_t>(::DriveType::AllWheel)]) {
    return ::DriveType::AllWheel;
  }
  if (text == DriveTypeNames[static_cast<size_t>(::DriveType::RearWheel)]) {
    return ::DriveType::RearWheel;
  }
  // Text that matches neither name exactly, case included, ends here as front-wheel drive.
  return ::DriveType::FrontWheel;
}

std::optional<::DriveType> RaceCarDataHelper::DriveTypeFromName(std::string_view text) {
  // The index is cast to the enum, so the names must stand in the order of its values.
  for (size_t i = 0; i < DriveTypeNames.size(); ++i) {
    if (StringX::EqualsIgnoringAsciiCase(DriveTypeNames[i], text))
      return static_cast<::DriveType>(i);
  }
  return std::nullopt;
}
