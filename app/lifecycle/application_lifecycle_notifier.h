// ApplicationLifecycleNotifier: the component that answers the operating system sending the app
// to the background, bringing it back and ending it. Going out it closes the analytics session,
// schedules the offline local notifications and, in a race lobby that may be left, closes the
// race socket. Coming back it restarts the analytics session, checks the delivered
// notifications, asks whether the static data changed (or, after a long absence, restores the
// player's data) and returns to the home screen when the player sat in such a lobby or a restore
// began. At quit it closes the sockets, cancels the requests and releases the shared stores.
// One lives on a kept object of the first scene. Main thread only.
#pragma once

#include <string>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/slot_installation.h"
#include "ui/screens/application_lifecycle_switches.h"

class ApplicationLifecycleNotifier : public Component, public NotificationObserver {
 public:
  // Makes the kept object with the component (Awake runs at once) and installs the two switches
  // for the screens (ApplicationLifecycleSwitches). Called once, where the first scene's objects
  // are made; a second call returns the live component.
  static ApplicationLifecycleNotifier* Install();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Before the app leaves for a rewarded video or a Facebook log-in: when ShouldPopHome holds,
  // sets both switches and reports the player busy on the main socket, on the race socket when it
  // is valid, and on the challenge's own record when it is the player's.
  static void DontPopHomeOnPause();
  // Before a platform sign-in that may leave the app: the analytics session stays open.
  static void DontStartNewSession();
  // The current screen is the race lobby, the race challenge allows Back and no tutorial runs.
  static bool ShouldPopHome();
  static bool dontPopHomeOnPause() { return dontPopHomeOnPause_; }
  static bool dontStartNewSession() { return dontStartNewSession_; }

  // Observer of StaticVersionReceivedNotification, with the reply dictionary.
  void StaticVersionRecieved(const NSNotification& notification);

  // Device clock seconds (the engine's wall clock) of the last restore and static check; both
  // start at Awake.
  double lastRestoreTime = 0.0;
  double lastStaticVersionCheckTime = 0.0;

 private:
  Coroutine RestoreCall();
  Coroutine CheckStaticVersion();
  bool RestoreIsDue() const;
  void ApplyCheckInterval(const nlohmann::ordered_json& value);

  static inline bool dontPopHomeOnPause_ = false;
  static inline bool dontStartNewSession_ = false;
};
