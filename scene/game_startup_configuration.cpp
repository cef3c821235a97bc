/*
 * Start switches both portrait autorotations off; the -1 asks for no particular frame rate.
 */
#include "scene/game_startup_configuration.h"

#include "engine/display_settings.h"
#include "foundation/device_targeting_util.h"

void GameStartupConfiguration::Start() {
  Screen::SetAutorotateToPortrait(false);
  Screen::SetAutorotateToPortraitUpsideDown(false);
  Application::SetTargetFrameRate(-1);
  DeviceTargetingUtil::InitOnce();
}
