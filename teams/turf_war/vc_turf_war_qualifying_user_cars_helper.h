// Which of the player's cars may race a turf-war leg: the list of their user car ids (rebuilt per
// leg), and a check of one car against the leg of whichever event is live. The home screen owns
// one, and each turf-war manager one. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "player/player_team_neighbours.h"

class TurfWarEventLeg;
class UserCar;

class VCTurfWarQualifyingUserCarsHelper : public TurfWarQualifyingUserCars {
 public:
  // The ids of the last load. A caller may keep the list: a clear or a load gives the helper a
  // new list and leaves the old one as it was.
  const std::shared_ptr<const std::vector<int32_t>>& EligibleUserCarIDs() const override { return ids_; }
  void SetEligibleUserCarIDs(std::vector<int32_t> ids);

  void ClearEligibleUserCarIDs() override;
  // Rebuilds the list from the player's cars, in their order, then calls the completion once,
  // before returning.
  void LoadEligibleUserCarIDs(const TurfWarEventLeg* leg, const EligibleUserCarsComplete& onComplete) override;
  // The car against the current leg of the live racer showdown, else of the live turf war;
  // false when neither is live or the live event has no current leg.
  bool IsUserCarIDEligible(const UserCar* car) const override;

 private:
  std::shared_ptr<const std::vector<int32_t>> ids_ = std::make_shared<const std::vector<int32_t>>();
};
