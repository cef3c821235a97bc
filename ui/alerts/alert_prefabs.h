// The prefabs of the alerts and activity views, each built with the named children its class
// looks up, and their registry rows. RegisterAlertViews (boot calls it; later calls do nothing)
// adds the rows and fills the screen stack's alert set-up and spinner entries. Main thread only.
#pragma once

// Class names of the rows this folder adds (docs/protocol.md lists them with their paths).
inline constexpr const char* kAlertViewBoldClassName = "JUVAlertViewBold";
inline constexpr const char* kAlertViewDestructiveClassName = "JUVAlertViewDestructive";
inline constexpr const char* kAlertWarningViewClassName = "JUVAlertWarningView";
inline constexpr const char* kActivityViewFullScreenClassName = "JUVActivityViewFullScreen";

void RegisterAlertViews();
