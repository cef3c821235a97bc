// Every car of the sample catalogue (stock and with kits, nitrous, tyres and weight) and a set of
// generated cars (one to eight gears, stock and fitted forced induction, nitrous, drive types,
// weights, grips, shift delays) run through the model and the automated driver; each run's log
// (every step's whole state and launch phase as raw bit patterns, the driver's samples, times
// and shifts, the loaded model's dyno and boost values) is hashed and compared with the hashes
// recorded in tests/race/data/run_logs.golden. Any change to the physics' arithmetic, however
// small, changes a hash. VELOCARE_WRITE_RUN_LOGS=1 writes the file afresh instead of comparing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "race/car_cyber_driver.h"
#include "race/player_race_car_model.h"
#include "race/race_constants.h"
#include "tests/support/log_capture.h"
#include "tests/support/race_test_car.h"

namespace {

// Turns each car into a few lines of text, each holding a hash of one run, and compares the text
// with the golden file line by line. The car builders feed RunLogs, which gives each run a new
// LogHash, drives a PlayerRaceCarModel or a CarCyberDriver and lets the Add functions take in the
// values as they go. Lines are matched by position and hashes depend on the order of the values,
// so the order of cars, runs, Add calls and random draws is all part of the recorded format.
const char* const kGoldenPath = VELOCARE_SOURCE_DIR "/tests/race/data/run_logs.golden";
const char* const kSampleFolder = VELOCARE_SOURCE_DIR "/data/sample/";

// FNV-1a over the raw bytes of every value written.
class LogHash {
 public:
  template <typename T>
  void Add(T value) {
    // The bytes of a struct could include padding with no fixed value, so only plain numbers,
    // bools and enums get through; structs need an overload that lists their fields. The width
    // counts too: changing a field from int to int64_t changes the hash even when its value stays
    // the same.
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) {
      // FNV-1a needs the xor before the multiplication. The product wraps modulo 2^64, which is
      // defined for unsigned types.
      hash_ ^= b;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Add(const std::vector<double>& values) {
    // The length goes in first so that neighbouring lists cannot run together: {1} then {2} hashes
    // differently from {1, 2} then {}.
    Add(values.size());
    for (double v : values) Add(v);
  }
  void Add(const RaceCarState& s) {
    // The fields go in one at a time and in this order. A field added to RaceCarState is not
    // covered until it is listed here, and listing it changes every hash of a stepped run.
    Add(s.WheelSpeed);
    Add(s.FreeRevSpeed);
    Add(s.Distance);
    Add(s.Velocity);
    Add(s.Acceleration);
    Add(s.StepDistance);
    Add(s.Mph);
    Add(s.NitrousHp);
    Add(s.NitrousEngaged);
    Add(s.Hp);
    Add(s.BoostFraction);
    Add(s.Slipping);
    Add(s.Rpm);
    Add(s.DisplayRpm);
    Add(s.Gear);
    Add(s.NitrousRemaining);
    Add(s.Torque);
    Add(s.EngineBraking);
    Add(s.Shifting);
    Add(s.ShiftTime);
    Add(s.WasShifting);
    Add(s.ShiftTargetRpm);
  }
  // The state and every run value of the model that a step may change.
  void AddModel(const PlayerRaceCarModel& m) {
    Add(m.State);
    Add(m.launchState);
    Add(m.LaunchThrustMultiplier);
    Add(m.LaunchElapsed);
    Add(m.LaunchDuration);
    Add(m.FullSlipTime);
    Add(m.PreviousRpm);
    Add(m.DisplayRpmStep);
    Add(m.DisplayTargetSet);
    Add(m.DisplayTargetRpm);
    Add(m.WasPerfectLaunch);
    Add(m.ShiftRpmDecayPerStep);
    Add(m.RpmTweenStarted);
    Add(m.RpmTweenStep);
    Add(m.BrakeWasHeld);
    Add(m.DeltaTime);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A small deterministic generator (the same numbers on every platform and library).
class Numbers {
 public:
  explicit Numbers(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    // This is SplitMix64: the state moves on by an odd constant, so it takes every 64-bit value
    // before repeating, and the shifts and multiplications below scramble a copy of it.
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Whole steps of `step` from lo to hi, so that every value is exact in the file's terms.
  double Between(double lo, double hi, double step) {
    // Both ends count, hence the + 1: Between(0, 600, 100) has 7 choices, and a draw that leaves
    // remainder 3 gives 300. The division is cut down to a whole number, so step should divide the
    // range evenly.
    const auto count = static_cast<uint64_t>((hi - lo) / step) + 1;
    return lo + step * static_cast<double>(Next() % count);
  }
  int Int(int lo, int hi) {
    // hi is included, so Int(0, 3) picks from four values. hi must not be below lo: hi = lo - 1
    // would make the divisor zero.
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // Uses up one draw whatever the outcome; the remainder runs from 0 to 99, so 0 percent is never
  // true and 100 percent is always true.
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }

 private:
  uint64_t state_;
};

nlohmann::json ReadSample(const std::string& name) {
  std::ifstream in(std::string(kSampleFolder) + name);
  // A file that cannot be opened gives the parser no input, and parse then throws, so missing
  // sample data fails the test instead of giving an empty catalogue.
  return nlohmann::json::parse(in);
}

::DriveType DriveTypeOf(const std::string& text) {
  if (text == "FWD") return ::DriveType::FrontWheel;
  if (text == "AWD") return ::DriveType::AllWheel;
  // Any text other than FWD and AWD ends up here, including a misspelt one.
  return ::DriveType::RearWheel;
}

struct NamedCar {
  std::string name;
  RaceCarData data;
};

// The catalogue's cars as the race engine sees them with their stock engines.
std::vector<NamedCar> SampleCars() {
  const nlohmann::json engines = ReadSample("engine.json");
  const nlohmann::json torques = ReadSample("engine_torque.json");
  const nlohmann::json gears = ReadSample("gear_ratio.json");
  std::vector<NamedCar> cars;
  // The parsed array is a temporary, but the range-for keeps it alive until the loop ends, so car
  // stays valid.
  for (const nlohmann::json& car : ReadSample("car.json")) {
    RaceCarData d;
    d.CarID = car.at("car_id").get<int32_t>();
    d.EngineID = car.at("engine_id").get<int32_t>();
    d.StockWeight = car.at("stock_weight").get<double>();
    d.driveType = DriveTypeOf(car.at("drive_type").get<std::string>());
    d.StockPerfectLaunchRPM = car.at("stock_perfect_launch_rpm").get<int32_t>();
    d.MaxET = car.at("max_et").get<double>();
    for (const nlohmann::json& e : engines) {
      // Joins the car to its engine by id. Without a matching row the engine fields keep the
      // defaults of RaceCarData.
      if (e.at("engine_id").get<int32_t>() != d.EngineID) continue;
      d.EngineHpFromDB = e.at("hp").get<double>();
      d.RedLine = e.at("red_line").get<int32_t>();
      d.StockRedLine = d.RedLine;
      d.RevLimiter = e.at("rev_limiter").get<int32_t>();
      d.StockBoostType = e.at("boost_type").get<int32_t>();
      d.FinalGearRatio = e.at("final_gear_ratio").get<double>();
    }
    // The map sorts the points by rpm whatever their order in the file, and a repeated rpm keeps
    // the last torque. Only the torques are copied to TqArray, so a point's position there stands
    // for its rpm.
    std::map<int, double> torqueByRpm;
    for (const nlohmann::json& t : torques) {
      if (t.at("engine_id").get<int32_t>() == d.EngineID)
        torqueByRpm[t.at("rpm").get<int>()] = t.at("torque").get<double>();
    }
    for (const auto& [rpm, torque] : torqueByRpm) d.TqArray.push_back(torque);
    // Sorted by gear number in the same way, so first gear comes first in GearRatios.
    std::map<int, double> ratioByGear;
    for (const nlohmann::json& g : gears) {
      if (g.at("engine_id").get<int32_t>() == d.EngineID)
        ratioByGear[g.at("gear").get<int>()] = g.at("ratio").get<double>();
    }
    for (const auto& [gear, ratio] : ratioByGear) d.GearRatios.push_back(ratio);
    d.ShiftDelay = 0.3;
    d.GripIncrease = 60.0;
    cars.push_back({"sample" + std::to_string(d.CarID), d});
  }
  return cars;
}

// Each sample car stock, with nitrous and sticky tyres, with a turbo kit, with a supercharger
// kit and lightened, and heavy with a detuned, stressed engine and launch control.
std::vector<NamedCar> SampleCarsWithKits() {
  std::vector<NamedCar> out;
  for (const NamedCar& base : SampleCars()) {
    out.push_back({base.name + "-stock", base.data});
    // Each variant starts from a fresh copy of the base car, so no setting leaks from one variant
    // into the next.
    NamedCar nitrous{base.name + "-nitrous", base.data};
    nitrous.data.NitrousShotSize = 100.0;
    nitrous.data.NitrousTankSize = 3.0;
    nitrous.data.GripIncrease = 250.0;
    nitrous.data.HpIncrease = 20.0;
    nitrous.data.DragRating = 2.0;
    out.push_back(nitrous);
    NamedCar turbo{base.name + "-turbo", base.data};
    turbo.data.HasTurboCharger = true;
    turbo.data.BoostHPIncrease = 0.4 * base.data.EngineHpFromDB;
    turbo.data.BlowOffStage = 2;
    turbo.data.NitrousShotSize = 50.0;
    turbo.data.NitrousTankSize = 1.5;
    turbo.data.GripIncrease = 180.0;
    out.push_back(turbo);
    NamedCar super{base.name + "-super", base.data};
    super.data.HasSuperCharger = true;
    super.data.SuperChargerStage = 1;
    super.data.BoostHPIncrease = 0.25 * base.data.EngineHpFromDB;
    super.data.WeightIncrease = -150.0;
    super.data.ShiftDelay = 0.0;
    super.data.MechanicBoostHPIncreasePercent = 5.0;
    out.push_back(super);
    NamedCar heavy{base.name + "-heavy", base.data};
    heavy.data.WeightIncrease = 900.0;
    heavy.data.DetuneHp = 12.0;
    // The reduction is stored as a negative number: a 300 hp engine gets -30.
    heavy.data.HpReduction = -0.1 * base.data.EngineHpFromDB;
    heavy.data.LaunchControl = true;
    heavy.data.ShiftDelay = 0.6;
    heavy.data.GripIncrease = 5.0;
    out.push_back(heavy);
  }
  return out;
}

std::vector<NamedCar> GeneratedCars() {
  std::vector<NamedCar> out;
  // The fixed seed makes the same 48 cars every time. All of them draw from this one sequence, so
  // a draw added, removed or moved changes every value drawn after it, and with them the recorded
  // hashes. No expression below makes two draws in an unspecified order.
  Numbers n(71);
  for (int i = 0; i < 48; ++i) {
    RaceCarData d;
    d.CarID = 5000 + i;
    d.EngineID = 6000 + i;
    d.RedLine = static_cast<int32_t>(n.Between(4500, 9500, 100));
    d.StockRedLine = d.RedLine;
    d.RevLimiter = d.RedLine + static_cast<int32_t>(n.Between(0, 600, 100));
    const double peak = n.Between(90, 700, 5);
    const double peakAt = n.Between(0.35, 0.85, 0.05);
    // A full table has 101 entries, 0 to 10000 rpm in steps of 100. About one car in seven gets a
    // shorter one; with 40 entries it stops at 3900 rpm, below even the lowest red line of 4500.
    const int tableSize = n.Chance(15) ? n.Int(40, 100) : 101;
    for (int k = 0; k < tableSize; ++k) {
      const double x = 100.0 * k / d.RedLine;
      // x is the rpm as a share of the red line. Torque climbs from 55 percent of peak to the full
      // peak at peakAt, then falls. With a red line of 7000 and peakAt 0.5, entry 0 gives 0.55,
      // entry 35 gives 1.0 and entry 70 gives 0.7. Far beyond the red line the fall could go below
      // zero, so the next line holds it at 0.1.
      const double shape = x < peakAt ? 0.55 + 0.45 * x / peakAt : 1.0 - 0.6 * (x - peakAt);
      d.TqArray.push_back(peak * (shape < 0.1 ? 0.1 : shape));
    }
    // The first eight cars have one to eight gears in turn, so the extremes are covered whatever
    // the draws; the others have three to seven.
    const int gearCount = i < 8 ? i + 1 : n.Int(3, 7);
    double ratio = n.Between(2.6, 4.4, 0.01);
    for (int g = 0; g < gearCount; ++g) {
      d.GearRatios.push_back(ratio);
      // Each gear is 62 to 80 percent of the one before, so the ratios keep falling. The draw
      // after the last gear goes unused but still moves the sequence on.
      ratio *= n.Between(0.62, 0.8, 0.01);
    }
    d.FinalGearRatio = n.Between(2.5, 4.6, 0.01);
    d.StockWeight = n.Between(1800, 5200, 10);
    d.WeightIncrease = n.Between(-200, 400, 5);
    d.driveType = static_cast<::DriveType>(n.Int(0, 2));
    d.StockPerfectLaunchRPM = n.Chance(10) ? 0 : static_cast<int32_t>(n.Between(1500, 5000, 100));
    d.StockBoostType = n.Chance(20) ? n.Int(1, 2) : 0;
    d.HasTurboCharger = n.Chance(35);
    // A car gets at most one fitted charger. With a turbo the second draw is skipped, so the
    // number of draws differs from car to car.
    d.HasSuperCharger = !d.HasTurboCharger && n.Chance(30);
    if (d.HasTurboCharger || d.HasSuperCharger || d.StockBoostType != 0)
      d.BoostHPIncrease = n.Between(10, 250, 5);
    d.BlowOffStage = n.Int(0, 3);
    d.SuperChargerStage = n.Int(0, 3);
    d.HpIncrease = n.Between(0, 120, 5);
    d.HpReduction = n.Chance(25) ? -n.Between(5, 60, 5) : 0.0;
    d.MechanicBoostHPIncreasePercent = n.Chance(30) ? 5.0 : 0.0;
    d.DetuneHp = n.Chance(20) ? n.Between(1, 30, 1) : 0.0;
    d.GripIncrease = n.Between(0, 600, 10);
    d.ShiftDelay = n.Between(0, 0.8, 0.05);
    d.LaunchControl = n.Chance(30);
    // A car without nitrous keeps the default shot and tank sizes and makes neither draw.
    if (n.Chance(60)) {
      d.NitrousShotSize = n.Between(25, 250, 25);
      d.NitrousTankSize = n.Between(0.5, 5, 0.5);
    }
    d.DragRating = n.Between(0, 6, 1);
    d.EngineDamage = n.Chance(10) ? 1 : 0;
    d.MaxET = 15.0;
    out.push_back({"generated" + std::to_string(i), d});
  }
  return out;
}

void AddLoadedValues(LogHash& h, const PlayerRaceCarModel& m) {
  // These are read from a model that has not been stepped, so a difference in the load line points
  // to loading and not to the run.
  h.Add(m.FullBoostRpm);
  h.Add(m.DragCoefficient);
  h.Add(m.HpPercentIncrease);
  h.Add(m.BoostSetting);
  h.Add(m.BoostOffset);
  h.Add(m.BoostSlope);
  h.Add(m.MaxHp);
  h.Add(m.MaxTorque);
  h.Add(m.DynoArray);
  h.Add(m.PerfectLaunchRPM);
  h.Add(m.LaunchRPMRange);
  h.Add(m.Weight);
}

// The model alone: held on the brake at launchRpm (or let go at once), then driven with
// nitrous from the second second and shifted at the redline; after the finish the tachometer
// falls for a second.
std::string ModelRun(const RaceCarData& data, double launchRpm, LogHash& h) {
  PlayerRaceCarModel model(data);
  const double dt = RaceConstants::ModelStep;
  RaceControlsState controls;
  controls.Gas = true;
  // A launchRpm of 0 leaves the brake off, so the first loop is skipped and the car rolls away at
  // once.
  controls.Brake = launchRpm > 0.0;
  int steps = 0;
  // The step limit ends the hold for an engine that cannot reach launchRpm, for example one whose
  // target lies above what it can rev to; it then launches from where it is.
  for (int i = 0; i < 900 && controls.Brake && model.State.Rpm < launchRpm; ++i) {
    model.Step(controls, dt);
    h.AddModel(model);
    ++steps;
  }
  controls.Brake = false;
  // The limit also ends the run of a car too slow to finish. Its log is still hashed, and the step
  // count in the line shows how long it ran.
  for (int i = 0; i < 1800 && model.State.Distance < RaceConstants::TrackLength; ++i) {
    controls.Nos = i >= 30;
    // Decided from the state before this step. Asking only when no shift is under way and a higher
    // gear exists keeps the request from being repeated during a shift or in top gear.
    controls.ShiftUp =
        !model.IsShifting() && model.CanShiftUp() && model.State.Rpm >= model.RedLine;
    // Called with the same controls just before Step, and its result is hashed too, so swapping
    // the two calls would change the log.
    h.Add(model.SetGearValuesWithState(controls));
    model.Step(controls, dt);
    h.AddModel(model);
    ++steps;
  }
  model.TweenRPMDisplayDown = true;
  model.TweenDisplayRPMAfterFinishTime = 1.0f;
  // Drops the gas, nitrous and shift requests of the last driven step, so they do not carry over
  // into the falling tachometer.
  controls = RaceControlsState();
  for (int i = 0; i < 30; ++i) {
    model.Step(controls, dt);
    h.AddModel(model);
    ++steps;
  }
  h.Add(model.NitrousPercentRemaining());
  h.Add(model.NosTimeRemainingInSeconds());
  return std::to_string(steps);
}

void AddDriver(LogHash& h, const CarCyberDriver& driver) {
  h.Add(driver.ElapsedTime);
  h.Add(driver.TrapSpeed);
  h.Add(driver.HitRedlineOnHighestGear);
  h.Add(driver.ExecutedShifts);
  // Reads through the driver's car pointer, so the driver must hold a model by now.
  h.AddModel(*driver.car);
}

void AddSamples(LogHash& h, const std::vector<RacePositionalData>& samples) {
  h.Add(samples.size());
  for (const RacePositionalData& p : samples) {
    h.Add(p.Time);
    h.Add(p.Velocity);
    h.Add(p.Distance);
    h.Add(p.Gear);
    h.Add(p.Rpm);
    h.Add(p.ShiftGear);
    h.Add(p.ShiftTime);
  }
}

// One line per run: "<car> <run> <hash> <detail>".
std::string RunLogs() {
  std::vector<NamedCar> cars = SampleCarsWithKits();
  for (NamedCar& car : GeneratedCars()) cars.push_back(std::move(car));
  // The street car must stay last: the search at the end of RunLogs finds it as cars.size() - 1.
  cars.push_back({"street", race_test::StreetCarData()});
  std::ostringstream out;
  char line[256];
  auto write = [&](const std::string& car, const char* run, const LogHash& h,
                   const std::string& detail) {
    // An empty detail leaves a space at the end of the line, which the recorded file has too and
    // the comparison counts.
    std::snprintf(line, sizeof line, "%s %s %016llx %s\n", car.c_str(), run,
                  static_cast<unsigned long long>(h.value()), detail.c_str());
    out << line;
  };
  for (const NamedCar& car : cars) {
    {
      LogHash h;
      PlayerRaceCarModel model(car.data);
      AddLoadedValues(h, model);
      write(car.name, "load", h, "");
    }
    // Only supplies the launch speeds and is never stepped. With a perfect launch at 4000 rpm and
    // a range of 500, the runs launch at 4000, 4500, 2400 and 0.
    const PlayerRaceCarModel loaded(car.data);
    const struct {
      const char* name;
      double rpm;
    } launches[] = {{"perfect", loaded.PerfectLaunchRPM},
                    {"spin", loaded.PerfectLaunchRPM + loaded.LaunchRPMRange},
                    {"bog", loaded.PerfectLaunchRPM * 0.6},
                    {"rolling", 0.0}};
    for (const auto& launch : launches) {
      LogHash h;
      const std::string steps = ModelRun(car.data, launch.rpm, h);
      write(car.name, launch.name, h, steps);
    }
    {
      LogHash h;
      // One driver makes all the runs below into one hash, so anything a run leaves behind in it
      // is part of the log, and the order of the calls matters.
      CarCyberDriver driver(nullptr, car.data);
      h.Add(driver.doIdealRunWithNOS(true, false, false));
      AddDriver(h, driver);
      h.Add(driver.doNormalRunWithNOS(true));
      AddDriver(h, driver);
      AddSamples(h, driver.DoRunAndReturnPositionalData());
      AddSamples(h, driver.doNoNOSRunAndReturnPositionalData());
      AddSamples(h, driver.doNoNOSIdealRunAndReturnPositionalData());
      AddSamples(h, driver.doAllNOSIdealRunAndReturnPositionalData());
      AddDriver(h, driver);
      // 17 significant digits are enough to tell any two doubles apart. Passing line as the detail
      // copies it into a std::string before write fills the same buffer again.
      std::snprintf(line, sizeof line, "%.17g", driver.ElapsedTime);
      write(car.name, "driver", h, line);
    }
  }
  // The launch, nitrous and gearing search over a narrow range of final drives.
  for (size_t i : {size_t{0}, size_t{10}, cars.size() - 1}) {
    LogHash h;
    CarCyberDriver driver(nullptr, cars[i].data);
    h.Add(driver.DoRunWithBestLaunchAndNOSCalcRatios(2.9, 3.0));
    h.Add(driver.BestET);
    h.Add(driver.BestFinalGearRatio);
    h.Add(driver.BestGearRatios);
    AddDriver(h, driver);
    write(cars[i].name, "search", h, "");
  }
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline, and the one that ends the text does not produce an extra empty
  // line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RunLogSweep, EveryRunOfEverySampleAndGeneratedCarMatchesItsRecordedLog) {
  testsupport::LogCapture log;  // some generated cars are faulty on purpose and say so
  const std::string logs = RunLogs();
  // Only the variable's presence counts, so setting it to 0 also writes the file.
  if (std::getenv("VELOCARE_WRITE_RUN_LOGS") != nullptr) {
    // The temporary stream is flushed and closed at the end of this statement. GTEST_SKIP then
    // returns from the test, so nothing is compared with a file just written.
    std::ofstream(kGoldenPath, std::ios::binary) << logs;
    GTEST_SKIP() << "wrote " << kGoldenPath;
  }
  std::ifstream in(kGoldenPath, std::ios::binary);
  ASSERT_TRUE(in.good()) << kGoldenPath;
  std::ostringstream golden;
  golden << in.rdbuf();
  const std::vector<std::string> want = Lines(golden.str());
  const std::vector<std::string> got = Lines(logs);
  // Must stop the test here, because the loop uses got's size to index want.
  ASSERT_EQ(got.size(), want.size());
  int differences = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    // The count goes up only for lines that differ, and past 20 it keeps counting without
    // reporting, so the last check still shows the full total.
    if (got[i] != want[i] && ++differences <= 20) {
      ADD_FAILURE() << "recorded: " << want[i] << "\n     now: " << got[i];
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
