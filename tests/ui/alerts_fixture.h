// A UI world with the menu root, the screen stack's Back key and the alert prefabs registered:
// popups made by class name, buttons tapped by path, Back through the Escape key, frames on the
// virtual clock.
#pragma once

#include <string>

#include "engine/input.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/tap_widget.h"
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
  // Taps a widget found by other means, as a player would; true when the tap reached it.
  bool Tap(const Component* widget) { return testsupport::TapWidget(*engine, widget); }
  template <class W>
  bool Tap(const Handle<W>& widget) {
    return testsupport::TapWidget(*engine, widget);
  }
  size_t OpenPopups() const { return nav().ManagedPopups().size(); }
};
