/*
 * Answers what is fitted, installing, locked or owned on an engine, changes those states, and
 * derives stress, weight, power loss and repair time from them. Most queries join an owned row to
 * its catalogue part or kit and pass over rows without one. Installation runs in two steps: the
 * AddInstalling functions start a timer, and the SetInstalled functions mark the row or kit as
 * fitted. Fitting a kit also fits owned parts of its family through SetInstalledEnginePart, and
 * changed rows are reported through the caller's lists.
 */
#include "model/user_engine_business_extension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/model_math.h"
#include "model/owned_model_clock.h"
#include "model/owned_services.h"
#include "model/part_category.h"
#include "model/part_lookup.h"
#include "model/user_car.h"
#include "model/user_kit.h"
#include "model/user_part.h"

namespace BusinessExtension {

// Installed is already true while an installation timer runs, so the flag alone does not mean that
// the part works yet.
bool IsFitted(const UserPart& row) {
  return row.Installed && !row.IsInstalling();
}

namespace UserEngineBusinessExtension {

namespace {

// The category of the row's catalogue part; none for a part the catalogue lacks.
std::optional<int32_t> CategoryOf(const UserEnginePart& row) {
  const std::shared_ptr<::EnginePart> part = row.EnginePart();
  if (!part) return std::nullopt;
  return part->PartCategoryID();
}

bool InCategory(const UserEnginePart& row, int32_t categoryId) {
  // An empty optional is unequal to any number, so a row without a catalogue part belongs to no
  // category, not even category 0.
  return CategoryOf(row) == categoryId;
}

// The parent of the part's category; none without a category.
std::optional<int32_t> ParentCategoryOf(const ::EnginePart& part) {
  const std::shared_ptr<PartCategory> category = part.partCategory();
  if (!category) return std::nullopt;
  return category->ParentPartCategoryID();
}

// Picks the qualifying row with the latest install start. The >= lets the later row in the list
// win a tie: starts of 50, 80 and 80 choose the third.
template <class T, class Predicate>
std::shared_ptr<T> Select(const std::vector<std::shared_ptr<T>>& rows, Predicate qualifies) {
  std::shared_ptr<T> chosen;
  for (const auto& row : rows) {
    if (!row || !qualifies(*row)) continue;
    if (!chosen || row->InstallStartDate() >= chosen->InstallStartDate()) chosen = row;
  }
  return chosen;
}

bool KitIsFitted(const UserKit& kit) {
  return kit.Installed && !kit.IsInstalling();
}

// Truncation toward zero, NaN giving 0 and values beyond the range its limits.
int64_t TruncateToInt64(double x) {
  // The cast below is undefined for NaN and for values outside the int64 range, so both are
  // handled first.
  if (std::isnan(x)) return 0;
  if (x >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (x <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

int64_t NowWholeSeconds() {
  return static_cast<int64_t>(std::trunc(GameTimer::SharedInstance().GetTime()));
}

void PostInstallChanged() {
  NSNotificationCenter::DefaultCenter().PostNotification(EnginePartInstallChangedNotification);
}

void ResetPartsHierarchy(const UserEngine& engine) {
  // The engine refers to its car weakly. An engine without a living car has no hierarchy to reset,
  // and the call does nothing.
  if (const std::shared_ptr<::UserCar> car = engine.UserCar.lock()) {
    OwnedCatalogue::Get().ResetPartsHierarchyForCar(*car);
  }
}

// The family of the kit's catalogue kit; none for a kit the catalogue lacks.
std::optional<int32_t> FamilyOf(const UserKit& kit) {
  const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(kit);
  if (!catalogueKit) return std::nullopt;
  return catalogueKit->KitPartsParentCategoryID();
}

// Takes the kit off and clears the rows in every category under the family. The kit's start date
// becomes -1, while its part rows end with 0. The handle is the shared pointer to the same kit,
// needed for the change list.
void UninstallKit(UserEngine& engine, UserKit& kit, const std::shared_ptr<UserKit>& handle,
                  int32_t family, UserKitList* changedKits, UserPartList* changedParts) {
  kit.SetInstallStartDate(-1);
  kit.InstalledDate = 0;
  kit.Installed = false;
  if (changedKits) changedKits->push_back(handle);
  for (const auto& category : PartModelCatalogue::Get().PartCategoriesWithParentID(family)) {
    if (!category) continue;
    const int32_t id = category->PartCategoryID();
    // This call comes first because it finds rows by their Installed flag and reports them as
    // changed. The loop after it clears the flag on all rows of the category, so in the other
    // order nothing would be reported.
    SetInstalledEnginePart(engine, nullptr, id, changedParts);
    for (const auto& row : PartsForPartCategoryID(engine, id)) {
      row->SetInstallStartDate(0);
      row->InstalledDate = 0;
      row->Installed = false;
    }
  }
}

// The stress or weight sum with candidates standing in for the installed parts of their
// categories, then the candidates of categories with no installed part.
double SumWithCandidates(const UserEngine& engine,
                         const std::vector<std::shared_ptr<::EnginePart>>& candidates,
                         double (::EnginePart::*value)() const) {
  // With fitted parts of 10 in category 3 and 20 in category 5, and candidates of 12 in category 3
  // and 4 in category 7, the sum is 12 + 20 + 4 = 36. When two candidates share a category, the
  // later one counts.
  std::vector<std::pair<std::shared_ptr<::EnginePart>, bool>> set;  // candidate, used
  for (const auto& candidate : candidates) {
    if (!candidate) continue;
    bool replaced = false;
    for (auto& entry : set) {
      if (entry.first->PartCategoryID() == candidate->PartCategoryID()) {
        entry.first = candidate;
        replaced = true;
      }
    }
    if (!replaced) set.emplace_back(candidate, false);
  }
  double sum = 0.0;
  for (const auto& part : EnginePartsArray(engine)) {
    auto entry = std::find_if(set.begin(), set.end(), [&](const auto& e) {
      // A used candidate is not matched again, so a second fitted part of the same category adds
      // its own value.
      return !e.second && e.first->PartCategoryID() == part->PartCategoryID();
    });
    if (entry != set.end()) {
      sum += ((*entry->first).*value)();
      entry->second = true;
    } else {
      sum += ((*part).*value)();
    }
  }
  for (const auto& [candidate, used] : set) {
    if (!used) sum += ((*candidate).*value)();
  }
  return sum;
}

double StressSum(const UserEngine& engine, bool withNitrous) {
  double sum = 0.0;
  for (const auto& part : EnginePartsArray(engine)) {
    if (!withNitrous && IsEnginePartANitrousPart(*part)) continue;
    sum += part->RiskOfDamage();
  }
  // Written as a negated comparison so that NaN also gives 0. The perk adjustment is applied to
  // the whole sum and is skipped when there is no stress.
  if (!(sum > 0)) return 0.0;
  return ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(sum, 6, 0);
}

}  // namespace

EnginePartMap EnginePartsDictionary(const UserEngine& engine) {
  return EnginePartsDictionaryFromSet(engine.UserEngineParts);
}

// When two fitted rows share a category, the later one in the list takes the map entry. Rows still
// installing are left out.
EnginePartMap EnginePartsDictionaryFromSet(const EngineRowList& rows) {
  EnginePartMap map;
  for (const auto& row : rows) {
    if (!row || !IsFitted(*row)) continue;
    if (std::shared_ptr<::EnginePart> part = row->EnginePart()) {
      map[part->PartCategoryID()] = std::move(part);
    }
  }
  return map;
}

// Unlike the dictionary, this keeps both parts when two fitted rows share a category, so the
// stress and weight sums count both.
std::vector<std::shared_ptr<::EnginePart>> EnginePartsArray(const UserEngine& engine) {
  std::vector<std::shared_ptr<::EnginePart>> parts;
  for (const auto& row : engine.UserEngineParts) {
    if (!row || !IsFitted(*row)) continue;
    if (std::shared_ptr<::EnginePart> part = row->EnginePart()) parts.push_back(std::move(part));
  }
  return parts;
}

// Includes parts that are neither installed nor finished installing; a catalogue entry is the sole
// condition.
std::vector<std::shared_ptr<::EnginePart>> OwnedEnginePartsNotUserEngineParts(
    const UserEngine& engine) {
  std::vector<std::shared_ptr<::EnginePart>> parts;
  for (const auto& row : engine.UserEngineParts) {
    if (!row) continue;
    if (std::shared_ptr<::EnginePart> part = row->EnginePart()) parts.push_back(std::move(part));
  }
  return parts;
}

std::map<int32_t, std::vector<std::shared_ptr<::EnginePart>>>
EnginePartsDictionaryOfOwnedEnginePartsNotUserEngineParts(const UserEngine& engine) {
  std::map<int32_t, std::vector<std::shared_ptr<::EnginePart>>> map;
  for (auto& part : OwnedEnginePartsNotUserEngineParts(engine)) {
    const std::shared_ptr<PartCategory> category = part->partCategory();
    if (!category) continue;
    // The key comes from the category object fetched above, so it can still be read although the
    // part is moved into the list here.
    map[category->PartCategoryID()].push_back(std::move(part));
  }
  return map;
}

EnginePartMap PartsByPartIDsForParts(const std::vector<std::shared_ptr<::EnginePart>>& parts) {
  EnginePartMap map;
  for (const auto& part : parts) {
    if (part) map[part->PartCategoryID()] = part;
  }
  return map;
}

void UpdateEnginePartsDictionaryWithNewEngineParts(
    const UserEngine& engine, const std::vector<std::shared_ptr<::EnginePart>>& newParts,
    EnginePartMap& map, const ::Kit* kit) {
  if (kit) {
    int32_t family = 0;
    const int32_t kitCategory = kit->PartCategoryID();
    if (kitCategory == EnginePartCategory::TurboKit ||
        kitCategory == EnginePartCategory::SuperChargerKit) {
      // A forced induction kit being tried replaces the one now fitted, so it is the fitted kit's
      // family that must leave the map. With a supercharger fitted and a turbo kit tried, the
      // supercharger parts go before the new parts are added.
      if (const std::shared_ptr<UserKit> installed = InstalledForcedInductionKit(engine)) {
        if (const std::shared_ptr<::Kit> installedKit = UserKitBusinessExtension::Kit(*installed)) {
          family = installedKit->KitPartsParentCategoryID();
        }
      }
    }
    // The ids are collected first because erasing an entry inside the range loop would invalidate
    // the iterator it stands on.
    std::vector<int32_t> dropped;
    for (const auto& [categoryId, part] : map) {
      if (part && ParentCategoryOf(*part) == family) dropped.push_back(categoryId);
    }
    for (const int32_t categoryId : dropped) map.erase(categoryId);
  }
  for (const auto& part : newParts) {
    if (part) map[part->PartCategoryID()] = part;
  }
}

// Gives the rows in list order, as base-class pointers; PartsForPartCategoryID gives the same rows
// sorted by stage.
UserPartList UserPartsForPartCategoryID(const UserEngine& engine, int32_t categoryId) {
  UserPartList rows;
  for (const auto& row : engine.UserEngineParts) {
    if (row && InCategory(*row, categoryId)) rows.push_back(row);
  }
  return rows;
}

EngineRowList PartsForPartCategoryID(const UserEngine& engine, int32_t categoryId) {
  return PartsForPartCategoryIDWhere(engine, categoryId,
                                     [](const UserEnginePart&) { return true; });
}

EngineRowList PartsForPartCategoryIDWhere(
    const UserEngine& engine, int32_t categoryId,
    const std::function<bool(const UserEnginePart&)>& predicate) {
  EngineRowList rows;
  for (const auto& row : engine.UserEngineParts) {
    if (row && InCategory(*row, categoryId) && predicate(*row)) rows.push_back(row);
  }
  // Rows of equal stage keep their list order: stages 3, 1, 3 come out as 1, then the two rows of
  // stage 3 as they stood.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return SortUserEnginePartsByStage(*a, *b); });
  return rows;
}

bool SortUserEnginePartsByStage(const UserEnginePart& a, const UserEnginePart& b) {
  // A row without a catalogue part counts as stage 0, which keeps the comparison defined for any
  // pair of rows.
  const auto pa = a.EnginePart();
  const auto pb = b.EnginePart();
  return (pa ? pa->Stage() : 0) < (pb ? pb->Stage() : 0);
}

std::shared_ptr<UserEnginePart> OwnedPartWithPartID(const UserEngine& engine, int32_t partId) {
  for (const auto& row : engine.UserEngineParts) {
    if (!row) continue;
    const auto part = row->EnginePart();
    if (part && part->PartID() == partId) return row;
  }
  return nullptr;
}

// A category can hold a fitted part and another one still installing. This finds the fitted one
// and InstallingPartForPartCategoryID the other, so a caller that wants the category's full state
// asks both.
std::shared_ptr<UserEnginePart> InstalledPartForPartCategoryID(const UserEngine& engine,
                                                               int32_t categoryId) {
  return Select(engine.UserEngineParts, [categoryId](const UserEnginePart& row) {
    return IsFitted(row) && InCategory(row, categoryId);
  });
}

std::shared_ptr<UserEnginePart> InstallingPartForPartCategoryID(const UserEngine& engine,
                                                                int32_t categoryId) {
  return Select(engine.UserEngineParts, [categoryId](const UserEnginePart& row) {
    return row.Installed && row.IsInstalling() && InCategory(row, categoryId);
  });
}

EngineRowList InstallingEngineParts(const UserEngine& engine) {
  EngineRowList rows;
  for (const auto& row : engine.UserEngineParts) {
    if (row && row->IsInstalling()) rows.push_back(row);
  }
  return rows;
}

std::shared_ptr<UserKit> InstalledKitForKitPartCategoryID(const UserEngine& engine,
                                                          int32_t kitCategoryId) {
  return Select(engine.UserKits, [kitCategoryId](const UserKit& kit) {
    if (!KitIsFitted(kit)) return false;
    const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(kit);
    return catalogueKit && catalogueKit->PartCategoryID() == kitCategoryId;
  });
}

std::shared_ptr<UserKit> InstalledSuperChargerKit(const UserEngine& engine) {
  return InstalledKitForKitPartCategoryID(engine, EnginePartCategory::SuperChargerKit);
}

std::shared_ptr<UserKit> InstalledTurboKit(const UserEngine& engine) {
  return InstalledKitForKitPartCategoryID(engine, EnginePartCategory::TurboKit);
}

std::shared_ptr<UserKit> InstalledForcedInductionKit(const UserEngine& engine) {
  // The supercharger is looked up first, so it is the answer if kits of both kinds are fitted.
  if (auto kit = InstalledSuperChargerKit(engine)) return kit;
  return InstalledTurboKit(engine);
}

std::shared_ptr<UserKit> OwnedKitWithKitID(const UserEngine& engine, int32_t kitId) {
  for (const auto& kit : engine.UserKits) {
    if (!kit) continue;
    // The id is compared through the catalogue kit, so an owned kit without a catalogue entry is
    // not found, even if its own KitID matches.
    const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(*kit);
    if (catalogueKit && catalogueKit->KitID() == kitId) return kit;
  }
  return nullptr;
}

// A locked row counts whether or not it is fitted. With several in one category, the last in the
// list remains.
std::map<int32_t, std::shared_ptr<IPart>> LockedEnginePartsCategoryLookupDict(
    const UserEngine& engine) {
  std::map<int32_t, std::shared_ptr<IPart>> map;
  for (const auto& row : engine.UserEngineParts) {
    if (!row || !row->IsLocked) continue;
    if (std::shared_ptr<::EnginePart> part = row->EnginePart()) {
      map[part->PartCategoryID()] = std::move(part);
    }
  }
  return map;
}

std::map<int32_t, std::shared_ptr<::Kit>> LockedKitsCategoryLookupDict(const UserEngine& engine) {
  std::map<int32_t, std::shared_ptr<::Kit>> map;
  for (const auto& kit : engine.UserKits) {
    if (!kit || !kit->IsLocked) continue;
    if (std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(*kit)) {
      map[catalogueKit->PartCategoryID()] = std::move(catalogueKit);
    }
  }
  return map;
}

void AddEnginePart(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row) {
  if (!row) return;
  // Ownership is judged by PartID, not by pointer, so a different row object for a part already in
  // the list is not added.
  const bool owned = std::any_of(engine.UserEngineParts.begin(), engine.UserEngineParts.end(),
                                 [&](const auto& r) { return r && r->PartID == row->PartID; });
  if (!owned) engine.UserEngineParts.push_back(row);
}

// Starts a timed installation. Another installation running in the category is cancelled and
// reported, while the fitted part stays until SetInstalledEnginePart replaces it. A null row
// cancels what is running and starts nothing.
void AddInstallingEnginePart(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row,
                             int32_t categoryId, UserPartList& changed) {
  const EngineRowList rows = engine.UserEngineParts;
  for (const auto& other : rows) {
    if (!other || !other->Installed || !InCategory(*other, categoryId)) continue;
    if (!other->IsInstalling()) continue;  // the installed part keeps working meanwhile
    other->Installed = false;
    other->InstalledDate = 0;
    other->SetInstallStartDate(-1);
    changed.push_back(other);
  }
  PostInstallChanged();
  if (!row) return;
  row->Installed = true;
  // A start time together with an InstalledDate of 0 marks a running installation;
  // SetInstalledEnginePart later turns the pair round.
  row->SetInstallStartDate(NowWholeSeconds());
  row->InstalledDate = 0;
  AddEnginePart(engine, row);
  changed.push_back(row);
}

// Makes the row the one installed part of its category; a null row empties the category. Running
// installations there are cleared too, because they also have Installed set.
void SetInstalledEnginePart(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row,
                            int32_t categoryId, UserPartList* changed) {
  const EngineRowList rows = engine.UserEngineParts;
  EngineRowList matches;
  for (const auto& other : rows) {
    if (other && other->Installed && InCategory(*other, categoryId)) matches.push_back(other);
  }
  // If the row is already the sole installed one, nothing is written, posted or reported, and its
  // dates stay as they are. Headers are exempt and go through the full change each time.
  if (matches.size() == 1 && row && matches.front() == row &&
      CategoryOf(*row) != EnginePartCategory::Header) {
    return;
  }
  PostInstallChanged();
  for (const auto& match : matches) {
    match->Installed = false;
    match->InstalledDate = 0;
    // The mark is cleared only when another row takes over. A row removed with its kit keeps it,
    // so SetInstalledKit sorts that row late and prefers it when the kit is fitted again.
    if (row) match->InstalledForKit = false;
    if (changed) changed->push_back(match);
  }
  if (!row) return;
  row->Installed = true;
  row->InstalledDate = NowWholeSeconds();
  row->SetInstallStartDate(0);
  row->InstalledForKit = true;
  AddEnginePart(engine, row);
  if (changed) changed->push_back(row);
}

// Starts the kit's timer but leaves its parts alone; they are fitted when SetInstalledKit runs.
void AddInstallingKit(UserEngine& engine, const std::shared_ptr<UserKit>& kit,
                      UserKitList& changedKits, UserPartList& /*changedParts*/) {
  if (!kit) return;
  kit->Installed = true;
  kit->SetInstallStartDate(NowWholeSeconds());
  kit->InstalledDate = 0;
  UserKitList kits = engine.UserKits;
  // An entry with the same KitID is taken out before the kit is appended, so a repeated start does
  // not add a second one.
  const auto same = std::find_if(kits.begin(), kits.end(),
                                 [&](const auto& k) { return k && k->KitID == kit->KitID; });
  if (same != kits.end()) kits.erase(same);
  kits.push_back(kit);
  engine.UserKits = std::move(kits);
  changedKits.push_back(kit);
  ResetPartsHierarchy(engine);
}

// Fits a kit and then the owned parts of its family. A kit missing from the catalogue changes
// nothing, because its family is unknown. Turbo and supercharger exclude each other, so fitting
// one removes owned kits of the other family together with their parts.
void SetInstalledKit(UserEngine& engine, const std::shared_ptr<UserKit>& kit,
                     UserKitList* changedKits, UserPartList* changedParts) {
  if (!kit) return;
  const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(*kit);
  if (!catalogueKit) return;
  const int32_t family = catalogueKit->KitPartsParentCategoryID();
  const bool forcedInduction =
      family == EnginePartCategory::TurboFamily || family == EnginePartCategory::SuperChargerFamily;
  if (forcedInduction) {
    OwnedPlayer::Get().CancelLocalInstallNotificationsForTurboAndSuperCharger(engine);
  }
  std::shared_ptr<UserKit> target;
  if (forcedInduction) {
    const int32_t other = family == EnginePartCategory::TurboFamily
                              ? EnginePartCategory::SuperChargerFamily
                              : EnginePartCategory::TurboFamily;
    const UserKitList kits = engine.UserKits;
    for (const auto& owned : kits) {
      if (!owned) continue;
      const std::optional<int32_t> ownedFamily = FamilyOf(*owned);
      if (ownedFamily == other) {
        UninstallKit(engine, *owned, owned, other, changedKits, changedParts);
      } else if (ownedFamily == family) {
        // A kit of the same family that is already owned becomes the target and is the one marked
        // as installed; the last such kit in the list is taken.
        target = owned;
      }
    }
  }
  if (!target) {
    // A kit already in the list (its installation was started before) is not added twice.
    const auto& kits = engine.UserKits;
    if (std::find(kits.begin(), kits.end(), kit) == kits.end()) engine.UserKits.push_back(kit);
    target = kit;
  }
  target->Installed = true;
  target->SetInstallStartDate(0);
  target->InstalledDate = NowWholeSeconds();
  if (changedKits) changedKits->push_back(target);

  const std::shared_ptr<model::Engine> catalogueEngine = Engine(engine);
  const std::shared_ptr<::Kit> targetKit = UserKitBusinessExtension::Kit(*target);
  if (catalogueEngine && targetKit) {
    // Sorting a copy leaves the engine's own list order untouched. It also fixes the sequence
    // before the loop, which rewrites the InstalledForKit flags the sort depends on.
    EngineRowList order = engine.UserEngineParts;
    // Rows fitted for a kit last, temporary rows last within each group: the last qualifying
    // row of a category ends installed. Equal rows keep their list order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
      if (a->InstalledForKit != b->InstalledForKit) return !a->InstalledForKit;
      return !a->IsTemporary && b->IsTemporary;
    });
    for (const auto& row : order) {
      const std::shared_ptr<::EnginePart> part = row ? row->EnginePart() : nullptr;
      if (!part || part->EngineID() != catalogueEngine->EngineID()) continue;
      if (ParentCategoryOf(*part) != targetKit->KitPartsParentCategoryID()) continue;
      // Each call displaces the row fitted before it in the same category. With an unmarked row A
      // and a row B marked for a kit, A is fitted first, then B replaces it and stays.
      SetInstalledEnginePart(engine, row, part->PartCategoryID(), changedParts);
    }
  } else if (!catalogueEngine) {
    JUVLog::Warning("SetInstalledKit: engine " + std::to_string(engine.EngineID) +
                    " is not in the catalogue; the kit's parts stay as they are");
  }
  ResetPartsHierarchy(engine);
}

bool IsEnginePartANitrousPart(const ::EnginePart& part) {
  return part.PartCategoryID() == EnginePartCategory::NitrousBottle ||
         part.PartCategoryID() == EnginePartCategory::NitrousButton;
}

double Stress(const UserEngine& engine) {
  return StressSum(engine, true);
}

double StressWithoutNitrous(const UserEngine& engine) {
  return StressSum(engine, false);
}

// A candidate is either an owned row, resolved to its catalogue part, or a catalogue part given
// directly. Null rows and parts that are not engine parts are dropped. Nitrous parts count, as in
// Stress.
double TotalStressWithParts(const UserEngine& engine,
                            const std::vector<StressCandidate>& candidates) {
  if (candidates.empty()) return Stress(engine);
  std::vector<std::shared_ptr<::EnginePart>> parts;
  for (const auto& candidate : candidates) {
    if (const auto* row = std::get_if<std::shared_ptr<UserEnginePart>>(&candidate)) {
      if (*row) {
        if (auto part = (*row)->EnginePart()) parts.push_back(std::move(part));
      }
    } else if (auto part = std::dynamic_pointer_cast<::EnginePart>(
                   std::get<std::shared_ptr<IPart>>(candidate))) {
      parts.push_back(std::move(part));
    }
  }
  const double sum = SumWithCandidates(engine, parts, &::EnginePart::RiskOfDamage);
  return ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(sum, 6, 0);
}

double Weight(const UserEngine& engine) {
  // With no candidates, the sum covers just the fitted parts.
  return WeightWithParts(engine, {});
}

double WeightWithParts(const UserEngine& engine,
                       const std::vector<std::shared_ptr<::EnginePart>>& candidates) {
  return SumWithCandidates(engine, candidates, &::EnginePart::Weight);
}

double DisplayHP(const UserEngine& engine) {
  const std::shared_ptr<model::Engine> catalogueEngine = Engine(engine);
  // Without a catalogue engine there is no display offset, so the stored horsepower is shown
  // unchanged.
  if (!catalogueEngine) return engine.Hp;
  return engine.Hp + static_cast<double>(catalogueEngine->DynoHPDiff());
}

// Returns the loss as a negative number. With activation at 20, MaxStress 100, damage 60, losses
// from 5 to 25 percent and 400 hp, the fraction is 40 / 80 = 0.5, the share 15 percent and the
// result -60.
double HpReduction(const UserEngine& engine) {
  const EngineWearSettings settings = EngineWear::Get().Settings();
  const double damage = engine.Damage;
  const double activate = settings.EngineStressActivateDamage;
  if (damage < activate) return 0.0;
  const std::shared_ptr<model::Engine> catalogueEngine = Engine(engine);
  if (!catalogueEngine) {
    JUVLog::Warning("HpReduction: engine " + std::to_string(engine.EngineID) +
                    " has no catalogue engine; no loss counted");
    return 0.0;
  }
  const double maxStress = catalogueEngine->MaxStress();
  double fraction = 1.0;
  // Damage above MaxStress keeps the fraction at 1, so the loss stops at the maximum percentage.
  // The equality test inside prevents a division by zero.
  if (maxStress >= damage) {
    if (maxStress == activate) {
      JUVLog::Warning("HpReduction: MaxStress equals the activation damage; no loss counted");
      return 0.0;
    }
    fraction = (damage - activate) / (maxStress - activate);
  }
  const double minLoss = settings.EngineStressMinHPLossPct;
  const double maxLoss = settings.EngineStressMaxHPLossPct;
  const double share = (minLoss + (maxLoss - minLoss) * fraction) / 100.0;
  return -(engine.Hp * share);
}

// Scales the car's full repair time by damage over MaxStress and rounds up: a full time of 100
// with damage 1 and MaxStress 3 gives 34. The share is not capped, so damage above MaxStress takes
// longer than a full repair. Needs a living owner car, since the full time comes from its
// catalogue entry.
double RepairTime(const UserEngine& engine) {
  if (!(engine.Damage > 0)) return 0.0;
  const std::shared_ptr<model::Engine> catalogueEngine = Engine(engine);
  const std::shared_ptr<::UserCar> car = engine.UserCar.lock();
  const std::shared_ptr<::Car> catalogueCar = car ? UserCarBusinessExtension::Car(*car) : nullptr;
  if (!catalogueEngine || !catalogueCar) {
    JUVLog::Warning("RepairTime: engine " + std::to_string(engine.EngineID) +
                    " has no catalogue engine or car");
    return 0.0;
  }
  const double maxStress = catalogueEngine->MaxStress();
  if (maxStress == 0) {
    JUVLog::Warning("RepairTime: engine " + std::to_string(engine.EngineID) +
                    " has a MaxStress of 0; the repair takes no time");
    return 0.0;
  }
  const int64_t start = TruncateToInt64(engine.RepairStartDate);
  const double full = catalogueCar->RepairTimeWithStartDate(start);
  return std::ceil(full * (engine.Damage / maxStress));
}

double RemainingRepairTime(const UserEngine& engine) {
  const double repairTime = RepairTime(engine);
  // A start of 0 means that no repair runs, so the whole time remains. Otherwise a repair of 225
  // seconds started at 1000 has 125 left at 1100, and the value turns negative once the time has
  // passed.
  if (engine.RepairStartDate == 0) return repairTime;
  return repairTime + (engine.RepairStartDate - static_cast<double>(OwnedClock::Now()));
}

int32_t RepairCost(const UserEngine& engine) {
  return OwnedPricing::Get().PriceInCoinsToRepairUserEngine(engine);
}

int32_t RepairGemCost(const UserEngine& engine) {
  return OwnedPricing::Get().PriceInGemsToRepairAUserEngine(engine);
}

int32_t InstantRepairGemCost(const UserEngine& engine) {
  return OwnedPricing::Get().PriceInGemsToInstantlyRepairAUserEngine(engine);
}

}  // namespace UserEngineBusinessExtension

namespace UserEnginePartBusinessExtension {

// Searches the player's cars for the one whose engine list holds this row. It needs the row's
// catalogue part, and gives null if that is missing or no car matches.
std::shared_ptr<UserCar> userCarFromUserEnginePart(const std::shared_ptr<UserEnginePart>& row) {
  if (!row) return nullptr;
  const std::shared_ptr<::EnginePart> part = row->EnginePart();
  if (!part) return nullptr;
  for (const auto& car : OwnedPlayer::Get().Cars()) {
    if (!car || !car->UserEngine) continue;
    const auto catalogueEngine = UserEngineBusinessExtension::Engine(*car->UserEngine);
    // Comparing engine ids first rules out cars with another engine model without searching their
    // rows.
    if (!catalogueEngine || catalogueEngine->EngineID() != part->EngineID()) continue;
    const auto& rows = car->UserEngine->UserEngineParts;
    // The match is by pointer, so an equal row held in another object does not count. This also
    // tells two owned cars with the same engine model apart.
    if (std::find(rows.begin(), rows.end(), row) != rows.end()) return car;
  }
  return nullptr;
}

}  // namespace UserEnginePartBusinessExtension

}  // namespace BusinessExtension
