// What the client's start makes of the social services: the Twitter and push-registration
// managers at launch, the Facebook manager (and the SDK's initialisation) half a second later on
// the virtual clock, and the brag alert's social calls, the results' share service and the
// friend-sync throttle installed. The start runs in a process of its own, which writes down what
// it found wrong.
#include <gtest/gtest.h>

#include <string>

#include "api/vc_web_services.h"
#include "app/app_delegate.h"
#include "app/on_unity_ready.h"
#include "engine/engine.h"
#include "lobby/lobby_neighbours.h"
#include "model/model_services.h"
#include "platform/facebook_sdk.h"
#include "platform/twitter_binding.h"
#include "social/facebook_services_manager.h"
#include "social/friends_sync_manager.h"
#include "social/push_registration_manager.h"
#include "social/social_services.h"
#include "social/twitter_services_manager.h"
#include "tests/support/child_process.h"
#include "tools/velocare/startup_registration.h"
#include "ui/alerts/juv_alert_view.h"

namespace {

std::string StartAndWatchTheSocialManagers() {
  EngineOptions options;
  options.virtualFrameSeconds = 0.01;
  Engine engine(options);
  RegisterStartupSlots();
  GameObject::Create("OnUnityReady")->AddComponent<OnUnityReady>();
  engine.RunFrame();
  if (!TwitterServicesManager::Exists()) return "no Twitter manager at launch";
  if (!TwitterStandIn::HasCredentials()) return "the Twitter plug-in got no credentials";
  if (!GCMManager::Exists()) return "no GCM manager at launch";
  if (AppDelegate::APP_DELEGATE().twitterServicesManager != &TwitterServicesManager::SharedInstance()) {
    return "the app delegate does not hold the Twitter manager";
  }
  engine.RunFor(0.47);
  if (FacebookServicesManager::Exists()) return "the Facebook manager exists before 500 ms";
  engine.RunFor(0.05);
  if (!FacebookServicesManager::Exists()) return "no Facebook manager at 500 ms";
  if (AppDelegate::APP_DELEGATE().facebookServicesManager != &FacebookServicesManager::SharedInstance()) {
    return "the app delegate does not hold the Facebook manager";
  }
  engine.RunFrames(3);
  if (!FacebookServicesManager::SharedInstance().fbInitDone) return "the SDK's initialisation never finished";
  if (!AlertSocial::Get().IsSessionValid || !AlertSocial::Get().PostMessageWithImageAndLink) {
    return "the brag alert's social calls are not installed";
  }
  if (dynamic_cast<ResultsShare*>(&ServiceSlot<LobbySocialShareService>::Get()) == nullptr) {
    return "the results' share service is not the Facebook one";
  }
  if (&ServiceSlot<VCFriendSyncService>::Get() != &FriendsSyncManager::SharedInstance()) {
    return "the friend-sync throttle is not the FriendsSyncManager";
  }
  return "";
}

TEST(SocialStartupTest, TwitterAndPushAtLaunchFacebookAfterHalfASecondAndTheSocialSlotsFilled) {
  EXPECT_EQ(testsupport::CheckInChild(StartAndWatchTheSocialManagers), "");
}

}  // namespace
