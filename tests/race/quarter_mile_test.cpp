// A scripted quarter mile of the sample street car, step by step, against its recorded trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/race/log_capture.h"
#include "tests/race/quarter_mile_script.h"
#include "tests/support/race_test_car.h"

namespace {

// VELOCARE_SOURCE_DIR has to be a string literal, because the path is put together by joining
// adjacent literals. The same file is read for the comparison and overwritten when recording.
const char* const kTracePath = VELOCARE_SOURCE_DIR "/tests/race/data/street_car_quarter_mile.trace";

// One line per step: step number (negative while held on the brake), launch state, the state.
std::string TraceOfScriptedRun(race_test::RunResult* resultOut) {
  PlayerRaceCarModel model(race_test::StreetCarData());
  std::ostringstream trace;
  trace << "# step, launchState, "
        << "WheelSpeed, FreeRevSpeed, Distance, Velocity, "
        << "Acceleration, StepDistance, Mph, NitrousHp, NitrousEngaged, Hp, BoostFraction, "
        << "Slipping, Rpm, DisplayRpm, Gear, NitrousRemaining, Torque, EngineBraking, "
        << "Shifting, ShiftTime, WasShifting, ShiftTargetRpm\n";
  race_test::ScriptedRun script;
  // The brake is held until the engine reaches the model's own launch rpm, so the number of
  // negative steps in the trace depends on the car data.
  script.launchRpm = model.PerfectLaunchRPM;
  script.nitrousAt = 1.0;
  // Runs after each step, so a line shows the state that step produced. The stream is captured by
  // reference, which works because the script does not outlive this function.
  script.onStep = [&trace](int step, const PlayerRaceCarModel& car) {
    trace << step << ", " << static_cast<int>(car.launchState) << ", " << car.State.prettyPrint()
          << "\n";
  };
  const race_test::RunResult result = race_test::RunQuarterMile(model, script);
  char summary[128];
  // Seventeen significant digits identify a double exactly, so a change in the last bit of either
  // number shows up as a text difference.
  std::snprintf(summary, sizeof summary, "# finished %d, ET %.17g, trap %.17g mph\n",
                result.finished ? 1 : 0, result.elapsedTime, result.trapSpeed);
  trace << summary;
  if (resultOut != nullptr) *resultOut = result;
  return trace.str();
}

std::string ReadFile(const char* path) {
  // Binary mode keeps the line ends as recorded. A file that cannot be opened gives an empty
  // string and no exception, which the caller has to check.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(QuarterMile, SampleCarRunsAPlausibleQuarterMile) {
  race_test::RunResult result;
  TraceOfScriptedRun(&result);
  ASSERT_TRUE(result.finished);
  // These bounds do not use the recorded file, so a freshly recorded trace still has to describe a
  // believable run.
  EXPECT_GT(result.elapsedTime, 12.0);
  EXPECT_LT(result.elapsedTime, 13.0);
  EXPECT_GT(result.trapSpeed, 105.0);
  EXPECT_LT(result.trapSpeed, 120.0);
}

TEST(QuarterMile, TraceMatchesTheRecordedOne) {
  const std::string trace = TraceOfScriptedRun(nullptr);
  // Only the presence of the variable counts, not its value. The skip leaves the test here, so a
  // new recording is not compared with itself.
  if (std::getenv("VELOCARE_RECORD_TRACES") != nullptr) {
    std::ofstream(kTracePath, std::ios::binary) << trace;
    GTEST_SKIP() << "recorded " << kTracePath;
  }
  const std::string recorded = ReadFile(kTracePath);
  ASSERT_FALSE(recorded.empty()) << "missing " << kTracePath;
  std::istringstream want(recorded), got(trace);
  std::string wantLine, gotLine;
  int line = 0;
  while (true) {
    // Both sides are read before either is tested. A side that has run out gives an empty line, so
    // further text on the other side fails the comparison.
    const bool moreWant = static_cast<bool>(std::getline(want, wantLine));
    const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
    ++line;
    if (!moreWant && !moreGot) break;
    ASSERT_EQ(gotLine, wantLine) << "first difference at line " << line;
  }
}

TEST(QuarterMile, SameInputsGiveTheSameRun) {
  EXPECT_EQ(TraceOfScriptedRun(nullptr), TraceOfScriptedRun(nullptr));
}

TEST(QuarterMile, CarWithoutPowerEndsUnfinishedWithAnError) {
  race_test::LogCapture log;
  RaceCarData data = race_test::StreetCarData();
  data.TqArray.assign(101, 0.0);
  // The boost stays at 40 on purpose of the case: without engine torque it must not move the car
  // either.
  data.BoostHPIncrease = 40.0;
  data.NitrousShotSize = 0.0;  // nitrous alone would move it
  data.NitrousTankSize = 0.0;
  PlayerRaceCarModel model(data);
  // The capture is created before the model because the error is logged during construction,
  // before any step is run.
  EXPECT_GE(log.Count(LogType::Error), 1);
  race_test::ScriptedRun script;
  script.launchRpm = model.PerfectLaunchRPM;
  // If the launch rpm is not reached, staging still ends after 300 steps and the race after the
  // script's 40 s.
  const race_test::RunResult result = race_test::RunQuarterMile(model, script);
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(result.elapsedTime, RaceConstants::DidNotFinishTime);
  EXPECT_EQ(model.State.Distance, 0.0);
}

}  // namespace
