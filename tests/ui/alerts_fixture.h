// A UI world with the menu root, the screen stack's Back key and the alert prefabs registered:
// popups made by class name, buttons tapped by path, Back through the Escape key, frames on the
// virtual clock.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_small_widgets.h"

class AlertsFixture : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    RegisterAlertViews();
    nav().ResetStacks();
    nav().FindRoot();
    Child(root, "Back")->AddComponent<UIBackButtonSupport>();
  }
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  template <class T>
  T* Make(const std::string& className) {
    return nav().UIViewFromClassName<T>(className);
  }
  void Back() {
    UIDriver::Key(KeyCode::Escape);
    engine->RunFrames(UIDriver::kTapFrames + 1);
  }
  // Taps the object at the path under the menu root; true when the tap reached it.
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap("UI Root/MenuRoot/" + path);
    engine->RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  // Taps a widget found by other means, as a player would; true when the tap reached it. A
  // covered, inactive, off-screen or collider-less widget fails the test with the reason.
  bool Tap(const Component* widget) {
    if (!widget) {
      ADD_FAILURE() << "no widget to tap";
      return false;
    }
    const std::string path = UIDriver::PathOf(widget->gameObject());
    const UIDriveResult result = UIDriver::Tap(widget->gameObject(), path);
    engine->RunFrames(UIDriver::kTapFrames + 1);
    if (!result) {
      ADD_FAILURE() << "tap on " << path << ": " << result.reason << " (hit "
                    << (result.hit ? UIDriver::PathOf(result.hit) : std::string("nothing")) << ")";
    }
    return result.delivered;
  }
  template <class W>
  bool Tap(const Handle<W>& widget) {
    return Tap(static_cast<const Component*>(widget.Get()));
  }
  size_t OpenPopups() const { return nav().ManagedPopups().size(); }
};
