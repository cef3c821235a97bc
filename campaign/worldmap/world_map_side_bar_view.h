// WorldMapSideBarView: the base of the side bars the world map shows beside its city page, one
// per mode (the campaign, drivers'-challenge, multiplayer and shipyard side bars and the teams'
// turf-war side bar derive from it). The map loads a side bar from its prefab into the side-bar
// container and fills it through ConfigureSideBar; a side bar stops observing when it goes.
// Main thread only.
#pragma once

#include <cstdint>

#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class TurfWarEvent;
class TurfWarEventLeg;
class VCTurfWarLoginSource;
class WorldMapManager;

class WorldMapSideBarView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(WorldMapSideBarView)
  WorldMapSideBarView() = default;
  WorldMapSideBarView(const WorldMapSideBarView& other) : UIView(other), NotificationObserver(other) {}

  // Fills the side bar for the city; the base shows nothing.
  virtual void ConfigureSideBar(WorldMapManager* /*manager*/, int32_t /*cityIndex*/) {}
  // The turf-war side bar's manager (the turf-war and racer-showdown modes hand theirs over).
  virtual void SetTurfWarManager(VCTurfWarLoginSource* /*manager*/) {}
  // What the world map's turf-war selector asks of the turf-war info bar (teams implements it):
  // nothing to show, the selected leg of the shown event, or a city whose details are on their way.
  virtual void HideAll() {}
  virtual void ConfigureActiveTurfWarLeg(const TurfWarEvent& /*event*/, const TurfWarEventLeg& /*leg*/,
                                         int32_t /*index*/) {}
  virtual void ShowInactiveTurfWarLoading(int32_t /*campaignOrder*/) {}
  void OnDestroy() override;
};
