/*
 * Shows the current navigation bar at once, or does nothing without one.
 */
#include "app/loading/reload_preloading_controller.h"

#include "ui/navbar/navigation_bar_upgraded.h"

void ReloadPreloadingController::Initialize() {
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->ShowBarWithAnimation(false);
  }
}
