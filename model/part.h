// IPart, the view of a catalogue part that lists of mixed body and engine parts use, and Part,
// the base of both kinds (CarPart and EnginePart): it gives every part its object id, its
// category, its listing and its upgrade path, and compares parts by id. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/catalogue_interfaces.h"

class PartCategory;
class UserPart;

// Weight, grip and drag of what can be fitted to a car: body parts, wheel and tyre rows.
class ICarPerformanceObject {
 public:
  virtual ~ICarPerformanceObject() = default;
  virtual double GripIncrease() const = 0;
  virtual double Weight() const = 0;
  virtual int32_t DragRating() const = 0;
};

// Whether the other upgrade object is identifiable and has the object id given.
bool HasObjectID(const ICarUpgradeObject& other, const std::string& objectId);

class IPart : public IIdentifiableObject,
              public IInstallableObject,
              public IListable,
              public IPurchasable,
              public ICarUpgradeObject,
              public IPartCategorizedObject {
 public:
  virtual bool IsPurchasable() const = 0;
  virtual int32_t AssetVersion() const = 0;
  virtual int32_t BrandID() const = 0;
  virtual std::string DisabledSubparts() const = 0;
  virtual int32_t DisplayID() const = 0;
  virtual int32_t DownloadPriority() const = 0;
  virtual int32_t DragRating() const = 0;
  virtual int32_t KitID() const = 0;
  virtual std::string Material() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string PartDescription() const = 0;
  virtual int32_t PartID() const = 0;
  virtual double RiskOfDamage() const = 0;
  virtual int32_t SortOrder() const = 0;
  virtual int32_t Stage() const = 0;
  virtual int32_t UnityCRC() const = 0;
  virtual double Weight() const = 0;
  // The shared category of PartCategoryID, or null.
  virtual std::shared_ptr<PartCategory> partCategory() const = 0;
  // The kind of part: the object name of the part's library.
  virtual std::string PartType() const = 0;
  // A new owned row of this part; null while no owned-row builder is installed.
  virtual std::shared_ptr<UserPart> CreateUserPart() const = 0;
  virtual int32_t ImgVersion() const = 0;
};

class Part : public IPart {
 public:
  // `PartID` in decimal.
  std::string ObjectID() const override { return std::to_string(PartID()); }
  std::shared_ptr<PartCategory> partCategory() const override;

  int32_t ListingID() const override { return PartID(); }
  std::string ListingName() const override { return Name(); }
  std::string ListingDescription() const override { return PartDescription(); }
  // The `FieldName` of the part's category; empty without a category.
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }

  // The same object id, whatever the other object's kind.
  bool IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const override;
  // "/<category type>/<id>" for each category from the top-level one down to the part's own,
  // then "/<part type>/<part id>". Empty, with an error logged, when the category chain is
  // broken (a missing category or a cycle).
  std::string GeneratePathToCarUpgradeObject() const override;

  // The same object, or the same `PartID`.
  bool IsEqual(const Part& other) const { return this == &other || PartID() == other.PartID(); }
};
