// What the screen stack and its screens share: engine scene numbers, the data handed to a
// screen, the completion of a screen animation, the interface through which the stack drives a
// screen (INavigationCommand) and the interface of screens that accept contextual hints.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/view/ui_view.h"

// Engine scenes by number: 1 boot, 2 garage, 3 debug race, 5 world map, 7 showroom, 10 mystery
// box, 30 races; 0 = none (a controller screen).
using UnityScene = int32_t;
namespace UnityScenes {
inline constexpr UnityScene kNone = 0;
inline constexpr UnityScene kBoot = 1;
inline constexpr UnityScene kGarage = 2;
inline constexpr UnityScene kWorldMap = 5;
}  // namespace UnityScenes

// The string-keyed data handed to a screen; null means none.
using NavigationData = UIViewData;
// Called with finished = true at the end of a screen animation.
using CompletionBlock = std::function<void(bool finished)>;

// Transition types: modal screens are presented in the modal window; every other value is a
// screen of the main stack.
inline constexpr int kTransitionMain = 1;
inline constexpr int kTransitionModal = 2;

class INavigationCommand {
 public:
  virtual ~INavigationCommand() = default;
  virtual int TransitionType() = 0;
  virtual void LoadWithData(const NavigationData& data) = 0;
  virtual void PerformPop() = 0;
  virtual void PerformPush() = 0;
  // The parent screen declared for Back: a scene, a class name, the data to hand it and its
  // top-bar flag.
  virtual UnityScene GetDependencySceneName() const = 0;
  virtual void SetDependencySceneName(UnityScene scene) = 0;
  virtual const std::string& GetDependencyClassName() const = 0;
  virtual const NavigationData& GetDependencyData() const = 0;
  virtual bool GetDependencyShouldDisplayNavigationBar() const = 0;
  virtual void SetDependencyShouldDisplayNavigationBar(bool show) = 0;
  virtual void PerformPopWithCompletionBlock(CompletionBlock block) = 0;
  virtual void PerformPushWithCompletionBlock(CompletionBlock block) = 0;
  virtual void DoPushAnimation(Transform* from, Transform* to, CompletionBlock block) = 0;
  virtual void ViewWillPerformPop() = 0;
};

// The kinds of hint actions, as the hints engine passes them to CanDisplayHint.
namespace HintsActionKinds {
inline constexpr int kMonetization = 0;            // HintsActionMonetization
inline constexpr int kSkill = 1;                   // HintsActionSkill
inline constexpr int kCampaign = 2;                // HintsActionCampaign
inline constexpr int kRateMyApp = 3;               // HintsActionRateMyApp
inline constexpr int kNetworkSlowConnection = 4;   // NetworkSlowConnectionHintsAction
inline constexpr int kCarTradeWarning = 5;         // HintActionCarTradeWarning
}  // namespace HintsActionKinds

// A screen that may show contextual hints; `action` is the hint's action kind.
class HintsManagerDelegate {
 public:
  virtual ~HintsManagerDelegate() = default;
  virtual bool CanDisplayHint(int action) = 0;
};
