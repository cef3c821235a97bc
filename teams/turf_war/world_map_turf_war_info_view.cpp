/*
 * Fills the world map's side panel from turf-war data and builds the prefab it is cloned from.
 * SetTurfWarManager has to run before the panel is filled, since rank, prizes, eligibility and
 * city details are read through manager_. Two paths then exclude each other.
 * ConfigureActiveTurfWarLeg fills the active panel through ConfigureAction and ConfigurePrize,
 * while ShowInactiveTurfWarLoading shows the inactive panel with a spinner and
 * ConfigureInactiveTurfWar completes it when the city's details arrive. The parts are handles set
 * by BuildInfoView, which RemapReferences moves over to the copy.
 */
#include "teams/turf_war/world_map_turf_war_info_view.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "api/socket/vc_socket_services.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_texts.h"
#include "dealership/inventory/inventory_cells.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_timer.h"
#include "foundation/text_format.h"
#include "model/city_ownership.h"
#include "model/inventory_item.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_cycler_item.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "lobby/results/results_prefabs.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

namespace L = TurfWarLeaderboardTexts;
using TurfWarTextHelpers::Grouped;

using TurfWarScreenParts::SetText;
void ActivateTree(GameObject* object, bool active) { UIUtilities::SetActive(object, active); }
// A missing part becomes a null object here instead of being dereferenced. What is switched is the
// part's whole game object with its children, not the component alone.
void ActivateTree(Component* part, bool active) { ActivateTree(part ? part->gameObject() : nullptr, active); }

using TurfWarScreenParts::PlayerHasTeam;

// The panel speaks for the first city of an event only. A missing list, an empty list and a null
// first entry all give nullopt; they are tested in that order because each test relies on the one
// before.
std::optional<int32_t> FirstCityID(const TurfWarEvent& event) {
  if (!event.TurfWarCities || event.TurfWarCities->empty() || !event.TurfWarCities->front()) return std::nullopt;
  return event.TurfWarCities->front()->TurfWarCityID;
}

// Ranks count from 1, so zero and negative values mean unranked: 0 gives the localized no-rank
// text, 1234 goes through Grouped.
std::string RankText(int64_t rank) { return rank > 0 ? Grouped(rank) : Localization::Get(TurfWarInfoTexts::kNoRankKey); }

}  // namespace

// Each handle that BuildInfoView sets must be mapped here. One left out would keep pointing at the
// part of the object this view was copied from, so a handle added to the class needs an entry here
// as well.
void WorldMapTurfWarInfoView::RemapReferences(const ObjectMap& map) {
  WorldMapSideBarView::RemapReferences(map);
  for (Handle<GameObject>* h : {&activePanel, &inactivePanel, &calculatingPanel, &endedPanel, &otherPanel, &startsPanel,
                                &itemPrizeGroup, &currencyPrizeGroup, &loadingGroup, &detailsGroup}) {
    *h = map.Map(*h);
  }
  for (Handle<UILabel>* h : {&eventKindLabel, &teamRankLabel, &legNumberLabel, &legNameLabel, &startsLabel,
                             &currencyAmountLabel, &ownerTeamLabel, &datesLabel, &lastRankLabel}) {
    *h = map.Map(*h);
  }
  for (Handle<UIEventButton>* h : {&raceButton, &joinTeamButton, &ineligibleCarButton, &claimButton, &teamRankButton,
                                   &prizesButton, &inactiveTeamRankButton}) {
    *h = map.Map(*h);
  }
  legIcon = map.Map(legIcon);
  cityIcon = map.Map(cityIcon);
  carImage = map.Map(carImage);
  mysteryBoxImage = map.Map(mysteryBoxImage);
  inventoryItemImage = map.Map(inventoryItemImage);
  currencySprite = map.Map(currencySprite);
  ownerTeamAvatar = map.Map(ownerTeamAvatar);
}

// The source is used only for its event type; the pointer kept is the store's manager for that
// type. A null source clears the manager, and the panel then shows no rank and no prize.
void WorldMapTurfWarInfoView::SetTurfWarManager(VCTurfWarLoginSource* manager) {
  manager_ = manager ? VCTurfWarEventStore::SharedInstance().GetTurfWarManager(manager->EventType()) : nullptr;
}

void WorldMapTurfWarInfoView::ConfigureSideBar(WorldMapManager* manager, int32_t /*unused*/) {
  // The clicks can outlive the world map manager, so they hold a weak pointer to the cell with its
  // address, which explains the double dereference in the handler. With a null manager the weak
  // pointer is empty, and the wired buttons do nothing.
  const std::weak_ptr<WorldMapManager*> weak = manager ? manager->WeakSelf() : std::weak_ptr<WorldMapManager*>();
  const auto wire = [&weak](UIEventButton* button, void (WorldMapManager::*handler)(Component*)) {
    if (!button) return;
    // The old handlers go first, so that configuring the panel again does not run an action twice
    // for one click.
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([weak, handler](UIEventButton* sender) {
      if (auto alive = weak.lock()) ((*alive)->*handler)(sender);
    });
  };
  wire(prizesButton.Get(), &WorldMapManager::OnPrizesButton);
  wire(raceButton.Get(), &WorldMapManager::OnTurfWarsRaceButton);
  wire(teamRankButton.Get(), &WorldMapManager::OnTeamRankButton);
  wire(inactiveTeamRankButton.Get(), &WorldMapManager::OnTeamRankButton);
  wire(claimButton.Get(), &WorldMapManager::OnClaimButton);
  // The join-team and ineligible-car actions are the manager's own screens.
  const Handle<WorldMapTurfWarInfoView> self = ObjectMap::HandleOf(this);
  if (UIEventButton* join = joinTeamButton.Get()) {
    join->OnClickCallback.Clear();
    // The manager is looked up when the button is clicked, and by the fixed TurfWar type rather
    // than through manager_. This fits ConfigureAction, which offers joining a team only when the
    // event is not a racer showdown.
    join->OnClickCallback.Add([](UIEventButton*) {
      if (VCTurfWarManager* turfWar = VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar)) {
        turfWar->ShowTeamManagerDisplay();
      }
    });
  }
  if (UIEventButton* ineligible = ineligibleCarButton.Get()) {
    ineligible->OnClickCallback.Clear();
    // The handle is resolved at click time, so a click after the view is gone finds null. Reading
    // the manager then also picks up a later SetTurfWarManager.
    ineligible->OnClickCallback.Add([self](UIEventButton* sender) {
      WorldMapTurfWarInfoView* view = self.Get();
      if (VCTurfWarManager* turfWar = view ? view->TurfWarManager() : nullptr) turfWar->ShowCarInEligible(sender);
    });
  }
  if (UIEventButton* race = raceButton.Get()) {
    race->SetImageColorForState(Color{1.0f, 1.0f, 1.0f, 0.5f}, UIControlState::Disabled);
    race->SetTitleColor(Color{0.0f, 0.0f, 0.0f, 0.5f}, UIControlState::Disabled);
  }
}

// Only visibility changes: the texts, the pictures and manager_ stay, and the next configuring
// call switches its panel on again.
void WorldMapTurfWarInfoView::HideAll() {
  ActivateTree(activePanel.Get(), false);
  ActivateTree(inactivePanel.Get(), false);
}

// Walks the whole action set on each call, so showing one member hides the others in the same
// pass. An object outside the set hides them all.
void WorldMapTurfWarInfoView::ShowActiveLegButtonView(GameObject* view) {
  for (GameObject* member :
       {raceButton ? raceButton->gameObject() : nullptr, joinTeamButton ? joinTeamButton->gameObject() : nullptr,
        ineligibleCarButton ? ineligibleCarButton->gameObject() : nullptr, calculatingPanel.Get(),
        claimButton ? claimButton->gameObject() : nullptr, endedPanel.Get(), otherPanel.Get(), startsPanel.Get()}) {
    // The test for a non-null member keeps a missing part from matching when view is null.
    ActivateTree(member, member && member == view);
  }
}

void WorldMapTurfWarInfoView::ShowActiveLegButtonView(Component* view) {
  ShowActiveLegButtonView(view ? view->gameObject() : nullptr);
}

// Fills the active panel for one leg. It can be called again for another leg, because the action
// and the prize are chosen afresh each time.
void WorldMapTurfWarInfoView::ConfigureActiveTurfWarLeg(const TurfWarEvent& event, const TurfWarEventLeg& leg,
                                                        int32_t legIndex) {
  ActivateTree(activePanel.Get(), true);
  ActivateTree(inactivePanel.Get(), false);
  // legIndex counts from zero, so the leg at index 0 shows as 1.
  SetText(legNumberLabel, std::to_string(legIndex + 1));
  SetText(legNameLabel, leg.Name.value_or(""));
  if (TurfWarEventIconView* icon = legIcon.Get()) icon->SetTurfWarEventIcon(leg.LogoID);
  const bool showdown = event.Type == TurfWarEventType::RacerShowdown;
  SetText(eventKindLabel, Localization::Get(showdown ? TurfWarInfoTexts::kRacerShowdownTitleKey : TurfWarInfoTexts::kTurfWarTitleKey));
  // Without a manager the rank is 0, which RankText turns into the no-rank text.
  const int32_t rank = manager_ ? manager_->GetTeamRankForTurfWarEvent() : 0;
  SetText(teamRankLabel, RankText(rank));
  ConfigureAction(event, leg);
  ConfigurePrize(event);
  // The flag makes the request happen once: it is cleared right after the load is started, so
  // paging through the legs does not ask for the boards again. It belongs to the manager, not to
  // this view.
  if (manager_ && manager_->NeedsLeaderboardUpdate) {
    manager_->DataLoadingHelper().LoadTeamLeaderboards(*manager_);
    manager_->NeedsLeaderboardUpdate = false;
  }
}

// Picks the action from the leg's time window first and from the player second. Both ends of the
// window are inclusive in their own way: with a start of 100 and an end of 200, a time of 100
// still shows the start date, 101 to 200 count as running, and 201 is over.
void WorldMapTurfWarInfoView::ConfigureAction(const TurfWarEvent& event, const TurfWarEventLeg& leg) {
  const double now = GameTimer::SharedInstance().GetTime();
  if (leg.EndDate < now) {
    const std::optional<int32_t> city = FirstCityID(event);
    // A claimable prize comes before the event state, so the calculating panel shows only when
    // there is nothing to claim. An event without a usable first city skips the claim check, and
    // without a manager the result is the ended panel.
    if (city && VCTurfWarEventStore::SharedInstance().IsTurfWarPrizeClaimableForEventID(event.TurfWarEventID, *city)) {
      ShowActiveLegButtonView(claimButton.Get());
    } else if (manager_ && manager_->GetCurrentEventState() == VCTurfWarManager::kValidating) {
      ShowActiveLegButtonView(calculatingPanel.Get());
    } else {
      ShowActiveLegButtonView(endedPanel.Get());
    }
    return;
  }
  if (now <= leg.StartDate) {
    ShowActiveLegButtonView(startsPanel.Get());
    SetText(startsLabel, TurfWarCyclerItem::StartText(leg.StartDate));
    return;
  }
  // A racer showdown needs no team. For other events a missing team decides before the car is
  // looked at, so a player without one is not told about an ineligible car.
  const bool mayRace = event.Type == TurfWarEventType::RacerShowdown || PlayerHasTeam();
  if (!mayRace) {
    ShowActiveLegButtonView(joinTeamButton.Get());
    return;
  }
  // A missing manager counts as an ineligible car, so the race button is not offered without one.
  const int32_t eligible = manager_ ? manager_->TurfWarEligible : VCTurfWarManager::kIneligible;
  if (eligible == VCTurfWarManager::kEligible) {
    // Enabled before it is shown, so that a disabled state left from earlier does not carry over.
    if (UIEventButton* race = raceButton.Get()) race->SetEnabled(true);
    ShowActiveLegButtonView(raceButton.Get());
  } else if (eligible == VCTurfWarManager::kIneligible) {
    ShowActiveLegButtonView(ineligibleCarButton.Get());
  }
  // A check under way keeps the action shown.
}

// Resolves the reward of the event's first city and shows the one picture or amount that fits its
// kind.
void WorldMapTurfWarInfoView::ConfigurePrize(const TurfWarEvent& event) {
  // An event without a usable first city asks with -1.
  const int32_t city = FirstCityID(event).value_or(-1);
  // The panel always shows the first-place prize, whatever the player's rank.
  const auto reward = manager_ ? manager_->GetMostValuableRewardForTurfWarCity(event.TurfWarEventID, city, 1) : nullptr;
  const auto item = reward ? reward->RewardItem : nullptr;
  // No manager, no reward and a reward without an item all end here. The prizes button is hidden
  // together with both groups, so nothing from a previously shown leg remains.
  if (!item) {
    ActivateTree(prizesButton.Get(), false);
    ActivateTree(itemPrizeGroup.Get(), false);
    ActivateTree(currencyPrizeGroup.Get(), false);
    return;
  }
  ActivateTree(prizesButton.Get(), true);
  // Both groups and all three pictures are switched off before the switch turns on what it needs.
  // Otherwise going from a car prize to a mystery box would leave the car visible inside the
  // shared item group.
  ActivateTree(currencyPrizeGroup.Get(), false);
  ActivateTree(itemPrizeGroup.Get(), false);
  ActivateTree(carImage.Get(), false);
  ActivateTree(mysteryBoxImage.Get(), false);
  ActivateTree(inventoryItemImage.Get(), false);
  switch (item->EnumID()) {
    case Item::AwardableEnum::RewardCar: {
      ActivateTree(itemPrizeGroup.Get(), true);
      const auto* car = dynamic_cast<const IInventoryItemTurfWarRewardCarListable*>(item.get());
      // When the item does not offer the car interface or has no reward car, the picture still
      // loads by the item's id, with colour and wrap falling back to 0.
      const auto rewardCar = car ? car->RewardCar() : nullptr;
      if (CarImageView* image = carImage.Get()) {
        ActivateTree(image, true);
        image->SetStockCarID(item->ID(), rewardCar ? rewardCar->CarColorID() : 0, TorvikConstants::UserImageIndex::Image2,
                             true, rewardCar ? rewardCar->CarWrapID() : 0);
      }
      break;
    }
    case Item::AwardableEnum::Cash:
    case Item::AwardableEnum::Gems: {
      ActivateTree(currencyPrizeGroup.Get(), true);
      const bool gems = item->EnumID() == Item::AwardableEnum::Gems;
      if (UISprite* sprite = currencySprite.Get()) {
        std::string name = gems ? L::kGemSprite : L::kCashSprite;
        // The suffix is appended to whichever of the two names was chosen, so each currency needs
        // a sprite under both its plain and its suffixed name.
        if (DeviceTargetingUtil::DeviceHasLowMemory()) name += L::kLowMemorySpriteSuffix;
        sprite->SetSpriteName(name);
      }
      SetText(currencyAmountLabel, Grouped(item->ListedQuantity()));
      break;
    }
    case Item::AwardableEnum::MysteryBoxTokens:
      ActivateTree(itemPrizeGroup.Get(), true);
      if (MysteryBoxImageView* image = mysteryBoxImage.Get()) {
        ActivateTree(image, true);
        image->LoadImage(item->ListingImageFileName(), item->ListingImageVersion(), nullptr);
      }
      break;
    // Any other kind of item uses the general inventory picture, so a new kind needs a case of its
    // own only if it needs a different view.
    default:
      ActivateTree(itemPrizeGroup.Get(), true);
      if (InventoryItemImageView* image = inventoryItemImage.Get()) {
        ActivateTree(image, true);
        image->ConfigWithInventoryItem(item, "", nullptr);
      }
      break;
  }
}

// Shows what is known at once, the city's icon and its owner, and leaves the dates and the last
// rank to the reply. The spinner therefore stands for the details group only.
void WorldMapTurfWarInfoView::ShowInactiveTurfWarLoading(int32_t campaignOrder) {
  ActivateTree(activePanel.Get(), false);
  ActivateTree(inactivePanel.Get(), true);
  ActivateTree(loadingGroup.Get(), true);
  ActivateTree(detailsGroup.Get(), false);
  if (TurfWarEventIconView* icon = cityIcon.Get()) icon->SetTurfWarCityIcon(campaignOrder);
  // The map identifies a city by its campaign order, while ownership entries and the details
  // request use the turf-war city id; the static data translates between them.
  const auto city = StaticDataManager::SharedInstance().GetTurfWarCityByCampaignOrder(campaignOrder);
  const CityOwnership* owner = nullptr;
  // The owner stays null when the city is unknown or no ownership list is held. The pointer leads
  // into the store's list and is used only within this call.
  if (const auto& list = VCTurfWarEventStore::SharedInstance().CityOwnershipList; city && list) {
    for (const CityOwnership& entry : *list) {
      if (entry.TurfWarCityID == city->TurfWarCityID) {
        owner = &entry;
        break;
      }
    }
  }
  AvatarImageView* avatar = ownerTeamAvatar.Get();
  // An entry with an empty team id counts as an unowned city.
  if (owner && !owner->TeamID.empty()) {
    SetText(ownerTeamLabel, owner->TeamName);
    if (avatar) {
      avatar->SetUserID(owner->TeamID, owner->TeamID, owner->TeamImgVersion, nullptr,
                        TorvikConstants::UserImageType::TeamLogo);
    }
  } else {
    // Label and avatar are reset explicitly, because the panel may still show the owner of a
    // previously selected city.
    SetText(ownerTeamLabel, "");
    if (avatar) avatar->SetToDefaulAvatarImage(TorvikConstants::UserImageType::TeamLogo);
  }
  if (manager_ && city) {
    const Handle<WorldMapTurfWarInfoView> self = ObjectMap::HandleOf(this);
    // The reply may come after the panel is gone, so the callback holds a handle and drops the
    // details when it resolves to null.
    manager_->GetTurfWarCityDetails(city->TurfWarCityID, [self](const TurfWarCityDetail& detail) {
      if (WorldMapTurfWarInfoView* view = self.Get()) view->ConfigureInactiveTurfWar(detail);
    });
  }
}

// Swaps the spinner for the details. It does not activate the inactive panel itself, so it relies
// on ShowInactiveTurfWarLoading having done so.
void WorldMapTurfWarInfoView::ConfigureInactiveTurfWar(const TurfWarCityDetail& detail) {
  ActivateTree(loadingGroup.Get(), false);
  ActivateTree(detailsGroup.Get(), true);
  if (detail.IsEventDatesToBeAnnounced()) {
    SetText(datesLabel, Localization::Get(TurfWarInfoTexts::kToBeAnnouncedKey));
  } else {
    // MonthAndDay takes seconds as a double, counted from the game timer's epoch, so the date is
    // turned into a duration from that epoch first.
    const auto seconds = [](GameTimer::DateTime date) {
      return std::chrono::duration<double>(date - GameTimer::Epoch()).count();
    };
    auto [startMonth, startDay] = TurfWarCyclerItem::MonthAndDay(seconds(detail.GetStartDate()));
    auto [endMonth, endDay] = TurfWarCyclerItem::MonthAndDay(seconds(detail.GetEndDate()));
    // The order of the values is fixed as start month, start day, end month, end day. The
    // localized format has to refer to them in that order.
    SetText(datesLabel, FormatPlaceholders(Localization::Get(TurfWarInfoTexts::kDatesFormatKey),
                                           {std::move(startMonth), std::move(startDay), std::move(endMonth),
                                            std::move(endDay)}));
  }
  // The last result is shown whether or not the next dates are known.
  SetText(lastRankLabel, RankText(detail.GetPastTurfWarTeamRank()));
}

// ---- Prefab --------------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;
namespace N = TurfWarInfoParts;
// Base of the panel's drawing order: the background lies at 20, texts and pictures at 24, buttons
// and spinners at 25.
constexpr int kInfoDepth = 22;
constexpr float kWidth = 300.0f;
constexpr float kHeight = 520.0f;
// 300 less 30 leaves 270, a margin of 15 on either side of a centred label.
constexpr float kLabelWidth = kWidth - 30.0f;

// A picture view of class V whose texture is its child, hidden by hiding the view.
template <class V>
V* Picture(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  GameObject* object = P::Child(parent, name, at);
  V* view = object->AddComponent<V>();
  auto* texture = P::Child(*object, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(w, h);
  texture->depth = kInfoDepth + 2;
  view->texture = ObjectMap::HandleOf(texture);
  return view;
}

// The spinner sits one depth above the picture's texture, 25 against 24, so it stays visible over
// the image.
TurfWarEventIconView* Icon(GameObject& parent, const char* name, float w, float h, Vector3 at) {
  auto* icon = Picture<TurfWarEventIconView>(parent, name, w, h, at);
  icon->loadingIndicator =
      P::Sprite(*icon->gameObject(), "Loading", "spinner", 32.0f, 32.0f, kInfoDepth + 3)->gameObject()->handle();
  return icon;
}

Handle<UILabel> InfoText(GameObject& parent, const char* name, float y) {
  return ObjectMap::HandleOf(P::Label(parent, name, kLabelWidth, 30.0f, kInfoDepth + 2, {0.0f, y, 0.0f}));
}

Handle<UIEventButton> InfoAction(GameObject& parent, const char* name, const char* sprite, const char* titleKey,
                                 float y = -200.0f) {
  UIEventButton* button =
      LocalizeTitle(P::Button(parent, name, sprite, 220.0f, 56.0f, kInfoDepth + 3, {0.0f, y, 0.0f}, true), titleKey);
  // Built hidden. The four actions share one position, so only one may be visible at a time, which
  // ShowActiveLegButtonView sees to.
  button->gameObject()->SetActive(false);
  return ObjectMap::HandleOf(button);
}

// Status panels take the same place as the action buttons and also start hidden.
Handle<GameObject> InfoPanel(GameObject& parent, const char* name) {
  GameObject* panel = P::Child(parent, name, {0.0f, -200.0f, 0.0f}, false);
  P::Label(*panel, "Label", kLabelWidth, 40.0f, kInfoDepth + 2);
  return panel->handle();
}

// The handles set here refer to the prefab's own objects. Groups that depend on data start hidden,
// so a fresh panel shows no prize and no action before it is configured.
void BuildInfoView(GameObject& root) {
  P::Sprite(root, "Background", "world_map_side_bar", kWidth, kHeight, kInfoDepth - 2);
  auto* bar = root.AddComponent<WorldMapTurfWarInfoView>();
  GameObject* active = P::Child(root, N::kActive);
  bar->activePanel = active->handle();
  bar->eventKindLabel = InfoText(*active, N::kEventKind, 230.0f);
  bar->legIcon = ObjectMap::HandleOf(Icon(*active, N::kLegIcon, 125.0f, 55.0f, {-70.0f, 170.0f, 0.0f}));
  bar->legNumberLabel = InfoText(*active, N::kLegNumber, 180.0f);
  bar->legNameLabel = InfoText(*active, N::kLegName, 140.0f);
  bar->teamRankLabel = InfoText(*active, N::kTeamRank, 100.0f);
  bar->teamRankButton = ObjectMap::HandleOf(LocalizeTitle(
      P::Button(*active, N::kTeamRankButton, "button_blue", 120.0f, 40.0f, kInfoDepth + 3, {80.0f, 100.0f, 0.0f}, true),
      N::kRanksTitleKey));
  GameObject* prize = P::Child(*active, N::kPrize, {0.0f, -20.0f, 0.0f});
  GameObject* item = P::Child(*prize, N::kItemPrize, {}, false);
  bar->itemPrizeGroup = item->handle();
  bar->carImage = ObjectMap::HandleOf(Picture<CarImageView>(*item, "Car", 240.0f, 120.0f));
  bar->mysteryBoxImage = ObjectMap::HandleOf(Picture<MysteryBoxImageView>(*item, "MysteryBox", 120.0f, 120.0f));
  bar->inventoryItemImage = ObjectMap::HandleOf(Picture<InventoryItemImageView>(*item, "Item", 120.0f, 120.0f));
  GameObject* currency = P::Child(*prize, N::kCurrencyPrize, {}, false);
  bar->currencyPrizeGroup = currency->handle();
  // The cash sprite only fills the slot until ConfigurePrize sets the name for the actual
  // currency.
  bar->currencySprite = ObjectMap::HandleOf(P::Sprite(*currency, "Sprite", L::kCashSprite, 48.0f, 48.0f, kInfoDepth + 2,
                                                      {-70.0f, 0.0f, 0.0f}));
  bar->currencyAmountLabel =
      ObjectMap::HandleOf(P::Label(*currency, "Amount", 160.0f, 36.0f, kInfoDepth + 2, {40.0f, 0.0f, 0.0f}));
  bar->prizesButton = ObjectMap::HandleOf(LocalizeTitle(
      P::Button(*prize, N::kPrizesButton, "button_blue", 160.0f, 44.0f, kInfoDepth + 3, {0.0f, -90.0f, 0.0f}, true),
      N::kPrizesTitleKey));
  bar->prizesButton->gameObject()->SetActive(false);
  bar->raceButton = InfoAction(*active, N::kRace, "button_green", N::kRaceTitleKey);
  bar->joinTeamButton = InfoAction(*active, N::kJoinTeam, "button_green", N::kJoinTeamTitleKey);
  bar->ineligibleCarButton = InfoAction(*active, N::kIneligibleCar, "button_red", N::kIneligibleCarTitleKey);
  bar->claimButton = InfoAction(*active, N::kClaim, "button_gold", N::kClaimTitleKey);
  bar->calculatingPanel = InfoPanel(*active, N::kCalculating);
  bar->endedPanel = InfoPanel(*active, N::kEnded);
  bar->otherPanel = InfoPanel(*active, N::kOther);
  bar->startsPanel = InfoPanel(*active, N::kStarts);
  // Relies on the child name InfoPanel gives its label; the two have to change together.
  bar->startsLabel = ObjectMap::HandleOf(bar->startsPanel->transform()->Find("Label")->gameObject()->GetComponent<UILabel>());
  GameObject* inactive = P::Child(root, N::kInactive, {}, false);
  bar->inactivePanel = inactive->handle();
  bar->cityIcon = ObjectMap::HandleOf(Icon(*inactive, N::kCityIcon, 125.0f, 90.0f, {0.0f, 170.0f, 0.0f}));
  GameObject* loading = P::Child(*inactive, N::kLoading);
  bar->loadingGroup = loading->handle();
  P::Sprite(*loading, "Spinner", "spinner", 48.0f, 48.0f, kInfoDepth + 2);
  GameObject* details = P::Child(*inactive, N::kDetails, {}, false);
  bar->detailsGroup = details->handle();
  // The owner's label and avatar hang on the inactive panel and not on the details group, because
  // they are filled at once and have to show while the details still load.
  bar->ownerTeamLabel = InfoText(*inactive, N::kOwnerTeam, 90.0f);
  bar->ownerTeamAvatar = ObjectMap::HandleOf(ResultsPrefabParts::Avatar(*inactive, N::kOwnerAvatar, 64.0f,
                                                                        {0.0f, 30.0f, 0.0f}, false));
  bar->datesLabel = InfoText(*details, N::kDates, -40.0f);
  bar->lastRankLabel = InfoText(*details, N::kLastRank, -80.0f);
  bar->inactiveTeamRankButton = ObjectMap::HandleOf(LocalizeTitle(
      P::Button(*inactive, N::kTeamRankButton, "button_blue", 160.0f, 44.0f, kInfoDepth + 3, {0.0f, -200.0f, 0.0f}, true),
      N::kRanksTitleKey));
}

}  // namespace

void RegisterWorldMapTurfWarInfoView() {
  // A repeated call leaves the registered prefab alone.
  if (Resources::HasPrefab(WorldMapTexts::TurfWarInfoSideBar)) return;
  Resources::RegisterPrefab(WorldMapTexts::TurfWarInfoSideBar, BuildInfoView);
}
