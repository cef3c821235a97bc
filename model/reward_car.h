// Prizes described by the catalogue: a reward car (RewardCar, and its mystery-box form built
// from a MiniMysteryBoxRewardCar record) with its colour, wrap, wheel size and fitted upgrades,
// and an upgrade package (a bundle of car parts, engine parts and kits for one car, with its
// prices and image). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/store_records.h"

class Car;

using RewardIdList = std::optional<std::vector<int32_t>>;

class IRewardCar {
 public:
  virtual ~IRewardCar() = default;
  virtual int32_t RewardItemID() const = 0;
  virtual int32_t CarID() const = 0;
  virtual int32_t CarColorID() const = 0;
  virtual const RewardIdList& UpgradeEnginePartsIDs() const = 0;
  virtual const RewardIdList& UpgradeCarPartsIDs() const = 0;
  virtual const RewardIdList& UpgradeKitIDs() const = 0;
  virtual const RewardIdList& WheelRewardIDs() const = 0;
  virtual int32_t CarWrapID() const = 0;
};

// What every kind of reward car holds beside its car: the reward item, colour, wrap and the four
// upgrade id lists (none until set).
class RewardCarValues : public IRewardCar {
 public:
  int32_t RewardItemID() const override { return rewardItemId_; }
  void SetRewardItemID(int32_t id) { rewardItemId_ = id; }
  int32_t CarColorID() const override { return carColorId_; }
  void SetCarColorID(int32_t id) { carColorId_ = id; }
  const RewardIdList& UpgradeEnginePartsIDs() const override { return engineParts_; }
  void SetUpgradeEnginePartsIDs(RewardIdList ids) { engineParts_ = std::move(ids); }
  const RewardIdList& UpgradeCarPartsIDs() const override { return carParts_; }
  void SetUpgradeCarPartsIDs(RewardIdList ids) { carParts_ = std::move(ids); }
  const RewardIdList& UpgradeKitIDs() const override { return kits_; }
  void SetUpgradeKitIDs(RewardIdList ids) { kits_ = std::move(ids); }
  const RewardIdList& WheelRewardIDs() const override { return wheelRewards_; }
  void SetWheelRewardIDs(RewardIdList ids) { wheelRewards_ = std::move(ids); }
  int32_t CarWrapID() const override { return carWrapId_; }
  void SetCarWrapID(int32_t id) { carWrapId_ = id; }

 protected:
  RewardCarValues() = default;
  // The four lists set to the given one.
  explicit RewardCarValues(const RewardIdList& lists)
      : engineParts_(lists), carParts_(lists), kits_(lists), wheelRewards_(lists) {}

  int32_t rewardItemId_ = 0;
  int32_t carColorId_ = 0;
  RewardIdList engineParts_;
  RewardIdList carParts_;
  RewardIdList kits_;
  RewardIdList wheelRewards_;
  int32_t carWrapId_ = 0;
};

class RewardCar : public RewardCarValues {
 public:
  // Nothing set: no car, no lists, no texts.
  RewardCar() = default;
  // Holds the car; the four id lists empty, the texts empty, the tyre list none.
  explicit RewardCar(std::shared_ptr<::Car> car);

  // The held car's id; 0 without one.
  int32_t CarID() const override;
  // Looks the car up in the catalogue and holds it (none for an unknown id).
  void SetCarID(int32_t id);
  const std::shared_ptr<::Car>& HeldCar() const { return car_; }
  const RewardIdList& UpgradeTireIDs() const { return tires_; }
  void SetUpgradeTireIDs(RewardIdList ids) { tires_ = std::move(ids); }

  std::optional<std::string> UpgradeWheels;
  std::optional<std::string> UpgradeTires;
  int32_t WheelDiameter = 0;
  bool isUnique = false;
  bool lockAero = false;
  bool lockPaint = false;
  bool lockWheels = false;
  bool lockWrap = false;

  // The comma-separated ids of a text, in order, duplicates kept; an empty text gives an empty
  // list. A token that is not a decimal 32-bit integer (white space around it allowed) is
  // skipped with a warning naming the reward.
  static std::vector<int32_t> ParseIdText(std::string_view text, int32_t rewardItemId);

 private:
  std::shared_ptr<::Car> car_;
  RewardIdList tires_;
};

class MysteryBoxRewardCar : public RewardCar {
 public:
  MysteryBoxRewardCar() = default;
  // Ids, colour, wrap, the three parsed id lists, wheel texts and size from the record; no wheel
  // rewards, no tyre list, every flag false (the record's flags are not read).
  explicit MysteryBoxRewardCar(const MiniDataTypes::MiniMysteryBoxRewardCar& record);
  const MiniDataTypes::MiniMysteryBoxRewardCar& Record() const { return record_; }
  // The prize image's version.
  int32_t ImgVersion() const { return record_.get_img_version(); }

 private:
  MiniDataTypes::MiniMysteryBoxRewardCar record_;
};

class UpgradePackage {
 public:
  UpgradePackage() = default;
  explicit UpgradePackage(const MiniDataTypes::MiniUpgradePackage& record) : record_(record) {}
  // None for a package made without one.
  const std::optional<MiniDataTypes::MiniUpgradePackage>& Record() const { return record_; }

  int32_t PackageID() const { return record_ ? record_->get_package_id() : 0; }
  // Localised when the text is a localisation key.
  std::string Name() const;
  int32_t Coins() const { return record_ ? record_->get_coin_price() : 0; }
  int32_t Points() const { return record_ ? record_->get_point_price() : 0; }
  std::string Image() const { return record_ ? record_->get_image() : std::string(); }
  int32_t ImageVersion() const { return record_ ? record_->get_image_version() : 0; }
  const std::vector<int32_t>& CarParts() const;
  const std::vector<int32_t>& EngineParts() const;
  const std::vector<int32_t>& Kits() const;

 private:
  std::optional<MiniDataTypes::MiniUpgradePackage> record_;
};
