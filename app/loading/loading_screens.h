// What the loading overlay needs of the folders above (the race lobby, the campaign), and the
// registry rows of every loading screen with their prefab builders. Main thread only.
#pragma once

#include <functional>


class UserMission;

// Filled by the folders above at start-up; an empty entry answers neutrally.
struct LoadingScreenSlots {
  // The awaited car of a car-loading overlay has loaded: when the race lobby view exists, hide
  // its loading indicator and show it again when the race-challenge manager asks for it. Empty:
  // there is no lobby view.
  std::function<void()> RaceLobbyCarLoaded;
  // Whether the player's current tournament is a special event (the catalogue's missions carry
  // no such flag). Empty: it is not.
  std::function<bool(const UserMission& tournament)> TournamentIsSpecial;
};

LoadingScreenSlots& LoadingScreenSlotsOf();

// Adds the rows of LoadingController, LoadingUnityOverlayView, TutorialLoadingUnityOverlayView,
// NotSupportedController and ReloadPreloadingController with their prefab builders, and the
// background textures the prefabs show (once; later calls do nothing). The composition root calls
// it at start-up, before boot opens the first screen.
void RegisterLoadingScreens();
