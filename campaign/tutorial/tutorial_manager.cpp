/*
 * Runs the new player's tutorial as chains of queued steps: load the scene, tour it with cameras
 * and messages, race once, then race again until the player wins and is sent to claim a car.
 * Control moves between the chain, popups and the race through notifications and callbacks, with
 * ShowRaceResults deciding what follows a race. The current RaceManager lives on the race overlay,
 * so code that needs it asks the overlay and must cope with null. restartMode_ separates the first
 * race from the later ones, and raceCounter_ numbers those for tracking. One chain is current at a
 * time, and starting another aborts it first.
 */
#include "campaign/tutorial/tutorial_manager.h"

#include <string>
#include <utility>

#include "app/abstract_process.h"
#include "app/execute_block_process.h"
#include "app/loading/loading_finish_texts.h"
#include "app/loading/loading_texts.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/progress_state.h"
#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/race_track_race_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/steps/unity_load_race_track_objects_process.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "campaign/campaign_screen_parts.h"
#include "campaign/tutorial/tutorial_race_overlay_view.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "campaign/tutorial/tutorial_texts.h"
#include "car/assets/asset_manager.h"
#include "car/sprite/car_sprite_texts.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "engine/localization.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_screens.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/ss_user_helper.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/vc_web_sync_action_requests.h"
#include "platform/adx_tracking.h"
#include "player/car_builder.h"
#include "player/user_data_manager.h"
#include "race/race_controls_view.h"
#include "race/race_results.h"
#include "scene/camera/black_screen_cam_operator.h"
#include "scene/camera/challenge_cam_operators.h"
#include "scene/camera/tutorial_cam_operators.h"
#include "scene/direction/race_scene_directions.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"

namespace {

using namespace TutorialTexts;

// Holds the instance in a shared_ptr because ConfigureRace calls shared_from_this, which throws on
// an object that no shared_ptr owns.
std::shared_ptr<TutorialManager>& TutorialSlot() {
  static std::shared_ptr<TutorialManager> instance;
  return instance;
}

using CampaignScreenParts::Text;

void Add(EmptyParentProcess& chain, std::shared_ptr<AbstractProcess> step) {
  chain.AddChildProcess(std::move(step));
}

std::shared_ptr<ExecuteBlockProcess> Block(std::string_view notification, std::string_view signal,
                                           std::function<void()> block) {
  return std::make_shared<ExecuteBlockProcess>(std::string(notification), std::string(signal),
                                               std::move(block));
}

std::shared_ptr<ExecuteBlockProcess> Block(std::function<void()> block) {
  // Empty notification and signal names stand for a step that is tied to neither.
  return Block({}, {}, std::move(block));
}

// Swaps the billboard's texture into the tutorial's own picture.
void ApplyBillboardTexture() {
  GameObject* object = GameObject::Find(std::string(BillboardObjectName));
  auto texture = Resources::Load<Texture>(std::string(BillboardTextureName));
  // When the object, texture or renderer is missing, the billboard keeps its picture and loading
  // goes on.
  if (!object || !texture) return;
  auto* renderer = object->GetComponent<Renderer>();
  if (!renderer) return;
  for (const auto& material : renderer->materials()) {
    if (material && material->name == BillboardMaterialName) {
      material->SetMainTexture(texture);
      return;
    }
  }
}

}  // namespace

// AddSceneCarLoad uses the whole entry to put the car in the scene, while ConfigureRace takes just
// the car id and builds a catalogue car from it. Changing parts or wheels here therefore alters
// the scene's car and not the one built for the race.
const TutorialManager::SceneCar TutorialManager::kPlayerCar{
    31, 1, {1310, 1312, 1316, 14254, 1318, 8135}, 5486, 19, 55};
const TutorialManager::SceneCar TutorialManager::kOpponentCar{26, 0, {1284, 569}, 4644, 15, 119};

// Creates the manager on first use, and again on the first call after ResetSharedInstance, so a
// reference should not be kept across a reset.
TutorialManager& TutorialManager::SharedInstance() {
  auto& instance = TutorialSlot();
  if (!instance) instance = std::make_shared<TutorialManager>();
  return *instance;
}

void TutorialManager::ResetSharedInstance() {
  if (auto& instance = TutorialSlot()) {
    // Steps in the chain capture the raw manager pointer, so the chain has to stop before the
    // manager is released.
    if (instance->currentChain_) instance->currentChain_->Abort();
    instance.reset();
  }
}

bool TutorialManager::isTutorialActive() const {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  // All of these must hold: a signed-in player, tutorial version 0, a checkpoint below 1 and an
  // empty garage. A player who owns a single car is therefore no longer in the tutorial, whatever
  // the checkpoint says.
  return user && user->TutorialVersion == 0 && user->TutorialCheckpoint < 1 && user->Cars.empty();
}

TutorialRaceOverlayView* TutorialManager::TutorialOverlay() const {
  return dynamic_cast<TutorialRaceOverlayView*>(overlay_.Get());
}

void TutorialManager::SetTutorialOverlay(TutorialRaceOverlayView* overlay) {
  // The handle serves this class and the service slot serves the race code. They are set together,
  // and cleared together in OverlayDestroyed, so both sides talk to the same overlay.
  overlay_ = ObjectMap::HandleOf(static_cast<Component*>(overlay));
  // The tutorial race talks to the overlay that is shown.
  ServiceSlot<TutorialRaceOverlay>::Install(overlay);
}

void TutorialManager::OverlayDestroyed(const TutorialRaceOverlayView* overlay) {
  // Ignores the late end of an overlay that has been replaced. If B was set after A, destroying A
  // finds B in the handle and returns, leaving B installed; if the handle already resolves to
  // null, the slot is still cleared.
  if (overlay_.Get() != overlay && overlay_.Get()) return;
  overlay_ = {};
  ServiceSlot<TutorialRaceOverlay>::Install(nullptr);
}

// Returns null without an overlay, and also before ConfigureRace has given the overlay a manager.
std::shared_ptr<RaceManager> TutorialManager::OverlayRaceManager() const {
  TutorialRaceOverlayView* overlay = TutorialOverlay();
  return overlay ? overlay->RaceManager : nullptr;
}

// ---- Scene loading ----

void TutorialManager::AddSceneCarLoad(EmptyParentProcess& chain, const SceneCar& sceneCar) {
  StaticDataManager& data = StaticDataManager::SharedInstance();
  auto parts = std::make_shared<std::vector<std::shared_ptr<CarPart>>>();
  for (int32_t id : sceneCar.parts) {
    // Part ids missing from the static data are dropped and the car loads with the rest: six ids
    // with one unknown give five parts.
    if (auto part = data.CarPartByCarPartID(id)) parts->push_back(std::move(part));
  }
  Add(chain, std::make_shared<UnityLoadCarProcess>(
                 sceneCar.carID, sceneCar.position, std::string(UnityTexts::CarMaterialName),
                 std::string(CarSpriteTexts::NoReflectionMode), true, parts,
                 data.WheelByWheelID(sceneCar.wheelID), sceneCar.wheelSize, nullptr,
                 data.CarColorForCarColorID(sceneCar.colourID)));
}

// Appends the steps without starting them and returns the same parent. The caller, here the
// race-scene slot, owns the chain and its start.
EmptyParentProcess& TutorialManager::LoadTutorialScene(EmptyParentProcess& parent) {
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // Set before CurrentRaceTrack is read below, so the track is requested with the tutorial's city
  // already in place.
  bridge.CurrentTrackCity = 0;
  Add(parent, std::make_shared<UnityLoadSceneProcess>(kTutorialScene));
  Add(parent, std::make_shared<UnityLoadRaceTrackProcess>(bridge.CurrentRaceTrack()));
  Add(parent, std::make_shared<UnityLoadRaceTrackObjectsProcess>());
  Add(parent, std::make_shared<RaceTrackRaceProcess>());
  // The black-screen operator is queued ahead of the billboard and car steps and gives way to
  // camera zero after them, so that work happens behind it.
  Add(parent, std::make_shared<UnitySetCamOperatorProcess>(std::make_shared<BlackScreenCamOperator>()));
  // Queued after the scene and track steps because it finds the billboard by name among the
  // objects that exist when it runs.
  Add(parent, Block(ApplyBillboardTexture));
  AddSceneCarLoad(parent, kPlayerCar);
  Add(parent, std::make_shared<UnitySetCamOperatorProcess>(
                  std::make_shared<TutorialCameraZeroCamOperator>()));
  // Queued after the cars and camera, so the overlay goes once the scene is ready. StartTutorial's
  // first camera step is tied to the matching dismissed notification.
  Add(parent, std::make_shared<DismissUnityOverlayProcess>(true));
  Add(parent, Block([] {
        if (UserDataManager::SharedInstance().SignedInUser()) {
          TutorialManager::SharedInstance().TrackTutorialStep(std::string(StepSceneReady));
        }
      }));
  return parent;
}

// ---- The main chain ----

void TutorialManager::StartChain(const std::shared_ptr<EmptyParentProcess>& chain) {
  // A chain that already runs is left alone, so it is not started twice.
  if (!chain->ProcessProgressable().CurrentState().IsRunning()) chain->Start();
}

// Shows the avatar hint with one accept button. The accepted function is handed to the popup, so
// if no popup can be made an error is logged and the function is not called.
void TutorialManager::ShowAvatarPopup(const std::string& textKey, std::function<void()> accepted) {
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(LobbyAvatarAlert::kClassName));
  auto* popup = dynamic_cast<LobbyAvatarAlert*>(view);
  if (!popup) {
    JUVLog::Error("TutorialManager: no avatar popup to show " + textKey);
    // A view of the wrong type was still created, so it is destroyed instead of being left on
    // screen.
    if (view) GameObject::Destroy(view->gameObject());
    return;
  }
  popup->InitHint(0, Text(textKey), Text(AcceptKey), std::move(accepted));
  popup->ShowWithAnimation(true);
}

void TutorialManager::StartTutorial() {
  VCWebSyncActionRequests::StartTrackTutorial();
  // Only one chain shows its steps.
  if (currentChain_) currentChain_->Abort();
  // The whole chain is queued before it starts: camera one and the welcome, two more cameras with
  // messages, the first race, then the reload and second race. The queue order matters, because
  // one advance notification is named by camera two, camera three and the race start alike.
  auto chain = std::make_shared<EmptyParentProcess>();
  currentChain_ = chain;
  auto cameraOne = std::make_shared<TutorialCameraOneCamOperator>();
  // Set before the operator is handed to its step.
  cameraOne->signalDelay = kCameraOneDelay;
  Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                  cameraOne, std::string(SceneStepTexts::UnityOverlayDismissedNotification)));
  Add(*chain, Block({}, TutorialCameraTexts::TutorialCameraOneSignal, [this] {
        // Accepting the welcome posts the advance notification, which is the one the camera two
        // step below names.
        ShowAvatarPopup(std::string(WelcomeKey), [] {
          NSNotificationCenter::DefaultCenter().PostNotification(TutorialAdvanceNotification);
          TutorialManager::SharedInstance().TrackTutorialStep(std::string(StepWelcomeAccepted));
        });
      }));
  Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                  std::make_shared<TutorialCameraTwoCamOperator>(),
                  std::string(TutorialAdvanceNotification)));
  Add(*chain, std::make_shared<DisplayTutorialMessageProcess>(Text(MessageOneKey)));
  Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                  std::make_shared<TutorialCameraThreeCamOperator>(),
                  std::string(TutorialAdvanceNotification)));
  Add(*chain, std::make_shared<DisplayTutorialMessageProcess>(Text(MessageTwoKey)));
  Add(*chain, Block([this] { TrackTutorialStep(std::string(StepCameraTourDone)); }));
  // Downloads are paused for the racing, and ShowRaceResults resumes them on a win. ConfigureRace
  // has to come before KickOffRace because it puts the manager on the overlay, where
  // OverlayRaceManager then finds it.
  Add(*chain, Block(TutorialAdvanceNotification, {}, [this] {
        TrackTutorialStep(std::string(StepFirstRaceStarted));
        if (AssetManager* assets = AssetManager::Instance()) assets->PauseDownloading(true);
        if (TutorialRaceOverlayView* overlay = TutorialOverlay()) overlay->AdjustAvatarViewForRace();
        ConfigureRace();
        if (auto race = OverlayRaceManager()) race->KickOffRace();
      }));
  Add(*chain, std::make_shared<DisplayTutorialMessageProcess>(Text(LaunchMessageKey)));
  // The empty block is a gate. It keeps the reload steps behind the moment when the player accepts
  // the first result, which is when ShowRaceResults posts this notification.
  Add(*chain, Block(TutorialFirstRaceDoneNotification, {}, [] {}));
  AddReloadAndRaceSteps(*chain);
  StartChain(chain);
}

// ---- Races ----

void TutorialManager::ConfigureRace() {
  // The player and both catalogue cars are checked before anything is built, so a failed call
  // leaves the previous race objects as they were.
  const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
  StaticDataManager& data = StaticDataManager::SharedInstance();
  const auto opponentCatalogueCar = data.CarByCarID(kOpponentCar.carID);
  const auto playerCatalogueCar = data.CarByCarID(kPlayerCar.carID);
  if (!player || !opponentCatalogueCar || !playerCatalogueCar) {
    JUVLog::Error(player ? "TutorialManager: a tutorial car is missing from the catalogue"
                         : "TutorialManager: no signed-in player for the tutorial race");
    return;
  }
  opponentUser_ = std::make_shared<User>();
  opponentUser_->UserID = std::string(OpponentUserID);
  auto opponent = std::make_shared<SSUser>();
  opponent->NickName = std::string(OpponentNickName);
  opponent->UserID = std::string(OpponentIdAndAvatar);
  opponent->Avatar = std::string(OpponentIdAndAvatar);
  opponent->Ai = true;
  opponent->ImgVersion = 1;
  std::shared_ptr<SSUser> racer = SSUserHelper::SsUserForUser(player.get());
  auto race = std::make_shared<SSRace>();
  race->MessageVersion = SSConstants::RaceRecordMessageVersion;
  opponentCar_ = CarBuilder::BuildCarForUser(opponentCatalogueCar, nullptr, opponentUser_);
  playerCar_ = CarBuilder::BuildCarForUser(playerCatalogueCar, nullptr, opponentUser_);
  opponent->SsUserCar = SSUserCar::SsUserCarForUserCar(*opponentCar_);
  if (racer) {
    racer->SsUserCar = SSUserCar::SsUserCarForUserCar(*playerCar_);
    // The grip increase can be set only now, because the race data belongs to the car record
    // created on the line above. It applies to the player's record and not to the opponent's.
    if (racer->SsUserCar && racer->SsUserCar->RaceCarData) {
      racer->SsUserCar->RaceCarData->GripIncrease = kPlayerGripIncrease;
    }
  }
  race->ChallengeUser = racer;
  // The race and the racer share one car record, so the grip increase shows through both. Without
  // a racer the race gets a null car.
  race->ChallengeSSUserCar = racer ? racer->SsUserCar : nullptr;
  race->BeingChallengedUser = opponent;
  race->BeingChallengedSSUserCar = opponent->SsUserCar;
  auto manager = std::make_shared<::RaceManager>();
  // Replaces the previous race's manager on the overlay, so a caller that wants to clean up the
  // old race must do so before ConfigureRace.
  if (TutorialRaceOverlayView* overlay = TutorialOverlay()) overlay->RaceManager = manager;
  const std::shared_ptr<TutorialManager> self = shared_from_this();
  // The first race uses the short form; later ones also pass a fixed opponent reaction value and
  // the tutorial location.
  if (!restartMode_) {
    manager->ConfigureTutorialRace(race, self, self, kOpponentET);
    TrackTutorialStep(std::string(StepFirstRaceConfigured));
  } else {
    // Room type 0 and no spectators (-1).
    manager->ConfigureTutorialRace(race, self, self, kOpponentET, kRestartOpponentRT,
                                   RaceLocationType::Tutorial, kRestartSpectators, 0);
    // raceCounter_ goes up after this call, so the second race sees 0 and gets the fixed step
    // name. The next restart sees 1 and gets the prefix followed by 1, then 2, and so on.
    TrackTutorialStep(raceCounter_ == 0 ? std::string(StepSecondRaceConfigured)
                                        : std::string(StepRestartPrefix) + std::to_string(raceCounter_));
  }
}

// Makes the race HUD, hangs it under the overlay and remembers it for HideControls. Returns null
// when the HUD cannot be made, so the caller has to check.
RaceControlsView* TutorialManager::ShowControls(RaceControlsDelegate* raceControls) {
  RaceControlsView* hud = MakeRaceControlsViewByClassName();
  if (!hud) return nullptr;
  hud->Initialize();
  hud->SetDelegate(raceControls);
  Transform* screen = hud->transform()->parent();
  // The HUD may sit inside a screen object of its own. That outer object is what moves under the
  // overlay, or the HUD itself if it has no parent.
  GameObject* holder = screen ? screen->gameObject() : hud->gameObject();
  if (TutorialRaceOverlayView* overlay = TutorialOverlay()) overlay->AddSubview(holder->transform());
  raceControls_ = ObjectMap::HandleOf(static_cast<Component*>(hud));
  hud->Reset();
  hud->ShowWithAnimation();
  return hud;
}

// Undoes ShowControls. If the HUD came without a parent it may now hang directly on the overlay;
// destroying its parent would then take the overlay with it, so in that case the HUD alone is
// destroyed.
void TutorialManager::HideControls() {
  if (Component* hud = raceControls_.Get()) {
    Transform* screen = hud->transform()->parent();
    GameObject* holder = screen ? screen->gameObject() : hud->gameObject();
    // The view's own holder goes; the overlay stays.
    if (!TutorialOverlay() || holder != TutorialOverlay()->gameObject()) {
      GameObject::Destroy(holder);
    } else {
      GameObject::Destroy(hud->gameObject());
    }
  }
  raceControls_ = {};
}

// The numbers are TutorialAlertViewState values: 0 foul, 2 slow start, 4 lost. Result type 2 is
// tested first, so a foul is not explained as a slow start, and a reaction time exactly at the
// limit counts as a plain loss.
int32_t TutorialManager::AlertStateForLoss(const RaceResults& results) {
  if (results.ResultType() == 2) return 0;
  return results.LoserRT > kSlowStartRT ? 2 : 4;
}

void TutorialManager::ShowRaceResults(const RaceResults& results) {
  // The first race leads to the same popup whatever its result; winning starts to matter from the
  // second race on.
  if (!restartMode_) {
    TrackTutorialStep(std::string(StepFirstRaceFinished));
    ShowAvatarPopup(std::string(FirstResultsKey), [] {
      TutorialManager& manager = TutorialManager::SharedInstance();
      manager.TrackTutorialStep(std::string(StepFirstResultsAccepted));
      // Switched before the notification is posted, because the steps it releases reach
      // ConfigureRace, which reads this flag to choose the restart form.
      manager.restartMode_ = true;
      NSNotificationCenter::DefaultCenter().PostNotification(TutorialFirstRaceDoneNotification);
    });
    return;
  }
  // Result type 0 is the win that ends the tutorial. Any other type falls through to the alert and
  // another race.
  if (results.ResultType() == 0) {
    if (AssetManager* assets = AssetManager::Instance()) assets->PauseDownloading(false);
    TrackTutorialStep(std::string(StepTutorialRaceWon));
    TutorialFinished();
    return;
  }
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(TutorialAlertViewClass));
  // The alert is made by class name and used through the race layer's interface, so this code does
  // not depend on the concrete view.
  auto* tutorialAlert = dynamic_cast<RaceTutorialAlert*>(alert);
  if (!tutorialAlert) {
    JUVLog::Error("TutorialManager: no tutorial alert; the race restarts at once");
    RestartRace();
    return;
  }
  // The restart runs from the alert's ClosePopup, before the alert hides and is destroyed.
  tutorialAlert->Init(AlertStateForLoss(results), [] { TutorialManager::SharedInstance().RestartRace(); },
                      true);
  tutorialAlert->Show();
}

// Shared by StartTutorial, for the second race, and RestartRace, for each one after it. It covers
// the screen, reloads both cars, uncovers it and starts a freshly configured race.
void TutorialManager::AddReloadAndRaceSteps(EmptyParentProcess& chain) {
  Add(chain, Block([this] {
        auto* loading = NavigationCommander::SharedInstance().UIViewFromClassName(
            std::string(TutorialLoadingOverlayClass));
        // Kept as a handle in a member because the step that removes the overlay runs later, when
        // the view may already be gone.
        loadingOverlay_ = ObjectMap::HandleOf(static_cast<Component*>(loading));
        if (loading && TutorialOverlay()) TutorialOverlay()->AddSubview(loading);
      }));
  Add(chain, std::make_shared<UnitySetCamOperatorProcess>(std::make_shared<BlackScreenCamOperator>()));
  Add(chain, std::make_shared<UnitySetSceneDirectorProcess>(std::make_shared<ResetRaceSceneDirection>()));
  // The opponent's car enters the scene here; LoadTutorialScene loads the player's car alone.
  AddSceneCarLoad(chain, kOpponentCar);
  AddSceneCarLoad(chain, kPlayerCar);
  Add(chain, Block([this] {
        if (auto* loading = dynamic_cast<UIView*>(loadingOverlay_.Get())) loading->RemoveFromSuperView(true);
        loadingOverlay_ = {};
      }));
  auto pendulum = std::make_shared<ChallengeStartedCamOperator>();
  pendulum->swingAngle = kSwingAngle;
  Add(chain, std::make_shared<UnitySetCamOperatorProcess>(pendulum));
  // The order is fixed: clean up the old race while the overlay still holds its manager, configure
  // the new one, then ask the overlay again, since the manager is now a different object. The
  // counter goes up last because ConfigureRace names its step from the old value.
  Add(chain, Block([this] {
        if (auto race = OverlayRaceManager()) race->CleanUp();
        ConfigureRace();
        if (auto race = OverlayRaceManager()) race->KickOffRace();
        ++raceCounter_;
      }));
}

void TutorialManager::RestartRace() {
  // Stops whatever is left of the previous chain, so its steps do not run alongside the new ones.
  if (currentChain_) currentChain_->Abort();
  auto chain = std::make_shared<EmptyParentProcess>();
  currentChain_ = chain;
  AddReloadAndRaceSteps(*chain);
  StartChain(chain);
}

// The move to the showroom happens when the player accepts the closing popup, not when the race
// ends.
void TutorialManager::TutorialFinished() {
  ShowAvatarPopup(std::string(FinishKey), [] {
    TutorialManager& manager = TutorialManager::SharedInstance();
    manager.TrackTutorialStep(std::string(StepTutorialFinished));
    NavigationCommander& screens = NavigationCommander::SharedInstance();
    NavigationData data;
    // The tree is built from the claimable car ids, and the entry mode and hidden sale badge go
    // into the same data. The dealership receives all of it before the scene load begins.
    data.SetObject<VCDealershipTree>(ShowroomTexts::DealershipTreeKey,
                                     VCDealershipClaimTreeBuilder(kClaimCarIDs, true).BuildTree());
    data[ShowroomTexts::DealershipEntryModeKey] = ShowroomTexts::DealershipEntryModeClaim;
    data[ShowroomTexts::DealershipHideSaleBadgeKey] = true;
    auto* dealership = screens.UIViewFromClassName<JUVBaseOverlayView>(std::string(DealershipViewClass));
    if (dealership) {
      dealership->Initialize();
      dealership->LoadWithData(data);
    }
    auto* loading = screens.UIViewFromClassName<JUVBaseOverlayView>(std::string(LoadingOverlayClass));
    if (loading) {
      NavigationData message;
      message[std::string(LoadingFinishTexts::OverlayScreenNameKey)] = Text(LoadingKey);
      loading->LoadWithData(message);
    }
    // Both views are optional here: one that could not be made is passed as null, and the showroom
    // scene is still requested.
    screens.LoadUnityControllerWithScene(kShowroomScene, true, dealership, loading);
    // Comes last, once the next scene has been requested, because it cleans up the race and aborts
    // the chain.
    manager.Cleanup();
  });
}

// Reports a step to the server and leaves a breadcrumb for error reports. With checkpoint set, the
// entry also carries the checkpoint property and an attribution event is sent; otherwise the
// property is left out, not sent as 0.
void TutorialManager::TrackTutorialStep(const std::string& step, bool checkpoint) {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry[std::string(StepKey)] = step;
  if (checkpoint) entry[std::string(CheckpointKey)] = 1;
  VCWebSyncActionRequests::SyncUserActionNamedPropertyValueDictionary(TutorialStepAction,
                                                                      std::move(entry));
  if (checkpoint) {
    AdXTracking::SendAdXEvent(std::string(LoadingTexts::LoginEventName), std::string(AttributionValue),
                              "", "");
  }
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(BreadcrumbPrefix) + step);
}

// Returns to the state of a fresh start, so that a later StartTutorial begins with the first
// race's form and step names. The overlay is kept; its own destruction clears it.
void TutorialManager::Cleanup() {
  if (auto race = OverlayRaceManager()) race->CleanUp();
  if (currentChain_) currentChain_->Abort();
  restartMode_ = false;
  raceCounter_ = 0;
}

void TutorialManager::UnityCameraOperatorAnimationSignal() {
  TorvikConstants::ClaimFeatureNotImplemented();
}
