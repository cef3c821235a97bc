/*
 * Holds stateless helpers around mystery boxes: image names, crate materials, token badges, reward
 * checks and the payout of a purchase. The badge functions work in sequence: one makes the badge,
 * another sets its number or hides it, and the notification test tells a caller when the token
 * balance has changed. Both reward checks first flatten the nested reward lists into one list of
 * payloads. The payout hands out goods payload by payload and only then takes over the server's
 * balances and opened count from the last one.
 */
#include "store/mystery/mystery_box_helper.h"

#include "engine/resources.h"
#include "engine/ui/ngui_tools.h"
#include "foundation/device_targeting_util.h"
#include "foundation/image_cache_manager.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/catalogue_texts.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/inventory_manager.h"
#include "player/item_payload_disbursement_helper.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "store/mystery/mystery_box_crate_processes.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_token_count_view.h"
#include "teams/turf_war/event_rewards.h"

// With the separator "/", the path "a/b/c" gives folder "a" and file "b"; "c" is dropped and the
// result is "a", the resolution folder and "b" joined by separators. An empty path comes back
// empty without a warning.
std::string MysteryBoxHelper::ParseMysteryBoxImageName(std::string_view path) {
  const size_t first = path.find(MysteryBoxTexts::ImagePathSeparator);
  if (first == std::string_view::npos) {
    if (!path.empty()) {
      JUVLog::Warning("MysteryBoxHelper: the box image " + std::string(path) +
                      " has no folder; used as it is");
    }
    return std::string(path);
  }
  const std::string_view folder = path.substr(0, first);
  std::string_view file = path.substr(first + MysteryBoxTexts::ImagePathSeparator.size());
  if (const size_t second = file.find(MysteryBoxTexts::ImagePathSeparator); second != std::string_view::npos) {
    file = file.substr(0, second);
  }
  const std::string_view resolution =
      DeviceTargetingUtil::DeviceHasLowMemory() ? MysteryBoxTexts::LowMemoryImageFolder : MysteryBoxTexts::ImageFolder;
  // Sized for three parts and two separators, so the appends below need no further allocation.
  std::string name;
  name.reserve(folder.size() + resolution.size() + file.size() + 2 * MysteryBoxTexts::ImagePathSeparator.size());
  name.append(folder).append(MysteryBoxTexts::ImagePathSeparator).append(resolution).append(MysteryBoxTexts::ImagePathSeparator).append(file);
  // The finished name is tested, not the path, because the finished name is what the cache would
  // have to store. An empty result therefore means that there is no image.
  if (!ImageCacheManager::IsStorableName(name)) {
    JUVLog::Warning("MysteryBoxHelper: the box image " + std::string(path) +
                    " is not a name the image cache takes; no image");
    return "";
  }
  return name;
}

// The parts are joined in a fixed order: prefix, car id, colour separator, colour id, then for a
// WrapID above 0 the wrap separator and wrap id, then the suffix. Car 12 with colour 3 and no wrap
// gives prefix, 12, colour separator, 3, suffix.
std::string MysteryBoxHelper::GetMysteryBoxCarListingImageFileName(const Car& car) {
  const auto color = BusinessExtension::CarBusinessExtension::DefaultMysteryBoxCarColor(car);
  if (!color) {
    JUVLog::Warning("MysteryBoxHelper: car " + std::to_string(car.CarID()) +
                    " has no colour; its prize image takes colour 0");
  }
  std::string name = std::string(CatalogueTexts::StockCarImagePrefix) + std::to_string(car.CarID()) +
                     std::string(MysteryBoxTexts::CarColorSeparator) + std::to_string(color ? color->CarColorID() : 0);
  if (car.WrapID() > 0) name += std::string(MysteryBoxTexts::CarWrapSeparator) + std::to_string(car.WrapID());
  return name + std::string(MysteryBoxTexts::PrizeImageSuffix);
}

int32_t MysteryBoxHelper::GetMysteryBoxCarListingImageFileVersion(const Car& car) {
  return car.ImgVersion();
}

std::shared_ptr<Material> MysteryBoxHelper::GetMysteryBoxMaterial(const MysteryBox& box,
                                                                 const MysteryBoxCrateHost& host) {
  const auto& table = host.MysteryBoxMaterialsDictionary();
  // Looked up with find because the host's table is const and must not gain entries. A name that
  // is present with a null material counts as missing, so a returned pointer is null only after a
  // warning.
  const auto it = table.find(box.Material);
  if (it == table.end() || !it->second) {
    JUVLog::Warning("MysteryBoxHelper: no crate material " + box.Material + " for box " +
                    std::to_string(box.MysteryBoxID));
    return nullptr;
  }
  return it->second;
}

MysteryBoxTokenCountView* MysteryBoxHelper::AddTokenViewToParent(GameObject& parent) {
  GameObject* prefab = Resources::Load(std::string(MysteryBoxTexts::TokenBadgePrefab));
  // Each step passes a null on to the next, so a missing prefab, a failed child and a prefab
  // without the view component all end in the one warning below.
  GameObject* badge = prefab ? NGUITools::AddChild(&parent, prefab) : nullptr;
  auto* view = badge ? badge->GetComponent<MysteryBoxTokenCountView>() : nullptr;
  if (!view) JUVLog::Warning("MysteryBoxHelper: no token badge could be made on " + parent.name());
  return view;
}

void MysteryBoxHelper::ShowTotalTokensCount(MysteryBoxTokenCountView* view) {
  // The user is used without a null test, so this may be called only once the player's data is
  // there.
  UpdateMysteryBoxTokenCountView(view, UserDataManager::SharedInstance().User()->TotalMysteryBoxTokens());
}

void MysteryBoxHelper::UpdateMysteryBoxTokenCountView(MysteryBoxTokenCountView* view, int32_t count) {
  // The view may have been destroyed with its screen while a caller still held the pointer, so
  // that is tested before its object is touched.
  if (!view || view->destroyed()) return;
  if (count <= 0) {
    view->gameObject()->SetActive(false);
    return;
  }
  // The number is set before the badge is switched on, so it does not appear with an old count.
  view->setTokenAmount(count);
  view->gameObject()->SetActive(true);
}

bool MysteryBoxHelper::WereTokensUpdatedBasedOnNotification(const NSNotification& notification) {
  const auto& info = notification.UserInfo;
  // The type tests come before the read because get<std::string> throws on a value that is not a
  // string. A notification without the entry simply gives false.
  if (!info.is_object()) return false;
  const auto key = info.find(PlayerStoreTexts::ChangedKeyEntry);
  return key != info.end() && key->is_string() &&
         key->get<std::string>() == User::MysteryBoxTokensPropertyKey;
}

// The result shares the payload objects with the rewards. A reward with payloads p1 and null, a
// null reward and a reward with p2 give p1, p2. A null list gives an empty result.
std::vector<std::shared_ptr<EventRewardPayload>> MysteryBoxHelper::CreateEventRewardPayloadList(
    const std::vector<std::shared_ptr<EventRewards>>* rewards) {
  std::vector<std::shared_ptr<EventRewardPayload>> payloads;
  if (!rewards) return payloads;
  for (const auto& reward : *rewards) {
    if (!reward) continue;
    for (const auto& payload : reward->EventRewardPayloadList) {
      if (payload) payloads.push_back(payload);
    }
  }
  return payloads;
}

bool MysteryBoxHelper::DoesPayloadListContainInventoryItems(
    const std::vector<std::shared_ptr<EventRewards>>* rewards) {
  if (!rewards) return false;
  // The flattened list holds no null payloads, so only the row itself needs a test.
  for (const auto& payload : CreateEventRewardPayloadList(rewards)) {
    if (payload->UserInventoryItem) return true;
  }
  return false;
}

bool MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(
    const std::vector<std::shared_ptr<EventRewards>>* rewards) {
  if (!rewards) return false;
  bool found = false;
  for (const auto& payload : CreateEventRewardPayloadList(rewards)) {
    // Item is tested first because a payload may come without one. The scan runs to the end of the
    // list, and one match is enough for true.
    if (payload->Item && payload->Item->ItemType() == Item::AwardableEnum::MysteryBoxTokens) found = true;
  }
  return found;
}

void MysteryBoxDisbursementHelper::DisburseMysteryBoxPayloads(
    const std::vector<std::shared_ptr<MysteryBoxPayload>>& payloads, int32_t boxID) {
  // Points into the caller's list, which keeps the payload alive for the whole call. It stays null
  // for an empty list and for one holding only nulls.
  const MysteryBoxPayload* last = nullptr;
  for (const auto& payload : payloads) {
    if (!payload) {
      JUVLog::Warning("MysteryBoxDisbursementHelper: a null payload of box " +
                      std::to_string(boxID) + " is skipped");
      continue;
    }
    ItemPayloadDisbursementHelper::DisburseItemPayload(*payload);
    DisburseMysteryBoxPayload(*payload);
    last = payload.get();
  }
  if (!last) {
    JUVLog::Error("MysteryBoxDisbursementHelper: box " + std::to_string(boxID) +
                  " was paid without a payload; nothing changes");
    return;
  }
  // Done after the loop so that the server's final figures stand last. For payloads p1, null, p3
  // the goods of p1 and p3 are handed out, but the balances and the opened count come from p3
  // alone.
  ItemPayloadDisbursementHelper::SetFinalBalances(*last);
  // The count is assigned, not added: if the player had 4 and the payload says 5, the entry
  // becomes 5. A box not opened before gets its entry here.
  UserDataManager::SharedInstance().User()->MysteryBoxesOpened[boxID] = last->BoxesOpened;
}

// Null entries in either bonus list are passed over without a warning.
void MysteryBoxDisbursementHelper::DisburseMysteryBoxPayload(const MysteryBoxPayload& payload) {
  UserDataManager& store = UserDataManager::SharedInstance();
  for (const auto& car : payload.BonusUserCars) {
    if (car) store.AddUserCarToUser(car);
  }
  for (const auto& item : payload.BonusItems) {
    if (item) InventoryManager::SharedInstance().AddItem(item);
  }
}
