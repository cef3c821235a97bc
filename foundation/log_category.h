// Log categories: process-wide switches, grouped in scopes, that name what a log line is about.
// A category is enabled when its own switch and its parent's combined state are both on, so a
// group switched off silences everything below it without touching their own switches.
// JUVLog::JUVLogInit names them and lists them. The categories are constant-initialised, so they
// are usable from any static constructor. Flags are not locked: set them on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The categories of each scope, in declaration order, with their switch at creation.
#define VELOCARE_ROOT_LOG_CATEGORIES(X)                                                         \
  X(General, false)                                                                             \
  X(Startup, false)                                                                             \
  X(Loading, false)                                                                             \
  X(Scenes, false) X(Cameras, false) X(Race, false) X(RacePhysics, false) X(CarAssembly, false) \
      X(AssetBundles, false) X(Audio, false) X(Notifications, true) X(Timers, false)            \
          X(UserData, false) X(Session, false) X(StaticData, false) X(Localization, false)      \
              X(WarningsAndErrors, false) X(UserInterface, false) X(Navigation, false)          \
                  X(Alerts, false) X(Garage, false) X(Upgrades, false) X(Dealership, false)     \
                      X(Campaign, false) X(Missions, false) X(Hints, false) X(Tutorial, false)  \
                          X(Store, true) X(Purchases, true) X(Teams, false) X(TurfWar, false)   \
                              X(Friends, false) X(Chat, false) X(Lobby, false)                  \
                                  X(Challenges, false) X(Spectating, false) X(Results, false)   \
                                      X(Inventory, false) X(MysteryBoxes, false)                \
                                          X(Analytics, false) X(PushNotifications, false)       \
                                              X(SocialLogins, false) X(ImageCache, false)       \
                                                  X(DebugTools, false)
#define VELOCARE_NETWORK_LOG_CATEGORIES(X) \
  X(Requests, false) X(Responses, false) X(Sockets, false) X(Latency, false)
#define VELOCARE_ADS_LOG_CATEGORIES(X) \
  X(RewardedVideo, false)              \
  X(Interstitials, false) X(OfferWalls, false) X(Banners, false) X(Mediation, false)
#define VELOCARE_MEMORY_PROFILING_LOG_CATEGORIES(X) X(Textures, false) X(Allocations, false)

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
  const std::string& Name() const { return name_; }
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
  std::string name_;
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
