/*
 * Raises the popup's panel depths before the base popup setup runs; hiding ends its notification
 * observations first, then destroys its whole game object.
 */
#include "ui/alerts/juv_race_socket_disconnected_view.h"

#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

void JUVRaceSocketDisconnectedView::GetUIComponents() {
  UIUtilities::IncrementPanelDepths(this, NavigationCommander::SharedInstance().GetDepthToIncrementPopupPanel());
  AbstractPopup::GetUIComponents();
}

void JUVRaceSocketDisconnectedView::Hide() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  GameObject::Destroy(gameObject());
}
