/*
 * Drives the overlay shown while a campaign event, a car or an opponent loads. Initialize hides
 * the optional parts, starts the hint rotation and observes download progress; Show loads the
 * background and runs LayoutSubviews, which fills the parts that state_ calls for and schedules a
 * timed bar. While an awaited car is not cached, download notifications stop the timers and put
 * reported progress in their place. After ShowForLoadingCar the overlay deactivates itself once
 * that car has loaded. Timers and observers point at the view, so CleanUp and OnDestroy end both.
 */
#include "app/loading/loading_unity_overlay_view.h"

#include <any>

#include "app/loading/loading_background.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_screens.h"
#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_to_download.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "engine/camera.h"
#include "engine/localization.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/asset_download_status.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_make.h"
#include "model/mission.h"
#include "model/ss_user.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// The localised pattern with "{0}", "{1}", ... filled with the arguments.
std::string FillFormat(std::string_view key, std::initializer_list<std::string> arguments) {
  return FormatPlaceholders(Localization::Get(std::string(key)), arguments);
}

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const Handle<UIPanel>& panel, bool shown) {
  if (UIPanel* p = panel.Get()) p->gameObject()->SetActive(shown);
}

}  // namespace

// Hints are numbered from 1 while HintKeys counts from 0, so hint 1 takes HintKeys[0].
// SetRandomHint draws its numbers from the same range and relies on hint 1 as its fallback.
LoadingUnityOverlayView::LoadingUnityOverlayView()
    : secondaryPanelOpponentPosition_{0.0f, -120.0f, -1.0f}, hintLabelOpponentPosition_{0.0f, -25.0f, 0.0f} {
  for (int n = 1; n <= LoadingScreenTexts::HintCount; ++n) {
    hints_[n] = std::string(LoadingScreenTexts::HintKeys[static_cast<size_t>(n - 1)]);
  }
}

// Copies the widget handles, hints and layout positions, but not the progress, the screen name or
// the resize subscription. The copied handles still refer to the source's objects until
// RemapReferences has run, so a new handle member has to be added to both methods.
LoadingUnityOverlayView::LoadingUnityOverlayView(const LoadingUnityOverlayView& other)
    : JUVBaseOverlayView(other),
      NotificationObserver(other),
      rootPanel(other.rootPanel),
      secondaryPanel(other.secondaryPanel),
      progressFill(other.progressFill),
      progressFrame(other.progressFrame),
      eventInfo(other.eventInfo),
      titleLabel(other.titleLabel),
      hintLabel(other.hintLabel),
      opponentGroup(other.opponentGroup),
      opponentNameLabel(other.opponentNameLabel),
      opponentAvatar(other.opponentAvatar),
      background(other.background),
      classBadge(other.classBadge),
      classBadgeParent(other.classBadgeParent),
      specialBadge(other.specialBadge),
      decorations(other.decorations),
      hints_(other.hints_),
      secondaryPanelOpponentPosition_(other.secondaryPanelOpponentPosition_),
      hintLabelOpponentPosition_(other.hintLabelOpponentPosition_) {}

void LoadingUnityOverlayView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  rootPanel = map.Map(rootPanel);
  secondaryPanel = map.Map(secondaryPanel);
  progressFill = map.Map(progressFill);
  progressFrame = map.Map(progressFrame);
  // The GameObject handles are tested first because the mapped pointer is dereferenced for its
  // handle; an empty handle simply stays empty.
  if (GameObject* o = eventInfo.Get()) eventInfo = map.Map(o)->handle();
  titleLabel = map.Map(titleLabel);
  hintLabel = map.Map(hintLabel);
  if (GameObject* o = opponentGroup.Get()) opponentGroup = map.Map(o)->handle();
  opponentNameLabel = map.Map(opponentNameLabel);
  opponentAvatar = map.Map(opponentAvatar);
  background = map.Map(background);
  classBadge = map.Map(classBadge);
  if (GameObject* o = classBadgeParent.Get()) classBadgeParent = map.Map(o)->handle();
  if (GameObject* o = specialBadge.Get()) specialBadge = map.Map(o)->handle();
  for (Handle<UISprite>& sprite : decorations) sprite = map.Map(sprite);
}

void LoadingUnityOverlayView::SetFill(float amount) {
  if (UISlicedFilledWrapper* fill = progressFill.Get()) fill->SetFillAmount(amount);
}

// The solid colour is switched on in GetUIComponents, and both OnDisable and OnDestroy switch back
// to depth clearing. The UI camera is shared with the other screens, so a path that removes the
// overlay has to restore it.
void LoadingUnityOverlayView::SetUICameraClear(bool solidColour) {
  UICamera* uiCamera = NavigationCommander::SharedInstance().GetUICamera();
  if (!uiCamera) return;
  if (Camera* camera = uiCamera->gameObject()->GetComponent<Camera>()) {
    camera->clearFlags = solidColour ? CameraClearFlags::SolidColor : CameraClearFlags::Depth;
  }
}

void LoadingUnityOverlayView::Initialize() {
  SetRandomHint();
  screenName_.clear();
  if (UIPanel* panel = rootPanel.Get()) UIUtilities::SetPanelDepthRecursively(panel, kRootPanelDepth);
  SetShown(eventInfo, true);
  SetShown(opponentGroup, false);
  SetShown(secondaryPanel, false);
  SetShown(classBadgeParent, false);
  SetShown(specialBadge, false);
  NSNotificationCenter::DefaultCenter().AddObserver<&LoadingUnityOverlayView::UnityAssetDownloadProgress>(
      this, UnityAssetDownloadProgressNotification);
  // Progress notifications are ignored until LayoutSubviews sets this flag, so they cannot write
  // into the hint before the layout is done.
  shown_ = false;
}

void LoadingUnityOverlayView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  ScaleBackground();
  // The callback captures this, so the subscription is kept in resize_ and ended in OnDestroy.
  resize_ = NavigationCommander::SharedInstance().AddOnScreenResized([this] { ScaleBackground(); });
  if (UILabel* title = titleLabel.Get()) title->SetText(Localization::Get(std::string(LoadingScreenTexts::DefaultTitleKey)));
  SetFill(0.0f);
  SetUICameraClear(true);
  const auto& colours = TorvikConstants::Palette();
  // Stops at the shorter of the two lists: with more decorations than palette colours, the surplus
  // ones keep the colour they have.
  for (size_t i = 0; i < decorations.size() && i < colours.size(); ++i) {
    UIUtilities::ColorWidget(decorations[i].Get(), colours[i]);
  }
}

// Clears the old screen name even when the data is unusable, so a stale name cannot reach the
// title. A missing or non-integer state leaves the current one in place; an integer outside the
// enum would fall to the default branches of the switches.
void LoadingUnityOverlayView::LoadWithData(const NavigationData& data) {
  screenName_.clear();
  if (!data.is_object()) return;
  const auto name = data.find(std::string(LoadingScreenTexts::ScreenNameKey));
  if (name != data.end() && name->is_string()) screenName_ = name->get<std::string>();
  const auto state = data.find(std::string(LoadingScreenTexts::OverlayStateKey));
  if (state != data.end() && state->is_number_integer()) {
    SetOverlayState(static_cast<LoadingOverlayState>(state->get<int32_t>()));
  }
}

void LoadingUnityOverlayView::Show() {
  LoadBackground();
  JUVBaseOverlayView::Show();
  LayoutSubviews();
  shown_ = true;
}

// Hides the four optional parts first, so that each state only has to show what it needs and
// nothing remains from an earlier layout.
void LoadingUnityOverlayView::LayoutSubviews() {
  SetShown(specialBadge, false);
  SetShown(classBadgeParent, false);
  SetShown(secondaryPanel, false);
  SetShown(opponentGroup, false);
  if (UILabel* title = titleLabel.Get()) {
    title->SetText(CarViewTexts::FillKey(std::string(LoadingScreenTexts::TitleFormatKey), screenName_));
  }
  UILabel* hint = hintLabel.Get();
  switch (state_) {
    case LoadingOverlayState::CampaignEvent:
      LayoutCampaignEvent();
      break;
    case LoadingOverlayState::CarLoading:
      if (hint) hint->SetText("");
      SetShown(eventInfo, true);
      SetShown(secondaryPanel, true);
      break;
    case LoadingOverlayState::Opponent:
      // Without an opponent user the group stays hidden and the panels keep their positions; only
      // the hint is emptied.
      if (ssUser_) {
        SetShown(opponentGroup, true);
        SetShown(eventInfo, false);
        if (hint) hint->transform()->localPosition = hintLabelOpponentPosition_;
        if (UIPanel* panel = secondaryPanel.Get()) panel->transform()->localPosition = secondaryPanelOpponentPosition_;
        if (UIPanel* panel = rootPanel.Get()) panel->depth = kOpponentRootPanelDepth;
        if (UILabel* name = opponentNameLabel.Get()) name->SetText(ssUser_->NickName.value_or(""));
        if (AvatarImageView* avatar = opponentAvatar.Get()) {
          const std::string id = ssUser_->UserID.value_or("");
          avatar->SetImageForUserID(id, id, ssUser_->ImgVersion, std::string(LoadingScreenTexts::OpponentAvatarName));
        }
      }
      if (hint) hint->SetText("");
      break;
    default:
      break;
  }
  shown_ = true;
  // Starts the timed bar; ShowDownloadProgress then reschedules itself.
  Invoke([this] { ShowDownloadProgress(); }, kFirstProgressDelaySeconds);
}

// Chooses between two badges. A special event gets its own text and badge and ends there;
// otherwise the first class of the tournament's mission gives the hint and the badge colour. When
// the tournament, mission or class cannot be found, both badges stay as LayoutSubviews left them,
// hidden.
void LoadingUnityOverlayView::LayoutCampaignEvent() {
  SetShown(eventInfo, true);
  const std::shared_ptr<UserMission> tournament = UserDataManager::SharedInstance().CurrentTournament();
  if (!tournament) return;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const std::shared_ptr<Mission> mission = catalogue.GetMissionWithMissionID(tournament->MissionID);
  UILabel* hint = hintLabel.Get();
  const LoadingScreenSlots& slots = LoadingScreenSlotsOf();
  if (slots.TournamentIsSpecial && slots.TournamentIsSpecial(*tournament)) {
    if (hint) hint->SetText(Localization::Get(std::string(LoadingScreenTexts::SpecialEventKey)));
    SetShown(classBadgeParent, false);
    SetShown(specialBadge, true);
    return;
  }
  if (!mission || mission->CarClassIDs().empty()) return;
  const std::shared_ptr<CarClass> carClass = catalogue.GetCarClassWithClassID(mission->CarClassIDs().front());
  if (!carClass) return;
  if (hint) {
    hint->SetText(CarViewTexts::FillKey(std::string(LoadingScreenTexts::EventClassFormatKey),
                                        CarViewTexts::UpperCase(carClass->Name())));
  }
  SetShown(classBadgeParent, true);
  SetShown(specialBadge, false);
  const auto& colours = TorvikConstants::Palette();
  // The sort order counts from 1 and the palette from 0: order 3 takes colours[2]. Order 0 gives
  // -1, which the range check rejects, and the badge keeps its colour.
  const int index = carClass->SortOrder() - 1;
  if (index >= 0 && static_cast<size_t>(index) < colours.size()) {
    UIUtilities::ColorWidget(classBadge.Get(), colours[static_cast<size_t>(index)]);
  }
}

// Advances the bar by time alone, with no measured download behind it. It stops rescheduling once
// the value reaches 1, which is also how CleanUp ends it.
void LoadingUnityOverlayView::ShowDownloadProgress() {
  if (progressValue_ >= 1.0f) return;
  progressValue_ += kProgressStep;
  SetFill(progressValue_);
  Invoke([this] { ShowDownloadProgress(); }, kProgressPeriodSeconds);
}

void LoadingUnityOverlayView::SetRandomHint() {
  UILabel* hint = hintLabel.Get();
  if (!hint) return;
  const int n = Random::Range(1, LoadingScreenTexts::HintCount + 1);
  const std::string& key = hints_[n];
  std::string text = Localization::Get(key);
  // A text equal to its key means the hint has no translation, so hint 1 is shown in its place.
  if (text == key) text = Localization::Get(hints_[1]);
  hint->SetText(text);
  // Keeps the rotation going until CancelInvoke. With no hint label the method returns earlier,
  // and the rotation never starts.
  Invoke([this] { SetRandomHint(); }, kHintPeriodSeconds);
}

// True while a car that the current state waits for is missing from the engine's cache. An absent
// car counts as nothing to wait for, so CarLoading with only SSUserCar1 set depends on that car
// alone.
bool LoadingUnityOverlayView::ShouldShowDownloadProgress() {
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  const auto uncached = [&](const std::shared_ptr<SSUserCar>& car) {
    return car && !bridge.IsSSUserCarInUnityCache(car);
  };
  switch (state_) {
    case LoadingOverlayState::CampaignEvent:
      return uncached(SSUserCar1);
    case LoadingOverlayState::CarLoading:
      return uncached(SSUserCar1) || uncached(SSUserCar2);
    case LoadingOverlayState::Opponent:
      return ssUser_ && uncached(ssUser_->SsUserCar);
    default:
      return false;
  }
}

void LoadingUnityOverlayView::UnityAssetDownloadProgress(const NSNotification& notification) {
  if (!shown_ || !ShouldShowDownloadProgress()) return;
  // Ends both the timed bar and the hint rotation, whose next run would overwrite the reported
  // progress and the download text.
  CancelInvoke();
  // The pointer form of any_cast yields null for a payload of another type, which the check below
  // turns into a plain return.
  const auto* status = std::any_cast<AssetDownloadStatus>(&notification.ExtraInfo);
  UILabel* hint = hintLabel.Get();
  if (!status || !status->priority || status->assetId == -1 || status->assetType.empty() || !hint) return;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const std::string& type = status->assetType;
  if (type == AssetToDownloadType::Car) {
    if (const std::shared_ptr<Car> car = catalogue.CarByCarID(status->assetId)) {
      const std::shared_ptr<CarMake> make = car->Make();
      hint->SetText(FillFormat(LoadingScreenTexts::CarDownloadFormatKey,
                               {make ? make->Name() : std::string(), car->Model(), std::to_string(car->Year())}));
    }
  } else if (type == AssetToDownloadType::Wheel || type == AssetToDownloadType::Brake) {
    if (catalogue.CarPartByCarPartID(status->assetId)) {
      hint->SetText(FillFormat(LoadingScreenTexts::PartDownloadFormatKey, {std::string(), std::string()}));
    }
  } else if (type == AssetToDownloadType::Tire) {
    hint->SetText(FillFormat(LoadingScreenTexts::PartDownloadFormatKey, {std::string(), std::string()}));
  }
  // A negative progress leaves the bar alone. The reported value replaces the timed one even when
  // it is lower: a bar at 0.4 drops to 0.1 when the status says 0.1.
  if (status->progress >= 0.0 && progressFill && progressFrame) SetFill(static_cast<float>(status->progress));
  hint->SetEnabled(true);
}

// Stores the ID before observing, since CarLoaded compares each loaded car with it.
void LoadingUnityOverlayView::ShowForLoadingCar(int32_t carID) {
  pendingCarID_ = carID;
  NSNotificationCenter::DefaultCenter().AddObserver<&LoadingUnityOverlayView::CarLoaded>(this, CarLoadedNotification);
}

void LoadingUnityOverlayView::CarLoaded(const NSNotification& notification) {
  const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&notification.ExtraInfo);
  if (!definition || !*definition || (*definition)->carID() != pendingCarID_) return;
  // Timers and observers go first, then the object is deactivated, and the lobby's callback runs
  // last, when the overlay is already out of the way.
  CleanUp();
  gameObject()->SetActive(false);
  if (const auto& lobby = LoadingScreenSlotsOf().RaceLobbyCarLoaded) lobby();
}

void LoadingUnityOverlayView::CleanUp() {
  CancelInvoke();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // A full value makes ShowDownloadProgress return at once, so a later layout cannot set the timed
  // bar going again.
  progressValue_ = 1.0f;
}

// Destroys the whole object, so a hidden overlay cannot be shown again; a new one has to be
// created.
void LoadingUnityOverlayView::Hide() {
  JUVBaseOverlayView::Hide();
  if (GameObject* object = gameObject()) GameObject::Destroy(object);
}

// Called from both Show and OnEnable; whichever comes second finds the texture set and returns.
// When loading fails the widget stays empty, and the next call tries again.
void LoadingUnityOverlayView::LoadBackground() {
  UITexture* widget = background.Get();
  if (!widget || widget->mainTexture) return;
  std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(
      LoadingBackground::Path(LoadingScreenTexts::OverlayBackgroundPrefix));
  widget->mainTexture = texture;
  widget->MarkAsChanged();
  // The widget keeps the texture; the resource handle is released.
  if (texture) Resources::UnloadAsset(texture);
}

void LoadingUnityOverlayView::ScaleBackground() {
  LoadingBackground::ScaleToScreen(background.Get());
}

void LoadingUnityOverlayView::CleanupBGImage() {
  if (UITexture* widget = background.Get()) widget->mainTexture = nullptr;
}

void LoadingUnityOverlayView::OnEnable() { LoadBackground(); }

// Clearing the texture here also lets the next OnEnable load it afresh, because LoadBackground
// skips a widget that still has one.
void LoadingUnityOverlayView::OnDisable() {
  SetUICameraClear(false);
  CleanupBGImage();
}

// Repeats the work of OnDisable, which does no harm because both set fixed values, and adds the
// timers, observers and resize callback that would otherwise outlive the view.
void LoadingUnityOverlayView::OnDestroy() {
  CancelInvoke();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  SetUICameraClear(false);
  CleanupBGImage();
  resize_.Reset();
}
