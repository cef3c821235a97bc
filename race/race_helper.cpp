/*
 * Finds when a line was crossed inside one physics step by linear interpolation, which takes the
 * speed as constant over that step.
 */
#include "race/race_helper.h"

#include <string>

#include "foundation/juv_log.h"
#include "race/race_constants.h"

double RaceHelper::GetCrossingDeltaTimePriorDistanceCrossingDistance(double distance,
                                                                     double priorDistance,
                                                                     double crossingDistance) {
  const double covered = distance - priorDistance;
  if (covered == 0.0) {
    // A step that covered no ground cannot have crossed the line inside it: count it whole.
    JUVLog::Warning("RaceHelper: crossing inside a step of zero length at " +
                    std::to_string(distance) + " ft");
    return RaceConstants::ModelStep;
  }
  // Going from 1319 to 1321.5 with the line at 1320 gives 1 / 2.5, so 0.4 of a ModelStep.
  return (crossingDistance - priorDistance) / covered * RaceConstants::ModelStep;
}

double RaceHelper::GetTimeToDistance(double distance, double priorDistance, double clock,
                                     double crossingDistance) {
  // The clock stands at the step's end, so a ModelStep comes off: 0.4 of a step in gives clock
  // minus 0.6 ModelStep.
  return clock +
         GetCrossingDeltaTimePriorDistanceCrossingDistance(distance, priorDistance,
                                                           crossingDistance) -
         RaceConstants::ModelStep;
}
