/*
 * Runs a two-car race from the command line and prints the time slip. RunRaceCommand first reads
 * all options into two Lane records, then loads the catalogue, resolves each lane's car and fits
 * its extra parts. DriveQuarterMile runs each car on its own and reads the marks from the recorded
 * samples through Crossing; Cell and Row print them. Reaction times play no part in the driving
 * and are added only when the winner is worked out.
 */
#include "tools/velocare/race_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_folder.h"
#include "race/car_cyber_driver.h"
#include "race/player_race_car_model.h"
#include "race/race_constants.h"
#include "tools/velocare/race_catalogue_cars.h"
#include "tools/velocare/static_data_start.h"

namespace {

// What the options say about one lane, plus the car found from it. The car stays empty until the
// catalogue is loaded, after all options are read.
struct Lane {
  std::string carKey;  // empty: the catalogue's first (lane 1) or second (lane 2) car
  std::string parts;   // catalogue part ids, comma-separated
  double reactionTime = 0.5;
  std::optional<CatalogueRaceCar> car;
};

// One car's run as a time slip shows it; a missing mark means the car never got there.
struct Slip {
  // Times are in seconds from the start of the car's own run, without the reaction time.
  std::optional<double> sixtyFeet, threeThirty, eighth, eighthMph, thousand, quarter;
  // Means something only when quarter is set, so it has to be printed under that condition.
  double trapSpeed = 0;
};

void PrintHelp() {
  std::puts(
      "usage: velocare race [options]\n"
      "\n"
      "Races two cars over the quarter mile with the automated driver (ideal launch, nitrous\n"
      "from the start, shifts where the next gear pulls harder) and prints a time slip.\n"
      "\n"
      "The cars come from the static data catalogue, stock: their engine and gearing, the stock\n"
      "parts their car and engine records name, their stock tyre and wheel.\n"
      "\n"
      "options:\n"
      "  --car1 ID|MODEL     car in lane 1 (default: the catalogue's first car)\n"
      "  --car2 ID|MODEL     car in lane 2 (default: the catalogue's second car)\n"
      "  --parts1 ID[,ID]    catalogue car or engine parts to fit to the lane 1 car, each\n"
      "                      replacing the part of its category\n"
      "  --parts2 ID[,ID]    the same for lane 2\n"
      "  --reaction1 S       lane 1 reaction time in seconds (default 0.5)\n"
      "  --reaction2 S       lane 2 reaction time in seconds (default 0.5)\n"
      "  --data-dir DIR      data folder the catalogue is unpacked into (see velocare --help,\n"
      "                      whose options --set, --clock and --frames are taken here too)\n"
      "  --list              list the catalogue's cars\n"
      "  --help              show this help");
}

// Fits the comma-separated part ids; false (reported) for a text that is not an id list or an id
// the catalogue does not have.
bool FitParts(CatalogueRaceCar& car, std::string_view list) {
  // An empty list fits nothing and succeeds. Ids are fitted from left to right, so of two in the
  // same category the later one stays. "12," is accepted, because nothing remains after the comma,
  // but "12,,15" fails on the empty item between the commas.
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
    // The end check refuses text after the number, such as "12x". Spaces are refused as well,
    // since from_chars does not skip them. Parts fitted before the bad item remain on the car, so
    // the caller should give up on false.
    if (ec != std::errc() || end != item.data() + item.size() || !FitCataloguePart(car, id)) {
      std::fprintf(stderr, "velocare race: no catalogue part '%.*s'\n",
                   static_cast<int>(item.size()), item.data());
      return false;
    }
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return true;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as !(value >= 0) so that NaN, which from_chars can parse and which fails every
  // comparison, is refused too. Both 0 and 10 are allowed.
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 10) {
    return std::nullopt;
  }
  return value;
}

// Time and speed at which the sampled run first reached the distance, inside its step.
std::optional<std::pair<double, double>> Crossing(const std::vector<RacePositionalData>& run,
                                                  double distance) {
  RacePositionalData prior;  // the car at rest on the line
  for (const RacePositionalData& sample : run) {
    if (sample.Distance >= distance) {
      const double span = sample.Distance - prior.Distance;
      // Linear interpolation between the two samples around the mark. With 50 ft at 1.9 s and 70
      // ft at 2.1 s, the 60 ft mark gives f = 10 / 20 = 0.5 and a time of 2.0 s. When the two
      // distances are equal, f = 1 takes the sample itself and avoids dividing by zero.
      const double f = span > 0 ? (distance - prior.Distance) / span : 1.0;
      return std::make_pair(prior.Time + (sample.Time - prior.Time) * f,
                            prior.Velocity + (sample.Velocity - prior.Velocity) * f);
    }
    prior = sample;
  }
  return std::nullopt;
}

// Distances here are in feet. Each call has its own driver, so one lane's run does not affect the
// other's.
Slip DriveQuarterMile(const CatalogueRaceCar& car) {
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(car.inputs, nullptr);
  CarCyberDriver driver(nullptr, data);
  // Has to come before the run: the samples are read back through this optional afterwards, and it
  // must hold a value by then.
  driver.PositionalData.emplace();
  driver.doIdealRunWithNOS(true, false, false);
  const std::vector<RacePositionalData>& run = *driver.PositionalData;
  auto time = [&](double distance) -> std::optional<double> {
    if (auto crossing = Crossing(run, distance)) return crossing->first;
    return std::nullopt;
  };
  Slip slip;
  slip.sixtyFeet = time(60);
  slip.threeThirty = time(330);
  // This mark needs speed as well as time, so it calls Crossing directly instead of the time
  // helper, which drops the speed.
  if (auto eighth = Crossing(run, 660)) {
    slip.eighth = eighth->first;
    slip.eighthMph = eighth->second * RaceConstants::FtPerSecondToMph;
  }
  slip.thousand = time(1000);
  // The finish time is the driver's own elapsed time and not an interpolated one, and it is set
  // only if the car covered the full track length.
  if (driver.car->State.Distance >= RaceConstants::TrackLength) slip.quarter = driver.ElapsedTime;
  slip.trapSpeed = driver.TrapSpeed;
  return slip;
}

// The format must take exactly one double. The text is cut at 31 characters.
std::string Cell(const std::optional<double>& value, const char* format = "%.3f") {
  if (!value) return "DNF";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

// The widths are minimums: a longer car name is printed whole and pushes the second column to the
// right.
void Row(const char* label, const std::string& lane1, const std::string& lane2) {
  std::printf("%-18s %-24s %s\n", label, lane1.c_str(), lane2.c_str());
}

}  // namespace

// Returns 0 after a race, a list or the help, 1 when the static data does not load, and 2 for a
// bad option, car or part.
int RunRaceCommand(int argc, char** argv) {
  Lane lanes[2];
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
    if (arg == "--list") {
      // Only noted here, because the list needs the catalogue, and a later --data-dir may still
      // change where that comes from.
      list = true;
      continue;
    }
    // Checked before looking for a value, so an unknown option in last place is reported as
    // unknown and not as lacking a value.
    const bool known = arg == "--car1" || arg == "--car2" || arg == "--parts1" ||
                       arg == "--parts2" || arg == "--reaction1" || arg == "--reaction2" ||
                       arg == "--data-dir";
    if (!known) {
      std::fprintf(stderr, "velocare race: unknown option '%s' (see velocare race --help)\n",
                   argv[i]);
      return 2;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "velocare race: %s needs a value\n", argv[i]);
      return 2;
    }
    // The next argument is taken as the value whatever it looks like, even if it starts with
    // dashes. From here on argv[i] is the value and argv[i - 1] the option.
    const std::string_view value = argv[++i];
    if (arg == "--data-dir") {
      if (value.empty()) {
        std::fprintf(stderr, "velocare race: --data-dir needs a folder, not an empty text\n");
        return 2;
      }
      // Has to happen before LoadStaticDataAtStart below, which is why loading waits until all
      // options are read.
      DataFolder::Configure(std::string(value));
      continue;
    }
    // The options that get this far end in 1 or 2, and that digit picks the lane. A repeated
    // option overwrites the earlier value.
    Lane& lane = lanes[arg.back() == '1' ? 0 : 1];
    if (arg.starts_with("--car")) {
      lane.carKey = value;
    } else if (arg.starts_with("--parts")) {
      lane.parts = value;
    } else {
      const std::optional<double> seconds = ParseSeconds(value);
      if (!seconds) {
        std::fprintf(stderr, "velocare race: %s takes seconds from 0 to 10, not '%s'\n",
                     argv[i - 1], argv[i]);
        return 2;
      }
      lane.reactionTime = *seconds;
    }
  }

  if (!LoadStaticDataAtStart()) return 1;
  const std::vector<CatalogueRaceCar> cars = CatalogueRaceCars();
  if (list) {
    for (const CatalogueRaceCar& car : cars) std::printf("%d  %s\n", car.id, car.name.c_str());
    return 0;
  }
  for (int lane = 0; lane < 2; ++lane) {
    Lane& l = lanes[lane];
    if (l.carKey.empty()) {
      // The defaults come from the same vector that --list prints, so they are its first two
      // lines. The car is copied, so fitting parts does not touch the list. With too few cars,
      // l.car stays empty and is reported below.
      if (cars.size() > static_cast<size_t>(lane)) l.car = cars[static_cast<size_t>(lane)];
    } else {
      l.car = FindCatalogueRaceCar(l.carKey);
    }
    if (!l.car) {
      std::fprintf(stderr,
                   "velocare race: no car '%s' in the catalogue (see velocare race --list)\n",
                   l.carKey.empty() ? (lane == 0 ? "(first)" : "(second)") : l.carKey.c_str());
      return 2;
    }
    if (!FitParts(*l.car, l.parts)) return 2;
  }

  const Slip slips[2] = {DriveQuarterMile(*lanes[0].car), DriveQuarterMile(*lanes[1].car)};
  std::printf("Velocare time slip: quarter mile, automated driver\n\n");
  Row("", "Lane 1", "Lane 2");
  Row("Car", lanes[0].car->name, lanes[1].car->name);
  Row("Reaction time", Cell(lanes[0].reactionTime), Cell(lanes[1].reactionTime));
  Row("60 ft", Cell(slips[0].sixtyFeet), Cell(slips[1].sixtyFeet));
  Row("330 ft", Cell(slips[0].threeThirty), Cell(slips[1].threeThirty));
  Row("1/8 mile", Cell(slips[0].eighth), Cell(slips[1].eighth));
  Row("1/8 mile mph", Cell(slips[0].eighthMph, "%.2f"), Cell(slips[1].eighthMph, "%.2f"));
  Row("1000 ft", Cell(slips[0].thousand), Cell(slips[1].thousand));
  Row("1/4 mile", Cell(slips[0].quarter), Cell(slips[1].quarter));
  // Turns the trap speed into DNF for a car that did not finish.
  auto trap = [](const Slip& slip) {
    return slip.quarter ? std::optional<double>(slip.trapSpeed) : std::nullopt;
  };
  Row("1/4 mile mph", Cell(trap(slips[0]), "%.2f"), Cell(trap(slips[1]), "%.2f"));

  // The first car to the finish line wins: reaction time plus elapsed time.
  std::optional<double> total[2];
  for (int lane = 0; lane < 2; ++lane) {
    // The sum decides, not the elapsed time alone: 0.5 s reaction with a 12.9 s run totals 13.4 s
    // and beats 0.7 s with 12.8 s, which totals 13.5 s.
    if (slips[lane].quarter) total[lane] = lanes[lane].reactionTime + *slips[lane].quarter;
  }
  std::printf("\n");
  if (!total[0] && !total[1]) {
    std::printf("No winner: neither car finished.\n");
  } else if (total[0] && total[1] && *total[0] == *total[1]) {
    std::printf("Dead heat.\n");
  } else {
    // At least one car has finished and exact ties are already handled. Lane 1 wins if lane 2 has
    // no total or a larger one; otherwise lane 2 wins, which covers lane 1 not finishing.
    const int winner = !total[1] || (total[0] && *total[0] < *total[1]) ? 0 : 1;
    const int loser = 1 - winner;
    if (total[loser]) {
      std::printf("Winner: lane %d, %s, by %.3f s\n", winner + 1, lanes[winner].car->name.c_str(),
                  *total[loser] - *total[winner]);
    } else {
      std::printf("Winner: lane %d, %s (lane %d did not finish)\n", winner + 1,
                  lanes[winner].car->name.c_str(), loser + 1);
    }
  }
  return 0;
}
