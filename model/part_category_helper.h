// PartCategoryHelper: questions about the category tree. Every walk towards the root remembers
// the categories it passed, so a cycle or a parent id that names no category ends the walk with
// an error logged instead of looping. Stateless; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PartCategory;
class UserCar;

class PartCategoryHelper {
 public:
  // The top-level ancestor of the category (the category itself when it is top-level); null,
  // with an error logged, when the chain to the top is broken.
  static std::shared_ptr<PartCategory> GetTopLevelPartCategoryFromPartCategory(
      const PartCategory& category);

  // Whether a part new for the car (body parts) or its engine (engine parts) is filed in the
  // category or below it, and the part fitted in that category on the player's car, when
  // there is one, is not locked. A null car has nothing fitted.
  static bool DoesPartCategoryContainAPartWhichIsNew(const PartCategory& category, int32_t carId,
                                                     int32_t engineId, const UserCar* userCar);

  // The category of the id and its ancestors, the top-level one first; none, with an error
  // logged, when a category of the chain is missing or the chain runs in a cycle.
  static std::optional<std::vector<std::shared_ptr<PartCategory>>> CategoryChainToTop(
      int32_t categoryId);

  // Appends "/<type>/<id>", one pair of an upgrade path.
  static void AppendPathPair(std::string& path, std::string_view type, int32_t id);
  // The path of an object below the categories: one pair per category, then the object's pair.
  static std::string PathThroughCategories(
      const std::vector<std::shared_ptr<PartCategory>>& categories, std::string_view type,
      int32_t id);
};
