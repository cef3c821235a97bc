// What the later start-up steps need of the folders above the engine bridge (splash images,
// an earlier installation's identity, chat, game services, offers, turf war, the tutorial, the
// missions and the dealership). The composition root fills them at start-up; an empty entry is
// skipped and answers neutrally (no splash images, tutorial off, no awarded car). Main thread only.
#pragma once

#include <cstdint>
#include <functional>

class JUVBaseOverlayView;

struct LoadingFinishSlots {
  // ---- Downloads ----
  std::function<bool()> HasSplashScreensAvailable;
  // load false counts the splash images not yet stored; load true requests them, calling
  // slideLoaded once per image that arrives (after storing its texture), and answers how many
  // were requested.
  std::function<int32_t(bool load, std::function<void()> slideLoaded)> PreloadSplashScreens;
  // An earlier installation's identity was found at this start.
  std::function<bool()> LegacyDataFound;

  // ---- Final set-up ----
  std::function<void()> ConfigureChat;
  // A new player: creates the racer licence from the signed-in game service's player.
  std::function<void()> AutocreateLicense;
  // Silent sign-in to the game services the account is associated with.
  std::function<void()> SignInGameServices;
  // Resets the session's interstitial counter, starts offers and claims offer-wall payments.
  std::function<void()> InitOffers;
  std::function<void()> TurfWarToInit;
  std::function<bool()> TutorialIsActive;
  // Hands the tutorial's race overlay to the tutorial manager.
  std::function<void(JUVBaseOverlayView* overlay)> SetTutorialOverlay;
  std::function<void()> StartTutorial;
  std::function<void()> CompleteCoinMissions;
  // Opens the dealership when the player's first awarded-but-unfinished mission awards a car;
  // true when it did.
  std::function<bool()> LoadDealershipForAwardedCar;
};

LoadingFinishSlots& LoadingFinishSlotsOf();
