// The chat store's fixture: an engine on the virtual clock, a temporary data folder for the cache
// files, a signed-in player the test may change, a chat screen the test opens and points at a
// conversation, and a count of UnseenChatReceivedNotification by conversation id.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "foundation/local_storage_util.h"
#include "foundation/notification_center.h"
#include "model/model_services.h"
#include "model/player_services.h"
#include "model/user.h"
#include "social/chat_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace chattest {

class SignedIn : public PlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<User> SignedInUser() override { return user; }
};

class ChatScreen : public ChatScreenConversation {
 public:
  bool open = false;
  std::optional<std::string> shown;
  bool ChatScreenIsOpen() override { return open; }
  std::optional<std::string> ShownConversationID() override { return shown; }
};

class UnseenCount : public NotificationObserver {
 public:
  UnseenCount() {
    NSNotificationCenter::DefaultCenter().AddObserver<&UnseenCount::Seen>(
        this, ChatManager::kUnseenChatReceivedNotification);
  }
  ~UnseenCount() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
  void Seen(const NSNotification& notification) {
    if (const auto* id = std::any_cast<std::string>(&notification.ExtraInfo)) ++counts[*id];
  }
  std::map<std::string, int> counts;
};

class ChatStoreTest : public ::testing::Test {
 protected:
  ChatStoreTest() {
    // The chat files go below this case's own folder, not the first case's.
    LocalStorageUtil::ResetForTests();
    SignIn("u-me");
  }
  ~ChatStoreTest() override { ChatManager::OnApplicationQuit(); }

  void SignIn(const std::string& id) {
    auto user = std::make_shared<User>();
    user->UserID = id;
    signedIn.user = user;
  }
  static ChatManager& chat() { return ChatManager::SharedInstance(); }
  static double Now() { return GameTimer::SharedInstance().GetTime(); }

  // Runs frames until the local store's background writes are delivered.
  bool WaitForWrites() {
    for (int i = 0; i < 200; ++i) {
      engine.workers().WaitIdle();
      engine.RunFrame(0.25);
      if (LocalStorageUtil::SharedInstance().PendingCount() == 0) return true;
    }
    return false;
  }
  std::filesystem::path CacheFile(const std::string& id) const {
    return root / ChatManager::kCacheDirectory / (id + ChatManager::kCacheFileExtension);
  }

  std::filesystem::path root = testsupport::UseTempDataFolder();
  testsupport::LogCapture log;
  Engine engine;
  SignedIn signedIn;
  ChatScreen screen;
  UnseenCount unseen;
  SlotInstallation<PlayerStoreService> signedInSlot =
      ServiceSlot<PlayerStoreService>::InstallScoped(signedIn);
  SlotInstallation<ChatScreenConversation> screenSlot =
      ServiceSlot<ChatScreenConversation>::InstallScoped(screen);
};

}  // namespace chattest
