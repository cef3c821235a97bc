// The mission look-ups of the model (model/mission_lookup.h) answered from the mission libraries
// of StaticDataLibraryManager::SharedInstance(). Installed when the mission library is built.
#pragma once

void InstallMissionLookupBridge();
