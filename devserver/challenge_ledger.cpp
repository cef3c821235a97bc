/*
 * Keeps the live challenges in a map under one mutex and tests stake messages against the stakes
 * counted so far. Open adds a race with an empty pot, Check works out what a sender would pay and
 * changes nothing, and Apply then books that sum and sets what the other side owes next. Settle
 * closes a race, after which Check refuses it and InPlayBetween passes over it.
 */
#include "devserver/challenge_ledger.h"

#include "model/ss_race.h"

namespace devserver {

namespace {

// A missing key, or a value that is not an integer such as 2.5 or a string, counts as 0, so the
// checks below see it as no stake.
int64_t Amount(const nlohmann::ordered_json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

std::string ChallengeLedger::Open(const std::string& clientRaceId, const std::string& room,
                                  const std::string& challengerId,
                                  const std::string& challengedId) {
  std::lock_guard lock(mutex_);
  Race race;
  race.clientRaceId = clientRaceId;
  race.raceId = "race-" + std::to_string(nextRace_++);
  race.room = room;
  race.challengerId = challengerId;
  race.challengedId = challengedId;
  // Opening a client race id a second time replaces its race with a fresh one: new race id, zero
  // stakes, not settled.
  races_[clientRaceId] = race;
  return race.raceId;
}

// Hands out a copy, which the caller can read after the lock is released but which does not follow
// later stakes.
std::optional<ChallengeLedger::Race> ChallengeLedger::Find(const std::string& clientRaceId) const {
  std::lock_guard lock(mutex_);
  const auto it = races_.find(clientRaceId);
  if (it == races_.end()) return std::nullopt;
  return it->second;
}

std::optional<ChallengeLedger::Race> ChallengeLedger::FindByRaceId(const std::string& raceId) const {
  std::lock_guard lock(mutex_);
  // The map is keyed by client race id, so a lookup by the assigned race id walks all races.
  for (const auto& [key, race] : races_) {
    if (race.raceId == raceId) return race;
  }
  return std::nullopt;
}

bool ChallengeLedger::InPlayBetween(const std::string& firstId, const std::string& secondId) const {
  std::lock_guard lock(mutex_);
  for (const auto& [key, race] : races_) {
    if (race.settled) continue;
    if ((race.challengerId == firstId && race.challengedId == secondId) ||
        (race.challengerId == secondId && race.challengedId == firstId)) {
      return true;
    }
  }
  return false;
}

ChallengeLedger::Verdict ChallengeLedger::Check(const std::string& clientRaceId,
                                                const std::string& senderId, int code,
                                                const Json& record, int64_t balance) const {
  const auto race = Find(clientRaceId);
  if (!race) return {0, "no such challenge"};
  if (race->settled) return {0, "the challenge is settled"};
  if (senderId != race->challengerId && senderId != race->challengedId) {
    return {0, "the sender is not one of the racers"};
  }
  const int64_t pot = Amount(record, SSRace::kBettingPoolAmountKey);
  const int64_t call = Amount(record, SSRace::kCallAmountKey);
  const int64_t raise = Amount(record, SSRace::kRaiseAmountKey);
  const int64_t pinkSlips = Amount(record, SSRace::kPinkSlipCountKey);
  if (pot < 0 || call < 0 || raise < 0) return {0, "a negative amount"};
  if (pinkSlips < 0 || pinkSlips > 2) return {0, "a pink-slip count out of 0 to 2"};
  Verdict verdict;
  if (code == 1) {
    // An accept takes its call from the record, since no call has been booked yet; its pot is not
    // compared.
    if (senderId != race->challengedId) return {0, "only the challenged racer accepts"};
    verdict.paid = call;
  } else {
    if (pot != race->pot) return {0, "the pot is not the ledger's"};
    if (call != race->call) return {0, "the call is not the ledger's"};
    // With 100 owed, a raise of 50 costs the sender 150; Apply then leaves 50 owed by the other
    // side.
    verdict.paid = code == 4 ? call + raise : call;
  }
  if (verdict.paid > balance) return {0, "the payer cannot pay " + std::to_string(verdict.paid)};
  return verdict;
}

void ChallengeLedger::Apply(const std::string& clientRaceId, int code, const Json& record,
                            int64_t paid) {
  std::lock_guard lock(mutex_);
  const auto it = races_.find(clientRaceId);
  if (it == races_.end()) return;
  Race& race = it->second;
  race.pot += paid;
  // After an accept or a plain call nothing is owed.
  race.call = code == 4 ? Amount(record, SSRace::kRaiseAmountKey) : 0;
  const int64_t pinkSlips = Amount(record, SSRace::kPinkSlipCountKey);
  if (code == 4 || code == 5) race.pinkSlips = pinkSlips;
}

bool ChallengeLedger::Settle(const std::string& clientRaceId) {
  std::lock_guard lock(mutex_);
  const auto it = races_.find(clientRaceId);
  // True comes back once per opened race, so a caller can tie one-time effects to it; an unknown
  // id gives false as well.
  if (it == races_.end() || it->second.settled) return false;
  it->second.settled = true;
  return true;
}

}  // namespace devserver
