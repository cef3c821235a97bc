// The race-room part of VCSocketRequests: live challenges, race data, the completed race, the
// room's values and its chat.
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_request_support.h"
#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_race_requests.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_network_socket_services.h"
#include "net/web_debug_calls_manager.h"
#include "race/live_race_services.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "staticdata/static_data_manager.h"

namespace A = VCSocketActions;
namespace K = VCSocketKeys;
namespace T = VCSocketTexts;
using namespace VCSocketRequestSupport;
using Json = nlohmann::ordered_json;

namespace {

// Asks the challenge service at each call and keeps no copy. SendChallenge therefore reads the
// room once and uses that value for its check, breadcrumb and payload.
std::optional<std::string> KeptRoomID() {
  return ServiceSlot<VCSocketChallengeService>::Get().RoomID();
}
LiveRaceChallengeService& ChallengeManager() {
  return ServiceSlot<LiveRaceChallengeService>::Get();
}
// Race data, street credits, event points and the room info request ask this and queue nothing
// when it is false. Challenges, completed races, chat lines and the car update queue without
// asking.
bool RaceSocketIsValid() {
  return Sockets().SocketIsValid(RaceSocket());
}
// One setting governs two things in SendChallenge: the unique id in the payload and the debug
// record sent after queueing.
bool DebugRaceLog() {
  return StaticDataManager::SharedInstance().GameSettings().DebugRaceLog;
}
void Breadcrumb(const std::string& text) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(text);
}
// Keeps the key in the message with a null value where the text is absent, instead of dropping the
// key.
Json OptionalText(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

// A version 4 GUID, lower-case hex in 8-4-4-4-12 groups.
std::string NewGuid() {
  // Seeded once, at the first call, then shared by later ones. The generator has no lock, so calls
  // must not overlap.
  static std::mt19937_64 generator{std::random_device{}()};
  // Clears bits 12 to 15 and puts the version digit 4 there: low bits ABCD become 4BCD, the third
  // group.
  const uint64_t high = (generator() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // Forces the two top bits to binary 10, so the fourth group begins with 8, 9, a or b.
  const uint64_t low = (generator() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // 32 digits, 4 hyphens and the terminating null make 37.
  char text[37];
  // The high half supplies the first three groups (32, 16 and 16 bits), the low half the last two
  // (16 and 48 bits).
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

// The other party of the race: the challenger, or the challenged user when the player is the
// challenger.
std::string TargetUser(const SSRace& race, const std::string& playerID) {
  const auto challenger = race.ChallengeUserID();
  // Both throws in this function end in SendChallenge's catch, which passes the text to the
  // challenge service; the message is then not queued.
  if (!challenger) throw std::runtime_error(T::ChallengeWithoutParty);
  if (*challenger != playerID) return *challenger;
  // Reached only when the player is the challenger, so a missing challenged user does not matter
  // to the other side.
  const auto challenged = race.BeingChallengedUserID();
  if (!challenged) throw std::runtime_error(T::ChallengeWithoutParty);
  return *challenged;
}

// The car record of one side with the three race values.
Json CarWithRaceValues(const std::shared_ptr<SSUserCar>& car) {
  // Tests the car before its race data, since both are dereferenced below. The throw stops a
  // challenge or accept that would go out without its physics values.
  if (!car || !car->RaceCarData) throw std::runtime_error(T::ChallengeCarWithoutRaceData);
  Json record = car->ObjectToDictionary();
  AddRaceCarValues(record, *car->RaceCarData);
  return record;
}

// The race record of a challenge message: for a challenge the challenger's car, for an accept the
// challenged user's car, carries the race values.
Json ChallengeRaceRecord(SSRaceMessageCode code, const SSRace& race) {
  // Codes other than Challenge and Accept use the plain record, so a car without race data does
  // not stop them. The two handled codes replace the car entry with one that includes weight and
  // horsepower values.
  Json record = race.ObjectToDictionary();
  if (code == SSRaceMessageCode::Challenge) {
    record[SSRace::kChallengeSSUserCarKey] = CarWithRaceValues(race.ChallengeSSUserCar);
  } else if (code == SSRaceMessageCode::Accept) {
    record[SSRace::kBeingChallengedSSUserCarKey] = CarWithRaceValues(race.BeingChallengedSSUserCar);
  }
  return record;
}

// Decides in SendChallenge between a request that awaits a reply and a plain message. A code that
// needs a reply must be listed here, or its success and failure blocks are not passed on.
bool IsRPCCode(SSRaceMessageCode code) {
  switch (code) {
    case SSRaceMessageCode::Challenge:
    case SSRaceMessageCode::Accept:
    case SSRaceMessageCode::Bet:
    case SSRaceMessageCode::Call:
    case SSRaceMessageCode::ChickenOut:
      return true;
    default:
      return false;
  }
}

// A challenge refused because an earlier race still waits for its claim: claim that race.
void PendingRaceClaim(const Json& details, bool warn) {
  if (!details.is_object()) return;
  // A code that is present must be 266; a reply with no code at all still goes on to the race id.
  // With code 266 and error details naming race r7, r7 is claimed; with code 267 nothing is.
  if (const auto it = details.find(JUVNetworkSocketConstants::ErrorCodeKey); it != details.end()) {
    // The type test comes first because reading a non-numeric value as an integer would throw.
    if (!it->is_number_integer() || it->get<int64_t>() != T::PendingRaceErrorCode) {
      if (warn) JUVLog::Warning(T::PendingRaceOtherCode);
      return;
    }
  }
  // Each level is checked for presence and type before it is read, so a reply of another shape
  // ends quietly without a claim.
  const auto errorDetails = details.find(K::ErrorDetails);
  if (errorDetails == details.end() || !errorDetails->is_object()) return;
  const auto raceID = errorDetails->find(K::ErrorDetailsRaceID);
  if (raceID == errorDetails->end() || !raceID->is_string() || raceID->get<std::string>().empty())
    return;
  // No follow-up block is given: applying the race or showing the alert happens inside
  // ClaimPendingRace.
  ClaimPendingRace(raceID->get<std::string>(), nullptr);
}

// Both challenge operations; rpcOnly refuses the codes that go plain.
void SendChallenge(SSRaceMessageCode code, const SSRace& race, bool rpcOnly,
                   JUVSocketRPCRequestSuccessBlock success,
                   JUVSocketRPCRequestFailedBlock failure) {
  // Refusals made here go to the challenge service's raceChallengeErrorEncountered, not to the
  // failure block, which is kept for a queued RPC. A caller that waits only for its own blocks
  // hears nothing when the room is missing or the race record cannot be built.
  auto& manager = ChallengeManager();
  const auto room = KeptRoomID();
  // Room and code are tested before any breadcrumb or payload exists, so a refusal here leaves no
  // trace of a half-made message.
  if (!room) return manager.raceChallengeErrorEncountered(T::NoRoomForChallenge);
  if (rpcOnly && !IsRPCCode(code))
    return manager.raceChallengeErrorEncountered(T::ChallengeCodeNotRPC);
  try {
    const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
    if (!user) throw std::runtime_error(T::NoPlayer);
    // Record and target are worked out first because both can throw; a race lacking a party or
    // physics then leaves no breadcrumbs and no queued request.
    const Json record = ChallengeRaceRecord(code, race);
    const std::string target = TargetUser(race, user->UserID);
    const int32_t codeValue = static_cast<int32_t>(code);
    Breadcrumb(T::ChallengeBreadcrumbUser + user->UserID);
    Breadcrumb(T::ChallengeBreadcrumbRoom + *room);
    Breadcrumb(T::ChallengeBreadcrumbTarget + target);
    // The JSON library's dump throws on text that is not valid UTF-8. That also lands in the catch
    // below, before anything is queued.
    Breadcrumb(T::ChallengeBreadcrumbRace + record.dump());
    Breadcrumb(T::ChallengeBreadcrumbCode + std::to_string(codeValue));

    Json payload = Json::object();
    payload[K::UserID] = user->UserID;
    payload[K::RoomID] = *room;
    payload[K::TargetUser] = target;
    payload[K::RaceRecord] = record;
    payload[K::MessageCode] = codeValue;
    payload[K::Flag] = false;
    // Declared outside the block so the debug record can repeat the id placed in the payload,
    // which lets the two be matched.
    std::optional<std::string> uniqueID;
    if (DebugRaceLog()) {
      uniqueID = NewGuid();
      payload[K::UniqueID] = *uniqueID;
    }

    if (IsRPCCode(code)) {
      auto request = CreateSocketRPCRequest();
      // Only a Challenge gets the handler that claims a pending race; Accept, Bet, Call and
      // ChickenOut rely on the failure block alone.
      if (code == SSRaceMessageCode::Challenge) {
        // Captures the flag by value because the handler runs after this function has returned.
        // The flag also decides whether an error code other than 266 is logged as a warning.
        request->FailureDetails = [rpcOnly](const Json& details) {
          PendingRaceClaim(details, rpcOnly);
        };
      }
      // RPCs wait in the default queue, whereas the plain messages below use the parallel one.
      QueueRPC(
          request, RaceSocket(), A::RaceChallenge, A::GenericRPCReply, Payload(std::move(payload)),
          [success = std::move(success)](const Json& data) {
            // Stores the sequence number before the caller's block runs, so that block already
            // sees the new value. This happens even when no success block was given.
            StoreSyncSequence(data);
            if (success) success(data);
          },
          std::move(failure), false, DefaultQueue());
    } else {
      // Plain codes carry null callbacks, so neither success nor failure is reported for them.
      QueueMessage(CreateSocketRequest(), RaceSocket(), A::RaceChallenge,
                   Payload(std::move(payload)), nullptr, nullptr, false, ParallelQueue());
    }
    // Runs after queueing, so the record says the message was handed to the queue, not that it
    // arrived. RaceNotice is left out of this log.
    if (DebugRaceLog() && code != SSRaceMessageCode::RaceNotice) {
      VCSocketRequests::RaceChallengeDebugMessage(code, race, uniqueID.value_or(""),
                                                  T::ChallengeSentDebugText);
    }
  } catch (const std::exception& error) {
    manager.raceChallengeErrorEncountered(error.what());
  }
}

}  // namespace

// The strict entry: a code outside the five RPC codes is reported as an error and not sent.
void VCSocketRequests::SendRaceChallengeRPCMessage(SSRaceMessageCode code, const SSRace& race,
                                                   JUVSocketRPCRequestSuccessBlock success,
                                                   JUVSocketRPCRequestFailedBlock failure) {
  SendChallenge(code, race, true, std::move(success), std::move(failure));
}

// The lenient entry: the code itself picks RPC or plain message. For an RPC code the caller learns
// of failure only, though the sequence number of a successful reply is still stored.
void VCSocketRequests::SendRaceChallengeMessage(SSRaceMessageCode code, const SSRace& race,
                                                JUVSocketRPCRequestFailedBlock failure) {
  SendChallenge(code, race, false, nullptr, std::move(failure));
}

void VCSocketRequests::RaceChallengeDebugMessage(SSRaceMessageCode code, const SSRace& race,
                                                 const std::optional<std::string>& uniqueID,
                                                 const std::string& text) {
  // Absent race and party ids are logged as a fixed word, so these fields are text in each record.
  const auto orPlaceholder = [](const std::optional<std::string>& value) {
    return value ? *value : std::string(T::DebugPlaceholder);
  };
  const auto current = ServiceSlot<VCSocketChallengeService>::Get().ChallengeCurrentUser();
  Json log = Json::object();
  log[K::DebugReportType] = T::DebugReportTypeValue;
  log[K::RaceID] = orPlaceholder(race.RaceID);
  log[K::DebugClientRaceID] = orPlaceholder(race.ClientRaceID);
  log[K::DebugChallengerID] = orPlaceholder(race.ChallengeUserID());
  log[K::DebugChallengedID] = orPlaceholder(race.BeingChallengedUserID());
  // Null covers two cases: no current user, and a current user without an id.
  log[K::DebugCurrentUserID] = current ? OptionalText(current->UserID) : Json(nullptr);
  log[K::MessageCode] = static_cast<int32_t>(code);
  log[K::DebugCodeName] = std::string(SSRaceMessageCodeName(code));
  log[K::DebugText] = text;
  // Only an absent id gets the placeholder; an empty string is logged as it is.
  log[K::UniqueID] = uniqueID ? *uniqueID : std::string(T::DebugNoUniqueID);
  log[K::DebugServerTime] = ServiceSlot<VCSocketChatService>::Get().GetMainServerTimeStamp();
  WebDebugCallsManager::SharedInstance().SendDebugLog(log);
}

// Race id and model are not read, because the caller supplies a finished signature; SendGameData
// computes its own from them. True means the message was queued, not that the opponent received
// it.
bool VCSocketRequests::SendGameDataBinary(const SocketMessages::SocketMessageRaceData& message,
                                          const std::string& targetUserID,
                                          const std::string& /*raceID*/,
                                          const PlayerRaceCarModel& /*model*/,
                                          const std::string& signature) {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!user || user->UserID.empty()) {
    JUVLog::Error(T::RaceDataRefusedNoPlayer);
    return false;
  }
  // An empty target ends without a log line, unlike a missing player, which is logged as an error.
  if (targetUserID.empty()) return false;
  auto request = CreateSocketRequest();
  request->TrackLatency = false;
  SocketMessages::SocketMessageHeader header;
  header.set_tid(targetUserID);
  // Without a kept room the header holds an empty id, where the JSON form sends null.
  header.set_rid(KeptRoomID().value_or(""));
  header.set_u(user->UserID);
  // Tested before encoding, so no bytes are produced for a socket that cannot take them.
  if (!RaceSocketIsValid()) return false;
  std::string bytes;
  // Encoding can fail; the request is then dropped before it reaches the queue.
  if (const auto status = records::WriteRecord(message, bytes); !status.ok()) {
    JUVLog::Error("VCSocketRequests: the race message did not encode: " + status.message());
    return false;
  }
  // Header and bytes are moved into the request and must not be read after this call.
  request->PrepareBinary(RaceSocket(), A::RaceData, std::move(header), std::move(bytes), signature,
                         nullptr, nullptr, false);
  request->SetQueueName(ParallelQueue());
  JUVNetworkProcessManager::Instance().QueueRequest(request);
  return true;
}

// The JSON counterpart of SendGameDataBinary, with the same player, target and socket conditions.
// It needs the race id and model for the signature only; neither is added to the payload as an
// entry of its own.
bool VCSocketRequests::SendGameData(const std::optional<Json>& data,
                                    const std::string& targetUserID, const std::string& raceID,
                                    const PlayerRaceCarModel& model) {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!user || user->UserID.empty()) {
    JUVLog::Error(T::RaceDataRefusedNoPlayer);
    return false;
  }
  if (targetUserID.empty()) return false;
  // An absent value and a JSON null are both refused, so the race data entry is not sent as null.
  if (!data || data->is_null()) {
    JUVLog::Error(T::RaceDataRefusedNoMessage);
    return false;
  }
  Json payload = Json::object();
  payload[K::RaceData] = *data;
  payload[K::TargetUser] = targetUserID;
  payload[K::RoomID] = OptionalText(KeptRoomID());
  payload[K::UserID] = user->UserID;
  // The payload must be complete at this point: it is an input to the signature, and it is moved
  // away when the message is queued.
  const std::string signature = RaceCheatPreventionHelper::MD5HashCar(model, raceID, payload, true);
  if (!RaceSocketIsValid()) return false;
  QueueMessage(CreateSocketRequest(), RaceSocket(), A::RaceData, Payload(std::move(payload)),
               nullptr, nullptr, false, ParallelQueue(), signature);
  return true;
}

// Reports the result even without a player or a room, which go out as null, and does not test the
// socket. The payload is returned in each case, so a returned value does not prove delivery.
Json VCSocketRequests::SendCompletedRaceChallenge(
    bool won, bool afterTimeOut, const std::string& raceID, double playerReactionTime,
    double playerElapsedTime, double opponentReactionTime, double opponentElapsedTime, bool fouled,
    int32_t slipped, int32_t usedNitrous, const PlayerRaceCarModel& model) {
  namespace S = RaceSignatureKeys;
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  Json payload = Json::object();
  payload[K::UserID] = user ? Json(user->UserID) : Json(nullptr);
  payload[K::RaceID] = raceID;
  payload[S::PlayerReactionTime] = playerReactionTime;
  payload[S::PlayerElapsedTime] = playerElapsedTime;
  payload[S::OpponentReactionTime] = opponentReactionTime;
  payload[S::OpponentElapsedTime] = opponentElapsedTime;
  payload[K::RoomID] = OptionalText(KeptRoomID());
  payload[S::PlayerFouled] = fouled;
  payload[S::SixtyFeetTime] = model.SixtyFeetTime;
  payload[S::TrapSpeed] = model.TrapSpeed;
  // Any non-zero number becomes 1: a slipped value of 3 is sent as 1, and the count itself is
  // lost.
  payload[K::Slipped] = slipped != 0 ? 1 : 0;
  payload[K::UsedNitrous] = usedNitrous != 0 ? 1 : 0;
  Debug::Log(T::CompletedRaceConsoleLine + std::to_string(GameTimer::SharedInstance().GetTime()));
  // The outcome travels in the action code, not in the payload. A race lost after the time-out,
  // for example, goes out as 33, and one won in time as 30.
  const SocketServerAction action =
      won ? (afterTimeOut ? A::RaceCompletedWonAfterTimeOut : A::RaceCompletedWon)
          : (afterTimeOut ? A::RaceCompletedLostAfterTimeOut : A::RaceCompletedLost);
  const std::string signature = RaceCheatPreventionHelper::MD5HashCar(model, raceID, payload, true);
  // The payload is copied here, not moved, because it is also the return value.
  QueueMessage(CreateSocketRequest(), RaceSocket(), action, Payload(payload), nullptr, nullptr,
               false, ParallelQueue(), signature);
  return payload;
}

// The socket is tested before the player, so calls made without a race socket end quietly instead
// of logging a missing player.
void VCSocketRequests::UpdateCurrentStreetCredits(int32_t streetCredits) {
  if (!RaceSocketIsValid()) return;
  const auto user = SignedInPlayer("VCSocketRequests.UpdateCurrentStreetCredits");
  if (!user) return;
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::StreetCredits] = streetCredits;
  QueueMessage(CreateSocketRequest(), RaceSocket(), A::UpdateStreetCredits,
               Payload(std::move(dictionary)), nullptr, nullptr, false, ParallelQueue());
}

void VCSocketRequests::UpdateEventPointsForOpponent(const std::string& opponentUserID) {
  auto& turfWar = ServiceSlot<VCSocketTurfWarService>::Get();
  const auto eventType = turfWar.LiveEventType();
  // No live event, an event of type 1 or an invalid socket ends the call silently; the warning
  // below is kept for an event type that passes but has no current event.
  if (!eventType || *eventType == 1 || !RaceSocketIsValid()) return;
  const auto eventID = turfWar.CurrentEventIDOfTypeZero();
  if (!eventID) {
    JUVLog::Warning(T::NoEventForEventPoints);
    return;
  }
  Json dictionary = Json::object();
  // An empty opponent id is sent as the number 0, so this key can hold a number as well as text.
  dictionary[K::TargetUser] = opponentUserID.empty() ? Json(0) : Json(opponentUserID);
  dictionary[K::TurfWarEventID] = *eventID;
  QueueMessage(CreateSocketRequest(), RaceSocket(), A::UpdateEventPoints,
               Payload(std::move(dictionary)), nullptr, nullptr, false, ParallelQueue());
}

// Shows the player's own line at once: it is added locally after queueing, with no wait for a
// reply. Null callbacks mean that a failed send does not take the line back.
void VCSocketRequests::SendRaceChatRoomMessage(const std::string& text) {
  const auto user = SignedInPlayer("VCSocketRequests.SendRaceChatRoomMessage");
  if (!user) return;
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::RoomID] = OptionalText(KeptRoomID());
  dictionary[K::Subject] = T::RaceRoomChatSubject;
  dictionary[K::UserName] = user->Username();
  dictionary[K::MessageText] = text;
  auto& chat = ServiceSlot<VCSocketChatService>::Get();
  // Read once, before queueing, for the local line only; the outgoing message carries no time.
  const double t = chat.GetMainServerTimeStamp();
  QueueMessage(CreateSocketRequest(), RaceSocket(), A::RaceChatRoomMessage,
               Payload(std::move(dictionary)), nullptr, nullptr, false, ParallelQueue());
  VCSocketChatLine line;
  line.conversationID = T::RaceRoomConversationID;
  line.userID = user->UserID;
  line.userName = user->Username();
  line.timeStamp = t;
  line.text = text;
  line.imageVersion = user->ImgVersion;
  line.messageType = 0;
  // The chat service gets the line before observers are notified, and the notification carries the
  // same line as its extra information.
  chat.AddChatMessage(line);
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      T::RaceChatRoomMessageNotification, line);
}

// Outside a race room this returns without a log line. Inside one, the current car is turned into
// its SSUserCar record and then into the dictionary that is sent; a missing car or record stops
// the update with an error.
void VCSocketRequests::UpdateRaceRoomCurrentCar() {
  if (!KeptRoomID()) return;
  const auto user = SignedInPlayer("VCSocketRequests.UpdateRaceRoomCurrentCar");
  if (!user) return;
  const auto current = BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get());
  if (!current) {
    JUVLog::Error("VCSocketRequests.UpdateRaceRoomCurrentCar: the player has no current car");
    return;
  }
  const auto car = SSUserCar::SsUserCarForUserCar(*current);
  if (!car) {
    JUVLog::Error("VCSocketRequests.UpdateRaceRoomCurrentCar: the current car has no record");
    return;
  }
  Json dictionary = Json::object();
  dictionary[K::UserID] = user->UserID;
  dictionary[K::Car] = car->ObjectToDictionary();
  QueueMessage(CreateSocketRequest(), RaceSocket(), A::SetUserDefaultCar,
               Payload(std::move(dictionary)), nullptr, nullptr, false, ParallelQueue());
  // The session service is handed the same record that was sent, and only after each check above
  // has passed.
  ServiceSlot<VCSocketSessionService>::Get().SelfUserCarUpdated(car);
}

// The request has no parameters, so its payload is an array with one empty object: [{}].
void VCSocketRequests::ChatRoomInfoRequest() {
  if (!RaceSocketIsValid()) return;
  QueueMessage(CreateSocketRequest(), RaceSocket(), A::ChatRoomInfo, Payload(Json::object()),
               nullptr, nullptr, false, ParallelQueue());
}
