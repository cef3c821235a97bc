// What the world map's turf-war screens share (opened by class name over its turf-war and
// racer-showdown modes): the turf-war manager of their data (the world map's turf-war manager
// or the manager itself; a value of another type counts as none), the world map's back action,
// handed back exactly once, on Back or when the screen disappears, and for the two lists the
// list size that follows the screen's size. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UIPanel;
class VCTurfWarManager;

// What the three screens share: the manager, the back action handed back once, and (for the
// two lists) the list size that follows the screen's size.
class WorldMapTurfWarScreen : public JUVBaseModalController, public NotificationObserver {
 public:
  using BackAction = std::function<void(Component* sender)>;
  WorldMapTurfWarScreen() = default;
  WorldMapTurfWarScreen(const WorldMapTurfWarScreen& other)
      : JUVBaseModalController(other), NotificationObserver(other) {}
  ~WorldMapTurfWarScreen() override;

  // Back: the back action with the sender, then the stack's pop.
  void OnBack() override;
  void OnBack(Component* sender);
  // The back action with no sender, unless Back already called it.
  void ViewWillDisappear(bool animated) override;
  void OnDestroy() override;

  VCTurfWarManager* Manager() const { return manager_.get(); }
  bool HasBackAction() const { return static_cast<bool>(backAction_); }
  int ListWidth() const { return listWidth_; }

  Handle<UIEventButton> BackButton;

 protected:
  // The manager (the world map's turf-war manager or the manager itself; anything else is none)
  // and the back action of the data.
  void LoadCommonData(const NavigationData& data);
  // Finds the back button and connects it.
  void FindBackButton();
  // The list's clip region and width from the screen size, now and on every resize.
  void FollowScreenSize(Handle<UIPanel> panel);
  virtual void ListResized() {}
  void CallBackAction(Component* sender);
  // Seconds since 1970 as the screens' date text.
  static std::string DateText(double seconds);

  std::shared_ptr<VCTurfWarManager> manager_;
  int listWidth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  void ResizeList();
  Handle<UIPanel> listPanel_;
  BackAction backAction_;
  NavigationCommander::ResizeToken resizeToken_;
};
