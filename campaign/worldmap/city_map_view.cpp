// The world map's city page, its drag detector and its buttons.
#include "campaign/worldmap/city_map_view.h"

#include <cmath>
#include <string>

#include "api/socket/vc_socket_services.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "campaign/worldmap/world_map_texts.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/material.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/model_math.h"
#include "model/turf_war.h"
#include "player/player_store_texts.h"
#include "ui/display/image_views.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Builds and updates one city's page of the world map. ConfigureMap loads the picture, starts the
// countdown ticks and the resize hook, then uses the manager's config to lay the page out as
// locked, in progress or complete. HookupButtonCallBacks connects taps and page swipes to the
// manager through a weak pointer, so either side may go first. The drag detector holds the scroll
// view off until a drag proves vertical, or reports a horizontal one as a swipe. OnDestroy undoes
// the registrations and releases the picture.
constexpr Color kEngineGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr int32_t kTitleNavBarState = 4;

// Which button types each slot's selected marker stands for.
constexpr CityMapButtonType kSlotTypes[CityMapView::kButtonCount] = {
    CityMapButtonType::Goals,         CityMapButtonType::Campaign,      CityMapButtonType::TurfWar,
    CityMapButtonType::Shipyard,      CityMapButtonType::Multiplayer,   CityMapButtonType::RacerShowdown,
    CityMapButtonType::DriversChallenge, CityMapButtonType::Campaign};

// Gives null both for an empty slot and for a button without a marker child, so
// ToggleSelectedButton needs just one check.
GameObject* SelectedMarker(CityMapButton* button) {
  if (!button) return nullptr;
  Transform* marker = button->transform()->Find(WorldMapTexts::SelectedMarkerName);
  return marker ? marker->gameObject() : nullptr;
}

}  // namespace

// ---- Drag detector ----------------------------------------------------------------------------

Vector2 CityMapDragDetector::threshold{50.0f, 10.0f};

void CityMapDragDetector::RemapReferences(const ObjectMap& map) { scrollView = map.Map(scrollView); }

// The scroll view is switched off before the drag's direction is known; otherwise it would scroll
// along with a sideways swipe. Its momentum is cleared so that an earlier fling does not carry on
// into the new drag. OnDrag switches the view back on once the drag proves vertical.
void CityMapDragDetector::OnDragStart() {
  UIScrollView* view = scrollView.Get();
  if (!view) return;
  accumulated_ = {};
  view->currentMomentum = {};
  view->SetEnabled(false);
}

// Adds up the movement until one axis reaches its threshold, then ignores the rest of the drag.
// With the threshold at {50, 10}, deltas (30, 4) and (25, 4) sum to (55, 8) and make a right
// swipe, while a single (3, 12) makes a scroll.
void CityMapDragDetector::OnDrag(Vector2 delta) {
  if (decided_) return;
  // A NaN delta counts as no movement.
  if (std::isnan(delta.x)) delta.x = 0.0f;
  if (std::isnan(delta.y)) delta.y = 0.0f;
  // One NaN added here would stay in the sum, and since comparisons with NaN are false, that axis
  // could not reach its threshold for the rest of the drag.
  accumulated_ = accumulated_ + delta;
  // The horizontal test comes first, so a sum of (60, 20), which passes both thresholds, counts as
  // a swipe. A threshold of zero or less turns its axis off.
  if (threshold.x > 0.0f && std::fabs(accumulated_.x) >= threshold.x) {
    // Set before the action runs, so one drag changes the page at most once, even if the finger
    // goes on moving.
    decided_ = true;
    const std::function<void()>& action = accumulated_.x >= 0.0f ? rightSwipeAction : leftSwipeAction;
    if (action) action();
  } else if (threshold.y > 0.0f && std::fabs(accumulated_.y) >= threshold.y) {
    decided_ = true;
    if (UIScrollView* view = scrollView.Get()) view->SetEnabled(true);
  }
}

// Reopens the decision for the next drag. The sum is left alone here, because OnDragStart clears
// it.
void CityMapDragDetector::OnDragEnd() { decided_ = false; }

// ---- Page -------------------------------------------------------------------------------------

CityMapView::CityMapView(const CityMapView& other)
    : UIView(other),
      NotificationObserver(other),
      PagePanel(other.PagePanel),
      MapPicture(other.MapPicture),
      OpponentAvatar(other.OpponentAvatar),
      ButtonContainer(other.ButtonContainer),
      Buttons(other.Buttons),
      DragDetector(other.DragDetector),
      TurfWarCountdown(other.TurfWarCountdown),
      RacerShowdownCountdown(other.RacerShowdownCountdown),
      ShipyardSaleMarker(other.ShipyardSaleMarker) {}

// Covers the same handles that the copy constructor copies; a new prefab handle needs a line in
// both. The managers, the token badge and the resize token are in neither, so a copied page starts
// without them until its own ConfigureMap.
void CityMapView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  PagePanel = map.Map(PagePanel);
  MapPicture = map.Map(MapPicture);
  OpponentAvatar = map.Map(OpponentAvatar);
  ButtonContainer = map.Map(ButtonContainer);
  for (auto& button : Buttons) button = map.Map(button);
  DragDetector = map.Map(DragDetector);
  TurfWarCountdown = map.Map(TurfWarCountdown);
  RacerShowdownCountdown = map.Map(RacerShowdownCountdown);
  ShipyardSaleMarker = map.Map(ShipyardSaleMarker);
}

void CityMapView::ConfigureMap(WorldMapManager* manager, VCTurfWarLoginSource* turfWar,
                               VCTurfWarLoginSource* showdown, int32_t cityIndex) {
  // Has to come before ToggleMapGrayScale, because loading clears the picture's material, and
  // before PositionMap, which reads the picture's width.
  LoadMapBackground(cityIndex);
  turfWarManager_ = turfWar;
  showdownManager_ = showdown;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // The cast picks the notification overload of UpdateTurfWarTimer; the bare name is ambiguous.
  center.AddObserver<static_cast<void (CityMapView::*)(const NSNotification&)>(&CityMapView::UpdateTurfWarTimer)>(
      this, VCGameOneSecondNotifier::OneSecondTickNotification);
  PositionMap();
  // The resize callback holds a handle instead of this, so a call that arrives after the page has
  // gone finds null and does nothing.
  const Handle<CityMapView> self = ObjectMap::HandleOf(this);
  resizeToken_.Reset();
  resizeToken_ = NavigationCommander::SharedInstance().AddOnScreenResized([self] {
    if (CityMapView* page = self.Get()) page->PositionMap();
  });
  // Without a manager the page still has its picture, position and countdown ticks, but its
  // buttons, captions and navigation bar stay as they were.
  if (!manager) return;
  const CityMapConfig config = manager->GetConfigForCityMap(cityIndex);
  const CityMapCampaignInfo& info = config.CampaignInfo;
  if (info.State == CityMapCampaignInfo::kLocked) {
    ToggleMapGrayScale(true);
    ToggleButtonVisibility(false);
  } else {
    ToggleMapGrayScale(false);
    // Shows all eight buttons, both campaign ones included, so it must run before the code below
    // hides whichever of the two does not fit the city's state.
    ToggleButtonVisibility(true);
    CityMapButton* inProgress = Button(kCampaign);
    CityMapButton* complete = Button(kCampaignComplete);
    if (info.State == CityMapCampaignInfo::kInProgress) {
      UIUtilities::SetActive(inProgress, true);
      UIUtilities::SetActive(complete, false);
      if (AvatarImageView* avatar = OpponentAvatar.Get()) {
        avatar->SetUserID(info.OpponentName, info.OpponentName, 1, nullptr,
                          AvatarImageView::UserImageType::UserAvatar);
        if (UITexture* picture = avatar->AvatarTexture.Get()) Resources::UnloadAsset(picture->mainTexture);
      }
      if (inProgress) {
        // CurrentRound counts from zero, so index 2 of 5 rounds fills the caption with 3 and 5.
        inProgress->SetTitleForAllStates(FormatPlaceholders(
            Localization::Get(WorldMapTexts::RoundCaptionKey),
            {std::to_string(info.CurrentRound + 1), std::to_string(info.NumberOfRounds)}));
      }
    } else {
      UIUtilities::SetActive(inProgress, false);
      UIUtilities::SetActive(complete, true);
      if (complete) {
        const auto& palette = TorvikConstants::Palette();
        // Clamping keeps the index within 0 to 5: city 7 takes the colour of entry 5, and -1 that
        // of entry 0.
        const Color colour = palette[static_cast<size_t>(std::clamp(cityIndex, 0, 5))];
        complete->SetBackgroundColorForAllStates(colour);
        // The selected state is the same colour at half brightness: a red of 0.8 becomes 0.4.
        // Alpha is multiplied by 1 and so is unchanged.
        complete->SetBackgroundColorForState(
            Color{colour.r * kEngineGrey.r, colour.g * kEngineGrey.g, colour.b * kEngineGrey.b, colour.a * kEngineGrey.a},
            UIControlState::Selected);
      }
    }
    ToggleShipyardSale();
    // Registered only for an unlocked city, the branch in which the token badge is made.
    center.AddObserver<&CityMapView::OnPropertyChanged>(this, PlayerStoreTexts::UserDataChangedNotification);
    WorldMapMysteryBoxService& boxes = WorldMapMysteryBoxes::Get();
    CityMapButton* shipyard = Button(kShipyard);
    // The badge is made once per page. A later ConfigureMap finds the handle set and only
    // refreshes the count below.
    if (!tokenBadge_ && shipyard) {
      GameObject* badge = GameObject::Create(WorldMapTexts::TokenBadgeName);
      badge->transform()->SetParent(shipyard->transform(), false);
      badge->transform()->localPosition = kTokenBadgePosition;
      tokenBadge_ = badge->handle();
      boxes.AddTokenViewToParent(*badge);
    }
    if (GameObject* badge = tokenBadge_.Get()) boxes.UpdateMysteryBoxTokenCountView(*badge, boxes.TotalMysteryBoxTokens());
    if (CityMapButton* challenge = Button(kDriversChallenge)) {
      // With no current challenge both numbers fall back to 0, so the caption is still filled in.
      const int32_t stage = config.ChallengeInfo ? config.ChallengeInfo->StageNumber : 0;
      const int32_t stages = config.ChallengeInfo ? config.ChallengeInfo->NumOfStages : 0;
      challenge->SetTitleForAllStates(FormatPlaceholders(Localization::Get(WorldMapTexts::StageCaptionKey),
                                                         {std::to_string(stage), std::to_string(stages)}));
    }
  }
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(true);
  if (auto* bar = NavigationBarUpgraded::Current()) {
    // A race lobby left on the way here (a campaign race's, which slides the bar out) leaves the
    // bar above the screen's edge: the map's bar is on screen.
    bar->ShowBarWithAnimation(false);
    bar->SetNavBarBaseState(kTitleNavBarState, Localization::Get(std::string(WorldMapTexts::CityNameKeyPrefix) + std::to_string(cityIndex)));
  }
}

// Click handlers are added without clearing earlier ones, so call this once per page, or one tap
// will reach the manager twice. The two swipe actions are assigned, and there a second call just
// replaces the first.
void CityMapView::HookupButtonCallBacks(WorldMapManager* manager) {
  if (!manager) return;
  // A tap or drag that reaches the page after its manager went does nothing.
  const std::weak_ptr<WorldMapManager*> weak = manager->WeakSelf();
  const auto hook = [&weak](CityMapButton* button, void (WorldMapManager::*handler)(Component*)) {
    if (!button) return;
    // The inner lambda copies the weak pointer, because it outlives this call, while the outer one
    // may hold it by reference.
    button->OnClickCallback.Add([weak, handler](UIEventButton* sender) {
      if (auto target = weak.lock()) ((*target)->*handler)(sender);
    });
  };
  hook(Button(kGoals), &WorldMapManager::OnGoalsButton);
  hook(Button(kCampaign), &WorldMapManager::OnCampaignButton);
  // Both campaign slots lead to the same handler; ConfigureMap leaves just one of them showing in
  // an unlocked city.
  hook(Button(kCampaignComplete), &WorldMapManager::OnCampaignButton);
  hook(Button(kTurfWar), &WorldMapManager::OnTurfWarsButton);
  hook(Button(kShipyard), &WorldMapManager::OnShipyardButton);
  hook(Button(kMultiplayer), &WorldMapManager::OnMultiplayerButton);
  hook(Button(kRacerShowdown), &WorldMapManager::OnRacerShowdownButton);
  hook(Button(kDriversChallenge), &WorldMapManager::OnDriversChallengeButton);
  if (CityMapDragDetector* drag = DragDetector.Get()) {
    drag->leftSwipeAction = [weak] {
      if (auto target = weak.lock()) (*target)->OnCityMapSwipedLeft();
    };
    drag->rightSwipeAction = [weak] {
      if (auto target = weak.lock()) (*target)->OnCityMapSwipedRight();
    };
  }
}

// Lines up the left edges of picture and screen when positions are measured from the centres. On a
// 960-wide screen a 1200-wide picture gets x = -(480 - 600) = 120, which puts its left edge at 120
// - 600 = -480. Height and depth are kept.
void CityMapView::PositionMap() {
  UITexture* picture = MapPicture.Get();
  if (!picture) return;
  const float screenWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x;
  Vector3 position = picture->transform()->localPosition;
  position.x = -(screenWidth / 2.0f - static_cast<float>(picture->width()) / 2.0f);
  picture->transform()->localPosition = position;
}

void CityMapView::ToggleButtonVisibility(bool visible) {
  for (const auto& button : Buttons) UIUtilities::SetActive(button.Get(), visible);
}

// Switches the container and not the buttons, so each button's own active flag, such as the choice
// between the two campaign buttons, survives hiding and showing.
void CityMapView::ToggleParentButtonVisibility(bool visible) { UIUtilities::SetActive(ButtonContainer.Get(), visible); }

void CityMapView::ToggleButtonsEnabled(bool enabled) {
  for (const auto& button : Buttons) {
    if (CityMapButton* b = button.Get()) b->SetEnabled(enabled);
  }
}

// Does nothing if the shader is already in place. If the wanted shader cannot be found, the old
// material stays and a warning is logged.
void CityMapView::ToggleMapGrayScale(bool grey) {
  UITexture* picture = MapPicture.Get();
  if (!picture) return;
  const std::string wanted = grey ? WorldMapTexts::GreyShader : WorldMapTexts::NormalShader;
  if (picture->material == wanted) return;
  if (!Shader::Find(wanted)) {
    JUVLog::Warning("CityMapView: no shader " + wanted);
    return;
  }
  picture->material = wanted;
}

// Slots are matched by type, not position, so Campaign switches on the markers of both campaign
// slots. Markers of the other types are switched off in the same pass.
void CityMapView::ToggleSelectedButton(CityMapButtonType type) {
  for (int i = 0; i < kButtonCount; ++i) {
    if (GameObject* marker = SelectedMarker(Buttons[static_cast<size_t>(i)].Get())) {
      marker->SetActive(kSlotTypes[i] == type);
      if (type == CityMapButtonType::Shipyard && i == kShipyard) {
        if (auto* sprite = marker->GetComponent<UISprite>()) sprite->color = Color::white();
      }
    }
  }
}

void CityMapView::ToggleShipyardSale() { ToggleShipyardSale(WorldMapMysteryBoxes::Get().AreThereMysteryBoxSales()); }

void CityMapView::ToggleShipyardSale(bool onSale) { UIUtilities::SetActive(ShipyardSaleMarker.Get(), onSale); }

void CityMapView::UpdateTurfWarTimer(const NSNotification& /*notification*/) {
  // A missing manager is passed on as a null event, which hides the countdown. The raw pointer is
  // used only during the call and is not stored.
  UpdateTurfWarTimer(TurfWarCountdown.Get(), turfWarManager_ ? turfWarManager_->CurrentTurfWarEvent().get() : nullptr);
  UpdateTurfWarTimer(RacerShowdownCountdown.Get(),
                     showdownManager_ ? showdownManager_->CurrentTurfWarEvent().get() : nullptr);
}

void CityMapView::UpdateTurfWarTimer(UILabel* label, const TurfWarEvent* event) {
  if (!label) return;
  Transform* parent = label->transform()->parent();
  // The label's parent is what gets shown or hidden, so anything placed beside the label goes with
  // it. A label without a parent stands in for itself.
  GameObject* holder = parent ? parent->gameObject() : label->gameObject();
  if (event) {
    const double remaining = event->EndDate - GameTimer::SharedInstance().GetTime();
    // The time left is cut to whole seconds before the test: 1.5 still shows, while 0.9 becomes 0
    // and hides the countdown.
    if (ModelMath::TruncateToInt32(remaining) > 0) {
      if (!holder->activeInHierarchy()) holder->SetActive(true);
      label->SetText(GameTimer::ConvertTimeToString(remaining, true));
      return;
    }
  }
  holder->SetActive(false);
}

// Notifications that did not touch the tokens are dropped first, so other changes to the user data
// do not redraw the badge.
void CityMapView::OnPropertyChanged(const NSNotification& notification) {
  WorldMapMysteryBoxService& boxes = WorldMapMysteryBoxes::Get();
  if (!boxes.WereTokensUpdatedBasedOnNotification(notification)) return;
  if (GameObject* badge = tokenBadge_.Get()) boxes.UpdateMysteryBoxTokenCountView(*badge, boxes.TotalMysteryBoxTokens());
}

void CityMapView::LoadMapBackground(int32_t cityIndex) {
  // The old picture goes before the new path is checked, so a missing asset leaves the page with
  // no picture instead of another city's.
  CleanupMagBG();
  UITexture* picture = MapPicture.Get();
  if (!picture) return;
  const std::string path = std::string(WorldMapTexts::MapPictureFolder) +
                           (DeviceTargetingUtil::DeviceHasLowMemory() ? WorldMapTexts::MapPictureLowMemorySuffix : WorldMapTexts::MapPictureNormalSuffix) +
                           WorldMapTexts::MapPictureName + std::to_string(cityIndex);
  if (!Resources::HasAsset(path)) {
    JUVLog::Error("CityMapView: no map picture at " + path);
    return;
  }
  picture->mainTexture = Resources::Load<Texture2D>(path);
  Resources::UnloadAsset(picture->mainTexture);
}

// Clearing the material matters as much as the texture: ToggleMapGrayScale skips a shader that is
// already set, and the empty name makes it apply one again.
void CityMapView::CleanupMagBG() {
  UITexture* picture = MapPicture.Get();
  if (!picture) return;
  if (picture->mainTexture) Resources::UnloadAsset(picture->mainTexture);
  picture->mainTexture = nullptr;
  picture->material.clear();
}

// Flips the panel at the end of two successive frames, so an enabled panel goes off and then on
// again. The number of flips must stay even for the panel to end as it began, which also holds
// when two runs overlap.
Coroutine CityMapView::RefreshPanel() {
  for (int i = 0; i < 2; ++i) {
    co_await WaitForEndOfFrame();
    if (UIPanel* panel = PagePanel.Get()) panel->SetEnabled(!panel->enabled());
  }
}

void CityMapView::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(RefreshPanel());
}

void CityMapView::OnDestroy() {
  // Notifications and the resize hook are dropped before the picture is released, and the base
  // class goes last.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resizeToken_.Reset();
  CleanupMagBG();
  UIView::OnDestroy();
}
