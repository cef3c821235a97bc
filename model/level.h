// Level: one player level of the catalogue, around its static-data record: the XP total that
// completes the level and the coins and points paid on reaching it. Levels: a holder of a level
// list as the server sends it. The level arithmetic (level of an XP total, progress) belongs to
// the static data catalogue. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/base_data.h"
#include "records/mission_records.h"

class Levels;

class Level {
 public:
  Level() = default;
  explicit Level(const MiniDataTypes::MiniLevel& record) : record_(record) {}

  // The record values. A level made without a record has none to read: it answers 0 and logs
  // an error.
  int32_t CountLevel() const { return Record().get_level(); }
  // The cumulative total that completes this level; a total equal to it is in the next level.
  int64_t Xp() const { return Record().get_xp(); }
  int32_t Coins() const { return Record().get_coins(); }
  int32_t Points() const { return Record().get_points(); }

  // The holder, initialised on first read when it was not; null unless set.
  std::shared_ptr<::Levels> Levels() const;
  void SetLevels(std::shared_ptr<::Levels> levels) { levels_ = std::move(levels); }

 private:
  const MiniDataTypes::MiniLevel& Record() const;

  std::optional<MiniDataTypes::MiniLevel> record_;
  std::shared_ptr<::Levels> levels_;
};

class Levels : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(Levels)
  // Never null: a fresh holder has an empty list.
  std::vector<std::shared_ptr<Level>> LevelList;
};

// The version text of the static data kept on the device, as the server's reply gives it.
class StaticFileInfo : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(StaticFileInfo)
  std::optional<std::string> StoredStaticVersion;
};
