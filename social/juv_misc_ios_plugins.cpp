/*
 * Passes the request to hide the status bar straight to the native plug-ins.
 */
#include "social/juv_misc_ios_plugins.h"

#include "platform/native_plugins.h"

void JUVMiscIOSPlugins::HideStatusBar() { NativePlugins::hideStatusBar(); }
