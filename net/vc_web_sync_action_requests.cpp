/*
 * Turns changes of the player's state into entries of an action name and its data, wraps them in a
 * body with the user id, and queues that body for the game server. Simple operations go through
 * SendSyncRequestDictionary and hear nothing back; those with callbacks build the same body and
 * call Queue themselves. An entry must carry a time before it is queued:
 * GetSyncRequestWithDictionary stamps a single entry, and UpdateMissionData, which sends several
 * at once, stamps its own. RushCarDelivery shares only the queueing and the user id.
 */
#include "net/vc_web_sync_action_requests.h"

#include <set>
#include <string>

#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "model/car_color.h"
#include "model/user_car.h"
#include "model/user_kit.h"
#include "model/user_mission.h"
#include "model/user_part.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_services.h"
#include "net/vc_network_domain_request_helper.h"
#include "net/vc_networking_constants.h"
#include "net/vc_system_settings.h"

using Json = nlohmann::ordered_json;
namespace K = VCSyncActionKeys;
namespace N = VCSyncActionNames;

namespace {

int32_t Now() { return GameTimer::SharedInstance().TimeStamp(); }

Json Dictionary(const MappedObject& object) {
  return NetworkUtility::ManagedObjectToDictionary(&object);
}

// A kit's or part's dictionary without the install dates that are 0.
Json InstallableDictionary(const MappedObject& object) {
  Json out = Dictionary(object);
  for (const std::string_view key : {K::InstallStartDate, K::InstalledDate}) {
    const auto it = out.find(key);
    // Only a numeric 0 is dropped; a null or text date stays. With installStartDate 0 and
    // installedDate 1700, only installedDate remains. Each pass looks its key up afresh, since the
    // erase invalidates earlier iterators.
    if (it != out.end() && it->is_number() && it->get<double>() == 0.0) out.erase(it);
  }
  return out;
}

// The entry has no time yet. Whoever puts it in a body must add one, or pass it through
// GetSyncRequestWithDictionary.
Json Entry(std::string_view action, Json data) {
  Json entry = Json::object();
  entry[K::Action] = action;
  entry[K::Data] = std::move(data);
  return entry;
}

// The nested braces make a list holding one pair of string and value, which nlohmann::json reads
// as an object and not as an array.
Json CarIDData(int32_t userCarID) { return Json{{K::UserCarID, userCarID}}; }

// The action name of a mission progress row's class; none for any other class.
std::optional<std::string_view> MissionActionName(const MappedObject& object) {
  // The comparison is by exact class name, so a row whose class reports any other name gets no
  // action and UpdateMissionData leaves it out.
  const std::string_view name = object.ClassName();
  if (name == UserMission::StaticClassName()) return N::UpdateUserMission;
  if (name == UserMissionRequisite::StaticClassName()) return N::UpdateUserMissionRequisite;
  if (name == UserMissionTask::StaticClassName()) return N::UpdateUserMissionTask;
  if (name == UserMissionTaskEvent::StaticClassName()) return N::UpdateUserMissionTaskEvent;
  return std::nullopt;
}

}  // namespace

// --- Entries -----------------------------------------------------------------------------------

Json VCWebSyncActionRequests::GetSyncDictionaryWithActionName(std::string_view action,
                                                              Json dictionary) {
  // Data that is not an object is replaced by an empty one, so the entry's data is an object
  // whatever the caller passed.
  Json entry = Entry(action, dictionary.is_object() ? std::move(dictionary) : Json::object());
  entry[K::Time] = Now();
  return entry;
}

// Unlike the overload that takes a dictionary, this one leaves the time out, so the result is not
// ready for Body until it has been stamped.
Json VCWebSyncActionRequests::GetSyncDictionaryWithActionName(std::string_view action,
                                                              const MappedObject& object,
                                                              std::string_view key) {
  Json data = Json::object();
  data[key] = Dictionary(object);
  return Entry(action, std::move(data));
}

Json VCWebSyncActionRequests::GetSyncDictionaryWithActionNameManagedObjectKeyName(
    std::string_view action, const MappedObject& object, std::string_view key) {
  // Forwards to the overload above with the same arguments, so the result likewise has no time.
  return GetSyncDictionaryWithActionName(action, object, key);
}

std::optional<Json> VCWebSyncActionRequests::GetSyncDictionaryWithActionName(
    std::string_view action, const std::vector<Model>& objects) {
  Json data = Json::object();
  for (const Model& object : objects) {
    // Null objects are skipped without a log. If nothing remains, the entry is still returned,
    // with empty data.
    if (!object) continue;
    const std::string name(object->ClassName());
    // The class name is the key, so a second object of the same class would silently replace the
    // first. The whole entry is refused instead: a mission with two UserMissionTask rows gives no
    // entry at all.
    if (data.contains(name)) {
      JUVLog::Error("VCWebSyncActionRequests: two objects of class " + name + " in one entry");
      return std::nullopt;
    }
    data[name] = Dictionary(*object);
  }
  return Entry(action, std::move(data));
}

Json VCWebSyncActionRequests::ParametersDictForUserCarIDKitsParts(
    int32_t userCarID, const std::vector<std::shared_ptr<UserKit>>* kits,
    const std::vector<std::shared_ptr<UserPart>>* parts) {
  // Both lists start as empty arrays, so the result has the kits and parts keys even when a
  // pointer is null or its elements are all null.
  Json kitList = Json::array(), partList = Json::array();
  if (kits) {
    for (const auto& kit : *kits) {
      if (kit) kitList.push_back(InstallableDictionary(*kit));
    }
  }
  if (parts) {
    for (const auto& part : *parts) {
      if (part) partList.push_back(InstallableDictionary(*part));
    }
  }
  return Json{{K::UserCarID, userCarID}, {K::Kits, std::move(kitList)},
              {K::Parts, std::move(partList)}};
}

// --- Sending -----------------------------------------------------------------------------------

Json VCWebSyncActionRequests::Body(Json entries) {
  // Starting from no post gives a dictionary with just the user id, which is null when nobody is
  // signed in; the entries are added beside it.
  Json body = VCNetworkDomainRequestHelper::UserDictionaryWithPostData(std::nullopt);
  body[JUVNetworkConstants::SyncActionListKey] = std::move(entries);
  return body;
}

Json VCWebSyncActionRequests::GetSyncRequestWithDictionary(Json entry) {
  // Setting the time by key needs an object, so anything else becomes an empty one; such an entry
  // then carries nothing but its time.
  if (!entry.is_object()) entry = Json::object();
  // Replaces a time that the dictionary overload may have set already, so entries built either way
  // can be passed in.
  entry[K::Time] = Now();
  // Json::array states the list explicitly, because compilers differ on whether Json{entry} wraps
  // a single value or just copies it.
  return Body(Json::array({std::move(entry)}));
}

void VCWebSyncActionRequests::Queue(std::string_view path, Json body,
                                    JUVJSONRequestSuccessBlock success,
                                    JUVJSONRequestFailedBlock failure, bool retryOrRestart) {
  // The true sets UpdateTimeInPayload, so the times written by the builders are provisional and
  // are renewed before a send.
  auto request = VCNetworkDomainRequestHelper::CreateJSONRequest(true);
  // The base address is read at this moment. A later SetServerURL affects requests queued after it
  // and not the address string already built here.
  request->QueueRequest(VCSystemSettings::SharedInstance().ServerURL() + std::string(path),
                        std::nullopt, std::move(body), std::move(success), std::move(failure),
                        retryOrRestart, std::nullopt);
}

// The entry may come without a time, since GetSyncRequestWithDictionary adds it. Both callbacks
// are null, so the caller never learns whether the server accepted the change.
void VCWebSyncActionRequests::SendSyncRequestDictionary(Json entry) {
  Queue(VCNetworkingConstants::SyncEndpointPath, GetSyncRequestWithDictionary(std::move(entry)),
        nullptr, nullptr, true);
}

void VCWebSyncActionRequests::SyncUserActionNamedPropertyValueDictionary(std::string_view action,
                                                                         Json dictionary) {
  SendSyncRequestDictionary(Entry(action, dictionary.is_object() ? std::move(dictionary)
                                                                 : Json::object()));
}

void VCWebSyncActionRequests::SyncUserActionNamedWithModel(std::string_view action,
                                                           const MappedObject& model) {
  // The model's own class name becomes the key inside data, where operations that build their
  // entry directly pass a fixed key such as K::UserCar.
  SendSyncRequestDictionary(GetSyncDictionaryWithActionName(action, model, model.ClassName()));
}

// --- Operations --------------------------------------------------------------------------------

void VCWebSyncActionRequests::SetCurrentCar(int32_t userCarID) {
  SyncUserActionNamedPropertyValueDictionary(N::SetCurrentCar, CarIDData(userCarID));
}

void VCWebSyncActionRequests::SellCar(int32_t userCarID) {
  SyncUserActionNamedPropertyValueDictionary(N::SellCar, CarIDData(userCarID));
}

void VCWebSyncActionRequests::PaintBodyOfCarID(int32_t userCarID, const CarColor& color) {
  SyncUserActionNamedPropertyValueDictionary(
      N::PaintCar, Json{{K::UserCarID, userCarID}, {K::CarColorID, color.CarColorID()}});
}

// Uses the same action name as PurchaseCar, but keys the car by its ClassName and takes no
// callbacks. PurchaseCar fixes the key to "userCar".
void VCWebSyncActionRequests::BuyCar(const UserCar& car) {
  SyncUserActionNamedWithModel(N::PurchaseCar, car);
}

void VCWebSyncActionRequests::PurchaseCar(const UserCar& car, JUVJSONRequestSuccessBlock success,
                                          JUVJSONRequestFailedBlock failure) {
  Queue(VCNetworkingConstants::SyncEndpointPath,
        GetSyncRequestWithDictionary(GetSyncDictionaryWithActionName(N::PurchaseCar, car,
                                                                     K::UserCar)),
        std::move(success), std::move(failure), true);
}

void VCWebSyncActionRequests::AddDefaultCar(const UserCar& car) {
  Queue(VCNetworkingConstants::SyncEndpointPath,
        GetSyncRequestWithDictionary(GetSyncDictionaryWithActionName(N::AddDefaultCar, car,
                                                                     K::UserCar)),
        nullptr, nullptr, true);
}

// The one operation here that passes false for retryOrRestart, so the failure callback is where a
// failed report has to be handled.
void VCWebSyncActionRequests::UpdateBestETForUserCar(const UserCar& car,
                                                     JUVJSONRequestSuccessBlock success,
                                                     JUVJSONRequestFailedBlock failure) {
  Queue(VCNetworkingConstants::SyncEndpointPath,
        GetSyncRequestWithDictionary(
            GetSyncDictionaryWithActionName(N::UpdateBestETForUserCar, car, K::UserCar)),
        std::move(success), std::move(failure), false);
}

// Sends only the car's id, not its full dictionary as PurchaseCar does, so other fields changed on
// the car do not reach the server through this call.
void VCWebSyncActionRequests::RegisterCar(const UserCar& car, JUVJSONRequestSuccessBlock success,
                                          JUVJSONRequestFailedBlock failure) {
  Queue(VCNetworkingConstants::SyncEndpointPath,
        GetSyncRequestWithDictionary(
            GetSyncDictionaryWithActionName(N::RegisterCar, CarIDData(car.UserCarID))),
        std::move(success), std::move(failure), true);
}

void VCWebSyncActionRequests::BuyBackPinkslipCar(int32_t userCarID,
                                                 JUVJSONRequestSuccessBlock success,
                                                 JUVJSONRequestFailedBlock failure) {
  Queue(VCNetworkingConstants::SyncEndpointPath,
        GetSyncRequestWithDictionary(
            GetSyncDictionaryWithActionName(N::BuyBackPinkslipCar, CarIDData(userCarID))),
        std::move(success), std::move(failure), true);
}

// The member pointer selects which of the part's action names to use, and it is called on the
// first part only. Parts of different kinds in one call therefore all travel under the first one's
// action, so callers should pass parts of one kind.
void VCWebSyncActionRequests::SendParts(std::string_view (UserPart::*action)() const,
                                        const std::vector<std::shared_ptr<UserPart>>& parts,
                                        int32_t userCarID) {
  // A null first part stops the send even when later parts are set, because there is then no
  // object to ask for the action name. Null parts further back are just left out of the list.
  if (parts.empty() || !parts.front()) return;
  // The dot-star operator binds more loosely than the dereference, so the shared pointer is
  // dereferenced first and the member function is then called on the part. The null kits pointer
  // gives an empty kits list.
  SyncUserActionNamedPropertyValueDictionary((*parts.front().*action)(),
                                             ParametersDictForUserCarIDKitsParts(
                                                 userCarID, nullptr, &parts));
}

void VCWebSyncActionRequests::PurchaseParts(const std::vector<std::shared_ptr<UserPart>>& parts,
                                            int32_t userCarID) {
  // The action name comes from the part itself and not from VCSyncActionNames, as it does in
  // RushParts and UpdateParts.
  SendParts(&UserPart::ServerActionPurchasePartMethod, parts, userCarID);
}

void VCWebSyncActionRequests::RushParts(const std::vector<std::shared_ptr<UserPart>>& parts,
                                        int32_t userCarID) {
  SendParts(&UserPart::ServerActionRushPartMethod, parts, userCarID);
}

void VCWebSyncActionRequests::UpdateParts(const std::vector<std::shared_ptr<UserPart>>& parts,
                                          int32_t userCarID) {
  SendParts(&UserPart::ServerActionUpdatePartMethod, parts, userCarID);
}

void VCWebSyncActionRequests::PurchaseKit(const std::vector<std::shared_ptr<UserKit>>& kits,
                                          const std::vector<std::shared_ptr<UserPart>>& parts,
                                          int32_t userCarID) {
  // There is no check for empty lists as in SendParts: with no kits and no parts the action is
  // still sent, with two empty arrays.
  SyncUserActionNamedPropertyValueDictionary(
      N::PurchaseKit, ParametersDictForUserCarIDKitsParts(userCarID, &kits, &parts));
}

void VCWebSyncActionRequests::RushKitChanges(const std::vector<std::shared_ptr<UserKit>>& kits,
                                             const std::vector<std::shared_ptr<UserPart>>& parts,
                                             int32_t userCarID) {
  // The data has the same shape as for PurchaseKit and UpdateKitChanges; only the action name
  // tells the three apart.
  SyncUserActionNamedPropertyValueDictionary(
      N::RushKitChanges, ParametersDictForUserCarIDKitsParts(userCarID, &kits, &parts));
}

void VCWebSyncActionRequests::UpdateKitChanges(
    const std::vector<std::shared_ptr<UserKit>>& kits,
    const std::vector<std::shared_ptr<UserPart>>& parts, int32_t userCarID) {
  SyncUserActionNamedPropertyValueDictionary(
      N::UpdateKitChanges, ParametersDictForUserCarIDKitsParts(userCarID, &kits, &parts));
}

// The three numbers are keyed by position, so their order matters: (7, 1.5, 2.5, 3.5) sends
// userCarID 7, performance0 1.5, performance1 2.5 and performance2 3.5.
void VCWebSyncActionRequests::UpdatePeformanceForCar(int32_t userCarID, double first,
                                                     double second, double third) {
  SyncUserActionNamedPropertyValueDictionary(N::UpdatePerformanceForCar,
                                             Json{{K::UserCarID, userCarID},
                                                  {K::Performance[0], first},
                                                  {K::Performance[1], second},
                                                  {K::Performance[2], third}});
}

void VCWebSyncActionRequests::UpdateUserBestET(double bestET, double bestRT, int32_t biggestWin,
                                               int32_t racesWon, int32_t totalRacesRan) {
  // The data names no car or player; the userID that Body adds is what ties these values to an
  // account.
  SyncUserActionNamedPropertyValueDictionary(N::UpdateUserBestET,
                                             Json{{K::BestET, bestET},
                                                  {K::BestRT, bestRT},
                                                  {K::BiggestWin, biggestWin},
                                                  {K::RacesWon, racesWon},
                                                  {K::TotalRacesRan, totalRacesRan}});
}

void VCWebSyncActionRequests::SaveDriversChallengeFinishWithStartDate(double startDate, bool won,
                                                                      double raceFPS) {
  // The doubles are passed on unchecked. nlohmann::json serialises NaN and infinity as null, so
  // callers must give finite values for the numbers to arrive.
  SyncUserActionNamedPropertyValueDictionary(
      N::SaveDriversChallengeFinish,
      Json{{K::StartDate, startDate}, {K::Won, won}, {K::RaceFPS, raceFPS}});
}

void VCWebSyncActionRequests::StartTrackTutorial() {
  // Passes an empty object because the action name says it all; the entry still has its data key.
  SyncUserActionNamedPropertyValueDictionary(N::StartTrackTutorial, Json::object());
}

void VCWebSyncActionRequests::TutorialCheckpoint(int32_t checkpoint) {
  SyncUserActionNamedPropertyValueDictionary(N::TutorialCheckpoint,
                                             Json{{K::Checkpoint, checkpoint}});
}

void VCWebSyncActionRequests::UpdateMission(const Model& mission,
                                            const std::vector<Model>& changes,
                                            JUVJSONRequestSuccessBlock success,
                                            JUVJSONRequestFailedBlock failure) {
  // The mission goes first, so its dictionary is the first in data and the changes follow in their
  // order. Nulls, the mission included, are skipped when the entry is built. The entry always uses
  // the mission's action name, whatever rows come with it.
  std::vector<Model> objects{mission};
  objects.insert(objects.end(), changes.begin(), changes.end());
  std::optional<Json> entry = GetSyncDictionaryWithActionName(N::UpdateUserMission, objects);
  if (!entry) {
    // Two rows of one class end here. The failure block runs synchronously, before this method
    // returns, and nothing is queued; without a block the logged error is the only sign.
    if (failure) {
      failure(Error(std::string(JUVNetworkConstants::NetworkErrorDomain),
                    ClientErrorCode::MissingArgument));
    }
    return;
  }
  Queue(VCNetworkingConstants::SyncEndpointPath, GetSyncRequestWithDictionary(std::move(*entry)),
        std::move(success), std::move(failure), true);
}

// Each object gets an entry of its own, so several rows of one class can go together here, which
// UpdateMission refuses. A summary, a null row and a task row, for example, give two entries in
// one request.
void VCWebSyncActionRequests::UpdateMissionData(const std::vector<MissionObject>& objects) {
  Json entries = Json::array();
  for (const MissionObject& object : objects) {
    if (const auto* summary = std::get_if<std::shared_ptr<const ISyncRaceSummary>>(&object)) {
      if (!*summary) continue;
      // A fouled race goes out under a different action name; the data comes from the summary in
      // the same way for both.
      Json entry = Entry((*summary)->Foul() ? N::RaceFoul : N::RaceSummary,
                         (*summary)->DictionaryRepresentation());
      // The time is set by hand because this method calls Body directly and so bypasses
      // GetSyncRequestWithDictionary, which can wrap only one entry.
      entry[K::Time] = Now();
      entries.push_back(std::move(entry));
      continue;
    }
    // The variant has just two alternatives and the summary case has already continued, so this
    // get finds a Model.
    const Model& row = std::get<Model>(object);
    if (!row) continue;
    const std::optional<std::string_view> action = MissionActionName(*row);
    if (!action) {
      JUVLog::Warning("VCWebSyncActionRequests: mission data of class " +
                      std::string(row->ClassName()) + " is not sent");
      // An unknown class costs only its own entry; the remaining objects are still sent.
      continue;
    }
    Json entry = GetSyncDictionaryWithActionName(*action, *row, row->ClassName());
    entry[K::Time] = Now();
    entries.push_back(std::move(entry));
  }
  // If every object was null or of an unknown class, no request is made, so the server never gets
  // an empty action list.
  if (entries.empty()) return;
  Queue(VCNetworkingConstants::SyncEndpointPath, Body(std::move(entries)), nullptr, nullptr, true);
}

void VCWebSyncActionRequests::RushCarDelivery(const UserCar& car,
                                              JUVJSONRequestSuccessBlock success,
                                              JUVJSONRequestFailedBlock failure) {
  // The car id sits directly beside the user id, with no action list and no time key set here. The
  // address does not end in the sync path, so this request is not one that absorbs waiting sync
  // requests.
  Json body = VCNetworkDomainRequestHelper::UserDictionaryWithPostData(std::nullopt);
  body[K::UserCarID] = car.UserCarID;
  Queue(VCNetworkingConstants::RushCarDeliveryPath, std::move(body), std::move(success),
        std::move(failure), true);
}
