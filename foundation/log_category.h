// Log categories: process-wide switches, grouped in scopes, that name what a log line is about.
// A category is enabled when its own switch and its parent's combined state are both on, so a
// group switched off silences everything below it without touching their own switches.
// JUVLog::JUVLogInit names them and lists them. The categories are constant-initialised, so they
// are usable from any static constructor. Flags are not locked: set them on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The categories of each scope, in declaration order, with their switch at creation. The 17th
// root category carries the warning and error messages.
// clang-format off
#define VELOCARE_ROOT_LOG_CATEGORIES(X) \
  X(General, false) /* 1 */ \
  X(Startup, false) /* 2 */ \
  X(Loading, false) /* 3 */ \
  X(Scenes, false) /* 4 */ \
  X(Cameras, false) /* 5 */ \
  X(Race, false) /* 6 */ \
  X(RacePhysics, false) /* 7 */ \
  X(CarAssembly, false) /* 8 */ \
  X(AssetBundles, false) /* 9 */ \
  X(Audio, false) /* 10 */ \
  X(Notifications, true) /* 11 */ \
  X(Timers, false) /* 12 */ \
  X(UserData, false) /* 13 */ \
  X(Session, false) /* 14 */ \
  X(StaticData, false) /* 15 */ \
  X(Localization, false) /* 16 */ \
  X(WarningsAndErrors, false) /* 17 */ \
  X(UserInterface, false) /* 18 */ \
  X(Navigation, false) /* 19 */ \
  X(Alerts, false) /* 20 */ \
  X(Garage, false) /* 21 */ \
  X(Upgrades, false) /* 22 */ \
  X(Dealership, false) /* 23 */ \
  X(Campaign, false) /* 24 */ \
  X(Missions, false) /* 25 */ \
  X(Hints, false) /* 26 */ \
  X(Tutorial, false) /* 27 */ \
  X(Store, true) /* 28 */ \
  X(Purchases, true) /* 29 */ \
  X(Teams, false) /* 30 */ \
  X(TurfWar, false) /* 31 */ \
  X(Friends, false) /* 32 */ \
  X(Chat, false) /* 33 */ \
  X(Lobby, false) /* 34 */ \
  X(Challenges, false) /* 35 */ \
  X(Spectating, false) /* 36 */ \
  X(Results, false) /* 37 */ \
  X(Inventory, false) /* 38 */ \
  X(MysteryBoxes, false) /* 39 */ \
  X(Analytics, false) /* 40 */ \
  X(PushNotifications, false) /* 41 */ \
  X(SocialLogins, false) /* 42 */ \
  X(ImageCache, false) /* 43 */ \
  X(DebugTools, false) /* 44 */
#define VELOCARE_NETWORK_LOG_CATEGORIES(X) \
  X(Requests, false) \
  X(Responses, false) \
  X(Sockets, false) \
  X(Latency, false)
#define VELOCARE_ADS_LOG_CATEGORIES(X) \
  X(RewardedVideo, false) \
  X(Interstitials, false) \
  X(OfferWalls, false) \
  X(Banners, false) \
  X(Mediation, false)
#define VELOCARE_MEMORY_PROFILING_LOG_CATEGORIES(X) \
  X(Textures, false) \
  X(Allocations, false)
// clang-format on

class LogCategory {
 public:
  constexpr explicit LogCategory(bool enabled) : selfEnabled_(enabled) {}
  virtual ~LogCategory() = default;
  LogCategory(const LogCategory&) = delete;
  LogCategory& operator=(const LogCategory&) = delete;

  virtual void SetParentEnabled(bool enabled) { parentEnabled_ = enabled; }
  virtual void SetEnabled(bool enabled) { selfEnabled_ = enabled; }
  bool Enabled() const { return selfEnabled_ && parentEnabled_; }
  bool SelfEnabled() const { return selfEnabled_; }
  std::string CountString() const { return std::to_string(messageCount_); }

  // Empty until JUVLog::JUVLogInit names the category.
  const std::string& Name() const {
    static const std::string unnamed;
    return name_ ? *name_ : unnamed;
  }
  void SetName(std::string name) { name_ = std::move(name); }
  int32_t MessageCount() const { return messageCount_; }
  void SetMessageCount(int32_t count) { messageCount_ = count; }

  virtual bool IsGroup() const { return false; }

#define VELOCARE_DECLARE_LOG_CATEGORY(name, enabled) static LogCategory name;
  VELOCARE_ROOT_LOG_CATEGORIES(VELOCARE_DECLARE_LOG_CATEGORY)
  struct Network {
    VELOCARE_NETWORK_LOG_CATEGORIES(VELOCARE_DECLARE_LOG_CATEGORY)
  };
  struct Ads {
    VELOCARE_ADS_LOG_CATEGORIES(VELOCARE_DECLARE_LOG_CATEGORY)
  };
  struct MemoryProfiling {
    VELOCARE_MEMORY_PROFILING_LOG_CATEGORIES(VELOCARE_DECLARE_LOG_CATEGORY)
  };
#undef VELOCARE_DECLARE_LOG_CATEGORY

 private:
  // Optional, not an empty text: clang takes libstdc++'s empty std::string for no constant, and
  // the categories must be constant-initialised (constinit) before any static logs through them.
  std::optional<std::string> name_;
  bool selfEnabled_;
  bool parentEnabled_ = true;
  int32_t messageCount_ = 0;
};

// One scope of categories: its combined state is every child's parent flag.
class LogCategoryGroup : public LogCategory {
 public:
  explicit LogCategoryGroup(std::string scope) : LogCategory(true), ParentType(std::move(scope)) {}

  void SetEnabled(bool enabled) override;
  void SetParentEnabled(bool enabled) override;
  void UpdateChildren();
  bool IsGroup() const override { return true; }

  // The scope it stands for ("LogCategory", "Network", "Ads", "MemoryProfiling").
  const std::string ParentType;
  // The scope's categories and the groups of its nested scopes; not owned.
  std::vector<LogCategory*> Children;
};

// A scope as JUVLogInit walks it: its categories and nested scopes in declaration order.
struct LogCategoryScope {
  std::string name;
  std::vector<std::pair<std::string, LogCategory*>> categories;
  std::vector<const LogCategoryScope*> nested;
};

// The root scope, LogCategory, with Network, Ads and MemoryProfiling nested in it.
const LogCategoryScope& RootLogCategoryScope();
