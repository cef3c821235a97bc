// SSRaceMessageCode: the kind of a race challenge message (socket action 48) that the race
// server and the two players exchange about one race, from the challenge to its outcome.
#pragma once

#include <cstdint>
#include <string_view>

enum class SSRaceMessageCode : int32_t {
  Challenge = 0,
  Accept = 1,
  Reject = 2,
  RaceNotice = 3,
  Bet = 4,
  Call = 5,
  ChickenOut = 6,
  TimeOut = 7,
  Cancel = 8,
  ChickenOutResults = 9,
  RaceClaimed = 10,
  AllIn = 11,
  RaceIdAssigned = 12,
  Error = 13,
  ServerError = 14,
};

// The code's name ("Challenge", ...); "Unknown" for a value outside the list.
constexpr std::string_view SSRaceMessageCodeName(SSRaceMessageCode code) {
  switch (code) {
    case SSRaceMessageCode::Challenge:
      return "Challenge";
    case SSRaceMessageCode::Accept:
      return "Accept";
    case SSRaceMessageCode::Reject:
      return "Reject";
    case SSRaceMessageCode::RaceNotice:
      return "RaceNotice";
    case SSRaceMessageCode::Bet:
      return "Bet";
    case SSRaceMessageCode::Call:
      return "Call";
    case SSRaceMessageCode::ChickenOut:
      return "ChickenOut";
    case SSRaceMessageCode::TimeOut:
      return "TimeOut";
    case SSRaceMessageCode::Cancel:
      return "Cancel";
    case SSRaceMessageCode::ChickenOutResults:
      return "ChickenOutResults";
    case SSRaceMessageCode::RaceClaimed:
      return "RaceClaimed";
    case SSRaceMessageCode::AllIn:
      return "AllIn";
    case SSRaceMessageCode::RaceIdAssigned:
      return "RaceIdAssigned";
    case SSRaceMessageCode::Error:
      return "Error";
    case SSRaceMessageCode::ServerError:
      return "ServerError";
  }
  return "Unknown";
}
