/*
 * Runs the visiting overlay in four stages: a Setup call fills the thumbnail picker, Load builds
 * the private garage, a load call brings one car into the shared sprite, and CleanUp undoes it
 * all. Three flags in the view make the environment request, the car objects and the camera rig
 * one-time work, so both load calls can start with Load. A load is tied to its answer by the
 * request id that AwaitLoad stores and TakeOwnLoad compares. Everything drawn for the garage sits
 * on one layer, which the garage camera alone is set to draw. The last part builds the prefabs,
 * whose registration must precede Load because Load and CreateCamera look them up by name.
 */
#include "scene/views/visit_racer_garage_view.h"

#include <any>
#include <cstdio>
#include <string>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_notifications.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/headlight_flare.h"
#include "engine/audio_listener.h"
#include "engine/layer_mask.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/physics.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/thumb_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine_business_extension.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "scene/direction/scene_director.h"
#include "scene/scene_class_registry.h"
#include "scene/tracks/race_track.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/carviews/thumb_car_picker.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"
#include "ui/widgets/ui_utilities.h"

namespace {

RaceTrackServices& Bridge() {
  // Looked up on each use rather than kept, so an implementation installed later takes effect at
  // the next call.
  return ServiceSlot<RaceTrackServices>::Get();
}

int32_t GarageLayer() {
  // An unknown name gives a negative layer, which could not be used as a shift count for the
  // camera's mask; falling back to 0 keeps the objects and the mask in agreement, with mask 1.
  const int32_t layer = LayerMask::NameToLayer(std::string(VisitGarageTexts::GarageLayerName));
  if (layer < 0)
    JUVLog::Warning("VisitRacerGarageView: no garage layer; the default layer is used");
  return layer < 0 ? 0 : layer;
}

std::string Figure(double value) {
  // The format rounds to a whole number, so 412.6 becomes "413". snprintf never writes past the 64
  // bytes and always ends the text, cutting a longer number at 63 characters.
  char text[64];
  std::snprintf(text, sizeof text, VisitGarageTexts::FigureFormat, value);
  return text;
}

// An instance of the prefab on the garage layer, under the car object at the position.
GameObject* PlaceUnderCar(std::string_view prefab, std::string_view name, GameObject& car,
                          Vector3 position, int32_t layer) {
  GameObject* object = UIUtilities::InstantiatePrefab(std::string(prefab));
  object->SetActive(true);
  // The prefab's children need the layer as well as its root, since the garage camera skips
  // objects on other layers.
  LayerUtil::SetAllChildrenToLayer(object->transform(), layer);
  // Placed while the object still has no parent, so the position is taken in world space and not
  // relative to the car.
  object->transform()->SetPosition(position);
  object->transform()->SetParent(car.transform());
  object->SetName(std::string(name));
  return object;
}

}  // namespace

void VisitRacerGarageView::Awake() {
  // Paired with the notification in OnDestroy, so a listener can bracket the view's lifetime.
  NSNotificationCenter::DefaultCenter().PostNotification(
      VisitGarageTexts::RacerDetailsBeingDisplayedNotification);
}

void VisitRacerGarageView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  // The view stays hidden until FinishSetup shows it with a list of cars, and its information
  // block until ShowInfoForCar has filled the labels.
  gameObject()->SetActive(false);
  SetCarInfoActive(false);
}

void VisitRacerGarageView::ViewDidLoad() {
  // Lifts the tabs one step above the picker, so a picker at depth 3 puts them at 4. When the tabs
  // sit on the picker's own panel nothing changes, since raising it would move both together.
  UIPanel* picker = pickerPanel.Get();
  UIScrollTabs* tabs = scrollTabs.Get();
  UIPanel* tabsPanel = tabs ? UIPanel::Find(tabs->transform()) : nullptr;
  if (picker && tabsPanel && tabsPanel != picker) tabsPanel->depth = picker->depth + 1;
}

void VisitRacerGarageView::OnDestroy() {
  // The scene is restored before the notification goes out, so its listeners find the previous
  // camera and environment switched on again.
  CleanUp();
  NSNotificationCenter::DefaultCenter().PostNotification(
      VisitGarageTexts::RacerDetailsDoneBeingDisplayedNotification);
}

void VisitRacerGarageView::RemapReferences(const ObjectMap& map) {
  // Points the handles at the copy's own parts when the view is cloned from its prefab. A new
  // handle that the prefab sets must be added here, or the copy keeps referring to the prefab's
  // object. Handles filled by Load and CreateCamera are left out because those objects do not come
  // from the prefab.
  JUVBaseOverlayView::RemapReferences(map);
  makeLabel = map.Map(makeLabel);
  modelLabel = map.Map(modelLabel);
  firstFigureLabel = map.Map(firstFigureLabel);
  secondFigureLabel = map.Map(secondFigureLabel);
  infoRoot = map.Map(infoRoot);
  carPicker = map.Map(carPicker);
  scrollTabs = map.Map(scrollTabs);
  pickerPanel = map.Map(pickerPanel);
}

// --- Offering cars -----------------------------------------------------------------------------

void VisitRacerGarageView::SetupViewForUser(const std::shared_ptr<User>& user) {
  // Offering the same user object again is a no-op, which spares the picker a rebuild. The
  // comparison is by pointer, so another object for the same racer does count as new.
  if (!user || user == user_) return;
  user_ = user;
  thumbCars.clear();
  // The picker gets small immutable copies of four ids per car, in the order the rules give, and
  // not the cars themselves.
  for (const auto& car : BusinessExtension::UserBusinessExtension::OrderedUserCars(*user)) {
    thumbCars.push_back(std::make_shared<const ThumbUserCar>(car->UserCarID, car->CarID,
                                                             car->BodyColorID, car->WrapID));
  }
  FinishSetup();
}

void VisitRacerGarageView::SetupViewForSSUserAI(const std::shared_ptr<SSUserAI>& racer) {
  if (!racer || racer == computerRacer_) return;
  computerRacer_ = racer;
  thumbCars.clear();
  // A computer racer has at most one car; without one the list is empty and the view is still
  // shown.
  if (const auto& car = racer->SsUserCar) {
    thumbCars.push_back(std::make_shared<const ThumbUserCar>(car->UserCarID, car->CarID,
                                                             car->BodyColorID, car->WrapID));
  }
  FinishSetup();
}

void VisitRacerGarageView::SetupViewWithThumbCars(
    const std::optional<std::vector<std::shared_ptr<const IThumbCar>>>& cars) {
  // No list at all leaves the view as it is, whereas an empty list is a valid answer that empties
  // the picker and shows the view.
  if (!cars) return;
  thumbCars = *cars;
  FinishSetup();
}

void VisitRacerGarageView::FinishSetup() {
  // Shared end of the three Setup calls. The tabs are checked last, once the picker holds the new
  // list, because whether they are needed depends on its contents.
  UIUtilities::SetActive(gameObject(), true);
  if (ThumbCarPickerScroller* picker = carPicker.Get()) picker->InitWithList(thumbCars);
  if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->CheckToShowScrollTabs();
}

// --- The garage --------------------------------------------------------------------------------

void VisitRacerGarageView::Load() {
  // Callable any number of times: each of the three blocks is guarded by its own flag, raised
  // before its work starts.
  if (!environmentRequested_) {
    environmentRequested_ = true;
    // Saved before the environment is requested, because its load may replace the lightmaps of the
    // scene behind; CleanUp puts these back.
    savedLightmaps_ = LightmapSettings::lightmaps();
    // Listening starts before the request, so a notification posted during the call itself would
    // not be missed.
    NSNotificationCenter::DefaultCenter().AddObserver<&VisitRacerGarageView::environmentLoaded>(
        this, SceneAssetLoadedNotification);
    Bridge().LoadViewFriendGarage(kEnvironmentPosition);
  }
  if (!carObjectsCreated_) {
    carObjectsCreated_ = true;
    const int32_t layer = GarageLayer();
    GameObject* car = GameObject::Create(std::string(VisitGarageTexts::CarObjectName));
    car->SetLayer(layer);
    auto* sprite = car->AddComponent<CarSprite>();
    sprite->carContainer = car->transform();
    car->transform()->SetPosition(kCarPosition);
    carObject = car->handle();
    carSprite = ObjectMap::HandleOf(sprite);
    // The shadow and the flares start from the car's place; the shadow takes its x and z but lies
    // at height 0, on the ground.
    const Vector3 at = car->transform()->position();
    GameObject* shadow =
        PlaceUnderCar(VisitGarageTexts::GroundShadowPrefabPath,
                      VisitGarageTexts::GroundShadowObjectName, *car, {at.x, 0.0f, at.z}, layer);
    sprite->groundEffects = shadow->handle();
    const std::string_view flareNames[2] = {VisitGarageTexts::FirstFlareObjectName,
                                            VisitGarageTexts::SecondFlareObjectName};
    // Pointers to the two member handles let one loop create both flares and store each in its own
    // member.
    Handle<HeadlightFlareVisibilityControl>* flares[2] = {&firstFlare, &secondFlare};
    for (int i = 0; i < 2; ++i) {
      GameObject* flareObject =
          PlaceUnderCar(VisitGarageTexts::FlarePrefabPath, flareNames[i], *car, at, layer);
      auto* flare = flareObject->GetComponent<HeadlightFlareVisibilityControl>();
      // Without the control the object stays under the car and goes with it, while the member
      // handle stays null.
      if (!flare) {
        JUVLog::Warning("VisitRacerGarageView: the flare prefab has no flare control");
        continue;
      }
      flare->car = car->handle();
      // Gives the first flare false and the second true, so the two follow different anchors of
      // the car.
      flare->useFirstAnchor = i == 1;
      *flares[i] = ObjectMap::HandleOf(flare);
    }
    // The link between orbit and car is made from both sides: here if the camera came first, in
    // CreateCamera if the car did.
    if (SceneCameraTouchOrbit* orbit = touchOrbit.Get()) orbit->carObject = car->handle();
  }
  if (!cameraCreated_) CreateCamera();
}

void VisitRacerGarageView::environmentLoaded() {
  // One notification is enough, so listening ends here. If no object has the expected name,
  // environmentRoot stays null and CleanUp passes over it.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, SceneAssetLoadedNotification);
  if (GameObject* root = GameObject::Find(std::string(VisitGarageTexts::EnvironmentRootName))) {
    environmentRoot = root->handle();
  }
}

void VisitRacerGarageView::CreateCamera() {
  // Load and CarLoaded both come here; a second run would find the garage camera as the active one
  // and hide it as if it were the scene's.
  if (cameraCreated_) return;
  cameraCreated_ = true;
  // The mesh's parent is switched off, which hides its siblings too. The track is remembered only
  // when something was really hidden, and CleanUp then restores that very track even if the
  // bridge's current one has changed since.
  if (auto track = Bridge().CurrentRaceTrack()) {
    if (Transform* mesh = track->trackMesh(); mesh && mesh->parent()) {
      mesh->parent()->gameObject()->SetActive(false);
      hiddenRaceTrack = std::move(track);
    }
  }
  if (GameObject* environment = Bridge().CurrentEnvironment()) {
    // The handle reads as null if the environment is destroyed in the meantime, so CleanUp cannot
    // touch a dead object.
    hiddenEnvironment = environment->handle();
    environment->SetActive(false);
  }
  SetCar1Car2FlareGameObjectIsActive(false);

  // Defaults for a scene with no active camera: depth 0 and a listener of our own.
  float depth = 0.0f;
  bool needsListener = true;
  // Must run before the new camera exists, or the search could return that one. The previous
  // camera's listener goes silent with its object, so the new camera gets one exactly when the old
  // had one. If it had none, none is added, as a second active listener might otherwise result.
  if (Camera* previous = GameObjectUtil::GetActiveCam()) {
    previousCamera = ObjectMap::HandleOf(previous);
    previousCameraHadListener_ = previous->gameObject()->GetComponent<AudioListener>() != nullptr;
    needsListener = previousCameraHadListener_;
    depth = previous->depth;
    previous->gameObject()->SetActive(false);
  }

  const int32_t layer = GarageLayer();
  GameObject* object = GameObject::Create(std::string(VisitGarageTexts::CameraObjectName));
  object->transform()->SetPosition(kCameraPosition);
  object->SetTag(std::string(VisitGarageTexts::CameraTag));
  auto* view = object->AddComponent<Camera>();
  // Added by name through the registry, which knows the class once RegisterVisitRacerGarageView
  // has run.
  SceneClassRegistry::SharedInstance().AddComponent(*object,
                                                    VisitGarageTexts::CameraExtraComponentName);
  object->transform()->SetEulerAngles(kCameraEuler);
  view->depth = depth;
  view->fieldOfView = kFieldOfView;
  view->clearFlags = CameraClearFlags::SolidColor;
  view->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
  // One bit for the garage layer, so layer 9 gives 512 and nothing else is drawn. The shift is
  // unsigned because layer 31 would reach the sign bit.
  view->cullingMask = static_cast<int32_t>(1u << layer);
  auto* effects = object->AddComponent<CameraEffects>();
  effects->CameraBlackScreen();
  if (needsListener) object->AddComponent<AudioListener>();
  GameObject* pivot = GameObject::Create(std::string(VisitGarageTexts::CameraPivotName));
  // The pivot stands 0.4 above the camera's starting point and becomes its parent. It is the root
  // of the rig, so destroying it in CleanUp takes the camera along.
  pivot->transform()->SetPosition(kCameraPivotPosition);
  object->transform()->SetParent(pivot->transform());
  auto* orbit = object->AddComponent<SceneCameraTouchOrbit>();
  orbit->SetSceneCamera(object);
  orbit->SetCameraParent(pivot->transform());
  if (GameObject* car = carObject.Get()) orbit->carObject = car->handle();

  cameraObject = object->handle();
  cameraPivotObject = pivot->handle();
  camera = ObjectMap::HandleOf(view);
  cameraEffects = ObjectMap::HandleOf(effects);
  touchOrbit = ObjectMap::HandleOf(orbit);
}

// --- Loading a car -----------------------------------------------------------------------------

SpriteCarLoad VisitRacerGarageView::LoadSettings() {
  SpriteCarLoad load;
  load.materialName = std::string(VisitGarageTexts::CarMaterialName);
  load.cubeMapMode = std::string(VisitGarageTexts::CubeMapMode);
  load.racing = false;
  load.reportProgress = true;
  load.placeOnGround = true;
  // The same layer as the camera's mask, so the loaded parts are visible to it.
  load.layer = GarageLayer();
  return load;
}

void VisitRacerGarageView::LoadUserCar(const std::shared_ptr<UserCar>& car, Completion completion) {
  // Has to come first: it creates the sprite whose pointer is passed to the bridge on the next
  // line.
  Load();
  AwaitLoad(Bridge().LoadUserCarForCarSprite(car, carSprite.Get(), LoadSettings()),
            std::move(completion));
}

void VisitRacerGarageView::LoadSSUserCar(const std::shared_ptr<SSUserCar>& car,
                                         Completion completion) {
  // Same order as in LoadUserCar: the sprite must exist before it is handed over.
  Load();
  AwaitLoad(Bridge().LoadSSUserCarForCarSprite(car, carSprite.Get(), LoadSettings()),
            std::move(completion));
}

void VisitRacerGarageView::AwaitLoad(int32_t requestId, Completion completion) {
  // Replaces the completion and id of any load still under way. If load 7 is pending when load 8
  // starts, the answer to 7 no longer matches and its completion is never called.
  completion_ = std::move(completion);
  loadRequestId_ = requestId;
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removed first so that a load started while another is pending does not leave the view
  // registered twice.
  center.RemoveObserver(this, ::CarLoadedNotification);
  center.RemoveObserver(this, ::CarLoadFailedNotification);
  if (requestId == 0) {
    // The bridge refused the load (no car, no sprite): nothing will follow, so the caller hears
    // of the failure now, as of any failed load, rather than waiting for ever.
    JUVLog::Warning("VisitRacerGarageView: the engine bridge refused the car's load");
    // Runs a local copy, because the callback may start another load, which overwrites completion_
    // while the function is still executing.
    if (const Completion completion = completion_) completion();
    return;
  }
  center.AddObserver<&VisitRacerGarageView::CarLoaded>(this, ::CarLoadedNotification);
  center.AddObserver<&VisitRacerGarageView::CarLoadFailedNotification>(this,
                                                                       ::CarLoadFailedNotification);
}

bool VisitRacerGarageView::TakeOwnLoad(const NSNotification& notification) {
  // The pointer form of any_cast gives null instead of throwing when the notification carries
  // something else. False leaves the observers in place, so the view goes on waiting for its own
  // answer; true ends the wait for success and failure alike.
  const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&notification.ExtraInfo);
  if (!definition || !*definition || (*definition)->requestId != loadRequestId_) return false;
  auto& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, ::CarLoadedNotification);
  center.RemoveObserver(this, ::CarLoadFailedNotification);
  return true;
}

void VisitRacerGarageView::CarLoaded(const NSNotification& notification) {
  if (!TakeOwnLoad(notification)) return;
  // The load has put new objects under the car, so the whole tree is set to the garage layer again
  // before the caller hears of it.
  if (GameObject* car = carObject.Get())
    LayerUtil::SetAllChildrenToLayer(car->transform(), GarageLayer());
  // Turns the front wheels for display, which needs the loaded car's wheels in place.
  if (CarSprite* sprite = carSprite.Get()) sprite->SteerWheelsToAngle(kFrontWheelAngle);
  CreateCamera();
  if (const Completion completion = completion_) completion();
}

void VisitRacerGarageView::CarLoadFailedNotification(const NSNotification& notification) {
  if (!TakeOwnLoad(notification)) return;
  // The same completion as for success and without an argument, so the callback itself cannot tell
  // the two outcomes apart.
  if (const Completion completion = completion_) completion();
}

// --- Information and flares --------------------------------------------------------------------

void VisitRacerGarageView::ShowInfoForCar(const Car& car, double firstFigure,
                                          double /*secondValue*/, double thirdValue,
                                          int32_t /*position*/) {
  // Each label is filled on its own, so a missing one does not stop the rest. The block is shown
  // last, with its new texts already in place.
  if (UILabel* label = modelLabel.Get()) label->SetText(car.Model());
  if (UILabel* label = makeLabel.Get())
    label->SetText(BusinessExtension::CarBusinessExtension::MakeName(car));
  if (UILabel* label = firstFigureLabel.Get()) label->SetText(Figure(firstFigure));
  if (UILabel* label = secondFigureLabel.Get()) label->SetText(Figure(thirdValue));
  SetCarInfoActive(true);
}

bool VisitRacerGarageView::ShowInfoForUserCar(const UserCar& car, int32_t position) {
  // Model and make come from the catalogue entry, and the figures from the player's own car with
  // its parts.
  const auto catalogue = StaticDataLibraryManager::SharedInstance().CarLibrary().GetCarByCarID(car.CarID);
  if (!catalogue) return false;
  namespace Rules = BusinessExtension::UserCarBusinessExtension;
  const UserCarPerformanceCar figures(car);
  const double horsepower =
      car.UserEngine ? BusinessExtension::UserEngineBusinessExtension::DisplayHP(*car.UserEngine) : 0.0;
  // Torque lands in the first figure label and weight in the second, matching the names the prefab
  // gives them.
  ShowInfoForCar(*catalogue, Rules::TotalTorque(figures), horsepower, Rules::TotalWeight(figures), position);
  return true;
}

void VisitRacerGarageView::SetCarInfoActive(bool active) {
  UIUtilities::SetActive(infoRoot, active);
}

void VisitRacerGarageView::SetCar1Car2FlareGameObjectIsActive(bool active) {
  SceneDirector* director = SceneDirector::Instance();
  // Outside a directed scene there are no race cars, so there is nothing to switch.
  if (!director) return;
  for (CarSprite* sprite : {director->car0.Get(), director->car1.Get()}) {
    // A sprite without a definition has no car loaded and is skipped, as is a companion that is
    // absent.
    if (!sprite || !sprite->definition) continue;
    for (Component* companion : {sprite->companionA.Get(), sprite->companionB.Get()}) {
      if (companion) companion->gameObject()->SetActive(active);
    }
  }
}

// --- Clean-up ----------------------------------------------------------------------------------

void VisitRacerGarageView::CleanUp() {
  // Drops all of the view's registrations at once, so no late load notification reaches it while
  // it is being taken down.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (savedLightmaps_) {
    LightmapSettings::SetLightmaps(*savedLightmaps_);
    // Emptied after use, so a second clean-up cannot put old lightmaps over newer ones.
    savedLightmaps_.reset();
  }
  // Each step checks its own handle, so clean-up also works when Load never ran or an object has
  // already gone.
  if (GameObject* pivot = cameraPivotObject.Get()) GameObject::Destroy(pivot);
  if (Camera* previous = previousCamera.Get()) previous->gameObject()->SetActive(true);
  // The ground shadow and the flares are children of the car and go with it.
  if (GameObject* car = carObject.Get()) GameObject::Destroy(car);
  if (GameObject* root = environmentRoot.Get()) GameObject::Destroy(root);
  if (GameObject* environment = hiddenEnvironment.Get()) environment->SetActive(true);
  if (hiddenRaceTrack) {
    // The track's objects may have been destroyed since they were hidden, so mesh and parent are
    // looked up afresh.
    if (Transform* mesh = hiddenRaceTrack->trackMesh(); mesh && mesh->parent()) {
      mesh->parent()->gameObject()->SetActive(true);
    }
  }
  SetCar1Car2FlareGameObjectIsActive(true);
}

// --- Registry ----------------------------------------------------------------------------------

namespace {

UILabel* Label(GameObject& parent, const char* name) {
  GameObject* child = GameObject::Create(name);
  // The false keeps the child's local placement, so it starts at the parent's origin whatever the
  // parent's position.
  child->transform()->SetParent(parent.transform(), false);
  return child->AddComponent<UILabel>();
}

template <class T>
T* Part(GameObject& parent, const char* name, Vector3 at = {}) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->localPosition = at;
  return child->AddComponent<T>();
}

// One car of the picker: its picture, name and selection frame, and the button that picks it.
void BuildThumbCarCell(GameObject& cell) {
  // With centred pieces the picture (70 high at 10) spans -25 to 45 and the name (20 high at -38)
  // spans -48 to -28, so both fit within the cell's -50 to 50 without overlapping.
  constexpr float kWidth = 160.0f, kHeight = 100.0f;
  cell.AddComponent<UIWidget>()->SetDimensions(kWidth, kHeight);
  // Covers the whole cell, so a touch anywhere on it reaches the button.
  cell.AddComponent<BoxCollider>()->size = {kWidth, kHeight, 0.0f};
  auto* button = cell.AddComponent<UIEventButton>();
  auto* view = cell.AddComponent<ThumbCarPickerScrollerCell>();
  auto* selection = Part<UISprite>(cell, "Selection");
  selection->SetDimensions(kWidth, kHeight);
  auto* texture = Part<UITexture>(cell, "Image", {0.0f, 10.0f, 0.0f});
  texture->SetDimensions(140.0f, 70.0f);
  texture->depth = 1;
  auto* image = texture->gameObject()->AddComponent<CarImageView>();
  image->texture = ObjectMap::HandleOf(texture);
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->transform()->SetParent(texture->transform(), false);
  image->loadingIndicator = spinner->handle();
  auto* name = Part<UILabel>(cell, "Name", {0.0f, -38.0f, 0.0f});
  name->SetDimensions(150.0f, 20.0f);
  name->depth = 2;
  view->NameLabel = ObjectMap::HandleOf(name);
  view->SelectionSprite = ObjectMap::HandleOf(selection);
  view->Button = ObjectMap::HandleOf(button);
  view->CarImage = ObjectMap::HandleOf(image);
}

void BuildVisitRacerGarageView(GameObject& root) {
  auto* view = root.AddComponent<VisitRacerGarageView>();
  AddOverlayGroups(root);
  // The member's cars along the bottom: picking one loads it into the garage.
  GameObject* picker = GameObject::Create("CarPicker");
  picker->transform()->SetParent(root.transform(), false);
  picker->transform()->localPosition = {0.0f, -250.0f, 0.0f};
  auto* panel = picker->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // Centre first, then size: 960 wide shows six cells of 160, and 120 high leaves 10 above and
  // below a cell of 100.
  panel->baseClipRegion = {0.0f, 0.0f, 960.0f, 120.0f};
  picker->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  picker->AddComponent<UIScrollCycler>();
  view->carPicker = ObjectMap::HandleOf(picker->AddComponent<ThumbCarPickerScroller>());
  GameObject* info = GameObject::Create("CarInfo");
  info->transform()->SetParent(root.transform(), false);
  view->infoRoot = info->handle();
  view->makeLabel = ObjectMap::HandleOf(Label(*info, "Make"));
  view->modelLabel = ObjectMap::HandleOf(Label(*info, "Model"));
  // ShowInfoForCar's first value goes here and its third into the next label; another order of
  // arguments there would put figures under the wrong names.
  view->firstFigureLabel = ObjectMap::HandleOf(Label(*info, "Torque"));
  view->secondFigureLabel = ObjectMap::HandleOf(Label(*info, "Weight"));
}

}  // namespace

void RegisterVisitRacerGarageView() {
  // Keeps the prefabs and the screen row from being registered twice; a plain flag is enough on
  // the main thread.
  static bool done = false;
  if (done) return;
  done = true;
  SceneClassRegistry::SharedInstance().RegisterComponent<FlareLayer>(
      std::string(VisitGarageTexts::CameraExtraComponentName));
  // The shadow the sprite sizes to the car: a flat mesh under the sprite's shadow name.
  Resources::RegisterPrefab(
      std::string(VisitGarageTexts::GroundShadowPrefabPath), [](GameObject& root) {
        // The named shadow is a child because PlaceUnderCar renames the root, which would lose the
        // name the sprite looks for.
        GameObject* shadow = GameObject::Create(std::string(CarSpriteTexts::GroundShadowName));
        shadow->transform()->SetParent(root.transform(), false);
        shadow->AddComponent<MeshFilter>()->SetMesh(
            std::make_shared<Mesh>("VisitGarageShadow", Bounds({}, {2.0f, 0.01f, 5.0f})));
        shadow->AddComponent<MeshRenderer>();
      });
  Resources::RegisterPrefab(std::string(VisitGarageTexts::FlarePrefabPath), [](GameObject& root) {
    // The control sits on the root, where Load's GetComponent looks for it.
    auto* flare = root.AddComponent<HeadlightFlareVisibilityControl>();
    // The cast makes HandleOf produce a handle to the base Component rather than to LensFlare.
    flare->flare = ObjectMap::HandleOf(static_cast<Component*>(root.AddComponent<LensFlare>()));
  });
  Resources::RegisterPrefab(CarViewTexts::ThumbCarCellPrefabPath, BuildThumbCarCell);
  ScreenRegistry::SharedInstance().AddRow(std::string(VisitGarageTexts::ClassName),
                                          "Social/VisitRacerGarageView", BuildVisitRacerGarageView);
}
