// The answer of a prize claim: VCTurfWarClaimHandler pays the prize out, settles the claim state
// and hands the result to its callbacks; VCTurfWarTeamClaimHandler does the same, then reloads the
// team's cities and tells the teammates when the team holds the city at rank 1. Made by the claim
// buttons and the automatic claim, handed to VCTurfWarEventStore::HandleClaimForEventID, which
// keeps it until the answer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "model/model_services.h"
#include "model/turf_war.h"
#include "teams/turf_war/vc_turf_war_event_store.h"

class EventRewards;

// The game-service achievements as the claims use them; the friends screen's achievements
// install theirs at start-up. The default only keeps the ids it was asked to reveal, in order.
class TurfWarAchievementService {
 public:
  virtual ~TurfWarAchievementService() = default;
  virtual void RevealAchievement(const std::string& id) { revealed.push_back(id); }
  std::vector<std::string> revealed;
};
using TurfWarAchievements = ServiceSlot<TurfWarAchievementService>;

class VCTurfWarClaimHandler : public ITurfWarEventClaimDelegate {
 public:
  // Called on success only, with true and the claim's result.
  using ResultCallback = std::function<void(bool, const TurfWarClaimResponse&)>;
  // Called on failure only, with whether the prize may be claimed again.
  using FinishedCallback = std::function<void(bool)>;

  VCTurfWarClaimHandler(ResultCallback result, FinishedCallback finished)
      : result_(std::move(result)), finished_(std::move(finished)) {}

  void DidHandleClaimForTurfWarEvent(int32_t eventID, int32_t cityID,
                                     const nlohmann::ordered_json* reply) override;
  void ClaimFailedForTurfWarEvent(int32_t eventID, int32_t cityID, const Error& error) override;

  // The claim state and retry flag a refusal code leads to.
  struct Refusal {
    int32_t state;
    bool retry;
  };
  static Refusal RefusalForCode(int64_t code);

 protected:
  // The solo claim's answer: pays out, settles the claim and calls the result callback; false
  // when the reply could not be read (nothing paid, the claim unclaimed again and the finished
  // callback told to retry).
  bool SettleClaim(int32_t eventID, int32_t cityID, const nlohmann::ordered_json* reply);

 private:
  ResultCallback result_;
  FinishedCallback finished_;
};

class VCTurfWarTeamClaimHandler : public VCTurfWarClaimHandler {
 public:
  using VCTurfWarClaimHandler::VCTurfWarClaimHandler;
  void DidHandleClaimForTurfWarEvent(int32_t eventID, int32_t cityID,
                                     const nlohmann::ordered_json* reply) override;
};
