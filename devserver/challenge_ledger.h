// The double's ledger of live challenges: each challenge by its client race id, with the race id
// the double assigns, its two racers and room, and the stakes as the double counts them (the pot,
// what the side to move owes, the cars staked). A stake message is checked against it before it is
// relayed: its pot and call must be the ledger's, no amount may be negative, no more than two cars
// may be staked and the payer must hold what it pays. A challenge is settled (a back-out) once,
// and a settled race is no longer in play. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class ChallengeLedger {
 public:
  using Json = nlohmann::ordered_json;

  struct Race {
    std::string clientRaceId, raceId, room, challengerId, challengedId;
    int64_t pot = 0;
    int64_t call = 0;  // what the side to move owes
    int64_t pinkSlips = 0;
    bool settled = false;
  };
  // A stake message's verdict: what the sender pays, or why it is refused.
  struct Verdict {
    int64_t paid = 0;
    std::optional<std::string> refusal;
  };

  // A new challenge of the sender against the target; its race id ("race-N").
  std::string Open(const std::string& clientRaceId, const std::string& room,
                   const std::string& challengerId, const std::string& challengedId);
  std::optional<Race> Find(const std::string& clientRaceId) const;
  std::optional<Race> FindByRaceId(const std::string& raceId) const;
  // Whether a challenge between the two racers (either side) is opened and not settled.
  bool InPlayBetween(const std::string& firstId, const std::string& secondId) const;
  // Codes 1 (accept, the opening call), 4 (bet: call and raise) and 5 (call) against the ledger,
  // given the payer's balance; nothing is changed.
  Verdict Check(const std::string& clientRaceId, const std::string& senderId, int code,
                const Json& record, int64_t balance) const;
  // Books a checked stake message.
  void Apply(const std::string& clientRaceId, int code, const Json& record, int64_t paid);
  // Marks the race settled; false when it was already.
  bool Settle(const std::string& clientRaceId);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Race> races_;
  int64_t nextRace_ = 1;
};

}  // namespace devserver
