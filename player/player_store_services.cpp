/*
 * Connects the service slots of the lower layers to the player store. Each adapter class
 * implements one service interface, keeps no data and passes its calls to UserDataManager, putting
 * plain values such as 0, an empty list or null in place of a missing user or missing log-in
 * information. PlayerStoreServices owns the adapters and the slot installations that refer to
 * them. Its constructor also gives the static data manager a source for the game settings
 * override, which its destructor takes away again.
 */
#include "player/player_store_services.h"

#include <string>
#include <vector>

#include "foundation/juv_log.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

UserDataManager& Store() { return UserDataManager::SharedInstance(); }

class ModelStore : public PlayerStoreService {
 public:
  void NotifyObservers(std::string_view key, const nlohmann::ordered_json& oldValue,
                       const nlohmann::ordered_json& newValue) override {
    Store().NotifyObservers(key, oldValue, newValue);
  }
  std::shared_ptr<User> SignedInUser() override { return Store().SignedInUser(); }
  void UpdateUserCarData(const std::shared_ptr<UserCar>& car) override {
    Store().UpdateUserCarData(car);
  }
  void SetCurrentUserCar(const std::shared_ptr<UserCar>& car, bool updateRaceRoom) override {
    Store().SetCurrentUserCar(car, updateRaceRoom);
  }
  std::vector<std::shared_ptr<TeamMember>> SortTeamMembersWithTeam(const Team& team) override {
    // A static method of the store's class, so sorting works on the given team alone and does not
    // fetch the store instance.
    return UserDataManager::SortTeamMembersWithTeam(team);
  }
  bool AddUserAsFriend(const std::shared_ptr<User>& other) override {
    return Store().AddUserAsFriend(other);
  }
  void RemoveFriend(const std::shared_ptr<Friend>& friendEntry) override {
    Store().RemoveFriend(friendEntry);
  }
};

class RequestStore : public VCPlayerStoreService {
 public:
  std::shared_ptr<User> SignedInUser() override { return Store().SignedInUser(); }
  std::shared_ptr<ExtraLoginInfo> LoginInfo() override { return Store().ExtraLoginInfo; }
  std::shared_ptr<DeviceInfo> GetDeviceInfo() override { return Store().DeviceInfo; }
  std::optional<Error> InitializeDeviceInfo() override { return Store().initializeDeviceInfo(); }
  std::optional<Error> ParseServerResponseObject(const Json& reply) override {
    return Store().ParseServerResponseObject(reply);
  }
  void ParseLoadUserCarAdditionalPage(const Json& reply) override {
    Store().ParseLoadUserCarAdditionalPage(reply);
  }
  std::optional<Error> ParseRestoreResponseObject(const Json& reply) override {
    return Store().ParseRestoreResponseObject(reply);
  }
  void UpdateIgnoredList() override { Store().UpdateIgnoredList(); }
  void IgnoreUserID(const std::string& userId) override { Store().IgnoreUserID(userId); }
  void UnIgnoreUserID(const std::string& userId) override { Store().UnIgnoreUserID(userId); }
  void SetMemberRankID(int32_t rank) override { Store().MemberRankID = rank; }
  void SetTeam(const std::shared_ptr<Team>& team) override { Store().Setteam(team); }
  void StartUserCarEngineRepair(const std::shared_ptr<UserCar>& car) override {
    Store().StartUserCarEngineRepair(car);
  }
  void RushRepairsForUserCar(const std::shared_ptr<UserCar>& car) override {
    Store().RushRepairsForUserCar(car);
  }
  // Reading errors come back through the error argument, not as an exception. The caller gets an
  // empty list both after an error, which is logged here, and when the parser returns no list, so
  // it cannot tell these from a reply without events.
  std::vector<std::shared_ptr<TurfWarEvent>> ParseTurfWarEvents(const Json& events) override {
    std::optional<Error> error;
    auto parsed = Store().ParseTurfWarEvents(events, error);
    if (error) {
      JUVLog::Error("UserDataManager: the turf-war events cannot be read: " +
                    error->LocalizedDescription());
      return {};
    }
    return parsed ? std::move(*parsed) : std::vector<std::shared_ptr<TurfWarEvent>>{};
  }
};

class PlayerAnswers : public PlayerService {
 public:
  // Reads 0 while no user is signed in, the same answer as for a player with no coins.
  int32_t Coins() override {
    const auto user = Store().SignedInUser();
    return user ? user->Coins() : 0;
  }
  int32_t Points() override {
    const auto user = Store().SignedInUser();
    return user ? user->Points() : 0;
  }
};

class OwnedPlayerAnswers : public OwnedPlayerService {
 public:
  std::vector<std::shared_ptr<UserCar>> Cars() override {
    const auto user = Store().SignedInUser();
    // The list is returned by value: adding or removing entries in it leaves the user's own list
    // alone, but the cars are shared, so a change to a car is seen by both.
    return user ? user->Cars : std::vector<std::shared_ptr<UserCar>>{};
  }
  void CancelLocalInstallNotificationsForTurboAndSuperCharger(const UserEngine& engine) override {
    Store().CancelLocalInstallNotificationsForTurboAndSuperCharger(engine);
  }
  // Without log-in information the answer is 0.0 and not a neutral 1.0, so a caller has to tell
  // that case apart before multiplying: 120 x 0.0 is 0. The repair multiplier below follows the
  // same rule.
  double AbRushCostMultiplier() override {
    const auto& info = Store().ExtraLoginInfo;
    return info ? info->AbRushCostMultiplier : 0.0;
  }
  double AbRepairCostMultiplier() override {
    const auto& info = Store().ExtraLoginInfo;
    return info ? info->AbRepairCostMultiplier : 0.0;
  }
};

class SettingsAnswers : public SessionUserSettingsService {
 public:
  bool NotiFriends() override { return Store().userSettings().NotiFriends; }
};

class MissionPlayerAnswers : public MissionPlayerLookup {
 public:
  // Goes from the user to the current owned car and from there to its catalogue car; a missing
  // user or current car ends the search with null.
  std::shared_ptr<Car> CurrentCatalogueCar() override {
    const auto user = Store().SignedInUser();
    if (!user) return nullptr;
    const auto car = BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get());
    return car ? BusinessExtension::UserCarBusinessExtension::Car(*car) : nullptr;
  }
  std::shared_ptr<UserMission> GetUserMissionWithMissionID(int32_t missionId) override {
    return Store().GetUserMissionWithMissionID(missionId);
  }
};

}  // namespace

// Defined here so that the header needs only the name. The constructor and destructor must stay in
// this file too, because std::unique_ptr needs the complete type to delete it.
struct PlayerStoreServices::Adapters {
  ModelStore modelStore;
  RequestStore requestStore;
  PlayerAnswers player;
  OwnedPlayerAnswers ownedPlayer;
  SettingsAnswers settings;
  MissionPlayerAnswers missionPlayer;
};

// The header declares adapters_ before the installations, so the adapters exist before any slot
// refers to them. Members are destroyed in reverse order, so the slots are released while the
// adapters still live; moving adapters_ below them would break both.
PlayerStoreServices::PlayerStoreServices()
    : adapters_(std::make_unique<Adapters>()),
      modelStore_(ServiceSlot<PlayerStoreService>::InstallScoped(adapters_->modelStore)),
      requestStore_(ServiceSlot<VCPlayerStoreService>::InstallScoped(adapters_->requestStore)),
      player_(ServiceSlot<PlayerService>::InstallScoped(adapters_->player)),
      ownedPlayer_(ServiceSlot<OwnedPlayerService>::InstallScoped(adapters_->ownedPlayer)),
      settings_(ServiceSlot<SessionUserSettingsService>::InstallScoped(adapters_->settings)),
      missionPlayer_(MissionPlayer::InstallScoped(adapters_->missionPlayer)) {
  // The function captures nothing and reads the log-in information at each call, so it follows
  // later log-ins and stays independent of this object's address. Without log-in information it
  // reports no override.
  StaticDataManager::SharedInstance().SetGameSettingsOverrideSource(
      []() -> std::optional<std::string> {
        const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
        if (!info) return std::nullopt;
        return info->GameSettingsOverride;
      });
}

PlayerStoreServices::~PlayerStoreServices() {
  // The override source is not held by a SlotInstallation, so it has to be cleared by hand. This
  // runs before the members are destroyed, while the slots are still installed.
  StaticDataManager::SharedInstance().SetGameSettingsOverrideSource(nullptr);
}
