// LiveRacingCommunicationsHelper: the message link of one live race. It builds the player's race
// messages (staged, crossed starting line, fouled, update, crossed finish line, staging ping),
// signs them with the race signature and hands them to the race socket through the installed
// LiveRaceSocketSender; it takes the messages the race-data handlers deliver, keeps only the
// opponent's, drops malformed ones, and dispatches them by type to the live race (1 to 4) and the
// staging handler (0). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "records/socket_messages.h"

class PlayerRaceCarModel;

// The live race, as the receiver of the opponent's messages 1 to 4.
class LiveRacingMessageReceiverProtocol {
 public:
  virtual ~LiveRacingMessageReceiverProtocol() = default;
  virtual void ReceivedCrossedStartingLineMessageForCarID(int carID, double reactionTime) = 0;
  // zero is always 0.0.
  virtual void ReceivedUpdateMessageForCarID(int carID, double expectedTotalTime, double zero,
                                             double potentialTotalTime) = 0;
  virtual void ReceivedFouledMessageForCarID(int carID) = 0;
  virtual void ReceivedCrossedFinishLineMessageForCarID(int carID, double reactionTime,
                                                        double elapsedTime) = 0;
};

// The staging handshake, as the receiver of the staged message (0).
class LiveRacingStagingMessageHandlerProtocol {
 public:
  virtual ~LiveRacingStagingMessageHandlerProtocol() = default;
  virtual void ReceivedStagedMessage() = 0;
};

// Breadcrumbs of a message that found no receiver, one per type, and the warnings of a dropped
// message.
namespace LiveRacingTexts {
inline constexpr const char* NoStagingHandler =
    "LiveRacingCommunicationsHelper: staged message without a staging handler";
inline constexpr const char* NoReceiverStartingLine =
    "LiveRacingCommunicationsHelper: crossed-starting-line message without a race";
inline constexpr const char* NoReceiverFouled =
    "LiveRacingCommunicationsHelper: fouled message without a race";
inline constexpr const char* NoReceiverUpdate =
    "LiveRacingCommunicationsHelper: update message without a race";
inline constexpr const char* NoReceiverFinishLine =
    "LiveRacingCommunicationsHelper: crossed-finish-line message without a race";
inline constexpr const char* MalformedDictionary =
    "LiveRacingCommunicationsHelper: a race message in dictionary form is malformed; dropped";
inline constexpr const char* NotFinite =
    "LiveRacingCommunicationsHelper: a race message holds a number that is not finite; dropped";
}  // namespace LiveRacingTexts

class LiveRacingCommunicationsHelper {
 public:
  using Json = nlohmann::ordered_json;
  using RaceData = SocketMessages::SocketMessageRaceData;

  // MyUserID is the signed-in player's id at this moment (empty before log-in).
  explicit LiveRacingCommunicationsHelper(std::string opponentUserID);

  // The race id, the key of the signature; set when the live race is configured.
  std::optional<std::string> RaceID;
  std::string OpponentUserID;
  std::string MyUserID;
  // Not owned: a receiver that is gone counts as none (`reset()` clears one).
  std::weak_ptr<LiveRacingMessageReceiverProtocol> LiveRacingMessageReceiver;
  std::weak_ptr<LiveRacingStagingMessageHandlerProtocol> LiveRacingStagingMessageHandler;

  // --- Sending; each returns whether the sender queued the message. ---------------------------
  // Type 5 in dictionary form, to the player's own id, signed by the sender from the dictionary.
  bool SendStagingPing(const PlayerRaceCarModel& car);
  bool SendStagedMessage(const PlayerRaceCarModel& car);
  bool SendCrossedStartingLineMessageReactionTimePlayerRaceCar(int carID, double reactionTime,
                                                               const PlayerRaceCarModel& car);
  bool SendFouledMessage(int carID, const PlayerRaceCarModel& car);
  // Elapsed time, position, velocity and car id from the car.
  bool SendUpdate(double expectedTotalTime, double potentialTotalTime, double wheelSpinDuration,
                  const PlayerRaceCarModel& car);
  bool SendCrossedFinishLineMessage(int carID, double reactionTime, double elapsedTime,
                                    double trapSpeed, double mph, double sixtyFeetTime,
                                    const PlayerRaceCarModel& car);
  // Signed for (race id, the signed-in player's id), binary form, to the opponent.
  bool SendRaceMessage(const RaceData& message, const PlayerRaceCarModel& car);

  // --- Receiving (the race-data handlers). ---------------------------------------------------
  // Only the opponent's messages count; others change nothing.
  void ReceivedSocketDataOpponentUserID(const RaceData& message, const std::string& senderUserID);
  void ReceivedSocketDataOpponentUserID(const Json& dictionary, const std::string& senderUserID);
  // Dispatch by type; a message with a number that is not finite is dropped with a warning.
  void ReceivedRaceMessage(const RaceData& message);
};
