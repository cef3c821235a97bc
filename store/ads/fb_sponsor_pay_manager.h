// The Facebook-canvas video bridge: asks the web page that hosts the game for videos through the
// engine's external-call facility and turns the page's answers (callbacks by name on the kept
// FBSponsorPayManagerUnity component) into the video notifications. Process-wide. Main thread
// only.
#pragma once

#include <string>

#include "engine/coroutine.h"
#include "engine/game_object.h"

class FBSponsorPayManagerUnity;

class FBSponsorPayManager {
 public:
  // Made on first use, with its kept scene object; starts the component's first coroutine.
  static FBSponsorPayManager& SharedInstance();
  // The page reported a completed video since the last play.
  static bool rewardClaimed;

  void InitWithUser();
  void RequestVideo();
  void PlayVideo();

  FBSponsorPayManagerUnity* component() const { return component_.Get(); }

 private:
  FBSponsorPayManager() = default;
  Handle<FBSponsorPayManagerUnity> component_;
};

// The page's callbacks, each with one ignored text.
class FBSponsorPayManagerUnity : public Component {
 public:
  void Awake() override;

  void FBSponsorOnStart(std::string ignored);
  void FBSponsorNoOffers(std::string ignored);
  void FBSponsorOnClose(std::string ignored);
  void FBSponsorOnConversion(std::string ignored);
  void FBTrialPayBlocked(std::string ignored);
  void FBSponsorPayBlocked(std::string ignored);
  void HandleClaimReward(std::string ignored);

  // The two start-up coroutines: each waits one frame.
  Coroutine StartUp();
  Coroutine InitUser();

 private:
  static void RegisterMessages();
};

// The second ad network: present, unused.
class SupersonicAdsManager {};
class SupersonicAdsManagerUnity : public Component {};
