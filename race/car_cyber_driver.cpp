/*
 * Steps a simulated car down the track and searches for the launch rpm, nitrous step and gearing
 * with the lowest elapsed time. The public run methods build a fresh model, set the shift rules
 * and end in Run, which revs at the line and then sets the controls and calls Update until
 * distance or time runs out. The search tries fresh cars in the same way and keeps its best
 * gearing in members. Controls, RunLength and the shift rules are shared by all runs, so a value
 * set for one run stays for the next.
 */
#include "race/car_cyber_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/juv_log.h"
#include "race/race_constants.h"

namespace {

constexpr double kDt = RaceConstants::DriverStep;
// Used while the revs fall back to the target: a shorter step undershoots it by less.
constexpr double kFineDt = 1.0 / 3000;
// The held engine gets a minute to climb to its launch rpm and ten seconds to fall back to it;
// a target it cannot reach (above its free-rev ceiling, below its idle) ends there.
constexpr int kMaxRevUpSteps = 60 * 30;
constexpr int kMaxRevDownSteps = 10 * 3000;
constexpr int kMaxLaunchSearchTrials = 200;
constexpr int kMaxFinalRatioTrials = 10000;
constexpr int kGearCompressionSteps = 20;
// Only a first reservation; a longer run makes the vector grow.
constexpr size_t kSampleRoom = 750;

// nearbyint(x) (to nearest, ties to even) held within a table of the given size; NaN gives the
// first entry. Below 2^52, adding and taking away 2^52 rounds exactly as nearbyint does, without
// the library call.
size_t NearestTableIndex(double x, size_t size) {
  // The size must be at least 1, as size - 1 would wrap round for an empty table; the caller tests
  // for that.
  const double last = static_cast<double>(size - 1);
  // Written as a negation so that NaN, which fails every comparison, ends here with zero and the
  // negatives.
  if (!(x > 0)) return 0;
  if (x >= last) return size - 1;
  constexpr double twoTo52 = 4503599627370496.0;
  // 2.5 gives 2 and 3.5 gives 4.
  return static_cast<size_t>((x + twoTo52) - twoTo52);
}

}  // namespace

CarCyberDriver::CarCyberDriver(const RaceCarOwner* owner, RaceCarData data)
    : Data(std::move(data)) {
  if (owner != nullptr) {
    car = std::make_unique<PlayerRaceCarModel>(*owner, nullptr, nullptr);
  } else {
    // Reads the member, since the parameter has already been moved from.
    car = std::make_unique<PlayerRaceCarModel>(Data);
  }
}

double CarCyberDriver::CutToHundredths(double mph) {
  return std::floor(mph * 100) / 100;
}

void CarCyberDriver::NewCar() {
  car = std::make_unique<PlayerRaceCarModel>(Data);
}

bool CarCyberDriver::RunAt(double launchRpm, bool useNitrous, bool unlimitedNitrous) {
  if (unlimitedNitrous) car->State.NitrousRemaining = std::numeric_limits<float>::max();
  // Nitrous step 0 is the first step after the launch; -1 never equals the step counter, so
  // nitrous stays off.
  return Run(launchRpm, useNitrous ? 0 : -1, false);
}

// The launch rpm is read from the new model, so NewCar comes first. With idle at 1000 and the
// perfect rpm at 5000 it launches at 3000, and never closer than 10 below the rev limiter.
bool CarCyberDriver::doNormalRunWithNOS(bool useNitrous, bool unlimitedNitrous) {
  NewCar();
  ShiftOnRevLimit = false;
  UseIdealShifts = false;
  // Halfway between idle and the perfect rpm: below the perfect window.
  const double launch = std::min((car->PerfectLaunchRPM + car->IdleRPM) / 2,
                                 static_cast<double>(car->RevLimiter) - 10);
  return RunAt(launch, useNitrous, unlimitedNitrous);
}

// With a perfect rpm of 5000 and a range of 400 it launches at 5200, or at the rev limiter if that
// is lower. The last parameter is not used.
bool CarCyberDriver::doIdealRunWithNOS(bool useNitrous, bool unlimitedNitrous, bool) {
  NewCar();
  ShiftOnRevLimit = true;
  UseIdealShifts = true;
  // The top edge of the perfect window.
  const double launch = std::min(car->PerfectLaunchRPM + car->LaunchRPMRange / 2,
                                 static_cast<double>(car->RevLimiter));
  return RunAt(launch, useNitrous, unlimitedNitrous);
}

std::vector<RacePositionalData> CarCyberDriver::SampledRun(double runLength, bool ideal,
                                                           bool useNitrous, bool unlimitedNitrous) {
  // Filling the optional is what makes Update record samples, and it drops those of an earlier
  // run.
  PositionalData.emplace();
  PositionalData->reserve(kSampleRoom);
  RunLength = runLength;
  if (ideal)
    doIdealRunWithNOS(useNitrous, unlimitedNitrous, false);
  else
    doNormalRunWithNOS(useNitrous, unlimitedNitrous);
  // RunLength is a member that later runs read, so the track length is put back after a longer
  // run.
  RunLength = RaceConstants::TrackLength;
  return *PositionalData;
}

std::vector<RacePositionalData> CarCyberDriver::DoRunAndReturnPositionalData() {
  return SampledRun(RaceConstants::TrackLength, false, true, false);
}

std::vector<RacePositionalData> CarCyberDriver::doNoNOSRunAndReturnPositionalData() {
  // Goes on to 2000, past the default RunLength of 1320, so the curve continues beyond the finish.
  return SampledRun(2000, false, false, false);
}

std::vector<RacePositionalData> CarCyberDriver::doNoNOSIdealRunAndReturnPositionalData() {
  return SampledRun(2000, true, false, false);
}

std::vector<RacePositionalData> CarCyberDriver::doAllNOSIdealRunAndReturnPositionalData() {
  return SampledRun(2000, true, true, true);
}

// Drives the current model as it stands, so the caller must have built it and set its gearing. A
// negative launchRpm skips the revving, and nitrousStep counts steps from 0.
bool CarCyberDriver::Run(double launchRpm, int nitrousStep, bool) {
  PrepareCar();
  ExecutedShifts.clear();
  ElapsedTime = 0;
  HitRedlineOnHighestGear = false;
  int k = 0;
  double prior = 0;
  ShiftRpm = ShiftOnRevLimit ? car->RevLimiter : car->RedLine;
  if (launchRpm >= 0) RevCarToRPM(launchRpm);
  bool result = true;
  while (!RunIsComplete()) {
    UpdateCarControls();
    // Must follow UpdateCarControls, which clears Nos; the button is therefore pressed for this
    // one step.
    if (k == nitrousStep) Controls.Nos = true;
    prior = car->State.Distance;
    result = Update(kDt);
    k += 1;
    if (!result) break;
  }
  const double distance = car->State.Distance;
  // The last step usually overshoots, so it is taken back and only the part up to the finish is
  // added: going from 1310 to 1330 with a RunLength of 1320 counts half of kDt. A run that ended
  // on time is left as it is, and distance > prior keeps the divisor above zero.
  if (distance >= RunLength && distance > prior) {
    ElapsedTime += -kDt + kDt * (RunLength - prior) / (distance - prior);
  }
  car->DamageEnabled = CarHadDamageEnabled;
  return result;
}

// Compares the thrust now with the thrust the next gear would give at the same wheel speed. The
// trial is made on a copy, so the running car's gear and rpm stay untouched.
bool CarCyberDriver::IdealShiftIsDue() {
  const RaceCarState& state = car->State;
  const int gear = state.Gear;
  // Gears count from 1 and the table from 0: in gear 3 the present ratio is entry 2 and the next
  // is entry 3. The top gear has no next entry.
  if (gear < 1 || static_cast<size_t>(gear) >= Data.GearRatios.size()) return false;
  const double ratioNow = Data.GearRatios[static_cast<size_t>(gear - 1)];
  const double ratioNext = Data.GearRatios[static_cast<size_t>(gear)];
  RaceCarState copy = state.Copy();
  const double thrustNow = car->GetAppliedWheelThrust(copy, 1.0, ratioNow);
  copy.Gear += 1;
  copy.Rpm = car->CalculateRpm(state.WheelSpeed, ratioNext);
  // The copy still holds the torque of the old rpm, so it is looked up again. The table has an
  // entry per 100 rpm: 6240 rpm reads entry 62.
  double torque = 0;
  if (!Data.TqArray.empty())
    torque = Data.TqArray[NearestTableIndex(copy.Rpm / 100, Data.TqArray.size())];
  copy.Torque = torque;
  copy.EngineBraking = -(copy.Torque + 200);
  const double thrustNext = car->TrialWheelThrust(copy, 1.0, ratioNext);
  return thrustNext > thrustNow;
}

bool CarCyberDriver::Update(double dt) {
  RaceCarState& state = car->State;
  if (!state.Shifting) {
    bool due = state.Rpm >= ShiftRpm;
    if (!due && UseIdealShifts && car->CanShiftUp() && state.WheelSpeed > 0)
      due = IdealShiftIsDue();
    if (due) {
      // With 50 left at a velocity of 200 the finish is 0.25 s away, so a shift delay of 0.3 s is
      // not begun and the car stays in gear.
      const double remaining = RunLength - state.Distance;
      if (car->CanShiftUp()) {
        // Only a gear change that ends before the finish.
        if (remaining > 0 && state.Velocity > 0 && Data.ShiftDelay < remaining / state.Velocity) {
          Controls.ShiftUp = true;
          car->SetGearValuesWithState(Controls);
          ExecutedShifts.push_back(state.Rpm);
        }
      } else {
        HitRedlineOnHighestGear = true;
      }
    }
  }
  car->Step(Controls, dt);
  ElapsedTime += dt;
  if (PositionalData) {
    PositionalData->emplace_back(ElapsedTime, state.Velocity, state.Distance, state.Gear, state.Rpm,
                                 state.ShiftTime > 0 ? state.Gear : 0, state.ShiftTime);
  }
  return true;
}

// Also stores TrapSpeed when the run ends, from the speed after the last full step.
bool CarCyberDriver::RunIsComplete() {
  if (car->State.Distance >= RunLength || ElapsedTime >= BailoutET) {
    TrapSpeed = CutToHundredths(car->State.Mph);
    return true;
  }
  return false;
}

bool CarCyberDriver::RevCarToRPM(double target) {
  const bool reached = RevQuietly(target);
  if (!reached) {
    JUVLog::Error("CarCyberDriver: car " + std::to_string(Data.CarID) + " cannot hold " +
                  std::to_string(target) + " rpm at the line; it launches at " +
                  std::to_string(car->State.Rpm));
  }
  return reached;
}

// Leaves the car at whatever rpm it got to when a step limit is hit, and callers may go on from
// there.
bool CarCyberDriver::RevQuietly(double target) {
  UpdateCarControls();
  Controls.Brake = true;
  bool reached = true;
  int steps = 0;
  while (car->State.Rpm < target) {
    if (++steps > kMaxRevUpSteps) {
      reached = false;
      break;
    }
    car->Step(Controls, kDt);
  }
  // The climb may pass the target by part of a step; with the gas off and the brake still on, the
  // engine falls back to it.
  Controls.Gas = false;
  steps = 0;
  while (car->State.Rpm > target) {
    if (++steps > kMaxRevDownSteps) {
      reached = false;
      break;
    }
    car->Step(Controls, kFineDt);
  }
  car->ResetDeltaTimeToDefault();
  // Releases the brake and presses the gas again, ready for the first step of the launch.
  UpdateCarControls();
  return reached;
}

// Sets full gas and releases everything else. Call it before pressing a button for a step, or that
// press is lost.
void CarCyberDriver::UpdateCarControls() {
  Controls.Gas = true;
  Controls.Brake = false;
  Controls.ShiftUp = false;
  Controls.ShiftDown = false;
  Controls.Nos = false;
}

// Calling this twice without restoring in between would save the false written here and lose the
// car's own setting.
void CarCyberDriver::PrepareCar() {
  CarHadDamageEnabled = car->DamageEnabled;
  car->DamageEnabled = false;
}

void CarCyberDriver::UnprepareCar() {
  car->DamageEnabled = CarHadDamageEnabled;
}

void CarCyberDriver::ResetCar() {
  car->IsAutomatic = CarWasAutomatic;
  car->DamageEnabled = CarHadDamageEnabled;
}

bool CarCyberDriver::LaunchTrialPasses(double rpm) {
  NewCar();
  // The search probes rpms the engine cannot hold (below idle); the trial runs from where it got.
  RevQuietly(rpm);
  car->Step(Controls, kDt);
  return !car->State.Slipping;
}

// Steps down after a spin and up after a grip, halving the step at each change of direction. With
// a red line of 8000 that spins, the next trial is at 3000, half less the first step; if that
// grips it tries 4000 with the step cut to 500, and if that spins, 3500 with 250.
std::optional<double> CarCyberDriver::FindIdealLaunchRPM() {
  enum class Move { None, Up, Down };
  const double redLine = Data.RedLine;
  double rpm = redLine;
  double step = 1000;
  Move previous = Move::None;
  bool passed = LaunchTrialPasses(rpm);
  if (passed) return redLine;
  rpm = rpm / 2;
  for (int trial = 0;; ++trial) {
    // A spin at 0 rpm leaves nothing lower to try; the trial limit ends a search that does not
    // settle.
    if (trial >= kMaxLaunchSearchTrials || (!passed && rpm <= 0 && previous != Move::None)) {
      JUVLog::Error("CarCyberDriver: no launch rpm of car " + std::to_string(Data.CarID) +
                    " keeps its wheels from spinning");
      return std::nullopt;
    }
    if (!passed) {
      rpm = std::max(0.0, rpm - step);
      if (previous == Move::Up) step /= 2;
      previous = Move::Down;
    } else {
      rpm += step;
      if (rpm > redLine) {
        rpm = redLine;
        step = 0;
      }
      if (previous == Move::Down) step /= 2;
      previous = Move::Up;
    }
    passed = LaunchTrialPasses(rpm);
    // Success needs a gripping trial as well as a small step, so the search does not end on an rpm
    // that spun.
    if (passed && step < 0.5) break;
  }
  return std::nearbyint(rpm);
}

// Tries each step in turn on a fresh car: for n = 2, two steps run on gas alone and the third adds
// nitrous. The first n whose nitrous step ends without wheelspin, or past the finish, is returned.
std::optional<int> CarCyberDriver::FindIdealNOSStep(double launchRpm) {
  const int maxStep = static_cast<int>(BailoutET * RaceConstants::StepsPerSecond);
  for (int n = 0; n <= maxStep; ++n) {
    NewCar();
    if (n == 0)
      RevCarToRPM(launchRpm);  // reports an rpm the engine cannot hold once
    else
      RevQuietly(launchRpm);
    for (int s = 0; s <= n; ++s) {
      UpdateCarControls();
      if (s == n) Controls.Nos = true;
      car->Step(Controls, kDt);
    }
    if (!car->State.Slipping || car->State.Distance >= RunLength) return n;
  }
  JUVLog::Error("CarCyberDriver: car " + std::to_string(Data.CarID) + " spins its wheels for " +
                std::to_string(BailoutET) + " s; no nitrous step found");
  return std::nullopt;
}

// Moves each ratio towards first gear by the fraction: 3.0 and 1.0 at 0.5 become 3.0 and 2.0.
// First gear stays, and a fraction of 0 changes nothing.
void CarCyberDriver::CompressGearRatios(double fraction) {
  if (car->GearRatios.empty()) return;
  const double first = car->GearRatios.front();
  for (double& ratio : car->GearRatios) ratio = ratio + (first - ratio) * fraction;
}

void CarCyberDriver::FindIdealGearRatios(double launchRpm, int nitrousStep) {
  const double launch = FindIdealLaunchRPM().value_or(launchRpm);
  for (int k = 1; k <= kGearCompressionSteps; ++k) {
    NewCar();
    car->FinalGearRatio = TrialFinalGearRatio;
    // Runs from 0 for the car's own spacing up to 0.95, so the gears never all become equal to
    // first.
    CompressGearRatios(static_cast<double>(k - 1) / kGearCompressionSteps);
    Run(launch, nitrousStep, false);
    // On a tie the earlier, less compressed gearing is kept.
    if (ElapsedTime < BestET) {
      BestET = ElapsedTime;
      BestFinalGearRatio = TrialFinalGearRatio;
      BestGearRatios = car->GearRatios;
    }
  }
}

void CarCyberDriver::FindIdealFinalGearRatio(double launchRpm, int nitrousStep) {
  const double trials = (MaxFinalGearRatio - MinFinalGearRatio) / 0.01;
  // The negated test also turns away a NaN range. From 2.5 to 4.5 there are about 200 final
  // drives, each with 20 runs.
  if (!(trials <= kMaxFinalRatioTrials)) {
    JUVLog::Error("CarCyberDriver: final drives from " + std::to_string(MinFinalGearRatio) +
                  " to " + std::to_string(MaxFinalGearRatio) + " are too many to try");
    return;
  }
  for (TrialFinalGearRatio = MinFinalGearRatio; TrialFinalGearRatio < MaxFinalGearRatio;
       TrialFinalGearRatio += 0.01) {
    FindIdealGearRatios(launchRpm, nitrousStep);
  }
}

bool CarCyberDriver::DoRunWithBestLaunchAndNOSCalcRatios(double minFinalRatio,
                                                         double maxFinalRatio) {
  // Clears the last search's result, which could otherwise beat every new trial. The shift rules
  // are not set here and apply as the caller left them.
  BestET = 50;
  BestGearRatios.clear();
  MinFinalGearRatio = minFinalRatio;
  MaxFinalGearRatio = maxFinalRatio;
  const std::optional<double> launch = FindIdealLaunchRPM();
  if (!launch) return false;
  const std::optional<int> nitrousStep = FindIdealNOSStep(*launch);
  if (!nitrousStep) return false;
  FindIdealFinalGearRatio(*launch, *nitrousStep);
  if (BestGearRatios.empty()) {
    JUVLog::Error("CarCyberDriver: no gearing of car " + std::to_string(Data.CarID) +
                  " finished within " + std::to_string(BestET) + " s");
    return false;
  }
  // The model still has the gearing of the last trial, not of the best one, so a new car is built
  // for the final run.
  NewCar();
  car->FinalGearRatio = BestFinalGearRatio;
  car->GearRatios = BestGearRatios;
  return Run(*launch, *nitrousStep, false);
}

bool CarCyberDriver::DoRunInHighestGear() {
  NewCar();
  car->State.Gear = static_cast<int>(car->GearRatios.size()) - 1;
  return Run(-1, -1, false);
}
