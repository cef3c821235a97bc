// What the server operations need of the layers above them (the player's store and session, the
// loading screen, the language choice, an earlier installation's identity, the sales manager,
// picture addresses) and of the device: one narrow interface per neighbour, installed at start-up
// through ServiceSlot by the layer that owns it; tests install recording ones. Until one is
// installed each answers as if it had nothing to say. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/model_services.h"

class DeviceInfo;
class ExtraLoginInfo;
class Team;
class TurfWarEvent;
class User;
class UserCar;

// The player's store (the user data manager).
class VCPlayerStoreService {
 public:
  using Json = nlohmann::ordered_json;
  virtual ~VCPlayerStoreService() = default;

  // The signed-in player; null before log-in.
  virtual std::shared_ptr<User> SignedInUser() { return nullptr; }
  // The log-in extras (car total and page size, offer payments); null before log-in.
  virtual std::shared_ptr<ExtraLoginInfo> LoginInfo() { return nullptr; }
  // The stored device record; null until initialised.
  virtual std::shared_ptr<DeviceInfo> GetDeviceInfo() { return nullptr; }
  // Loads the stored device record or makes a new one; an error when the stored record cannot be
  // read (the request that needs it then fails).
  virtual std::optional<Error> InitializeDeviceInfo() { return std::nullopt; }
  // The log-in reply: the player with the first page of cars and the log-in extras (the session
  // key included). An error when the reply cannot be installed: the log-in fails.
  virtual std::optional<Error> ParseServerResponseObject(const Json& /*reply*/) {
    return std::nullopt;
  }
  // One further page of the player's cars.
  virtual void ParseLoadUserCarAdditionalPage(const Json& /*reply*/) {}
  // An error when the reply cannot be read; the store keeps what it held.
  virtual std::optional<Error> ParseRestoreResponseObject(const Json& /*reply*/) {
    return std::nullopt;
  }
  // Asks the server for the ignore list and stores it.
  virtual void UpdateIgnoredList() {}
  // Charges the repair, stamps its start and starts its timer.
  virtual void StartUserCarEngineRepair(const std::shared_ptr<UserCar>& /*car*/) {}
  // Finishes the car's repairs at once.
  virtual void RushRepairsForUserCar(const std::shared_ptr<UserCar>& /*car*/) {}
  // The local ignore list: adds the id unless it is there; removes it when it is.
  virtual void IgnoreUserID(const std::string& /*userId*/) {}
  virtual void UnIgnoreUserID(const std::string& /*userId*/) {}
  // The player's team (stores it, sets the player's team id and membership).
  virtual void SetTeam(const std::shared_ptr<Team>& /*team*/) {}
  virtual void SetMemberRankID(int32_t /*rank*/) {}
  // The turf-war events of a list of event dictionaries.
  virtual std::vector<std::shared_ptr<TurfWarEvent>> ParseTurfWarEvents(const Json& /*events*/) {
    return {};
  }
};

// The turf-war manager's view of the live event.
class VCTurfWarLegSource {
 public:
  struct LiveLeg {
    int32_t TurfWarEventID = 0;
    int32_t TurfWarEventLegID = 0;
    // The first city of the current event.
    int32_t TurfWarCityID = 0;
  };
  virtual ~VCTurfWarLegSource() = default;
  // The current event leg when the current event is live.
  virtual std::optional<LiveLeg> FindCurrentEventLegIfEventLive() { return std::nullopt; }
};

// The chat store.
class VCChatService {
 public:
  virtual ~VCChatService() = default;
  virtual void RemoveConversation(const std::string& /*key*/) {}
};

// When the friends of a social network were last synced. The default keeps the times in memory
// and applies the rule: due when never synced or when more than 3 whole hours have passed.
class VCFriendSyncService {
 public:
  virtual ~VCFriendSyncService() = default;
  virtual bool ShouldSyncGameCenterFriends() { return Due(gameCenter_); }
  virtual bool ShouldSyncFacebookFriends() { return Due(facebook_); }
  virtual void SyncGameCenterFriendsCalled() { gameCenter_ = Now(); }
  virtual void SyncFacebookFriendsCalled() { facebook_ = Now(); }

  static constexpr int64_t kHoursBetweenSyncs = 3;
  // Due when never synced or when more than kHoursBetweenSyncs whole hours lie between.
  static bool Due(std::optional<double> lastSync, double now);

 private:
  bool Due(const std::optional<double>& last) const { return Due(last, Now()); }
  static double Now();
  std::optional<double> gameCenter_;
  std::optional<double> facebook_;
};

// The loading screen's status label.
class VCLoadingLabelService {
 public:
  virtual ~VCLoadingLabelService() = default;
  virtual void SetLoadingStatusText(const std::string& /*text*/) {}
};

// The player's language choice.
class VCLanguageService {
 public:
  virtual ~VCLanguageService() = default;
  // The language as the server names it.
  virtual std::string GetLanguageForServer() { return "English"; }
  // The language stored as the player's choice (names the language file).
  virtual std::string GetCurrentPlayerPrefLanguage() { return "English"; }
  // Its two-letter abbreviation.
  virtual std::string LanguageAbbreviation() { return "en"; }
};

// The identity of an earlier installation of the game on this device.
class VCLegacyIdentityService {
 public:
  virtual ~VCLegacyIdentityService() = default;
  // Whether an earlier installation's identity was found during this run.
  virtual bool LegacyDeviceInfoFound() { return false; }
  // The earlier installation's identity (its user id and hashed id); null when there is none.
  virtual std::shared_ptr<DeviceInfo> GetLegacyDeviceInfo() { return nullptr; }
};

// The store's sales manager.
class VCSalesService {
 public:
  virtual ~VCSalesService() = default;
  virtual void ClearAllCurrencySales() {}
  virtual void ClearAllCarSales() {}
  virtual void ClearAllMysteryBoxSales() {}
  // A non-empty list of sale dictionaries.
  virtual void ProcessSales(const nlohmann::ordered_json& /*sales*/) {}
};

// Addresses of player and team pictures.
class VCImageAddressService {
 public:
  virtual ~VCImageAddressService() = default;
  // The path word of a picture kind.
  virtual std::string UserImageTypeToString(int32_t type) { return std::to_string(type); }
  virtual std::string URLForTeam(const std::string& /*teamId*/, int32_t /*version*/) { return ""; }
  virtual std::string URLForUser(const std::string& /*userId*/, int32_t /*type*/,
                                 const std::string& /*graphicId*/, int32_t /*version*/,
                                 int32_t /*imageIndex*/) {
    return "";
  }
};

// Facts of the device the log-in reports. The defaults read the settings device.culture
// (default "en-US") and the engine's reachability (device.reachability: none, carrier or wifi;
// reported as 0, 1 or 2), and the machine's UTC offset.
class VCDeviceFactsService {
 public:
  virtual ~VCDeviceFactsService() = default;
  virtual int32_t InternetReachability();
  // The name of the device's current culture ("en-US").
  virtual std::string CultureName();
  // The device's current offset from UTC, in minutes.
  virtual int32_t UtcOffsetMinutes();
};
