/*
 * Describes the player's records to the JSON mapper: a class becomes a ModelClass, a name with a
 * list of named properties, and goes into ModelRegistry. Plain fields are handed to
 * ModelClassBuilder as member pointers. Where a value needs a setter, a cast or a change of form,
 * the description is built first, accessor properties are appended to its list, and only then is
 * it registered. Classes refer to one another by name, so User can name UserInventory before that
 * class is registered. Nothing is kept here between calls; what the helpers share is the registry.
 */
#include "model/player_model_classes.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "foundation/json_kinds.h"
#include "model/friend.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/item.h"
#include "model/leaderboard.h"
#include "model/level.h"
#include "model/npc_users.h"
#include "model/owned_model_classes.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "model/user_records.h"
#include "foundation/juv_log.h"
#include "foundation/model_accessor.h"
#include "foundation/model_class.h"
#include "foundation/string_x.h"

namespace {

using Kind = ModelProperty::Kind;


// A property holding one model object of class U.
template <class T, class U, class Get, class Set>
ModelProperty ModelAccessor(std::string name, Get get, Set set) {
  // The mapper passes model objects as the base pointer ModelPtr, so the setter has to cast back
  // to U. The cast gives null for an object of another class, and set is then called with null,
  // just as it is for a null value.
  return AccessorProperty<T, ModelPtr>(
      std::move(name), Kind::Model, [get](const T& o) -> ModelPtr { return get(o); },
      [set](T& o, ModelPtr value) { set(o, std::dynamic_pointer_cast<U>(value)); },
      std::string(U::StaticClassName()));
}

// A mystery-box counter (box id -> count) as the reply's dictionary {"<box id>": count}. Entries
// whose key is not a box id or whose count is not a 32-bit integer are left out, with a warning.
ModelProperty CountsByBox(const std::string& name, std::map<int32_t, int32_t> User::*member) {
  // Both lambdas live on inside the property after this call returns, so they hold copies: the
  // member pointer selects the counter, and name is kept for the warning text.
  return AccessorProperty<User, nlohmann::ordered_json>(
      name, Kind::Dictionary,
      [member](const User& u) {
        // Starting from an explicit object makes an empty counter write as {} and not as null. Box
        // ids become strings because JSON keys must be strings: box 12 with count 3 writes as
        // {"12": 3}.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [box, count] : u.*member) out[std::to_string(box)] = count;
        return out;
      },
      [member, name](User& u, nlohmann::ordered_json dictionary) {
        // The dictionary replaces the counter as a whole and nothing is merged, so boxes it does
        // not name are gone afterwards. The clear comes before the type check, so a value that is
        // not an object also leaves the counter empty.
        std::map<int32_t, int32_t>& target = u.*member;
        target.clear();
        if (!dictionary.is_object()) return;
        for (const auto& [key, value] : dictionary.items()) {
          const std::optional<int32_t> box = StringX::ParseInt32(key);
          // A bad entry costs only itself. With {"12": 3, "abc": 1} the first entry sets box 12 to
          // 3, the second is logged and skipped, and the loop goes on.
          if (!box || !JsonKind<int32_t>::Is(value)) {
            JUVLog::Warning("User." + name + ": entry " + key + " is not a box id and a count");
            continue;
          }
          target[*box] = JsonKind<int32_t>::From(value);
        }
      });
}

// The plain fields come first in the property list, then those behind getters and setters. A
// property belongs in the second group as soon as writing it must do more than store the value.
void RegisterUser() {
  // Build, unlike Register, returns the description without registering it, so the properties
  // below can still be added.
  ModelClass user =
      ModelClassBuilder<User>("User")
          .Base("BaseData")
          .Property("ApnToken", &User::ApnToken)
          .Property("Banned", &User::Banned)
          .Property("BestET", &User::BestET)
          .Property("BestRT", &User::BestRT)
          .Property("BiggestWin", &User::BiggestWin)
          .Property("PurchaseScore", &User::PurchaseScore)
          .Property("CurrentUserCarID", &User::CurrentUserCarID)
          .Property("Dob", &User::Dob)
          .Property("FbID", &User::FbID)
          .Property("FirstName", &User::FirstName)
          .Property("PlayerID", &User::PlayerID)
          .Property("GcNickname", &User::GcNickname)
          .Property("GooglePlayID", &User::GooglePlayID)
          .Property("AmazonGameCircleID", &User::AmazonGameCircleID)
          .Property("AmazonGameCircleName", &User::AmazonGameCircleName)
          .Property("GooglePlayName", &User::GooglePlayName)
          .Property("Gender", &User::Gender)
          .Property("HasBoughtBoost", &User::HasBoughtBoost)
          .Property("ImgVersion", &User::ImgVersion)
          .Property("IsNPCLocalOnly", &User::IsNPCLocalOnly)
          .Property("IsUsingGameCenter", &User::IsUsingGameCenter)
          .Property("LastUserCarID", &User::LastUserCarID)
          .Property("Name", &User::Name)
          .Property("PendingRaceID", &User::PendingRaceID)
          .Property("RacesWon", &User::RacesWon)
          .Property("StatusMessage", &User::StatusMessage)
          .Property("StreetCredits", &User::StreetCredits)
          .Property("TeamImgVersion", &User::TeamImgVersion)
          .Property("TotalRacesRan", &User::TotalRacesRan)
          .Property("TutorialCheckpoint", &User::TutorialCheckpoint)
          .Property("TutorialVersion", &User::TutorialVersion)
          .Property("UserID", &User::UserID)
          .Property("DateLastEditedUsername", &User::DateLastEditedUsername)
          .Property("OfflineNotificationStartTime", &User::OfflineNotificationStartTime)
          .Property("Cars", &User::Cars)
          .Property("Friends", &User::Friends)
          .Property("MissionRequisites", &User::MissionRequisites)
          .Property("Missions", &User::Missions)
          .Property("MissionTaskEvents", &User::MissionTaskEvents)
          .Property("MissionTasks", &User::MissionTasks)
          .Property("RaceHistories", &User::RaceHistories)
          .Property("UserCampaigns", &User::UserCampaigns)
          .Property("LeaderboardScores", &User::LeaderboardScores)
          .Build();
  // A reference into user, so each push_back changes the description itself. It must not be used
  // once user has been moved into the registry at the end of the function.
  auto& properties = user.properties;
  properties.push_back(AccessorProperty<User, int32_t>(
      "BoostLeft", Kind::Int32, [](const User& u) { return u.BoostLeft(); },
      [](User& u, int32_t v) { u.SetBoostLeft(v); }));
  properties.push_back(AccessorProperty<User, bool>(
      "BoostToggleOn", Kind::Bool, [](const User& u) { return u.BoostToggleOn(); },
      [](User& u, bool v) { u.SetBoostToggleOn(v); }));
  properties.push_back(AccessorProperty<User, int32_t>(
      "Coins", Kind::Int32, [](const User& u) { return u.Coins(); },
      [](User& u, int32_t v) { u.SetCoins(v); }));
  properties.push_back(AccessorProperty<User, int32_t>(
      "Points", Kind::Int32, [](const User& u) { return u.Points(); },
      [](User& u, int32_t v) { u.SetPoints(v); }));
  properties.push_back(AccessorProperty<User, int32_t>(
      "Xp", Kind::Int32, [](const User& u) { return u.Xp(); },
      [](User& u, int32_t v) { u.SetXp(v); }));
  properties.push_back(AccessorProperty<User, std::string>(
      "Username", Kind::String, [](const User& u) { return u.Username(); },
      [](User& u, std::string v) { u.SetUsername(std::move(v)); }));
  // The team id is optional, which the string form of AccessorProperty cannot express: its getter
  // would turn "no team" into "". This call supplies the name and the kind, and both functions are
  // replaced below.
  ModelProperty teamId = AccessorProperty<User, std::string>(
      "TeamID", Kind::String, [](const User& u) { return u.TeamID().value_or(""); },
      [](User& u, std::string v) { u.SetTeamID(std::move(v)); });
  // Without a team the getter gives a default ModelValue, which keeps "no team" distinct from a
  // team id that is an empty string.
  teamId.get = [](const MappedObject& o) {
    const std::optional<std::string> id = static_cast<const User&>(o).TeamID();
    return id ? ModelValue(*id) : ModelValue();
  };
  // get_if gives null when the value holds anything but a string, and such a value clears the team
  // id. The static_cast is unchecked; it holds because this property is added to User's
  // description alone.
  teamId.set = [](MappedObject& o, ModelValue v) {
    const std::string* id = std::get_if<std::string>(&v);
    static_cast<User&>(o).SetTeamID(id ? std::optional<std::string>(*id) : std::nullopt);
  };
  // Added only after get and set are replaced; a change to teamId after the move would not reach
  // the list.
  properties.push_back(std::move(teamId));
  properties.push_back(ModelAccessor<User, UserInventory>(
      "Inventory", [](const User& u) { return u.Inventory(); },
      [](User& u, std::shared_ptr<UserInventory> v) { u.SetInventory(std::move(v)); }));
  // Both counters go through the same function and differ only in the name and the member pointer.
  properties.push_back(CountsByBox("MysteryBoxesOpened", &User::MysteryBoxesOpened));
  properties.push_back(CountsByBox("MysteryBoxTokens", &User::MysteryBoxTokens));
  properties.push_back(ModelAccessor<User, UserNonAtomic>(
      "UserNonAtomic", [](const User& u) { return u.UserNonAtomic(); },
      [](User& u, std::shared_ptr<UserNonAtomic> v) { u.SetUserNonAtomic(std::move(v)); }));
  properties.push_back(ModelAccessor<User, NpcUsers>(
      "NpcUsers", [](const User& u) { return u.NpcUsers(); },
      [](User& u, std::shared_ptr<NpcUsers> v) { u.SetNpcUsers(std::move(v)); }));
  // The held object is a User again, so this property names the very class being described, which
  // is registered just below.
  properties.push_back(ModelAccessor<User, User>(
      "Zorvex", [](const User& u) { return u.Zorvex(); },
      [](User& u, std::shared_ptr<User> v) { u.SetZorvex(std::move(v)); }));
  ModelRegistry::Register(std::move(user));
}

// Registers the classes around the player. UserNonAtomic and NpcUsers need accessor properties and
// so go through Build; the others consist of plain fields and register straight from the builder.
void RegisterCompanions() {
  ModelClass nonAtomic = ModelClassBuilder<UserNonAtomic>("UserNonAtomic")
                             .Base("BaseData")
                             .Property("TeamID", &UserNonAtomic::TeamID)
                             .Property("TeamName", &UserNonAtomic::TeamName)
                             .Property("UserID", &UserNonAtomic::UserID)
                             .Property("TeamImgVersion", &UserNonAtomic::TeamImgVersion)
                             .Property("NumberOfGiftReceived", &UserNonAtomic::NumberOfGiftReceived)
                             .Property("DateOfGiftReceived", &UserNonAtomic::DateOfGiftReceived)
                             .Build();
  // User names UserNonAtomic and UserNonAtomic names User, so the two descriptions form a circle.
  // The reference is a class name, so neither has to be registered before the other.
  nonAtomic.properties.push_back(ModelAccessor<UserNonAtomic, User>(
      "User", [](const UserNonAtomic& c) { return c.User(); },
      [](UserNonAtomic& c, std::shared_ptr<User> v) { c.SetUser(v); }));
  ModelRegistry::Register(std::move(nonAtomic));

  // The builder gets no fields here: the one property the group adds to its base is the user list,
  // which is reached through accessors.
  ModelClass group = ModelClassBuilder<NpcUsers>("NpcUsers").Base("BaseData").Build();
  group.properties.push_back(AccessorProperty<NpcUsers, std::vector<ModelPtr>>(
      "Users", Kind::ModelList,
      [](const NpcUsers& g) {
        // Held in a local so that begin and end belong to the same container even if Users returns
        // a new one on each call. The result shares the User objects by pointer and does not copy
        // them.
        const auto users = g.Users();
        return std::vector<ModelPtr>(users.begin(), users.end());
      },
      [](NpcUsers& g, std::vector<ModelPtr> list) {
        std::vector<std::shared_ptr<User>> users;
        for (const ModelPtr& element : list) {
          // Null entries and objects of another class are dropped, so the group can end up shorter
          // than the list: a user, a null and a user give two users, in their old order.
          if (auto user = std::dynamic_pointer_cast<User>(element))
            users.push_back(std::move(user));
        }
        // Called for an empty list too, so a reply that lists no users still reaches the group.
        g.SetUsers(std::move(users));
      },
      "User"));
  ModelRegistry::Register(std::move(group));

  // Username, TeamID, StreetCredits and the like are entries of the friend record itself. They are
  // mapped separately from those of the object in its User property, and nothing here keeps the
  // two in step.
  ModelClassBuilder<Friend>("Friend")
      .Base("BaseData")
      .Property("DateModified", &Friend::DateModified)
      .Property("DateRaceInviteSent", &Friend::DateRaceInviteSent)
      .Property("ImgVersion", &Friend::ImgVersion)
      .Property("Level", &Friend::Level)
      .Property("StreetCredits", &Friend::StreetCredits)
      .Property("TeamImgVersion", &Friend::TeamImgVersion)
      .Property("Email", &Friend::Email)
      .Property("FacebookID", &Friend::FacebookID)
      .Property("FriendID", &Friend::FriendID)
      .Property("GameCenterID", &Friend::GameCenterID)
      .Property("StatusMessage", &Friend::StatusMessage)
      .Property("TeamID", &Friend::TeamID)
      .Property("TeamName", &Friend::TeamName)
      .Property("Username", &Friend::Username)
      .Property("User", &Friend::User)
      .Register();
  ModelClassBuilder<UserCampaign>("UserCampaign")
      .Base("BaseData")
      .Property("TournamentID", &UserCampaign::TournamentID)
      .Property("RoundID", &UserCampaign::RoundID)
      .Register();
  ModelClassBuilder<UserRaceHistory>("UserRaceHistory")
      .Base("BaseData")
      .Property("ImgVersion", &UserRaceHistory::ImgVersion)
      .Property("LastRacedDate", &UserRaceHistory::LastRacedDate)
      .Property("StatusMessage", &UserRaceHistory::StatusMessage)
      .Property("StreetCredits", &UserRaceHistory::StreetCredits)
      .Property("TeamID", &UserRaceHistory::TeamID)
      .Property("TeamName", &UserRaceHistory::TeamName)
      .Property("UserID", &UserRaceHistory::UserID)
      .Property("Username", &UserRaceHistory::Username)
      .Property("Xp", &UserRaceHistory::Xp)
      .Property("TeamImgVersion", &UserRaceHistory::TeamImgVersion)
      .Register();
  ModelClassBuilder<UserOfferPayment>("UserOfferPayment")
      .Base("BaseData")
      .Property("Id", &UserOfferPayment::Id)
      .Property("Points", &UserOfferPayment::Points)
      .Register();
  ModelClassBuilder<StaticFileInfo>("StaticFileInfo")
      .Base("BaseData")
      .Property("StoredStaticVersion", &StaticFileInfo::StoredStaticVersion)
      .Register();
}

// Registers the inventory from the inside out: the item, the row that holds one, then the
// inventory. Item, the base of InventoryItem, is registered only afterwards by
// RegisterRewardItems, so both functions have to run before an InventoryItem is mapped.
void RegisterInventory() {
  ModelClass item = ModelClassBuilder<InventoryItem>("InventoryItem")
                        .Base("Item")
                        .Property("DateAdded", &InventoryItem::DateAdded)
                        .Property("Count", &InventoryItem::Count)
                        .Build();
  item.properties.push_back(AccessorProperty<InventoryItem, int32_t>(
      "Quantity", Kind::Int32, [](const InventoryItem& i) { return i.Quantity; },
      [](InventoryItem& i, int32_t v) { i.Quantity = v; }));
  // The kind is Int32 here, while the ItemType that Item registers is of kind Enum and carries the
  // enum's member names. A change to how item types are mapped has to consider both places.
  item.properties.push_back(AccessorProperty<InventoryItem, int32_t>(
      "ItemType", Kind::Int32,
      [](const InventoryItem& i) { return static_cast<int32_t>(i.ItemType()); },
      [](InventoryItem& i, int32_t v) { i.SetItemType(static_cast<Item::AwardableEnum>(v)); }));
  item.properties.push_back(AccessorProperty<InventoryItem, int32_t>(
      "ReferenceID", Kind::Int32, [](const InventoryItem& i) { return i.ReferenceID(); },
      [](InventoryItem& i, int32_t v) { i.SetReferenceID(v); }));
  ModelRegistry::Register(std::move(item));

  // Built without a base, so the row has just the properties given here: Id, DateAdded,
  // InventoryItem and ItemType.
  ModelClass row = ModelClassBuilder<UserInventoryItem>("UserInventoryItem")
                       .Property("Id", &UserInventoryItem::Id)
                       .Property("DateAdded", &UserInventoryItem::DateAdded)
                       .Build();
  // After DateAdded: the held item takes the row's date.
  row.properties.push_back(AccessorProperty<UserInventoryItem, ModelPtr>(
      "InventoryItem", Kind::Model,
      [](const UserInventoryItem& r) -> ModelPtr { return r.InventoryItem(); },
      [](UserInventoryItem& r, ModelPtr value) {
        // A null or an object of another class is passed over, and the row keeps the item it has.
        // The setter takes the item itself and not the pointer, so the null test must come before
        // the dereference.
        if (const auto given = std::dynamic_pointer_cast<InventoryItem>(value)) {
          r.SetInventoryItem(*given);
        }
      },
      "InventoryItem"));
  // Goes out but not in: the setter ignores its argument, so an ItemType in a reply has no effect
  // on the row.
  row.properties.push_back(AccessorProperty<UserInventoryItem, int32_t>(
      "ItemType", Kind::Int32,
      [](const UserInventoryItem& r) {
        // A row may have no type. The property's value is a plain int32_t with no room for "none",
        // so that case is written as 0.
        const std::optional<Item::AwardableEnum> type = r.ItemType();
        return type ? static_cast<int32_t>(*type) : 0;
      },
      [](UserInventoryItem&, int32_t) {}));
  ModelRegistry::Register(std::move(row));

  ModelClassBuilder<UserInventory>("UserInventory")
      .Property("Inventory", &UserInventory::Inventory)
      .Property("Limit", &UserInventory::Limit)
      .Register();
}

// An award: the awarded item, the award's payload with the balances after it, and the token
// balances it carries. Properties in declaration order; the item's kind and reference id go
// through its accessors, which the inventory kinds override.
void RegisterRewardItems() {
  // Item is given no base; it is itself the base that InventoryItem names.
  ModelClass item = ModelClassBuilder<Item>("Item").Build();
  // The value travels as an int32_t although the kind is Enum, so the accessors cast in both
  // directions.
  ModelProperty kind = AccessorProperty<Item, int32_t>(
      "ItemType", Kind::Enum, [](const Item& i) { return static_cast<int32_t>(i.ItemType()); },
      [](Item& i, int32_t v) { i.SetItemType(static_cast<Item::AwardableEnum>(v)); });
  // AccessorProperty is not given the enum's member table, so it is filled in here, before the
  // property is moved into the list.
  kind.enumMembers = Item::AwardableMembers();
  item.properties.push_back(std::move(kind));
  item.properties.push_back(AccessorProperty<Item, int32_t>(
      "ReferenceID", Kind::Int32, [](const Item& i) { return i.ReferenceID(); },
      [](Item& i, int32_t v) { i.SetReferenceID(v); }));
  // Quantity is a field, so the lambdas read and write it directly, with no setter in between.
  item.properties.push_back(AccessorProperty<Item, int32_t>(
      "Quantity", Kind::Int32, [](const Item& i) { return i.Quantity; },
      [](Item& i, int32_t v) { i.Quantity = v; }));
  ModelRegistry::Register(std::move(item));

  // The tokens of one box as a record with its own id and quantity, a different form from the
  // dictionary that CountsByBox maps for User.MysteryBoxTokens.
  ModelClassBuilder<MysteryBoxTokens>("MysteryBoxTokens")
      .Property("MysteryBoxID", &MysteryBoxTokens::MysteryBoxID)
      .Property("Quantity", &MysteryBoxTokens::Quantity)
      .Register();

  // The amounts and the balances are separate entries, mapped side by side: with Coins 50 and
  // BalanceCoins 350, neither is worked out from the other here.
  ModelClassBuilder<ItemPayload>("ItemPayload")
      .Property("Boosts", &ItemPayload::Boosts)
      .Property("Coins", &ItemPayload::Coins)
      .Property("Points", &ItemPayload::Points)
      .Property("UserCar", &ItemPayload::UserCar)
      .Property("UserInventoryItem", &ItemPayload::UserInventoryItem)
      .Property("BalanceCoins", &ItemPayload::BalanceCoins)
      .Property("BalancePoints", &ItemPayload::BalancePoints)
      .Property("BalanceBoosts", &ItemPayload::BalanceBoosts)
      .Property("BalanceMysteryBoxTokens", &ItemPayload::BalanceMysteryBoxTokens)
      .Property("Item", &ItemPayload::Item)
      .Register();
}

}  // namespace

// The order of these calls does not follow the references between the classes: RegisterInventory
// names Item before RegisterRewardItems registers it. What counts is that the whole run is over
// before the first object is mapped.
void RegisterPlayerModelClasses() {
  RegisterUser();
  RegisterCompanions();
  RegisterInventory();
  RegisterRewardItems();
  // The classes of the reply's lists.
  RegisterOwnedModelClasses();
  RegisterMissionProgressClasses();
  // LeaderboardScore is registered by a static function of its own class, so its property list is
  // not kept here.
  LeaderboardScore::RegisterModelClass();
}
