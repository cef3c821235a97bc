// One node of the garage's category tree: a category with either its ordered available parts
// (a category that holds parts) or the nodes of its upgradable child categories. Values; built
// by StaticDataManager::WrapSubPartCategoriesOf.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/part.h"
#include "model/part_category.h"

struct PartCategoryNode {
  std::shared_ptr<PartCategory> Category;
  // Set for a category that holds parts.
  std::optional<std::vector<std::shared_ptr<IPart>>> Parts;
  // Set for a category without parts whose children are expanded.
  std::optional<std::vector<PartCategoryNode>> Subcategories;
};
