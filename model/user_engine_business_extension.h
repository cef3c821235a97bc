// The rules over an owned engine's part rows and kits (which row of a category stands installed
// or installing, the part maps fed to performance and stress, starting an installation,
// installing a part, installing a kit and its family of parts, the two forced-induction kits
// excluding each other) and over its wear (stress, power lost to damage, repair time and
// prices). Stateless; every operation takes the engine first. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "model/owned_object_lookups.h"
#include "model/user_engine.h"

class EnginePart;
class IPart;
class Kit;
class UserCar;
class UserEnginePart;
class UserKit;
class UserPart;

namespace BusinessExtension {

// Part category id to the one catalogue part standing for it.
using EnginePartMap = std::map<int32_t, std::shared_ptr<::EnginePart>>;
using EngineRowList = std::vector<std::shared_ptr<UserEnginePart>>;
using UserPartList = std::vector<std::shared_ptr<UserPart>>;
using UserKitList = std::vector<std::shared_ptr<UserKit>>;

// Part categories with a role of their own.
struct EnginePartCategory {
  static constexpr int32_t TurboKit = 89;
  static constexpr int32_t SuperChargerKit = 90;
  static constexpr int32_t TurboFamily = 33;
  static constexpr int32_t SuperChargerFamily = 34;
  static constexpr int32_t Header = 53;
  static constexpr int32_t NitrousBottle = 57;
  static constexpr int32_t NitrousButton = 92;
};

inline constexpr std::string_view EnginePartInstallChangedNotification =
    "EnginePartInstallChangedNotification";

// An installed row: Installed and not installing.
bool IsFitted(const UserPart& row);

namespace UserEngineBusinessExtension {

EnginePartMap EnginePartsDictionary(const UserEngine& engine);
EnginePartMap EnginePartsDictionaryFromSet(const EngineRowList& rows);
std::vector<std::shared_ptr<::EnginePart>> EnginePartsArray(const UserEngine& engine);
std::vector<std::shared_ptr<::EnginePart>> OwnedEnginePartsNotUserEngineParts(
    const UserEngine& engine);
std::map<int32_t, std::vector<std::shared_ptr<::EnginePart>>>
EnginePartsDictionaryOfOwnedEnginePartsNotUserEngineParts(const UserEngine& engine);
EnginePartMap PartsByPartIDsForParts(const std::vector<std::shared_ptr<::EnginePart>>& parts);
// Readies a map of installed parts for a preview of new parts and a kit.
void UpdateEnginePartsDictionaryWithNewEngineParts(
    const UserEngine& engine, const std::vector<std::shared_ptr<::EnginePart>>& newParts,
    EnginePartMap& map, const ::Kit* kit);

UserPartList UserPartsForPartCategoryID(const UserEngine& engine, int32_t categoryId);
// The rows of the category, sorted by stage; rows of equal stage keep their list order.
EngineRowList PartsForPartCategoryID(const UserEngine& engine, int32_t categoryId);
EngineRowList PartsForPartCategoryIDWhere(
    const UserEngine& engine, int32_t categoryId,
    const std::function<bool(const UserEnginePart&)>& predicate);
// Ascending by the parts' stage.
bool SortUserEnginePartsByStage(const UserEnginePart& a, const UserEnginePart& b);

std::shared_ptr<UserEnginePart> OwnedPartWithPartID(const UserEngine& engine, int32_t partId);
// Among several, the greatest InstallStartDate; the later row on a tie.
std::shared_ptr<UserEnginePart> InstalledPartForPartCategoryID(const UserEngine& engine,
                                                               int32_t categoryId);
std::shared_ptr<UserEnginePart> InstallingPartForPartCategoryID(const UserEngine& engine,
                                                                int32_t categoryId);
EngineRowList InstallingEngineParts(const UserEngine& engine);

std::shared_ptr<UserKit> InstalledKitForKitPartCategoryID(const UserEngine& engine,
                                                          int32_t kitCategoryId);
std::shared_ptr<UserKit> InstalledSuperChargerKit(const UserEngine& engine);
std::shared_ptr<UserKit> InstalledTurboKit(const UserEngine& engine);
// The supercharger kit, else the turbo kit, else null.
std::shared_ptr<UserKit> InstalledForcedInductionKit(const UserEngine& engine);
inline std::shared_ptr<UserKit> installedForcedInductionKit(const UserEngine& engine) {
  return InstalledForcedInductionKit(engine);
}
std::shared_ptr<UserKit> OwnedKitWithKitID(const UserEngine& engine, int32_t kitId);

std::map<int32_t, std::shared_ptr<IPart>> LockedEnginePartsCategoryLookupDict(
    const UserEngine& engine);
std::map<int32_t, std::shared_ptr<::Kit>> LockedKitsCategoryLookupDict(const UserEngine& engine);

// Appends the row unless it is null or its PartID is owned already.
void AddEnginePart(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row);
// Cancels other running installations of the category and starts the row's.
void AddInstallingEnginePart(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row,
                             int32_t categoryId, UserPartList& changed);
// Makes the row the installed part of the category; with no row, empties the category.
void SetInstalledEnginePart(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row,
                            int32_t categoryId, UserPartList* changed);
void AddInstallingKit(UserEngine& engine, const std::shared_ptr<UserKit>& kit,
                      UserKitList& changedKits, UserPartList& changedParts);
// Installs the kit (or the owned kit of its family) and its family's parts; the other
// forced-induction kit and its parts come off.
void SetInstalledKit(UserEngine& engine, const std::shared_ptr<UserKit>& kit,
                     UserKitList* changedKits, UserPartList* changedParts);

// Wear.
bool IsEnginePartANitrousPart(const ::EnginePart& part);
double Stress(const UserEngine& engine);
double StressWithoutNitrous(const UserEngine& engine);
// A candidate is an owned row or a catalogue part; other parts are skipped.
using StressCandidate = std::variant<std::shared_ptr<UserEnginePart>, std::shared_ptr<IPart>>;
double TotalStressWithParts(const UserEngine& engine,
                            const std::vector<StressCandidate>& candidates);
double Weight(const UserEngine& engine);
double WeightWithParts(const UserEngine& engine,
                       const std::vector<std::shared_ptr<::EnginePart>>& candidates);
double DisplayHP(const UserEngine& engine);
// Zero or negative.
double HpReduction(const UserEngine& engine);
double RepairTime(const UserEngine& engine);
double RemainingRepairTime(const UserEngine& engine);
int32_t RepairCost(const UserEngine& engine);
int32_t RepairGemCost(const UserEngine& engine);
int32_t InstantRepairGemCost(const UserEngine& engine);

// The engine slots: Installed<slot>, SetInstalled<slot>, Add<slot> and the owned list of each.
#define VELOCARE_ENGINE_SLOT(Slot, Category, OwnedList)                                            \
  inline std::shared_ptr<UserEnginePart> Installed##Slot(const UserEngine& engine) {               \
    return InstalledPartForPartCategoryID(engine, Category);                                       \
  }                                                                                                \
  inline void SetInstalled##Slot(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row) { \
    SetInstalledEnginePart(engine, row, Category, nullptr);                                        \
  }                                                                                                \
  inline void Add##Slot(UserEngine& engine, const std::shared_ptr<UserEnginePart>& row) {          \
    AddEnginePart(engine, row);                                                                    \
  }                                                                                                \
  inline EngineRowList OwnedList(const UserEngine& engine) {                                       \
    return PartsForPartCategoryID(engine, Category);                                               \
  }
#include "model/engine_slots.inc"
#undef VELOCARE_ENGINE_SLOT

}  // namespace UserEngineBusinessExtension

namespace UserEnginePartBusinessExtension {
// The signed-in player's car whose engine holds this very row, or null.
std::shared_ptr<UserCar> userCarFromUserEnginePart(const std::shared_ptr<UserEnginePart>& row);
}  // namespace UserEnginePartBusinessExtension

}  // namespace BusinessExtension
