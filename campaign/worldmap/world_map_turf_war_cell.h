// WorldMapTurfWarCell: what the world map's turf-war selector asks of one of its cells (teams
// implements it): show a city, the racer showdown or a leg of the shown event, mark itself
// selected, and call back with its index when tapped. The map makes its cells from the prefab at
// WorldMapTexts::TurfWarCyclerItemPrefab; the base shows nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/game_object.h"

class TurfWarEventLeg;

class WorldMapTurfWarCell : public Component {
 public:
  COMPONENT_CLONE(WorldMapTurfWarCell)
  // The cell's index: a campaign order, 0 for the racer showdown, or a leg index.
  using OnTurfWarCyclerItemSelected = std::function<void(int32_t)>;

  virtual void ConfigureForCity(int32_t /*campaignOrder*/, OnTurfWarCyclerItemSelected /*onSelected*/) {}
  virtual void ConfigureForRacerShowdown(OnTurfWarCyclerItemSelected /*onSelected*/) {}
  virtual void ConfigureForLeg(int32_t /*legIndex*/, const std::shared_ptr<TurfWarEventLeg>& /*leg*/,
                               OnTurfWarCyclerItemSelected /*onSelected*/, bool /*isRacerShowdown*/) {}
  virtual void ToggleSelected(bool /*selected*/) {}
};
