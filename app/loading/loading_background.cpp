/*
 * Chooses the background image's path by device memory and fits its widget to the screen.
 */
#include "app/loading/loading_background.h"

#include "app/loading/loading_screen_texts.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

namespace LoadingBackground {

// The prefix gets LowMemorySuffix on low-memory devices and NormalSuffix on others, so a prefix
// needs an image under both names.
std::string Path(std::string_view prefix) {
  return std::string(prefix) + std::string(DeviceTargetingUtil::DeviceHasLowMemory()
                                               ? LoadingScreenTexts::LowMemorySuffix
                                               : LoadingScreenTexts::NormalSuffix);
}

void ScaleToScreen(UITexture* widget) {
  UIUtilities::ScaleWidgetToFitRatio(widget,
                                     NavigationCommander::SharedInstance().GetScreenDimensions());
}

}  // namespace LoadingBackground
