// The in-game banner's world: the UI toolkit with the menu root and the banner's and push
// pop-up's rows, the sound manager (its notification sound is counted), a signed-in player
// without a team, and the opened links recorded. Frames run on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup_slots.h"
#include "car/sound/juv_audio_source.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/audio_clip.h"
#include "engine/ui/ui_driver.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "social/notification_commander.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace bannertest {

inline constexpr const char* kBannerPath = "UI Root/MenuRoot/NOTIFICATIONCOMMANDER";
inline constexpr const char* kPopupPath = "UI Root/MenuRoot/ALLOWNOTIFICATIONSVIEW";

class BannerTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    InstallNotificationCommanderServices();
    nav().ResetStacks();
    nav().FindRoot();
    sound = GameObject::Create("Sound")->AddComponent<JUVSoundManager>();
    engine->RunFrame();
    if (JUVAudioSource* notification = sound->interfaceCategory().Find("Notification")) {
      notification->SetClip(std::make_shared<AudioClip>("notification", 0.5f));
    }
    user = std::make_shared<User>();
    user->UserID = "u-me";
    UserDataManager::SharedInstance().SetUser(user);
    Startup().OpenURL = [this](const std::string& url) { links.push_back(url); };
  }
  void TearDown() override {
    Startup().OpenURL = nullptr;
    nav().ResetStacks();
  }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static NotificationCommander& banners() { return *NotificationCommander::SharedInstance(); }

  // Frames of 1/30 s for the span.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.0 + 0.5); ++i) engine->RunFrame(1.0 / 30.0);
  }
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    engine->RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  // Times the notification sound started.
  int NotificationSounds() {
    JUVAudioSource* source = sound->interfaceCategory().Find("Notification");
    return source && source->source() ? source->source()->playCount() : -1;
  }
  std::string Title() const {
    auto* label = NotificationCommander::SharedInstance()->TitleLabel.Get();
    return label ? label->text() : "<no label>";
  }

  std::filesystem::path data = testsupport::UseTempDataFolder();
  testsupport::LogCapture log;
  JUVSoundManager* sound = nullptr;
  std::shared_ptr<User> user;
  std::vector<std::string> links;
};

}  // namespace bannertest
