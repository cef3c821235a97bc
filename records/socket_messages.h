// The binary messages of the game's WebSockets: the envelope, live-race events and presence
// updates. Plain values: one member per wire field, read and written by MySerializer through the
// field table each type declares. Not thread-safe; a record belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/record.h"
#include "records/socket_enums.h"

namespace SocketMessages {

// :
class SocketMessageHeader : public records::Record {
 public:
  bool get_isRPC() const { return isRPC_; }
  void set_isRPC(bool value) { isRPC_ = value; }
  std::int32_t get_a() const { return a_; }
  void set_a(std::int32_t value) { a_ = value; }
  const std::string& get_tid() const { return tid_; }
  void set_tid(std::string value) { tid_ = std::move(value); }
  const std::string& get_rid() const { return rid_; }
  void set_rid(std::string value) { rid_ = std::move(value); }
  const std::string& get_u() const { return u_; }
  void set_u(std::string value) { u_ = std::move(value); }
  const std::string& get_h() const { return h_; }
  void set_h(std::string value) { h_ = std::move(value); }
  const std::string& get_sk() const { return sk_; }
  void set_sk(std::string value) { sk_ = std::move(value); }
  std::int32_t get_id() const { return id_; }
  void set_id(std::int32_t value) { id_ = value; }
  const std::optional<records::Bytes>& get_data() const { return data_; }
  void set_data(std::optional<records::Bytes> value) { data_ = std::move(value); }

  static constexpr int kKey = 64;
  static constexpr const char* kTypeName = "SocketMessageHeader";
  // The wire fields in ascending number.
  static std::span<const records::Field<SocketMessageHeader>> Fields();
  friend bool operator==(const SocketMessageHeader&, const SocketMessageHeader&) = default;

 private:
  bool isRPC_ = false;
  std::int32_t a_ = 0;
  std::string tid_;
  std::string rid_;
  std::string u_;
  std::string h_;
  std::string sk_;
  std::int32_t id_ = 0;
  std::optional<records::Bytes> data_;
};

// :
class SocketMessageRaceData : public records::Record {
 public:
  RaceMessageType get_messageType() const { return messageType_; }
  void set_messageType(RaceMessageType value) { messageType_ = value; }
  std::int32_t get_carID() const { return carID_; }
  void set_carID(std::int32_t value) { carID_ = value; }
  double get_reactionTime() const { return reactionTime_; }
  void set_reactionTime(double value) { reactionTime_ = value; }
  double get_elapsedTime() const { return elapsedTime_; }
  void set_elapsedTime(double value) { elapsedTime_ = value; }
  double get_trapSpeed() const { return trapSpeed_; }
  void set_trapSpeed(double value) { trapSpeed_ = value; }
  double get_sixtyFeetTime() const { return sixtyFeetTime_; }
  void set_sixtyFeetTime(double value) { sixtyFeetTime_ = value; }
  double get_mph() const { return mph_; }
  void set_mph(double value) { mph_ = value; }
  const std::string& get_userID() const { return userID_; }
  void set_userID(std::string value) { userID_ = std::move(value); }
  double get_wheelSpinDuration() const { return wheelSpinDuration_; }
  void set_wheelSpinDuration(double value) { wheelSpinDuration_ = value; }
  double get_expectedTotalTime() const { return expectedTotalTime_; }
  void set_expectedTotalTime(double value) { expectedTotalTime_ = value; }
  double get_potentialTotalTime() const { return potentialTotalTime_; }
  void set_potentialTotalTime(double value) { potentialTotalTime_ = value; }
  double get_position() const { return position_; }
  void set_position(double value) { position_ = value; }
  double get_velocity() const { return velocity_; }
  void set_velocity(double value) { velocity_ = value; }

  static constexpr int kKey = 65;
  static constexpr const char* kTypeName = "SocketMessageRaceData";
  // The wire fields in ascending number.
  static std::span<const records::Field<SocketMessageRaceData>> Fields();
  friend bool operator==(const SocketMessageRaceData&, const SocketMessageRaceData&) = default;

 private:
  RaceMessageType messageType_ = RaceMessageType::Staged;
  std::int32_t carID_ = 0;
  double reactionTime_ = 0;
  double elapsedTime_ = 0;
  double trapSpeed_ = 0;
  double sixtyFeetTime_ = 0;
  double mph_ = 0;
  std::string userID_;
  double wheelSpinDuration_ = 0;
  double expectedTotalTime_ = 0;
  double potentialTotalTime_ = 0;
  double position_ = 0;
  double velocity_ = 0;
};

// :
class SocketMessageUserStatusUpdate : public records::Record {
 public:
  const std::string& get_u() const { return u_; }
  void set_u(std::string value) { u_ = std::move(value); }
  SSUserPresence get_s() const { return s_; }
  void set_s(SSUserPresence value) { s_ = value; }

  static constexpr int kKey = 66;
  static constexpr const char* kTypeName = "SocketMessageUserStatusUpdate";
  // The wire fields in ascending number.
  static std::span<const records::Field<SocketMessageUserStatusUpdate>> Fields();
  friend bool operator==(const SocketMessageUserStatusUpdate&,
                         const SocketMessageUserStatusUpdate&) = default;

 private:
  std::string u_;
  SSUserPresence s_ = SSUserPresence::Offline;
};

}  // namespace SocketMessages
