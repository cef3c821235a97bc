/*
 * Carries one live race's messages between the player and the opponent. Outgoing messages are
 * built as records, and all but the staging ping pass through SendRaceMessage, which signs them
 * and sends them in binary form. Incoming ones, binary or dictionary, are first matched against
 * the opponent's id and then meet in ReceivedRaceMessage, which checks their numbers and picks the
 * receiver by type. Receivers are held weakly, so a message that arrives after its receiver is
 * gone leaves a breadcrumb instead of a call.
 */
#include "race/live_racing_communications_helper.h"

#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "model/player_services.h"
#include "model/user.h"
#include "race/live_race_services.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "race/race_message.h"

using SocketMessages::RaceMessageType;
namespace T = LiveRacingTexts;

namespace {

// Empty when nobody is signed in.
std::string SignedInUserID() {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  return user ? user->UserID : std::string();
}

LiveRaceSocketSender& Sender() {
  return ServiceSlot<LiveRaceSocketSender>::Get();
}

SocketMessages::SocketMessageRaceData Record(RaceMessageType type) {
  SocketMessages::SocketMessageRaceData message;
  message.set_messageType(type);
  return message;
}

void Breadcrumb(const char* text) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(text);
}

}  // namespace

LiveRacingCommunicationsHelper::LiveRacingCommunicationsHelper(std::string opponentUserID)
    : OpponentUserID(std::move(opponentUserID)), MyUserID(SignedInUserID()) {}

// Goes around SendRaceMessage because it differs in form and target: a dictionary addressed to
// MyUserID, with no signature computed here. MyUserID was read at construction, so a later log-in
// does not change where the ping goes.
bool LiveRacingCommunicationsHelper::SendStagingPing(const PlayerRaceCarModel& car) {
  const Json dictionary =
      RaceMessage::DictionaryForTransmission(Record(RaceMessageType::StagingPing));
  return Sender().SendGameData(dictionary, MyUserID, RaceID.value_or(""), car);
}

bool LiveRacingCommunicationsHelper::SendStagedMessage(const PlayerRaceCarModel& car) {
  return SendRaceMessage(Record(RaceMessageType::Staged), car);
}

bool LiveRacingCommunicationsHelper::SendCrossedStartingLineMessageReactionTimePlayerRaceCar(
    int carID, double reactionTime, const PlayerRaceCarModel& car) {
  auto message = Record(RaceMessageType::CrossedStartingLine);
  message.set_reactionTime(reactionTime);
  message.set_carID(carID);
  return SendRaceMessage(message, car);
}

bool LiveRacingCommunicationsHelper::SendFouledMessage(int carID, const PlayerRaceCarModel& car) {
  auto message = Record(RaceMessageType::Fouled);
  message.set_carID(carID);
  return SendRaceMessage(message, car);
}

bool LiveRacingCommunicationsHelper::SendUpdate(double expectedTotalTime, double potentialTotalTime,
                                                double wheelSpinDuration,
                                                const PlayerRaceCarModel& car) {
  auto message = Record(RaceMessageType::Update);
  message.set_wheelSpinDuration(wheelSpinDuration);
  message.set_expectedTotalTime(expectedTotalTime);
  message.set_potentialTotalTime(potentialTotalTime);
  // These values are read from the car at the moment of sending, while the times and the wheel
  // spin come from the caller.
  message.set_elapsedTime(car.ElapsedTime);
  message.set_position(car.State.Distance);
  message.set_velocity(car.State.Velocity);
  message.set_carID(car.CarID);
  return SendRaceMessage(message, car);
}

bool LiveRacingCommunicationsHelper::SendCrossedFinishLineMessage(int carID, double reactionTime,
                                                                  double elapsedTime,
                                                                  double trapSpeed, double mph,
                                                                  double sixtyFeetTime,
                                                                  const PlayerRaceCarModel& car) {
  auto message = Record(RaceMessageType::CrossedFinishLine);
  message.set_carID(carID);
  message.set_reactionTime(reactionTime);
  message.set_elapsedTime(elapsedTime);
  message.set_trapSpeed(trapSpeed);
  message.set_mph(mph);
  message.set_sixtyFeetTime(sixtyFeetTime);
  return SendRaceMessage(message, car);
}

bool LiveRacingCommunicationsHelper::SendRaceMessage(const RaceData& message,
                                                     const PlayerRaceCarModel& car) {
  // An unset race id becomes an empty string, and the same value goes into both the signature and
  // the send. RaceID therefore has to be set before the first message that should count for the
  // race.
  const std::string raceID = RaceID.value_or("");
  // The hash takes in the message, so every field must be set before this call. The user id is
  // looked up again for each message instead of using MyUserID.
  const std::string signature =
      RaceCheatPreventionHelper::MD5HashCar(car, raceID, SignedInUserID(), message, true);
  return Sender().SendGameDataBinary(message, OpponentUserID, raceID, car, signature);
}

void LiveRacingCommunicationsHelper::ReceivedSocketDataOpponentUserID(
    const RaceData& message, const std::string& senderUserID) {
  // The check for an empty id matters because an empty sender would otherwise match a link that
  // has no opponent.
  if (senderUserID != OpponentUserID || OpponentUserID.empty()) return;
  ReceivedRaceMessage(message);
}

void LiveRacingCommunicationsHelper::ReceivedSocketDataOpponentUserID(
    const Json& dictionary, const std::string& senderUserID) {
  if (senderUserID != OpponentUserID || OpponentUserID.empty()) return;
  const auto message = RaceMessage::RaceMessageFromDictionary(dictionary);
  if (!message) {
    JUVLog::Warning(T::MalformedDictionary);
    return;
  }
  ReceivedRaceMessage(*message);
}

void LiveRacingCommunicationsHelper::ReceivedRaceMessage(const RaceData& message) {
  // Checked before any dispatch, so neither receiver is handed a NaN or an infinite time. One such
  // number drops the whole message, even if its type does not use that field.
  if (!RaceMessage::HasOnlyFiniteNumbers(message)) {
    JUVLog::Warning(T::NotFinite);
    return;
  }
  const auto type = message.get_messageType();
  // Staged messages go to their own handler, so the handshake works before any race receiver is
  // set.
  if (type == RaceMessageType::Staged) {
    const auto handler = LiveRacingStagingMessageHandler.lock();
    if (!handler) return Breadcrumb(T::NoStagingHandler);
    handler->ReceivedStagedMessage();
    return;
  }
  // The locked pointer keeps the receiver alive until the dispatch returns, even if its owner lets
  // go of it during the call.
  const auto receiver = LiveRacingMessageReceiver.lock();
  switch (type) {
    case RaceMessageType::CrossedStartingLine:
      if (!receiver) return Breadcrumb(T::NoReceiverStartingLine);
      receiver->ReceivedCrossedStartingLineMessageForCarID(message.get_carID(),
                                                           message.get_reactionTime());
      return;
    case RaceMessageType::Fouled:
      if (!receiver) return Breadcrumb(T::NoReceiverFouled);
      receiver->ReceivedFouledMessageForCarID(message.get_carID());
      return;
    case RaceMessageType::Update:
      if (!receiver) return Breadcrumb(T::NoReceiverUpdate);
      // Only the car id and the two total times are passed on. The elapsed time, position,
      // velocity and wheel spin that SendUpdate fills in are not handed to the receiver.
      receiver->ReceivedUpdateMessageForCarID(message.get_carID(), message.get_expectedTotalTime(),
                                              0.0, message.get_potentialTotalTime());
      return;
    case RaceMessageType::CrossedFinishLine:
      if (!receiver) return Breadcrumb(T::NoReceiverFinishLine);
      // The trap speed, mph and 60 ft time of the message stop here, as the receiver takes only
      // the reaction and elapsed times.
      receiver->ReceivedCrossedFinishLineMessageForCarID(
          message.get_carID(), message.get_reactionTime(), message.get_elapsedTime());
      return;
    default:
      // The staging ping and any later type carry nothing for the race.
      return;
  }
}
