/*
 * Prices a part from the team's perks and tells whether it is new. The price comes from walking an
 * ordered rule table up to the first perk the team holds. The novelty checks fetch the ids of the
 * new parts for the part's own car or engine and search them for its id.
 */
#include "garage/install/part_helper.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/model_math.h"
#include "model/part_category.h"
#include "player/pricing_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

struct PerkRule {
  int32_t perkType;
  // Empty: every part.
  std::string_view categoryDescription;
};

// Row order is precedence, because the loop returns at the first held perk; moving a row changes
// prices for teams with several perks.
constexpr PerkRule kPerkRules[] = {
    {3, ""},
    {9, PartHelperTexts::EnginePerkCategoryDescription},
    {11, PartHelperTexts::BodyPerkCategoryDescription},
    {12, PartHelperTexts::TirePerkCategoryDescription},
};

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

int32_t PartHelper::getAdjustedPrice(int32_t price, int32_t partCategoryID) {
  UserDataManager& player = UserDataManager::SharedInstance();
  for (const PerkRule& rule : kPerkRules) {
    if (!player.TeamHasPerkType(rule.perkType)) continue;
    if (!rule.categoryDescription.empty()) {
      const std::shared_ptr<PartCategory> top =
          StaticDataManager::SharedInstance().TopParentPartCategoryForPartCategoryID(
              partCategoryID);
      // This returns instead of going on to the next rule: a team with perks 9 and 11 pays the
      // plain price for a body part, since rule 9 ends the search. A category without a known top
      // parent ends it too.
      if (!top || top->CategoryDescription() != rule.categoryDescription) return price;
    }
    return ModelMath::TruncateToInt32(
        PerksManager::PerkValueWithDoubleValue(static_cast<double>(price), rule.perkType, 0));
  }
  return price;
}

bool PartHelper::IsANewCarPart(const CarPart& part) {
  return Contains(StaticDataLibraryManager::SharedInstance()
                      .CarPartLibrary()
                      .GetAllPartIDsOfCarPartsThatAreNewForCarID(part.CarID()),
                  part.PartID());
}

bool PartHelper::IsANewEnginePart(const EnginePart& part) {
  return Contains(StaticDataLibraryManager::SharedInstance()
                      .EnginePartLibrary()
                      .GetAllPartIDsOfEnginePartsThatAreNewForEngineID(part.EngineID()),
                  part.PartID());
}
