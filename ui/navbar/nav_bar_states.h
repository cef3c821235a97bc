// The top bar's states: each decides which of the bar's groups show and fills them from the
// player. A state is made new on every change and keeps the bar it was entered on; leaving it
// drops its notification observations. Main thread only.
#pragma once

#include <memory>

#include "foundation/notification_center.h"
#include "foundation/torvik_constants.h"

class NavigationBarUpgraded;


class NavBarBaseState : public NotificationObserver {
 public:
  ~NavBarBaseState() override = default;
  virtual void CleanUp();
  virtual void Exit() { CleanUp(); }
  // Repositions the bar's table, then refreshes the right-hand view once.
  virtual void ConfigureView();
  virtual void Enter(NavigationBarUpgraded* bar);
  NavigationBarUpgraded* bar() const { return bar_; }

 protected:
  NavigationBarUpgraded* bar_ = nullptr;
};

class NavBarWithBoostState : public NavBarBaseState {
 public:
  void ConfigureView() override;
  void Enter(NavigationBarUpgraded* bar) override;
};

class NavBarUserState : public NavBarWithBoostState {
 public:
  void ConfigureView() override;
  void Enter(NavigationBarUpgraded* bar) override;
};

class NavBarTitleState : public NavBarWithBoostState {
 public:
  void ConfigureView() override;
  void Enter(NavigationBarUpgraded* bar) override;
};

class NavBarRaceLobbyState : public NavBarWithBoostState {
 public:
  void ConfigureView() override;
  void Enter(NavigationBarUpgraded* bar) override;
};

class NavBarChallengeNoBoostViewState : public NavBarBaseState {
 public:
  void ConfigureView() override {}
  void Enter(NavigationBarUpgraded* bar) override;
};

class NavBarChallengeWithBoostViewState : public NavBarBaseState {
 public:
  void ConfigureView() override;
  void Enter(NavigationBarUpgraded* bar) override;
};

// A new state object for the value: 1 and 4 title, 2 challenge with boost, 3 race lobby,
// 5 challenge without boost, anything else the player's own view.
std::shared_ptr<NavBarBaseState> GetStateForEnum(int state);
