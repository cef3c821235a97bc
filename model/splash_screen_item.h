// ISplashScreenItem: what the splash-screen manager asks of anything it can show after log-in
// (a news splash, the starter pack, the daily log-in bonus): its image and whether the player has
// seen it. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ISplashScreenItem {
 public:
  virtual ~ISplashScreenItem() = default;
  virtual bool RequiresUA() const = 0;
  virtual std::optional<std::string> ViewedID() const = 0;
  virtual void SetViewedID(std::optional<std::string> id) = 0;
  virtual bool HasBeenViewed() const = 0;
  virtual void SetHasBeenViewed(bool viewed) = 0;
  // Not const: the starter pack mends its stored address on the first read.
  virtual std::optional<std::string> ImageURLWithVersion() = 0;
  virtual std::optional<std::string> ImageFilePath() const = 0;
  virtual int32_t ImageVersion() const = 0;
};
