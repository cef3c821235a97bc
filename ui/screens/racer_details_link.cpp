#include "ui/screens/racer_details_link.h"

#include "engine/ui/ui_camera.h"
#include "ui/navigation_commander.h"

void OpenRacerDetailsWithData(const NavigationData& data) {
  NavigationCommander::SharedInstance().LoadControllerWithClassName(kRacerDetailsViewControllerClassName, data);
}

// The toolkit lets go of the tapping finger before it reports the click, so "at most one finger
// on the screen" is "no other finger down" when the callback runs.
bool RacerDetailsTapAllowed(bool singleTouchOnly) { return !singleTouchOnly || UICamera::touchCount() == 0; }
