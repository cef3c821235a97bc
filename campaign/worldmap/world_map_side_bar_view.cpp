/*
 * Stops a side bar's notifications before the base class tears down.
 */
#include "campaign/worldmap/world_map_side_bar_view.h"

void WorldMapSideBarView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::OnDestroy();
}
