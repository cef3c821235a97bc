/*
 * Shared steps for the screens that show one turf-war city. The owner and prize-board lookups read
 * the event store's lists, so their answers follow what the store holds at the time of the call.
 * The prize-car step fills the overlay with its data, readies the loading overlay and then hands
 * both to navigation with the scene to load. The remaining helpers update parts that may be
 * missing, pick a claim handler, format dates and build prefab children.
 */
#include "teams/turf_war/turf_war_screen_parts.h"

#include <chrono>
#include <ctime>

#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/city_ownership.h"
#include "model/inventory_item.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "model/turf_war.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

namespace TurfWarScreenParts {

void SetActive(GameObject* object, bool active) {
  // Compares the object's own flag, not its visibility under a hidden parent, and leaves an object
  // already in the wanted state alone. A null object is ignored, which the two overloads below
  // rely on.
  if (object && object->activeSelf() != active) object->SetActive(active);
}
void SetActive(const Handle<GameObject>& object, bool active) { SetActive(object.Get(), active); }
void SetActive(Component* part, bool active) { SetActive(part ? part->gameObject() : nullptr, active); }

void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

void ShowCityOwner(const TurfWarCity* city, const Handle<UILabel>& label, AvatarImageView* avatar,
                   const std::string& noOwnerText, const OwnerAvatarIDs& ids) {
  const auto& ownership = VCTurfWarEventStore::SharedInstance().CityOwnershipList;
  const std::vector<CityOwnership>* owners = ownership ? &*ownership : nullptr;
  const std::string cityName = city ? city->Name.value_or("") : std::string();
  // A null city and a store without an ownership list are both accepted; without a city no lookup
  // is made and the team stays absent.
  const std::optional<std::string> team = city ? CityOwnership::GetTeamIDForCityName(cityName, owners) : std::nullopt;
  if (!team || team->empty()) {
    SetText(label, noOwnerText);
    SetActive(avatar, false);
    return;
  }
  SetText(label, CityOwnership::GetTeamNameForCityName(cityName, owners).value_or(""));
  if (!avatar) return;
  SetActive(avatar, true);
  // The id function is called only for an owned city with an avatar to fill, so a caller that
  // passes no avatar may leave it empty.
  const auto [userID, graphicID] = ids(*team);
  avatar->SetUserID(userID, graphicID, CityOwnership::GetTeamImgVersionForCityName(cityName, owners),
                    avatar->AvatarTexture.Get(), TorvikConstants::UserImageType::TeamLogo);
}

bool PlayerHasTeam() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const std::optional<std::string> team = user ? user->TeamID() : std::nullopt;
  return team && !team->empty();
}

const VCTurfWarEventStore::NodeList* CachedPrizeBoard(int32_t eventID, int32_t cityID) {
  const auto& cache = VCTurfWarEventStore::SharedInstance().TeamRewards;
  const auto found = cache.find(VCTurfWarEventStore::GenerateEventID(eventID, cityID));
  // The pointer leads into the store's own cache: the caller doesn't own it and must not use it
  // after that entry is removed. A cached board with no entries still gives a non-null pointer.
  return found == cache.end() ? nullptr : &found->second;
}

std::shared_ptr<VCTurfWarClaimHandler> MakeClaimHandler(bool teamClaim, VCTurfWarClaimHandler::ResultCallback result,
                                                        VCTurfWarClaimHandler::FinishedCallback finished) {
  if (teamClaim) return std::make_shared<VCTurfWarTeamClaimHandler>(std::move(result), std::move(finished));
  return std::make_shared<VCTurfWarClaimHandler>(std::move(result), std::move(finished));
}

void ShowPrizeCar(const std::string& screen, const std::shared_ptr<VCTurfWarManager>& manager,
                  const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<TurfWarCity>& city,
                  const std::shared_ptr<IInventoryItemMysteryBoxListable>& prize, bool showNavBar,
                  const char* loadingTextKey, PrizeCarEntry entry) {
  namespace T = TurfWarLeaderboardTexts;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* overlay = navigation.UIViewFromClassName<JUVBaseOverlayView>(T::kPrizeCarOverlayClass);
  if (!overlay) {
    JUVLog::Warning(screen + ": no " + T::kPrizeCarOverlayClass + " screen; the prize car is not shown");
    return;
  }
  NavigationData data = NavigationData::object();
  data.SetObject(T::kPrizeCarManagerKey, manager);
  data.SetObject(T::kPrizeCarEventKey, event);
  data.SetObject(T::kPrizeCarCityKey, city);
  // The cast gives null when the prize is not a reward-car listing, and the key is then set with
  // that null.
  data.SetObject(T::kPrizeCarRewardKey, std::dynamic_pointer_cast<IInventoryItemTurfWarRewardCarListable>(prize));
  overlay->Initialize();
  overlay->LoadWithData(data);
  auto* loading =
      navigation.UIViewFromClassName<LoadingUnityOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  // The loading overlay is optional: without it the text is skipped and navigation receives null
  // in its place.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[std::string(LoadingScreenTexts::ScreenNameKey)] = Localization::Get(loadingTextKey);
    loading->LoadWithData(text);
  }
  const PrizeCarSceneLoadConfig config(prize);
  if (entry == PrizeCarEntry::Push) {
    navigation.PushUnityControllerWithSceneAction(config.UnitySceneInst(), showNavBar, overlay, loading, true, &config);
  } else {
    navigation.LoadUnityControllerWithSceneLoadConfig(&config, showNavBar, overlay, loading, true, true);
  }
}

std::string DateText(double seconds, const char* format) {
  const std::time_t time = std::chrono::system_clock::to_time_t(GameTimer::GetDateTimeFromEpoch(seconds));
  std::tm parts{};
  // UTC keeps the date the same in every device time zone: 86400 seconds with "%m/%d/%Y" gives
  // "01/02/1970".
  gmtime_r(&time, &parts);
  char text[64];
  // strftime returns 0 when the text and its terminator don't fit in the 64 bytes, and the result
  // is then an empty string. The buffer is read only up to the returned length.
  const size_t length = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, length);
}

GameObject* At(GameObject& root, const std::string& path, Vector3 at, bool active) {
  GameObject* parent = &root;
  std::string rest = path;
  // For "List/ScrollView/Table" the loop steps into List, then ScrollView, reusing those that
  // exist, and leaves "Table" for the last line. A path without a slash skips the loop. The
  // position and active state apply to the last part alone.
  for (size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
    const std::string name = rest.substr(0, slash);
    Transform* found = parent->transform()->Find(name);
    parent = found ? found->gameObject() : PrefabParts::Child(*parent, name);
    rest = rest.substr(slash + 1);
  }
  return PrefabParts::Child(*parent, rest, at, active);
}

}  // namespace TurfWarScreenParts
