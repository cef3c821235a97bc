// What the screen stack and the base screens ask of folders built above the user interface
// (tutorial, live race challenge, turf war, mystery box, dealership, race socket, alerts).
// Each folder fills its entries at start-up; an empty entry answers a neutral value: no tutorial,
// Back allowed, no turf-war room, a mystery box that may be left, no car claim, no race socket,
// no alert set-up. The hints engine has its own interface (ui/screens/hints_service.h). Main
// thread only.
#pragma once

#include <functional>
#include <string>

class JUVBaseOverlayView;
class UIView;

struct ScreenQueries {
  // TutorialManager.isTutorialActive.
  std::function<bool()> IsTutorialActive;
  // TutorialManager.TrackTutorialStep: reports a tutorial step (a checkpoint when true).
  std::function<void(const std::string& step, bool checkpoint)> TrackTutorialStep;
  // RaceChallengeManager.CanPressBack.
  std::function<bool()> RaceChallengeCanPressBack;
  // Whether the race-challenge manager exists and its current room was joined for a turf-war event.
  std::function<bool()> IsRaceRoomJoinedForTurfWar;
  // VCSocketRequests.LogoutAndCloseRaceSocket.
  std::function<void()> LogoutAndCloseRaceSocket;
  // MysteryBoxController.CanBackOut of the overlay showing.
  std::function<bool(JUVBaseOverlayView& mysteryBox)> MysteryBoxCanBackOut;
  // The claim state of the dealership overlay's manager (none before it initialises: -1).
  std::function<int(JUVBaseOverlayView& dealership)> DealershipClaimState;
  // JUVAlertView.InitWithTitle with two buttons; the first button runs onFirst.
  std::function<void(UIView& alert, const std::string& title, const std::string& message,
                     const std::string& firstButton, const std::string& secondButton,
                     std::function<void()> onFirst)>
      InitAlertWithTitle;
  // JUVActivityView: shows the spinner without texts, not dismissable, no callback.
  std::function<void(UIView& spinner)> ShowSpinner;
  // NotificationCommander.DequeueAndDismissAll: the queued in-game banners.
  std::function<void()> DequeueAndDismissAllBanners;
  // The device is a fourth-generation iPod touch (CheckDeviceType.IsDeviceTypeiPod4).
  std::function<bool()> IsDeviceTypeiPod4;

  // The process's entries.
  static ScreenQueries& Get();
};
