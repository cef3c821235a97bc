/*
 * Makes three calls in a fixed order, so the notification goes out only after the bar flag is set
 * and the overlay has been told to go.
 */
#include "app/unity/steps/dismiss_unity_overlay_process.h"

#include "app/unity/steps/scene_step_texts.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"

void DismissUnityOverlayProcess::Process() {
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(showNavigationBar);
  NavigationCommander::SharedInstance().DismissLoadingOverlay();
  NSNotificationCenter::DefaultCenter().PostNotification(
      SceneStepTexts::UnityOverlayDismissedNotification);
}
