/*
 * Adds up the weight and grip of a car, optionally with candidate parts tried in place of owned
 * ones, and hands performance questions to the registered race model. The sums with candidates
 * share one path: CandidateMap keeps one candidate per category, SumRows uses them up while
 * walking the owned rows, and SumLeftOver adds those no row has taken. SumRows must therefore run
 * before SumLeftOver on the same map.
 */
#include "model/user_car_performance_rules.h"

#include <cmath>
#include <limits>

#include "foundation/juv_log.h"
#include "model/car_performance_model.h"

namespace BusinessExtension::UserCarBusinessExtension {

namespace {

// Candidates by category, in the order given; a later candidate of a category replaces an
// earlier one.
struct CandidateMap {
  explicit CandidateMap(const std::vector<PerformancePart>& candidates) {
    for (const PerformancePart& part : candidates) {
      bool replaced = false;
      for (Entry& entry : entries)
        if (entry.part.PartCategoryID == part.PartCategoryID) {
          // The replacement keeps the place of the earlier candidate. Candidates of category 2
          // weighing 5, category 4 weighing 3 and category 2 weighing 6 leave two entries: 6, then
          // 3.
          entry.part = part;
          replaced = true;
        }
      if (!replaced) entries.push_back({part, false});
    }
  }
  // Takes the candidate of the category out of the map, if there is one.
  const PerformancePart* Take(int32_t categoryID) {
    for (Entry& entry : entries)
      if (!entry.used && entry.part.PartCategoryID == categoryID) {
        // Marking the entry as used keeps SumLeftOver from adding the same candidate a second
        // time. The returned pointer points into entries, which must not grow while it is in use.
        entry.used = true;
        return &entry.part;
      }
    return nullptr;
  }
  struct Entry {
    PerformancePart part;
    bool used;
  };
  std::vector<Entry> entries;
};

// The sum over the rows, candidates standing in for their categories; the candidates left over
// are added by the caller after whatever comes between.
double SumRows(const PerformanceCar& car, CandidateMap& candidates,
               double PerformancePart::*value) {
  // A row takes its category's candidate whether or not the row itself is fitted. With a fitted
  // row of 10 in category 1, an unfitted row of 8 in category 2 and a candidate of 6 for category
  // 2, the sum is 10 + 6 = 16.
  double sum = 0.0;
  for (const PerformancePartRow& row : car.UserCarParts()) {
    if (const PerformancePart* candidate = candidates.Take(row.Part.PartCategoryID)) {
      sum += candidate->*value;
    } else if (row.IsFitted()) {
      sum += row.Part.*value;
    }
  }
  return sum;
}

double SumLeftOver(const CandidateMap& candidates, double PerformancePart::*value) {
  double sum = 0.0;
  for (const auto& entry : candidates.entries)
    if (!entry.used) sum += entry.part.*value;
  return sum;
}

int32_t TruncateToInt32(double value) {
  // Converting NaN or an out-of-range double to an integer is undefined in C++, so these cases are
  // settled before the cast. Otherwise 12.9 gives 12 and -3.7 gives -3.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

double CarWeight(const PerformanceCar& car) {
  double weight = car.StockWeight();
  for (const PerformancePartRow& row : car.UserCarParts())
    if (row.IsFitted()) weight += row.Part.Weight;
  return weight;
}

double CarWeightWithParts(const PerformanceCar& car,
                          const std::vector<PerformancePart>& candidates) {
  if (candidates.empty()) return CarWeight(car);
  CandidateMap map(candidates);
  const double rows = SumRows(car, map, &PerformancePart::Weight);
  return car.StockWeight() + rows + SumLeftOver(map, &PerformancePart::Weight);
}

double TotalWeight(const PerformanceCar& car) {
  return CarWeight(car) + car.EngineWeight();
}

double TotalWeightWithParts(const PerformanceCar& car,
                            const std::vector<PerformancePart>& candidates) {
  if (candidates.empty()) return TotalWeight(car);
  std::vector<PerformancePart> carParts;
  std::vector<PerformancePart> engineParts;
  for (const PerformancePart& part : candidates)
    (part.IsEnginePart ? engineParts : carParts).push_back(part);
  // The split is needed because engine parts are weighed by the car's engine, not by its part
  // rows. With engine candidates only, carParts is empty and the car side falls back to CarWeight.
  return CarWeightWithParts(car, carParts) +
         (engineParts.empty() ? car.EngineWeight() : car.EngineWeightWithParts(engineParts));
}

int32_t TotalGrip(const PerformanceCar& car) {
  return TotalGripWithParts(car, {}, std::nullopt);
}

int32_t TotalGripWithParts(const PerformanceCar& car,
                           const std::vector<PerformancePart>& candidates) {
  return TotalGripWithParts(car, candidates, std::nullopt);
}

int32_t TotalGripWithTire(const PerformanceCar& car, const PerformanceTire& tire) {
  return TotalGripWithParts(car, {}, tire);
}

int32_t TotalGripWithParts(const PerformanceCar& car,
                           const std::vector<PerformancePart>& candidates,
                           const std::optional<PerformanceTire>& tire) {
  CandidateMap map(candidates);
  double grip = SumRows(car, map, &PerformancePart::GripIncrease);
  // A tyre passed in replaces the installed one, which is then not looked up. With neither, the
  // grip is the parts' sum alone.
  const std::optional<PerformanceTire> fitted = tire ? tire : car.InstalledTire();
  if (fitted) {
    grip += static_cast<double>(fitted->GripIncrease);
  } else {
    JUVLog::Warning("UserCarBusinessExtension: the fitted tyre has no catalogue entry for the car");
  }
  // Truncation waits until everything is added, so fractions can combine: 1.5 from rows and 0.5
  // from a left-over candidate add 2, not 1.
  grip += SumLeftOver(map, &PerformancePart::GripIncrease);
  return TruncateToInt32(grip);
}

double TotalHorsepower(const PerformanceCar& car) {
  return car.EngineHp();
}

double TotalTorque(const PerformanceCar& car) {
  return car.EngineTorque();
}

CarPerformanceData GetCarPerformanceDataWithCarParts(const PerformanceCar& car,
                                                     const PerformanceFitting& fitting,
                                                     bool generateDyno) {
  CarPerformanceModel* model = CarPerformanceModel::Registered();
  if (model == nullptr) {
    JUVLog::Error("UserCarBusinessExtension: no race model registered for car performance");
    return {};
  }
  return model->GetCarPerformanceData(car, fitting, generateDyno);
}

CarPerformanceData GetCarPerformanceDataIncludingEngine(const PerformanceCar& car,
                                                        bool generateDyno) {
  PerformanceFitting fitting = car.FittedNow();
  // Clearing both ids leaves the fitting without a tyre or wheel override, whatever the car's
  // FittedNow supplied.
  fitting.TireID.reset();
  fitting.WheelID.reset();
  return GetCarPerformanceDataWithCarParts(car, fitting, generateDyno);
}

}  // namespace BusinessExtension::UserCarBusinessExtension
