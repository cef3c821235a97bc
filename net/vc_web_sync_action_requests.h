// Sync actions: small changes of the player's state (the current car, a sale, a paint job, best
// times, mission progress, tutorial steps) reported to the game server as entries of a list
// posted to the shared sync endpoint. Sync requests that wait in one queue merge, so a burst of
// changes costs one post; each entry's time is stamped again right before every send. Most
// operations fire and forget; a few take the caller's callbacks. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/model_class.h"
#include "net/juv_json_request.h"
#include "net/juv_network_constants.h"

class CarColor;
class UserCar;
class UserKit;
class UserPart;

// A finished race as mission progress reports it (the campaign's race summary).
class ISyncRaceSummary {
 public:
  virtual ~ISyncRaceSummary() = default;
  virtual bool Foul() const = 0;
  virtual nlohmann::ordered_json DictionaryRepresentation() const = 0;
};

namespace VCSyncActionNames {
inline constexpr std::string_view SetCurrentCar = "SetCurrentCar";
inline constexpr std::string_view SellCar = "SellCar";
inline constexpr std::string_view PaintCar = "PaintCar";
// Shared by BuyCar and PurchaseCar.
inline constexpr std::string_view PurchaseCar = "PurchaseCar";
inline constexpr std::string_view AddDefaultCar = "AddDefaultCar";
inline constexpr std::string_view UpdateBestETForUserCar = "UpdateBestETForUserCar";
inline constexpr std::string_view RegisterCar = "RegisterCar";
inline constexpr std::string_view BuyBackPinkslipCar = "BuyBackPinkslipCar";
inline constexpr std::string_view PurchaseKit = "PurchaseKit";
inline constexpr std::string_view RushKitChanges = "RushKitChanges";
inline constexpr std::string_view UpdateKitChanges = "UpdateKitChanges";
inline constexpr std::string_view UpdatePerformanceForCar = "UpdatePerformanceForCar";
inline constexpr std::string_view UpdateUserBestET = "UpdateUserBestET";
inline constexpr std::string_view SaveDriversChallengeFinish = "SaveDriversChallengeFinish";
inline constexpr std::string_view StartTrackTutorial = "StartTrackTutorial";
inline constexpr std::string_view TutorialCheckpoint = "TutorialCheckpoint";
// Mission progress, one per row class (UpdateMission uses the mission's).
inline constexpr std::string_view UpdateUserMission = "UpdateUserMission";
inline constexpr std::string_view UpdateUserMissionRequisite = "UpdateUserMissionRequisite";
inline constexpr std::string_view UpdateUserMissionTask = "UpdateUserMissionTask";
inline constexpr std::string_view UpdateUserMissionTaskEvent = "UpdateUserMissionTaskEvent";
inline constexpr std::string_view RaceSummary = "RaceSummary";
inline constexpr std::string_view RaceFoul = "RaceFoul";
}  // namespace VCSyncActionNames

// Keys of the entries and of their data.
namespace VCSyncActionKeys {
inline constexpr std::string_view Action = "action";
inline constexpr std::string_view Data = "data";
// The one-character time key of the signed requests.
inline constexpr std::string_view Time = JUVNetworkConstants::TimeKey;
inline constexpr std::string_view UserCarID = "userCarID";
inline constexpr std::string_view CarColorID = "carColorID";
inline constexpr std::string_view UserCar = "userCar";
inline constexpr std::string_view Kits = "kits";
inline constexpr std::string_view Parts = "parts";
// The install dates as the model writer names them.
inline constexpr std::string_view InstallStartDate = "installStartDate";
inline constexpr std::string_view InstalledDate = "installedDate";
inline constexpr std::string_view Performance[3] = {"performance0", "performance1",
                                                    "performance2"};
inline constexpr std::string_view BestET = "bestET";
inline constexpr std::string_view BestRT = "bestRT";
inline constexpr std::string_view BiggestWin = "biggestWin";
inline constexpr std::string_view RacesWon = "racesWon";
inline constexpr std::string_view TotalRacesRan = "totalRacesRan";
inline constexpr std::string_view StartDate = "startDate";
inline constexpr std::string_view Won = "won";
inline constexpr std::string_view RaceFPS = "raceFPS";
inline constexpr std::string_view Checkpoint = "checkpoint";
}  // namespace VCSyncActionKeys

class VCWebSyncActionRequests {
 public:
  using Json = nlohmann::ordered_json;
  using Model = std::shared_ptr<const MappedObject>;
  // What mission progress may report: a progress row or a race summary.
  using MissionObject = std::variant<Model, std::shared_ptr<const ISyncRaceSummary>>;

  // --- Entries ---------------------------------------------------------------------------------
  // { action, data: dictionary, time }.
  static Json GetSyncDictionaryWithActionName(std::string_view action, Json dictionary);
  // { action, data: { key: the object's dictionary } }.
  static Json GetSyncDictionaryWithActionName(std::string_view action, const MappedObject& object,
                                              std::string_view key);
  static Json GetSyncDictionaryWithActionNameManagedObjectKeyName(std::string_view action,
                                                                  const MappedObject& object,
                                                                  std::string_view key);
  // { action, data: { class name: dictionary } } for every object; none (logged) when two are
  // of one class.
  static std::optional<Json> GetSyncDictionaryWithActionName(std::string_view action,
                                                             const std::vector<Model>& objects);
  // { car id, kits, parts }, leaving out install dates that are 0.
  static Json ParametersDictForUserCarIDKitsParts(
      int32_t userCarID, const std::vector<std::shared_ptr<UserKit>>* kits,
      const std::vector<std::shared_ptr<UserPart>>* parts);

  // --- Sending ---------------------------------------------------------------------------------
  // Fire and forget, retry-or-restart on.
  static void SendSyncRequestDictionary(Json entry);
  // The POST dictionary of one entry: { user id, sync actions: [entry] }, time stamped.
  static Json GetSyncRequestWithDictionary(Json entry);
  static void SyncUserActionNamedPropertyValueDictionary(std::string_view action,
                                                         Json dictionary);
  static void SyncUserActionNamedWithModel(std::string_view action, const MappedObject& model);

  // --- Operations ------------------------------------------------------------------------------
  static void SetCurrentCar(int32_t userCarID);
  static void SellCar(int32_t userCarID);
  static void PaintBodyOfCarID(int32_t userCarID, const CarColor& color);
  static void BuyCar(const UserCar& car);
  static void PurchaseCar(const UserCar& car, JUVJSONRequestSuccessBlock success,
                          JUVJSONRequestFailedBlock failure);
  static void AddDefaultCar(const UserCar& car);
  // Failures go to the caller without the retry alert.
  static void UpdateBestETForUserCar(const UserCar& car, JUVJSONRequestSuccessBlock success,
                                     JUVJSONRequestFailedBlock failure);
  static void RegisterCar(const UserCar& car, JUVJSONRequestSuccessBlock success,
                          JUVJSONRequestFailedBlock failure);
  static void BuyBackPinkslipCar(int32_t userCarID, JUVJSONRequestSuccessBlock success,
                                 JUVJSONRequestFailedBlock failure);
  // Nothing is sent for an empty list; the action name is that of the first part's kind.
  static void PurchaseParts(const std::vector<std::shared_ptr<UserPart>>& parts,
                            int32_t userCarID);
  static void RushParts(const std::vector<std::shared_ptr<UserPart>>& parts, int32_t userCarID);
  static void UpdateParts(const std::vector<std::shared_ptr<UserPart>>& parts, int32_t userCarID);
  static void PurchaseKit(const std::vector<std::shared_ptr<UserKit>>& kits,
                          const std::vector<std::shared_ptr<UserPart>>& parts, int32_t userCarID);
  static void RushKitChanges(const std::vector<std::shared_ptr<UserKit>>& kits,
                             const std::vector<std::shared_ptr<UserPart>>& parts,
                             int32_t userCarID);
  static void UpdateKitChanges(const std::vector<std::shared_ptr<UserKit>>& kits,
                               const std::vector<std::shared_ptr<UserPart>>& parts,
                               int32_t userCarID);
  static void UpdatePeformanceForCar(int32_t userCarID, double first, double second,
                                     double third);
  static void UpdateUserBestET(double bestET, double bestRT, int32_t biggestWin, int32_t racesWon,
                               int32_t totalRacesRan);
  static void SaveDriversChallengeFinishWithStartDate(double startDate, bool won, double raceFPS);
  static void StartTrackTutorial();
  static void TutorialCheckpoint(int32_t checkpoint);
  static void UpdateMission(const Model& mission, const std::vector<Model>& changes,
                            JUVJSONRequestSuccessBlock success = nullptr,
                            JUVJSONRequestFailedBlock failure = nullptr);
  // One request, one entry per object in order; objects of other classes are left out (logged).
  static void UpdateMissionData(const std::vector<MissionObject>& objects);
  // Not a sync action: its own endpoint, { user id, car id }.
  static void RushCarDelivery(const UserCar& car, JUVJSONRequestSuccessBlock success,
                              JUVJSONRequestFailedBlock failure);

 private:
  static void Queue(const std::string_view path, Json body, JUVJSONRequestSuccessBlock success,
                    JUVJSONRequestFailedBlock failure, bool retryOrRestart);
  static Json Body(Json entries);
  static void SendParts(std::string_view (UserPart::*action)() const,
                        const std::vector<std::shared_ptr<UserPart>>& parts, int32_t userCarID);
};
