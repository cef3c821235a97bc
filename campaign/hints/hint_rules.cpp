/*
 * Decides which hint the player sees after a game event. BuildHintRules makes the list of rules,
 * each tied to a notification name, and a rule's IsConditionMatchingNotification tests an arriving
 * notification against the player's car, coins, race result or stored counts. A match usually
 * leaves a prepared callback that shows the popup when it is run. Short-lived counts sit in the
 * rule, while purchases, rating answers and lobby visits go to the user defaults. Several tests
 * change those counts, so they are not free queries and should run once per notification.
 */
#include "campaign/hints/hint_rules.h"

#include <algorithm>
#include <utility>

#include "campaign/hints/hint_popups.h"
#include "campaign/hints/hints_texts.h"
#include "foundation/juv_log.h"
#include "foundation/ns_user_defaults.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/catalogue_interfaces.h"
#include "model/installer_interfaces.h"
#include "model/model_services.h"
#include "model/part.h"
#include "model/part_business_extensions.h"
#include "model/part_category.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_mission.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/car_delivery_manager.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "race/race_notifications.h"
#include "race/race_results.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

using HintPopups::Format;
using HintPopups::Text;
using Monetization = HintsActionMonetization::MonetizationType;
using Skill = HintsActionSkill::SkillType;

// Panels of the skill popups are drawn above the race result's panels.
constexpr int kSkillPopupDepth = 299;
// The wheels' part category (the wheels link names it).
constexpr int32_t kWheelCategoryID = 3;
// Car part categories whose parts are named with their category.
constexpr int32_t kNamedCategoryA = 21;
constexpr int32_t kNamedCategoryB = 25;
// A part state: locked behind the part's lower stage.
constexpr int kPartLocked = 5;

NSUserDefaults& Defaults() { return HintsAction::Store(); }
// A key that was never stored reads as false, so the flags need no set-up for a new player.
bool StoredBool(std::string_view key) { return Defaults().BoolForKey(std::string(key), false); }
// Can only raise a flag; nothing in these rules clears one again. The write is synchronized at
// once so that it is not left waiting for a later save.
void SetStoredBool(std::string_view key) {
  Defaults().SetBoolForKey(true, std::string(key));
  Defaults().Synchronize();
}

std::shared_ptr<User> Player() { return UserDataManager::SharedInstance().SignedInUser(); }

// Null when nobody is signed in, and callers also treat a null result as having no current car, so
// test it before use.
std::shared_ptr<UserCar> CurrentCar() {
  const auto user = Player();
  return user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
}

bool LostInPinkSlip(const UserCar& car) {
  return BusinessExtension::UserCarBusinessExtension::CarIsLostInPinkSlip(car);
}

// Lists each fitted engine part under its own category and under that category's topmost parent,
// so a caller can ask for a single category or a whole family. Duplicates are possible and do no
// harm to a lookup. A car without an engine gives an empty list.
std::vector<int32_t> FittedEngineCategories(const UserCar& car) {
  std::vector<int32_t> categories;
  if (!car.UserEngine) return categories;
  auto& catalogue = StaticDataManager::SharedInstance();
  for (const auto& row : car.UserEngine->UserEngineParts) {
    if (!row || !BusinessExtension::IsFitted(*row)) continue;
    const auto part = row->EnginePart();
    if (!part) continue;
    categories.push_back(part->PartCategoryID());
    if (const auto top = catalogue.TopParentPartCategoryForPartCategoryID(part->PartCategoryID())) {
      categories.push_back(top->ID());
    }
  }
  return categories;
}

// True when at least one wanted category is fitted. For a car without an engine it is false, which
// the NoNitrous and NoForcedInduction rules read as the part being missing.
bool HasFittedCategory(const UserCar& car, std::initializer_list<int32_t> wanted) {
  const auto fitted = FittedEngineCategories(car);
  return std::any_of(wanted.begin(), wanted.end(), [&](int32_t id) {
    return std::find(fitted.begin(), fitted.end(), id) != fitted.end();
  });
}

// The car an owned part belongs to among the player's cars.
std::shared_ptr<UserCar> CarOfPart(const UserPart& part) {
  // An engine part has no direct link to a car: the way leads over its engine. Both links are weak
  // pointers, so either may have expired, and the result is then null.
  if (const auto* engineRow = dynamic_cast<const UserEnginePart*>(&part)) {
    if (const auto engine = engineRow->UserEngine.lock()) return engine->UserCar.lock();
    return nullptr;
  }
  if (const auto* carRow = dynamic_cast<const UserCarPart*>(&part)) {
    // The back link is the quick way. If it has expired or was never set, the loops below look for
    // the very same row object, compared by address, in each of the player's cars.
    if (auto car = carRow->UserCar.lock()) return car;
    const auto user = Player();
    if (!user) return nullptr;
    for (const auto& car : user->Cars) {
      if (!car) continue;
      for (const auto& row : car->UserCarParts) {
        if (row.get() == carRow) return car;
      }
    }
  }
  return nullptr;
}

// Used in two ways: UpgradePart picks a part to suggest from this list, and the campaign rule asks
// only whether the list is empty.
std::vector<std::shared_ptr<CarPart>> NonPerformancePartsFor(const UserCar& car) {
  const std::vector<int32_t> categories = StaticDataManager::GetNonPerformancePartCategoryIDs();
  return StaticDataManager::SharedInstance().GetAllPartsForCarID(car.CarID, 0, &categories);
}

// The path is moved into the returned answer, so it outlives the rule's local strings. The bool
// the popup passes is ignored: being called at all means the button was pressed.
HintPopups::Answer OpenOnAccept(std::string path) {
  return [path = std::move(path)](bool) { HintPopups::OpenLink(path); };
}

// A plain note: no cancel title and no answers, so closing it does nothing more. A depth of 0
// leaves the popup's panels where the prefab put them.
void ShowOk(int depth, const std::string& message) {
  HintPopups::Show(0, message, Text(HintsTexts::kOkCaptionKey), "", nullptr, nullptr, depth);
}

}  // namespace

// Senders may attach the results by value, by shared pointer or by plain const pointer. any_cast
// needs the exact type, so each form has its own test and any other gives null. The two pointer
// forms can hold null themselves, so callers test the result. It points into or through the
// notification and must not be kept beyond it.
const RaceResults* RaceResultsOf(const NSNotification& notification) {
  if (const auto* value = std::any_cast<RaceResults>(&notification.ExtraInfo)) return value;
  if (const auto* shared = std::any_cast<std::shared_ptr<RaceResults>>(&notification.ExtraInfo)) {
    return shared->get();
  }
  if (const auto* pointer = std::any_cast<const RaceResults*>(&notification.ExtraInfo)) {
    return *pointer;
  }
  return nullptr;
}

// ---- Monetization ---------------------------------------------------------------------------

std::string HintsActionMonetization::TypeName(MonetizationType type) {
  switch (type) {
    case Monetization::UpgradePart: return "UpgradePart";
    case Monetization::BuyCar: return "BuyCar";
    case Monetization::StockWheels: return "StockWheels";
    case Monetization::NoNitrous: return "NoNitrous";
    case Monetization::NoForcedInduction: return "NoForcedInduction";
    case Monetization::CarSale: return "CarSale";
    case Monetization::ValueMessage: return "ValueMessage";
  }
  // Reached only for a value outside the enum, since each named type returns above.
  return "Unknown";
}

HintsActionMonetization::HintsActionMonetization(MonetizationType type, const std::string& message,
                                                 std::string notificationName, int32_t priority,
                                                 int32_t frequency, bool overrideCooldown)
    : HintsAction(message, std::move(notificationName), priority, frequency, nullptr,
                  overrideCooldown, TypeName(type)),
      MonetizeType(type) {
  // Sets how often a hint may be shown: three times for the two spending hints, without limit for
  // sales and value messages, and once for StockWheels, NoNitrous and NoForcedInduction.
  switch (type) {
    case Monetization::UpgradePart:
    case Monetization::BuyCar:
      displayLimit = 3;
      break;
    case Monetization::CarSale:
    case Monetization::ValueMessage:
      displayLimit = kUnlimited;
      break;
    default:
      displayLimit = 1;
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  // Two rule types also listen for purchases, apart from the notification that triggers them. The
  // purchase is remembered even if the hint was never shown, and the stored flag then silences
  // that rule.
  if (type == Monetization::UpgradePart) {
    center.AddObserver<&HintsActionMonetization::OnPartPurchased>(
        this, PartInstallationManager::PartInstallationPurchasedNotification);
  }
  if (type == Monetization::BuyCar) {
    center.AddObserver<&HintsActionMonetization::OnCarPurchased>(
        this, CarDeliveryManager::CarIsBeingDeliveredNotification);
  }
}

std::string HintsActionMonetization::DebugDescription() const {
  const std::string separator(HintsTexts::kDebugSeparator);
  return "HintsActionMonetization" + separator + Message() + separator + TypeName(MonetizeType);
}

// Installations can concern other things than parts, so the installed object is checked to be an
// IPart. An empty payload, a null installer or a missing owned object leaves the flag alone.
void HintsActionMonetization::OnPartPurchased(const NSNotification& notification) {
  const auto* installer = std::any_cast<std::shared_ptr<IInstaller>>(&notification.ExtraInfo);
  if (!installer || !*installer) return;
  const auto owned = (*installer)->UserInstallableObject();
  if (!owned || !dynamic_cast<const IPart*>(owned->InstallableObject())) return;
  SetStoredBool(HintsTexts::kSpentOnPartsKey);
}

void HintsActionMonetization::OnCarPurchased() { SetStoredBool(HintsTexts::kSpentOnCarsKey); }

bool HintsActionMonetization::IsConditionMatchingNotification(const NSNotification& notification) {
  if (ShouldCoolDown() || ExceededLimit()) return false;
  // Called once for each notification that gets past the check above, before the types are told
  // apart. Keep it a single call; the branches below reuse its result.
  const bool matched = BaseMatches(notification);
  switch (MonetizeType) {
    case Monetization::UpgradePart:
    case Monetization::BuyCar: {
      if (notification.Name != NotificationName()) return false;
      const auto car = CurrentCar();
      if (!car || LostInPinkSlip(*car)) return false;
      const bool part = MonetizeType == Monetization::UpgradePart;
      // A player who has already bought a part gets no part hint, and one who has bought a car
      // gets no car hint. The two flags work separately.
      if (StoredBool(part ? HintsTexts::kSpentOnPartsKey : HintsTexts::kSpentOnCarsKey)) return false;
      // Until the first spending hint has been shown, a notification of the right name is enough,
      // whatever BaseMatches says. Afterwards BaseMatches has to agree too. Both rules share this
      // flag, so showing the car hint also ends the head start of the part hint.
      if (StoredBool(HintsTexts::kUpgradeHintShownKey) && !matched) return false;
      return part ? UpgradePart(matched, *car) : BuyCar(matched);
    }
    case Monetization::StockWheels:
      return matched && StockWheels(notification);
    case Monetization::NoNitrous:
    case Monetization::NoForcedInduction: {
      if (!matched) return false;
      const auto car = CurrentCar();
      if (!car) return false;
      callback = [message = Message()] { ShowOk(0, message); };
      if (MonetizeType == Monetization::NoNitrous) {
        return !HasFittedCategory(*car, {BusinessExtension::EnginePartCategory::NitrousBottle});
      }
      // Families and kits are both listed because fitted parts are reported under their own
      // category and their topmost parent. One match in any of the four is enough to hold the hint
      // back.
      return !HasFittedCategory(*car, {BusinessExtension::EnginePartCategory::TurboFamily,
                                      BusinessExtension::EnginePartCategory::SuperChargerFamily,
                                      BusinessExtension::EnginePartCategory::TurboKit,
                                      BusinessExtension::EnginePartCategory::SuperChargerKit});
    }
    case Monetization::CarSale:
      return matched && notification.Name == NotificationName() && CarSale(notification);
    case Monetization::ValueMessage:
      // Unlike the other types, this one shows its popup during the test and sets no callback. The
      // payload may be a string or an int32_t: 250 puts "250" in place of {0}, and any other type
      // puts in nothing.
      if (matched) {
        std::string value;
        if (const auto* text = std::any_cast<std::string>(&notification.ExtraInfo)) value = *text;
        if (const auto* number = std::any_cast<int32_t>(&notification.ExtraInfo)) {
          value = std::to_string(*number);
        }
        ShowOk(0, Format(Message(), {value}));
      }
      return matched;
  }
  return false;
}

// Suggests the cheapest part that is not locked and whose stage is not 0. With prices 500, 200 and
// 300 the order tried is 200, 300, 500; if the 200 part is locked and the 300 part is at stage 2,
// the 300 part is chosen. If none qualifies, the rule does not match.
bool HintsActionMonetization::UpgradePart(bool /*matched*/, const UserCar& car) {
  auto parts = NonPerformancePartsFor(car);
  // A stable sort keeps the catalogue's order among parts of equal price, so the same data leads
  // to the same suggestion.
  std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
    return a->CoinPrice() < b->CoinPrice();
  });
  auto& store = UserDataManager::SharedInstance();
  std::shared_ptr<CarPart> chosen;
  for (const auto& part : parts) {
    if (part && store.PartStateForPart(*part, car) != kPartLocked && part->Stage() != 0) {
      chosen = part;
      break;
    }
  }
  if (!chosen) return false;
  std::string name = BusinessExtension::PartBusinessExtension::NameWithBrand(*chosen);
  const int32_t category = chosen->PartCategoryID();
  // For these two categories the part's name is followed by the category's name. If the catalogue
  // has no row for the category, the name stays as it is.
  if (category == kNamedCategoryA || category == kNamedCategoryB) {
    if (const auto row = StaticDataManager::SharedInstance().PartCategoryByPartCategoryID(category)) {
      name += std::string(HintsTexts::kNameSeparator) + row->Name();
    }
  }
  const std::string partPath = chosen->GeneratePathToCarUpgradeObject();
  // A part without a path of its own leads to the general engine upgrade page, so the accept
  // button has a link in either case.
  const std::string path = partPath.empty() ? std::string(HintsTexts::kEngineUpgradeLink)
                                            : std::string(HintsTexts::kCarUpgradeLink) + partPath;
  // Text and link are worked out now and captured by value, so the callback does not depend on the
  // chosen part later. The flag is stored when the popup goes up, not when the player answers.
  callback = [message = Format(Message(), {name}), path] {
    HintPopups::Show(0, message, Text(HintsTexts::kUpgradeAcceptKey),
                     Text(HintsTexts::kUpgradeDeclineKey), OpenOnAccept(path), nullptr);
    SetStoredBool(HintsTexts::kUpgradeHintShownKey);
  };
  return true;
}

// Suggests the cheapest car that the player can pay for with the coins in hand and does not own
// yet. No signed-in player or no such car means no match.
bool HintsActionMonetization::BuyCar(bool /*matched*/) {
  auto& store = UserDataManager::SharedInstance();
  const auto user = store.SignedInUser();
  if (!user) return false;
  auto& catalogue = StaticDataManager::SharedInstance();
  // Stays 0 when no tournament is running; otherwise the class of the tournament's mission narrows
  // the search.
  int32_t carClass = 0;
  if (const auto tournament = store.CurrentTournament()) {
    carClass = catalogue.CarClassIDForTournamentMissionID(tournament->MissionID);
  }
  auto cars = catalogue.PurchasableCarsWithMaxCoinPrice(user->Coins(), carClass);
  std::stable_sort(cars.begin(), cars.end(),
                   [](const auto& a, const auto& b) { return a->CoinPrice() < b->CoinPrice(); });
  std::shared_ptr<Car> chosen;
  for (const auto& car : cars) {
    if (!car) continue;
    // A car in the player's list counts only if IsOwned also says so, so an entry that is listed
    // but not owned can still be suggested.
    const bool owned = std::any_of(user->Cars.begin(), user->Cars.end(), [&](const auto& mine) {
      return mine && mine->CarID == car->ID() && mine->IsOwned();
    });
    if (!owned) {
      chosen = car;
      break;
    }
  }
  if (!chosen) return false;
  // The link needs both numbers, in this order: the make's ID after the make link, then the car's
  // ID after the car link.
  const std::string path = std::string(HintsTexts::kShowroomMakeLink) +
                           std::to_string(chosen->MakeID()) +
                           std::string(HintsTexts::kShowroomCarLink) + std::to_string(chosen->ID());
  callback = [message = Format(Message(), {BusinessExtension::CarBusinessExtension::MakeAndModel(*chosen)}),
              path] {
    HintPopups::Show(0, message, Text(HintsTexts::kUpgradeAcceptKey),
                     Text(HintsTexts::kUpgradeDeclineKey), OpenOnAccept(path), nullptr);
    SetStoredBool(HintsTexts::kUpgradeHintShownKey);
  };
  return true;
}

bool HintsActionMonetization::StockWheels(const NSNotification& notification) {
  std::shared_ptr<UserPart> part;
  // The payload may be typed as the base part or as one of the two derived rows. any_cast does not
  // convert between shared pointer types, so each is tried by itself and ends up in the base
  // pointer.
  if (const auto* row = std::any_cast<std::shared_ptr<UserPart>>(&notification.ExtraInfo)) part = *row;
  if (const auto* row = std::any_cast<std::shared_ptr<UserCarPart>>(&notification.ExtraInfo)) part = *row;
  if (const auto* row = std::any_cast<std::shared_ptr<UserEnginePart>>(&notification.ExtraInfo)) part = *row;
  if (!part) return false;
  const auto car = CarOfPart(*part);
  const auto user = Player();
  if (!car || !user) return false;
  // A part can lead to a car that is not the player's, so the car has to be found, by address, in
  // the player's own list.
  const auto mine = std::find(user->Cars.begin(), user->Cars.end(), car);
  if (mine == user->Cars.end()) return false;
  const auto& wheels = car->WheelAndTireConfiguration;
  const auto installed = wheels ? wheels->InstalledWheels : nullptr;
  if (!installed) return false;
  // Stage 0 gives the wheel the car comes with. The hint matches only while exactly that wheel is
  // installed; a car without a wheel configuration or without installed wheels was turned away
  // above.
  const int32_t stock =
      StaticDataLibraryManager::SharedInstance().WheelToCarLibrary().GetWheelIDFromCarIDForSelectedStage(
          car->CarID, 0);
  if (installed->WheelID != stock) return false;
  // Drops a callback left from an earlier match, so a missing wheel category cannot bring back an
  // old popup.
  callback = nullptr;
  if (StaticDataManager::SharedInstance().PartCategoryByPartCategoryID(kWheelCategoryID)) {
    const std::string path = std::string(HintsTexts::kWheelsLink) + std::to_string(kWheelCategoryID);
    callback = [message = Message(), path] {
      HintPopups::Show(0, message, Text(HintsTexts::kUpgradeAcceptKey),
                       Text(HintsTexts::kUpgradeDeclineKey), OpenOnAccept(path), nullptr);
    };
  }
  return true;
}

// A sale is announced only if it asks for a popup and its item is a known car with a make and a
// readable name. Each of these failing means no match.
bool HintsActionMonetization::CarSale(const NSNotification& notification) {
  const auto* sale = std::any_cast<std::shared_ptr<IJUVSale>>(&notification.ExtraInfo);
  if (!sale || !*sale || !(*sale)->ShowPopup) return false;
  const auto car = StaticDataManager::SharedInstance().CarByCarID((*sale)->ItemID);
  if (!car || !car->Make()) return false;
  const std::string makeAndModel = BusinessExtension::CarBusinessExtension::MakeAndModel(*car);
  if (makeAndModel.empty()) return false;
  const std::string path = std::string(HintsTexts::kSaleLink) + std::to_string(car->ID());
  // The sale text has two marks: {0} takes the make and model and {1} takes the sale's value.
  callback = [message = Format(Message(), {makeAndModel, std::to_string((*sale)->Value)}), path] {
    // Declining has a job here, unlike in the other purchase hints: it clears the temporary car
    // sales. Accepting only opens the link to the car.
    HintPopups::Show(0, message, Text(HintsTexts::kSaleAcceptKey), Text(HintsTexts::kSaleDeclineKey),
                     OpenOnAccept(path),
                     [](bool) { ServiceSlot<CarSalesService>::Get().ClearTemporaryCarSales(); });
  };
  return true;
}

// ---- Skill ----------------------------------------------------------------------------------

std::string HintsActionSkill::TypeName(SkillType type) {
  switch (type) {
    case Skill::CleanLoss: return "CleanLoss";
    case Skill::Wheelspin: return "Wheelspin";
    case Skill::Bog: return "Bog";
    case Skill::LateLaunch: return "LateLaunch";
    case Skill::Foul: return "Foul";
    case Skill::FirstLobbyVisits: return "FirstLobbyVisits";
    case Skill::LosingStreak: return "LosingStreak";
  }
  return "Unknown";
}

HintsActionSkill::HintsActionSkill(SkillType type, std::vector<std::string> messages,
                                   std::string notificationName, int32_t priority,
                                   int32_t frequency, bool overrideCooldown)
    : HintsAction(std::move(messages), std::move(notificationName), priority, frequency, nullptr,
                  overrideCooldown, TypeName(type)),
      Type(type) {
  // A clean loss may be explained three times, each of the other skill hints twice. For the lobby
  // visits, two matches the number of messages the list gives that rule.
  displayLimit = type == Skill::CleanLoss ? 3 : 2;
}

bool HintsActionSkill::IsConditionMatchingNotification(const NSNotification& notification) {
  if (ShouldCoolDown() || ExceededLimit() || notification.Name != NotificationName()) return false;
  // Handled before the results are read, because this rule does not need the notification to carry
  // any.
  if (Type == Skill::FirstLobbyVisits) return LobbyVisit();
  const RaceResults* results = RaceResultsOf(notification);
  if (!results) return false;
  switch (Type) {
    case Skill::CleanLoss:
      // A loss counts as clean only without a driving mistake; the rules for those mistakes have
      // their own advice. Pink slip races are left out as well. These races never reach
      // BaseMatches below.
      if (results->WasPinkSlip || results->PlayerCarSlipped || results->PlayerCarBogged ||
          results->PlayerCarLateLaunch || results->PlayerFouled) {
        return false;
      }
      callback = [message = Message()] {
        HintPopups::Show(0, message, Text(HintsTexts::kUpgradeAcceptKey),
                         Text(HintsTexts::kUpgradeDeclineKey),
                         OpenOnAccept(std::string(HintsTexts::kEngineUpgradeLink)), nullptr,
                         kSkillPopupDepth);
      };
      return BaseMatches(notification);
    case Skill::Wheelspin:
    case Skill::Bog:
    case Skill::LateLaunch:
    case Skill::Foul: {
      // Pairs each type with its own flag in the results, so a race with two mistakes can satisfy
      // two different rules.
      const bool fault = (Type == Skill::Wheelspin && results->PlayerCarSlipped) ||
                         (Type == Skill::Bog && results->PlayerCarBogged) ||
                         (Type == Skill::LateLaunch && results->PlayerCarLateLaunch) ||
                         (Type == Skill::Foul && results->PlayerFouled);
      if (!fault) return false;
      callback = [message = Message()] { ShowOk(kSkillPopupDepth, message); };
      // The first such mistake while counter is 0 matches at once, without asking BaseMatches.
      // Later ones are left to BaseMatches, so the player gets the advice early and is not told
      // after every race.
      if (counter == 0) {
        counter = 1;
        return true;
      }
      return BaseMatches(notification);
    }
    case Skill::LosingStreak:
      return Streak(*results);
    case Skill::FirstLobbyVisits:
      break;
  }
  return false;
}

// Counts lobby visits across sessions and matches on the first two. With nothing stored, the first
// visit gives 0 + 1 = 1 and the first message, the next gives 2 and the second message, and the
// third gives 3 and no hint.
bool HintsActionSkill::LobbyVisit() {
  const std::string key(HintsTexts::kChatRoomJoinCountKey);
  const int32_t joins = StoredInt(key).value_or(0) + 1;
  // Stored before the test, so a visit that shows nothing is counted too and the number keeps
  // growing past 2.
  Defaults().SetIntegerForKey(joins, key);
  Defaults().Synchronize();
  if (joins != 1 && joins != 2) return false;
  const auto& messages = Messages();
  const size_t index = static_cast<size_t>(joins - 1);
  // If the rule was given fewer messages than there are visits to greet, the default message is
  // used instead of reading past the end.
  const std::string message = index < messages.size() ? messages[index] : Message();
  callback = [message] { ShowOk(0, message); };
  return true;
}

// Counts losses in a row in room races; a result type of 1 is a loss here. Any other result, or a
// race elsewhere, sets the count back to 0. With a frequency of 3, the third loss in a row matches
// and the count starts again.
bool HintsActionSkill::Streak(const RaceResults& results) {
  if (results.raceLocationType != RaceLocationType::Room) {
    counter = 0;
    return false;
  }
  if (results.ResultType() == 1) {
    ++counter;
  } else {
    counter = 0;
  }
  const auto car = CurrentCar();
  // Checked after counting, so a car lost in a pink slip holds back the popup but not the count.
  if (car && LostInPinkSlip(*car)) return false;
  if (counter != Frequency()) return false;
  counter = 0;
  callback = [message = Message()] {
    HintPopups::Show(0, message, Text(HintsTexts::kOkCaptionKey), Text(HintsTexts::kStreakDeclineKey),
                     OpenOnAccept(std::string(HintsTexts::kEngineUpgradeLink)), nullptr,
                     kSkillPopupDepth);
  };
  return true;
}

// ---- Campaign -------------------------------------------------------------------------------

HintsActionCampaign::HintsActionCampaign(CampaignHintsType type, std::vector<int32_t> counts,
                                         const std::string& message, std::string notificationName,
                                         int32_t priority, int32_t frequency, bool overrideCooldown)
    : HintsAction(message, std::move(notificationName), priority, frequency, nullptr,
                  overrideCooldown),
      Type(type),
      lossCounts(std::move(counts)) {
  // Sorted so that back() is the highest count, which the rule uses as the point to start over.
  std::stable_sort(lossCounts.begin(), lossCounts.end());
  displayLimit = 3;
}

bool HintsActionCampaign::IsConditionMatchingNotification(const NSNotification& notification) {
  // Only the display limit and the name are checked here; this rule does not ask ShouldCoolDown.
  if (ExceededLimit() || notification.Name != NotificationName()) return false;
  const RaceResults* results = RaceResultsOf(notification);
  if (!results) return false;
  if (results->raceLocationType != RaceLocationType::Campaign) {
    counter = 0;
    return false;
  }
  if (results->ResultType() == 1) {
    ++counter;
  } else {
    counter = 0;
  }
  // With counts 3 and 5, the third and the fifth campaign loss in a row match. The count then
  // returns to 0, so the next match would come three losses later.
  bool fires = std::find(lossCounts.begin(), lossCounts.end(), counter) != lossCounts.end();
  // The first loss also matches if the catalogue has no non-performance parts for the current car.
  // Without a current car this extra case does not apply.
  if (!fires && counter == 1) {
    const auto car = CurrentCar();
    fires = car && NonPerformancePartsFor(*car).empty();
  }
  // Comes after the test above, or the highest count would never match. The empty check is needed
  // because back() on an empty vector is undefined.
  if (!lossCounts.empty() && counter == lossCounts.back()) counter = 0;
  if (fires) callback = [message = Message()] { ShowOk(0, message); };
  return fires;
}

// ---- Rating ---------------------------------------------------------------------------------

HintsActionRateMyApp::HintsActionRateMyApp(const std::string& message, std::string notificationName,
                                           int32_t priority, int32_t frequency,
                                           bool overrideCooldown)
    : HintsAction(message, std::move(notificationName), priority, frequency, nullptr,
                  overrideCooldown) {
  // Once the player has rated or asked not to be asked, counting is pointless, so the observer is
  // not added at all.
  if (!Defaults().ContainsKey(std::string(HintsTexts::kRatedKey)) &&
      !Defaults().ContainsKey(std::string(HintsTexts::kNeverAskKey))) {
    NSNotificationCenter::DefaultCenter().AddObserver<&HintsActionRateMyApp::CountNotification>(
        this, NotificationName());
  }
}

bool HintsActionRateMyApp::IsConditionMatchingNotification(const NSNotification& notification) {
  if (notification.Name != NotificationName() || AleryAlreadyShown) return false;
  // Checked again although the constructor did so, because an answer given during this session can
  // store either key after the observer was added.
  if (Defaults().ContainsKey(std::string(HintsTexts::kRatedKey)) ||
      Defaults().ContainsKey(std::string(HintsTexts::kNeverAskKey))) {
    return false;
  }
  // The rating count is the number of play sessions the player store keeps.
  const int32_t sessions = UserDataManager::SharedInstance().PlaySessionsCount();
  // In the second session the counter has to be exactly 1, from the third on exactly 2. One
  // session with any counter gives no match, and neither does a counter that has moved past its
  // number.
  const bool fires = (sessions == 2 && notificationCounter == 1) ||
                     (sessions >= 3 && notificationCounter == 2);
  if (!fires) return false;
  // Captures the rule itself, since ShowPopup changes its state; the callback must therefore not
  // outlive the rule.
  callback = [this] { ShowPopup(); };
  return true;
}

void HintsActionRateMyApp::ShowPopup() {
  // Set before the popup is made, so this rule asks at most once in its lifetime, whatever the
  // answer is.
  AleryAlreadyShown = true;
  const std::string asksKey(HintsTexts::kRatingAskCountKey);
  const int32_t asks = StoredInt(asksKey).value_or(0);
  auto rated = [](bool) { SetStoredBool(HintsTexts::kRatedKey); };
  // The stored number counts declined requests. With 0, 1 or 2 the second button is the usual
  // decline; from 3 on it becomes the button that ends the requests for good.
  if (asks > 2) {
    HintPopups::Show(0, Message(), Text(HintsTexts::kUpgradeAcceptKey), Text(HintsTexts::kRateNeverKey),
                     rated, [asksKey](bool) {
                       // The count is read again when the player answers, not taken from asks.
                       // SetStoredBool then synchronizes, which writes this number out as well.
                       Defaults().SetIntegerForKey(StoredInt(asksKey).value_or(0) + 1, asksKey);
                       SetStoredBool(HintsTexts::kNeverAskKey);
                     });
    return;
  }
  HintPopups::Show(0, Message(), Text(HintsTexts::kUpgradeAcceptKey), Text(HintsTexts::kUpgradeDeclineKey),
                   rated, [asksKey](bool) {
                     Defaults().SetIntegerForKey(StoredInt(asksKey).value_or(0) + 1, asksKey);
                     Defaults().Synchronize();
                   });
}

// ---- Slow connection ------------------------------------------------------------------------

NetworkSlowConnectionHintsAction::NetworkSlowConnectionHintsAction(
    const std::string& message, std::string notificationName, int32_t priority, int32_t frequency,
    bool overrideCooldown)
    : HintsAction(message, std::move(notificationName), priority, frequency, nullptr,
                  overrideCooldown) {
  // Set once here and the same for each match, as nothing in it depends on the notification. The
  // flag is kept on the challenge manager, so the popup is held back while it is set there, and it
  // is raised before the popup is shown.
  callback = [message] {
    RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
    if (challenges.slowConnectionHintShown) return;
    challenges.slowConnectionHintShown = true;
    HintPopups::Show(0, message, std::string(HintsTexts::kSlowConnectionButton), "", nullptr, nullptr);
  };
}

// ---- Car trade warning ----------------------------------------------------------------------

HintActionCarTradeWarning::HintActionCarTradeWarning(const std::string& message,
                                                     std::string notificationName,
                                                     int32_t priority, int32_t frequency,
                                                     bool overrideCooldown)
    : HintsAction(message, std::move(notificationName), priority, frequency, nullptr,
                  overrideCooldown) {
  // Counts lobby entries under the same notification that the test below listens to, so the count
  // does not depend on whether the hint is shown.
  NSNotificationCenter::DefaultCenter().AddObserver<&HintActionCarTradeWarning::CountLobby>(
      this, NotificationName());
}

bool HintActionCarTradeWarning::IsConditionMatchingNotification(const NSNotification& notification) {
  // Matches when the counter is 5, 20, 35 and so on: 20 % 15 is 5, while 15 % 15 is 0. There is no
  // cooldown or display limit check in this test.
  if (notification.Name != NotificationName() || lobbyCounter % 15 != 5) return false;
  callback = [message = Message()] { ShowOk(0, message); };
  return true;
}

// ---- The list -------------------------------------------------------------------------------

std::vector<std::unique_ptr<HintsAction>> BuildHintRules() {
  using M = HintsActionMonetization;
  using S = HintsActionSkill;
  using namespace HintsTexts;
  const std::string cash(CurrencyIncreasedNotification);
  const std::string lost(RaceLostNotification);
  const std::string shown(RaceResultsShownNotification);
  const std::string lobby(RaceLobbyTexts::RaceLobbyEnteredNotification);
  auto text = [](std::string_view key) { return std::string(key); };
  // The list owns its rules through unique_ptr. Growing the vector moves only the pointers, so the
  // addresses that some rules gave to the notification center in their constructors stay valid.
  std::vector<std::unique_ptr<HintsAction>> rules;
  // The last three values of each entry are priority, frequency and overrideCooldown. This rule
  // and BuyCar wait for the same cash notification and differ in priority, 11 against 10.
  rules.push_back(std::make_unique<M>(Monetization::UpgradePart, text(kUpgradePartMessageKey), cash, 11, 5, false));
  rules.push_back(std::make_unique<M>(Monetization::BuyCar, text(kBuyCarMessageKey), cash, 10, 5, false));
  rules.push_back(std::make_unique<M>(Monetization::CarSale, text(kCarSaleMessageKey),
                                      std::string(CarSaleAddedNotification), 8, 0, true));
  rules.push_back(std::make_unique<M>(Monetization::ValueMessage, text(kValueMessageKey),
                                      std::string(ValueHintNotification), 1, 0, true));
  rules.push_back(std::make_unique<M>(Monetization::StockWheels, text(kStockWheelsMessageKey),
                                      std::string(UserPartHintNotification), 2, 0, false));
  rules.push_back(std::make_unique<M>(Monetization::NoNitrous, text(kNoNitrousMessageKey), lost, 5, 5, false));
  rules.push_back(std::make_unique<M>(Monetization::NoForcedInduction, text(kNoForcedInductionMessageKey),
                                      shown, 6, 25, false));
  rules.push_back(std::make_unique<S>(Skill::CleanLoss, std::vector{text(kCleanLossMessageKey)}, lost, 1, 10, false));
  rules.push_back(std::make_unique<S>(Skill::Wheelspin, std::vector{text(kWheelspinMessageKey)}, lost, 13, 3, false));
  rules.push_back(std::make_unique<S>(Skill::Bog, std::vector{text(kBogMessageKey)}, lost, 11, 3, false));
  rules.push_back(std::make_unique<S>(Skill::LateLaunch, std::vector{text(kLateLaunchMessageKey)}, lost, 12, 3, false));
  rules.push_back(std::make_unique<S>(Skill::Foul, std::vector{text(kFoulMessageKey)}, shown, 10, 3, false));
  // The order of the messages matters: LobbyVisit uses the visit number minus one as the index.
  rules.push_back(std::make_unique<S>(Skill::FirstLobbyVisits,
                                      std::vector{text(kFirstLobbyMessageKey), text(kSecondLobbyMessageKey)},
                                      lobby, 9, 0, true));
  // The frequency of 3 is the length of the losing streak here, because Streak compares its count
  // with it directly.
  rules.push_back(std::make_unique<S>(Skill::LosingStreak, std::vector{text(kLosingStreakMessageKey)}, shown, 15, 3, false));
  // The frequency is 0 because the loss counts 3 and 5 decide when this rule matches.
  rules.push_back(std::make_unique<HintsActionCampaign>(HintsActionCampaign::CampaignHintsType::LosingStreak,
                                                        std::vector<int32_t>{3, 5}, text(kCampaignLossMessageKey),
                                                        shown, 15, 0, false));
  rules.push_back(std::make_unique<HintsActionRateMyApp>(text(kRateMessageKey), std::string(RaceWonNotification),
                                                         1, 0, false));
  rules.push_back(std::make_unique<NetworkSlowConnectionHintsAction>(
      text(kSlowConnectionMessageKey), std::string(RaceLobbyTexts::OfflineModeDetectedNotification), 17, 0, true));
  // Listens to the same lobby notification as the FirstLobbyVisits rule, but keeps its own count
  // in the rule, not in the user defaults.
  rules.push_back(std::make_unique<HintActionCarTradeWarning>(text(kCarTradeMessageKey), lobby, 1, 0, false));
  return rules;
}
