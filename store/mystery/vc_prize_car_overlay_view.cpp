/*
 * Builds the prize-car overlay's prefab, fills it from navigation data and handles its back
 * button. LoadWithData stores the manager, event, city and listing first, because the feature rows
 * and the rank line are then filled from those members. The rank is worked out from the tier
 * rewards in the shared event store, looked up by event and city together. The back handler pops
 * the overlay and from then on works on local copies, then asks the world map to show the prize of
 * the matching city.
 */
#include "store/mystery/vc_prize_car_overlay_view.h"

#include <optional>
#include <string>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_view.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/results/results_prefabs.h"
#include "model/inventory_item.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "store/mystery/mystery_box_texts.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace {

constexpr const char* kFeatureNames[] = {"Feature1", "Feature2", "Feature3"};

// Two absent names do not match, so a city without a name is never found. Case folding makes
// "PARIS" equal "Paris", also for letters outside ASCII.
bool SameCityName(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b) return false;
  return icu::UnicodeString::fromUTF8(*a).caseCompare(icu::UnicodeString::fromUTF8(*b), U_FOLD_CASE_DEFAULT) == 0;
}

// Returns the first match in list order and skips null entries. A missing event or city list gives
// null, which callers treat as not found.
std::shared_ptr<TurfWarCity> CityNamed(const TurfWarEvent* event, const std::optional<std::string>& name) {
  if (!event || !event->TurfWarCities) return nullptr;
  for (const auto& city : *event->TurfWarCities) {
    if (city && SameCityName(city->Name, name)) return city;
  }
  return nullptr;
}

// The overlay groups must be added before the Find below, whose result is used without a null
// check. Rows are stacked 50 units apart, at y 0, -50 and -100, in the same order as FeatureRows
// and FeatureLabels.
void BuildPrizeCarOverlay(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* view = root.AddComponent<VCPrizeCarOverlayView>();
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  GameObject* features = Node(group, "Features", {-300.0f, 120.0f, 0.0f});
  view->FeaturesGroup = features->handle();
  for (size_t i = 0; i < 3; ++i) {
    GameObject* row = Node(*features, kFeatureNames[i], {0.0f, -50.0f * static_cast<float>(i), 0.0f});
    view->FeatureRows[i] = row->handle();
    view->FeatureLabels[i] = ObjectMap::HandleOf(Widget<UILabel>(*row, "Label", 360.0f, 40.0f, 10));
  }
  view->RankLabel = ObjectMap::HandleOf(Widget<UILabel>(group, "RankLabel", 600.0f, 40.0f, 10, {0.0f, -280.0f, 0.0f}));
  view->BackButton = ObjectMap::HandleOf(TapButton(group, "BackButton", 120.0f, 60.0f, {-440.0f, 320.0f, 0.0f}));
}

}  // namespace

// A handle set by the prefab builder has to be mapped here as well; one left out would keep
// pointing at the object it was copied from.
void VCPrizeCarOverlayView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  for (auto& row : FeatureRows) row = map.Map(row);
  for (auto& label : FeatureLabels) label = map.Map(label);
  RankLabel = map.Map(RankLabel);
  BackButton = map.Map(BackButton);
  FeaturesGroup = map.Map(FeaturesGroup);
}

void VCPrizeCarOverlayView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  UIEventButton* back = BackButton.Get();
  if (!back) return;
  // Removing the previous token first leaves one callback however often this runs; LoadWithData
  // calls it again on each load.
  back->OnClickCallback.Remove(backToken_);
  // The callback holds a handle instead of a raw pointer, so a click that arrives after the
  // overlay is gone does nothing.
  backToken_ = back->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton* sender) {
    if (VCPrizeCarOverlayView* overlay = self.Get()) overlay->OnBackClicked(sender);
  });
}

void VCPrizeCarOverlayView::LoadWithData(const NavigationData& data) {
  manager_ = data.Object<VCTurfWarManager>(PrizeCarOverlayTexts::ManagerKey);
  event_ = data.Object<TurfWarEvent>(PrizeCarOverlayTexts::EventKey);
  city_ = data.Object<TurfWarCity>(PrizeCarOverlayTexts::CityKey);
  listable_ = data.Object<IInventoryItemTurfWarRewardCarListable>(PrizeCarOverlayTexts::ListableKey);
  if (!listable_) JUVLog::Warning("VCPrizeCarOverlayView: no prize car was given; no features are shown");
  GetUIComponents();
  ShowFeatures();
  ShowRank();
}

void VCPrizeCarOverlayView::ShowFeatures() {
  std::array<std::optional<std::string>, 3> texts;
  if (listable_) {
    // A reward car's features may be absent; a listing without one reports empty texts, which
    // count as present.
    if (const auto car = listable_->RewardCar()) {
      texts = {{car->Feature1, car->Feature2, car->Feature3}};
    } else {
      texts = {{listable_->Feature1(), listable_->Feature2(), listable_->Feature3()}};
    }
  }
  bool any = false;
  for (size_t i = 0; i < texts.size(); ++i) {
    // A row is hidden when its text is absent. With features 1 and 3 only, row 2 is switched off
    // and row 3 keeps its place, as nothing here moves the rows.
    if (GameObject* row = FeatureRows[i].Get()) row->SetActive(texts[i].has_value());
    if (!texts[i]) continue;
    any = true;
    if (UILabel* label = FeatureLabels[i].Get()) label->SetText(*texts[i]);
  }
  // Without a single present text, as when no listing was given, the whole group is hidden.
  if (GameObject* group = FeaturesGroup.Get()) group->SetActive(any);
}

int32_t VCPrizeCarOverlayView::WinningRank(const TurfWarEvent* event, const TurfWarCity* city) {
  int32_t rank = 0;
  if (!event || !city) return rank;
  const VCTurfWarEventStore& store = VCTurfWarEventStore::SharedInstance();
  const auto tiers = store.TeamRewards.find(VCTurfWarEventStore::GenerateEventID(event->TurfWarEventID, city->TurfWarCityID));
  if (tiers == store.TeamRewards.end()) return rank;
  const VCTurfWarEventStore::NodeList nodes = tiers->second;
  for (const auto& node : nodes) {
    const auto& tier = node ? node->LeaderboardTier() : nullptr;
    if (!tier) continue;
    // Bounds must keep growing. If tiers end at 1, 3 and 10 and the first two hold a car, rank
    // becomes 1, then 3, and stays 3 after the third. A following bound of 3 or less would end the
    // walk.
    if (tier->Max <= rank) break;
    for (const auto& reward : node->LeaderboardTierRewards()) {
      if (reward && reward->RewardItem && reward->RewardItem->EnumID() == Item::AwardableEnum::RewardCar) {
        rank = tier->Max;
        // Leaves the reward loop only; later tiers are still looked at and can raise the rank.
        break;
      }
    }
  }
  return rank;
}

// The line is written even when no tier qualifies, and then shows 0.
void VCPrizeCarOverlayView::ShowRank() {
  const bool team = manager_ && manager_->EventType() == TurfWarEventType::TurfWar;
  const std::string pattern = Localization::Get(std::string(team ? PrizeCarOverlayTexts::TeamRankKey : PrizeCarOverlayTexts::SoloRankKey));
  if (UILabel* label = RankLabel.Get()) {
    label->SetText(FormatPlaceholders(pattern, {std::to_string(WinningRank(event_.get(), city_.get()))}));
  }
}

void VCPrizeCarOverlayView::OnBackClicked(Component* /*sender*/) {
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  auto* worldMap = nav.GetMenuInCurrentStack<WorldMapView>(WorldMapTexts::WorldMapViewClass);
  // The members go with the overlay the pop destroys: keep what the city search needs.
  const auto event = event_;
  const auto manager = manager_;
  const auto city = city_;
  // The pop may destroy the map view too, so it is kept as a handle and resolved again afterwards.
  const Handle<WorldMapView> map = ObjectMap::HandleOf(worldMap);
  nav.PopToUnityControllerWithScene(UnityScenes::kWorldMap, true, worldMap, nullptr);
  if (!city) return;
  // The city is matched by name, first in the event shown and then in the manager's previous one.
  // The ID passed to the map is the matched city's, not that of the city the overlay was opened
  // with.
  std::shared_ptr<TurfWarCity> match = CityNamed(event.get(), city->Name);
  if (!match && manager) match = CityNamed(manager->PrevTurfWarEvent.get(), city->Name);
  if (!match) return;
  if (JUVSoundManager* sounds = JUVSoundManager::SharedInstance()) sounds->PlayInterfaceSound();
  WorldMapView* shown = map.Get();
  WorldMapManager* worldMapManager = shown ? shown->GetWorldMapManager() : nullptr;
  if (!worldMapManager) {
    JUVLog::Warning("VCPrizeCarOverlayView: no world map to show the prize of " + city->Name.value_or(""));
    return;
  }
  worldMapManager->ShowPrizeForCity(match->TurfWarCityID);
}

// Repeated calls are harmless: an existing row for the class name is left as it is.
void RegisterPrizeCarOverlayView() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(PrizeCarOverlayTexts::ClassName)) return;
  registry.AddRow(std::string(PrizeCarOverlayTexts::ClassName), "Store/VCPrizeCarOverlayView", BuildPrizeCarOverlay);
}
