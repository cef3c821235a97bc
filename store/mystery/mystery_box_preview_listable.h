// IMysteryBoxPreviewListable: a featured prize or bonus of a box as the contents preview shows
// it: the listed item it wraps, the text above it, its order among the featured prizes, its box
// and the image overrides that picture it otherwise. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/inventory_item.h"

class IMysteryBoxPreviewListable : public IInventoryItemMysteryBoxListable {
 public:
  // The listable of the awarded thing; none when there is no listable for its kind and id.
  virtual std::shared_ptr<IInventoryItemMysteryBoxListable> ListableItem() const = 0;
  virtual std::string Description() const = 0;
  virtual int32_t FeaturedSortOrder() const = 0;
  virtual int32_t MysteryBoxID() const = 0;
  virtual void SetMysteryBoxID(int32_t id) = 0;
  // Replaces the listable's image name when set.
  virtual const std::optional<std::string>& ListingImageFilenameOverride() const = 0;
  virtual void SetListingImageFilenameOverride(std::optional<std::string> name) = 0;
  // Replaces the listable's image version when not -1.
  virtual int32_t ListingImageVersionOverride() const = 0;
  virtual void SetListingImageVersionOverride(int32_t version) = 0;
};
