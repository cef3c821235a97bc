/*
 * Checks the parts of RaceCarModel and RaceHelper that need no full run: braking after the finish,
 * the moment within a step at which a line is crossed, and the crossing events. Crossing times are
 * worked out from plain numbers, and events are raised by hand through the Invoke methods. A
 * handler stays attached only while the Subscription returned by Add exists and has not been
 * reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "race/race_car_model.h"
#include "race/race_constants.h"
#include "race/race_helper.h"
#include "tests/race/log_capture.h"

namespace {

TEST(RaceCarModel, BrakeDecelerationAfterTheFinish) {
  struct Case {
    double trapMph, deceleration;
  };
  // The deceleration is the trap speed divided by 7.5, but at least 8: 90 mph gives 12 and 150
  // gives 20, while 59 would give 7.87 and is raised to 8.
  const Case cases[] = {{90.0, -12.0}, {59.0, -8.0}, {60.0, -8.0}, {0.0, -8.0}, {150.0, -20.0}};
  for (const auto& c : cases) {
    RaceCarModel model;
    model.TrapSpeed = c.trapMph;
    model.SetBrakeDeceleration();
    EXPECT_DOUBLE_EQ(model.BrakeDeceleration, c.deceleration) << c.trapMph;
  }
}

TEST(RaceCarModel, CrossingTimeInsideTheLastStep) {
  const double step = RaceConstants::ModelStep;
  // The step is a float value widened to double, not 1.0 / 30, so times computed with an exact
  // thirtieth would not match.
  EXPECT_EQ(step, static_cast<double>(0.033333335f));
  struct Case {
    double distance, prior, clock, line, time;
  };
  // The clock is the time at the end of the step, and movement within it is taken as even. From
  // 1315 to 1325 the line at 1320 is 5 of 10 ft back, so half a step is taken off.
  const Case cases[] = {
      {1320.0, 1310.0, 12.0, 1320.0, 12.0},               // the line at the new distance
      {1330.0, 1320.0, 12.0, 1320.0, 12.0 - step},        // the line at the prior distance
      {1325.0, 1315.0, 12.0, 1320.0, 12.0 - step / 2.0},  // half way
      {62.0, 58.0, 1.5, 60.0, 1.5 - step / 2.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RaceHelper::GetTimeToDistance(c.distance, c.prior, c.clock, c.line), c.time)
        << c.distance << " " << c.prior;
  }
  EXPECT_DOUBLE_EQ(RaceHelper::GetCrossingDeltaTimePriorDistanceCrossingDistance(70.0, 50.0, 60.0),
                   step / 2.0);
}

TEST(RaceCarModel, CrossingInAStepWithoutMovementCountsTheWholeStep) {
  race_test::LogCapture log;
  // With no movement the share of the step would be 0 / 0, so a whole step is returned and one
  // warning logged.
  EXPECT_EQ(RaceHelper::GetCrossingDeltaTimePriorDistanceCrossingDistance(60.0, 60.0, 60.0),
            RaceConstants::ModelStep);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(RaceCarModel, EventsReachTheirSubscribersWhileTheyAreSubscribed) {
  RaceCarModel model;
  model.InvokeCrossedFinishLineEvent();  // nobody listening: nothing happens
  std::vector<int> calls;
  RaceCarModel* seen = nullptr;
  auto first = model.crossedFinishLineEvent.Add([&](RaceCarModel& m) {
    calls.push_back(1);
    seen = &m;
  });
  {
    // Both tokens end with this block, so 2 is recorded once and 9 never, although both events are
    // raised again afterwards.
    auto second = model.crossedFinishLineEvent.Add([&](RaceCarModel&) { calls.push_back(2); });
    auto other = model.crossedStartingLineEvent.Add([&](RaceCarModel&) { calls.push_back(9); });
    model.InvokeCrossedFinishLineEvent();
  }
  model.InvokeCrossedFinishLineEvent();
  model.InvokeCrossedStartingLineEvent();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(seen, &model);
  first.Reset();
  EXPECT_FALSE(model.crossedFinishLineEvent.HasHandlers());
}

TEST(RaceCarModel, HandlerMayUnsubscribeDuringTheCall) {
  RaceCarModel model;
  int calls = 0;
  RaceCarModelEvent::Subscription token;
  // The token is declared first and captured by reference so that the handler can drop its own
  // subscription. The event has to cope with its handler list changing during the call.
  token = model.crossedSixtyFeetEvent.Add([&](RaceCarModel&) {
    ++calls;
    token.Reset();
  });
  model.InvokeCrossedSixtyFeetEvent();
  model.InvokeCrossedSixtyFeetEvent();
  EXPECT_EQ(calls, 1);
}

TEST(RaceCarModel, SubscriptionOutlivingItsModelIsHarmless) {
  RaceCarModelEvent::Subscription token;
  {
    RaceCarModel model;
    // The model and its event are destroyed at the end of this block while the token lives on, so
    // the later Reset must not touch the event.
    token = model.crossedSixtyFeetEvent.Add([](RaceCarModel&) {});
  }
  token.Reset();
  SUCCEED();
}

}  // namespace
