// What the client's start makes of the mechanic boosts: the boost screen registered as a link
// target, the boosts' Facebook service answering from the Facebook manager's session, and the
// top bar's boost toggle reaching the boost manager. The start runs in a process of its own,
// which writes down what it found wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/on_unity_ready.h"
#include "dealership/boosts/boost_social_services.h"
#include "dealership/boosts/boost_texts.h"
#include "engine/engine.h"
#include "model/user.h"
#include "platform/facebook_sdk.h"
#include "player/user_data_manager.h"
#include "social/facebook_services_manager.h"
#include "tests/support/child_process.h"
#include "tools/velocare/startup_registration.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/screens/screen_registry.h"

namespace {

std::string StartAndCheckTheBoosts() {
  EngineOptions options;
  options.virtualFrameSeconds = 0.01;
  Engine engine(options);
  RegisterStartupSlots();
  GameObject::Create("OnUnityReady")->AddComponent<OnUnityReady>();
  engine.RunFor(0.6);
  if (!ScreenRegistry::SharedInstance().IsLinkTarget(BoostTexts::MechanicBoostViewClass)) {
    return "the boost screen is no link target";
  }
  if (!FacebookServicesManager::Exists()) return "no Facebook manager";
  if (BoostFacebook::Get().IsSessionValid()) return "a session without a log-in";
  FBStandIn::SetSession("100000000000009");
  if (!BoostFacebook::Get().IsSessionValid()) return "the boosts do not see the Facebook session";
  auto user = std::make_shared<User>();
  user->UserID = "u-boost";
  user->SetBoostLeft(2);
  UserDataManager::SharedInstance().SetUser(user);
  NavigationBarServices::Get().ToggleBoost(true, nullptr, nullptr);
  if (!user->BoostToggleOn()) return "the top bar's toggle does not reach the boost manager";
  NavigationBarServices::Get().ToggleBoost(false, nullptr, nullptr);
  if (user->BoostToggleOn()) return "the top bar's toggle cannot switch the boost off";
  UserDataManager::SharedInstance().SetUser(nullptr);
  return "";
}

TEST(BoostStartupTest, TheBoostScreenIsALinkTargetAndTheToggleAndFacebookAreWired) {
  EXPECT_EQ(testsupport::CheckInChild(StartAndCheckTheBoosts), "");
}

}  // namespace
