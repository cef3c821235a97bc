/*
 * Answers questions about the category tree by climbing from a category through its parent ids.
 * One walk serves both the chain to the top and the search for new parts. Its callers pass a
 * visitor, then read how the walk ended and log a broken chain themselves.
 */
#include "model/part_category_helper.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/juv_log.h"
#include "model/catalogue_texts.h"
#include "model/part_category.h"
#include "model/part_lookup.h"

namespace {

enum class ChainEnd { Top, Missing, Cycle };

// Walks from the category of startId towards the root, calling visit(category) for each
// category met (the start first); visit returns true to stop early. Returns how the walk ended.
template <class Visit>
ChainEnd WalkUp(int32_t startId, Visit visit, bool* stopped = nullptr) {
  std::unordered_set<int32_t> seen;
  int32_t id = startId;
  while (true) {
    // The id is recorded before the look-up: with 5 under 8 and 8 under 5, the walk from 5 meets 5
    // again and ends here instead of running for ever.
    if (!seen.insert(id).second) return ChainEnd::Cycle;
    std::shared_ptr<PartCategory> category =
        PartModelCatalogue::Get().PartCategoryByPartCategoryID(id);
    if (!category) return ChainEnd::Missing;
    if (visit(category)) {
      // An early stop also returns Top although the root may not have been reached, so a caller
      // that stops must read this flag. It is only ever set to true and must start as false.
      if (stopped) *stopped = true;
      return ChainEnd::Top;
    }
    if (category->ParentPartCategoryID() <= 0) return ChainEnd::Top;
    id = category->ParentPartCategoryID();
  }
}

void LogBrokenChain(ChainEnd end, int32_t startId) {
  JUVLog::Error(std::string("Part category ") + std::to_string(startId) +
                (end == ChainEnd::Cycle ? ": its parents run in a cycle"
                                        : ": a category of its parent chain is missing"));
}

}  // namespace

std::shared_ptr<PartCategory> PartCategoryHelper::GetTopLevelPartCategoryFromPartCategory(
    const PartCategory& category) {
  std::optional<std::vector<std::shared_ptr<PartCategory>>> chain =
      CategoryChainToTop(category.ID());
  if (!chain || chain->empty()) return nullptr;
  return chain->front();
}

std::optional<std::vector<std::shared_ptr<PartCategory>>> PartCategoryHelper::CategoryChainToTop(
    int32_t categoryId) {
  std::vector<std::shared_ptr<PartCategory>> chain;
  const ChainEnd end = WalkUp(categoryId, [&](const std::shared_ptr<PartCategory>& category) {
    chain.push_back(category);
    return false;
  });
  if (end != ChainEnd::Top) {
    LogBrokenChain(end, categoryId);
    return std::nullopt;
  }
  // The walk collects upwards: 12 under 3 arrives as 12, 3 and leaves as 3, 12, the order that the
  // top-level look-up relies on when it takes the front.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

bool PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(const PartCategory& category,
                                                                int32_t carId, int32_t engineId,
                                                                const UserCar* userCar) {
  const int32_t target = category.ID();
  bool hit = false;
  for (const int32_t id : PartModelCatalogue::Get().NewPartCategoryIDs(carId, engineId)) {
    if (id == target) {
      hit = true;
      break;
    }
    // A new id without a category is passed over without a log entry; a break further up its chain
    // is logged below.
    if (!PartModelCatalogue::Get().PartCategoryByPartCategoryID(id)) continue;
    const ChainEnd end = WalkUp(
        id, [&](const std::shared_ptr<PartCategory>& step) { return step->ID() == target; }, &hit);
    if (hit) break;
    // A broken chain ends only this id's search; the remaining ids are still tried.
    if (end != ChainEnd::Top) LogBrokenChain(end, id);
  }
  if (!hit) return false;
  if (!userCar) return true;
  std::optional<bool> locked = InstalledParts::Get().InstalledCarPartIsLocked(*userCar, target);
  // The test is for an answer, not for its value: a fitted body part that is unlocked settles the
  // matter, and the engine is asked only when no body part is fitted.
  if (!locked) locked = InstalledParts::Get().InstalledEnginePartIsLocked(*userCar, target);
  return !locked.value_or(false);
}

void PartCategoryHelper::AppendPathPair(std::string& path, std::string_view type, int32_t id) {
  path += CatalogueTexts::PathSeparator;
  path += type;
  path += CatalogueTexts::PathSeparator;
  path += std::to_string(id);
}

std::string PartCategoryHelper::PathThroughCategories(
    const std::vector<std::shared_ptr<PartCategory>>& categories, std::string_view type,
    int32_t id) {
  std::string path;
  for (const std::shared_ptr<PartCategory>& category : categories) {
    AppendPathPair(path, category->Type(), category->ID());
  }
  AppendPathPair(path, type, id);
  return path;
}
