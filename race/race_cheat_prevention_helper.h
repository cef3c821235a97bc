// RaceCheatPreventionHelper: the race signature. Every race report sent to the servers carries
// the MD5 digest of a byte string made of the shared prefix, the user and race ids, the physical
// description of the player's car model and the report's values, so that the report is bound to
// the car and the numbers it was sent with. On request it also gives the byte string enciphered
// (the disqualification log). The prefix, the scale K and the factor F are settings shared with
// the server and never logged. Static; safe from any thread (it reads the settings under their
// lock and keeps no state).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/socket_messages.h"

class PlayerRaceCarModel;

// The dictionary keys the signature reads its values under. The race message keys are those of
// the dictionary form of a live race message; the completed-race keys those of the completed-race
// socket message, which carries the player's elapsed time under the race message's key; the
// computer-race keys those of the computer race report.
namespace RaceSignatureKeys {
inline constexpr std::string_view ExpectedTotalTime = "ett";
inline constexpr std::string_view ReactionTime = "rt";
inline constexpr std::string_view ElapsedTime = "et";
inline constexpr std::string_view TrapSpeed = "ts";
inline constexpr std::string_view SixtyFeetTime = "sft";
inline constexpr std::string_view PlayerReactionTime = "playerRT";
inline constexpr std::string_view PlayerElapsedTime = ElapsedTime;
inline constexpr std::string_view OpponentReactionTime = "opponentRT";
inline constexpr std::string_view OpponentElapsedTime = "opponentET";
inline constexpr std::string_view PlayerFouled = "playerFouled";
inline constexpr std::string_view ComputerRaceElapsedTime = "elapsedTime";
inline constexpr std::string_view ComputerRaceReactionTime = "reactionTime";
inline constexpr std::string_view ComputerRaceWon = "won";
// The player's user id in the socket messages (the shared user id key).
inline constexpr std::string_view PlayerUserID = "userID";
// The 13 signed values' keys, by position.
inline constexpr std::array<std::string_view, 13> ByPosition = {
    ExpectedTotalTime,    ReactionTime,        ElapsedTime,             TrapSpeed,
    SixtyFeetTime,        PlayerReactionTime,  PlayerElapsedTime,       OpponentReactionTime,
    OpponentElapsedTime,  PlayerFouled,        ComputerRaceElapsedTime, ComputerRaceReactionTime,
    ComputerRaceWon};
}  // namespace RaceSignatureKeys

class RaceCheatPreventionHelper {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr int ValueCount = 13;
  static constexpr int ConstantCount = 25;
  static constexpr int TailCount = 7;
  using Values = std::array<int32_t, ValueCount>;

  // Settings shared with the server. The prefix is the request-signing salt.
  static constexpr const char* PrefixSetting = "net.signing_salt";
  static constexpr const char* DefaultPrefix = "VelocareDevSigningSalt2026";
  static constexpr const char* ScaleSetting = "race.signature_scale";
  static constexpr const char* FactorSetting = "race.signature_factor";
  static constexpr int32_t DefaultFactor = 10;

  // K: a positive integer (the default, with a warning, for another value).
  static int32_t Scale();
  // F: a positive integer likewise.
  static int32_t Factor();

  static int32_t GetCheatInt(bool value);
  static int32_t GetCheatInt(int32_t value);
  static int32_t GetCheatInt(double value);
  // 0 when the key is absent; a boolean K or 0; an integer × K (one beyond 32 bits is scaled as
  // a real value); a real value scaled; any other value (text, null, list, dictionary) 0.
  static int32_t GetCheatInt(const Json& dictionary, std::string_view key);

  // The entries of every nested dictionary lifted one level (a later key replaces an earlier
  // one); other values copied as they are.
  static Json FlattenParameterDictionary(const Json& dictionary);

  // The byte string itself (prefixSelector selects the same prefix either way).
  static std::vector<uint8_t> SignatureBytes(const PlayerRaceCarModel& car, std::string_view raceID,
                                             std::string_view userID, const Values& values,
                                             bool prefixSelector);
  // 32 lower-case hex digits of the byte string; with encipher, *enciphered (when given) gets the
  // byte string enciphered by the string cipher (left as it was when the cipher fails, logged).
  static std::string MD5HashCarInternal(const PlayerRaceCarModel& car, std::string_view raceID,
                                        std::string_view userID, const Values& values,
                                        bool prefixSelector, bool encipher,
                                        std::string* enciphered);

  // A live race message: positions 1 to 5 from the record, the rest 0.
  static std::string MD5HashCar(const PlayerRaceCarModel& car, std::string_view raceID,
                                std::string_view userID,
                                const SocketMessages::SocketMessageRaceData& message,
                                bool prefixSelector, bool encipher, std::string* enciphered);
  static std::string MD5HashCar(const PlayerRaceCarModel& car, std::string_view raceID,
                                std::string_view userID,
                                const SocketMessages::SocketMessageRaceData& message,
                                bool prefixSelector);
  // A parameter dictionary, flattened; the user id from its player user id key, else empty.
  static std::string MD5HashCar(const PlayerRaceCarModel& car, std::string_view raceID,
                                const Json& parameters, bool prefixSelector, bool encipher,
                                std::string* enciphered);
  static std::string MD5HashCar(const PlayerRaceCarModel& car, std::string_view raceID,
                                const Json& parameters, bool prefixSelector);

  static size_t AppendBytes(std::span<uint8_t> buffer, size_t offset,
                            std::span<const int32_t> values);
  static size_t AppendBytes(std::span<uint8_t> buffer, size_t offset,
                            std::span<const uint8_t> bytes);
  static size_t ByteLength(std::span<const int32_t> values) { return 4 * values.size(); }
  static size_t ByteLength(std::span<const uint8_t> bytes) { return bytes.size(); }
};
