// The least of the live-race user and car records that the computer-opponent rules fill: the
// lobby's own records (SSUserAI, SSUserCarAI) are built from these. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A computer racer's car record, with the displayed values that are made to fit its target ET.
struct AICarRecord {
  int64_t UserCarID = 0;
  int32_t CarID = 0;
  int32_t BodyColorID = 0;  // the colour the car was bought in
  double SpeedRating = 0;
  int32_t WheelID = 0;
  double Diameter = 0;
  double Hp = 0;
  double DisplayHP = 0;
  double Torque = 0;
  double Weight = 0;
};

// A computer racer as the race rooms and races show it.
struct AIUserRecord {
  std::string UserID;
  std::string NickName;
  std::string Avatar;
  bool Ai = true;
  int32_t ImgVersion = 1;
  int32_t Presence = 1;
  int32_t Xp = 0;
  int32_t StreetCred = 0;
  std::optional<AICarRecord> SsUserCar;
};
