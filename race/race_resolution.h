// The outcome of a race as its resolvers report it, and RaceResolveHelper, the winner rules of a
// race decided on the device: fouls, the did-not-finish time, elapsed plus reaction time, and
// which car takes equal totals. Static helpers; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class RaceCarModel;
class SSRace;

// How a resolver reached its outcome.
enum class RaceResolutionStatus : int32_t {
  Unresolved = 0,
  // A computer race outside a race room; a spectator race; a room report that failed.
  ResolvedOnDevice = 1,
  // A live race decided by the server's outcome message.
  ResolvedByServerMessage = 2,
  // A live race decided by the reply to the client's own race-finish request; a computer race
  // in a race room after the server's reply.
  ResolvedByServerReply = 3,
};

// The server's outcome of a live race, from the player's side (the actions 34, 35, 344, 355).
enum class RaceResultsStatus : int32_t { Won = 0, Lost = 1, Tie = 2, BothLose = 3 };

// The resolver's outcome: the status, the parameters of the completed race (null when there are
// none) and a race record (null when the resolver has none to give).
using RaceResolvedCallback =
    std::function<void(RaceResolutionStatus status, const nlohmann::ordered_json& hashedParameters,
                       std::shared_ptr<SSRace> record)>;

class RaceResolveHelper {
 public:
  // The elapsed time of a car that did not finish.
  static constexpr double kDidNotFinishTime = 9000.0;

  // A car neither finished nor fouled gets the did-not-finish time.
  static void SetDidNotFinishtimeIfNecessary(RaceCarModel& car);
  // Both cars as above; then, when either fouled, both cars' elapsed and 60 ft times become 0.
  static void SetRaceTimesForFoulsAndDNF(RaceCarModel& car1, RaceCarModel& car2);
  // 0 no winner, 1 car 1, 2 car 2. States are RaceCarLineState values. Equal totals go to car 1
  // when tieWinner is 1, to car 2 otherwise; a total that is not a number loses to car 2.
  static int32_t GetCarNumberOfWinnerWithCar1State(int32_t state1, double et1, double rt1,
                                                   int32_t state2, double et2, double rt2,
                                                   int32_t tieWinner);
  // Both Winner flags cleared, then the winner's set.
  static void SetWinningCar(RaceCarModel& car1, RaceCarModel& car2, int32_t tieWinner);

  // The signed-in player's user id as the resolvers and the manager compare it with the record:
  // the player store's user, else the results' player information; none before log-in.
  static std::optional<std::string> SignedInUserID();
};
