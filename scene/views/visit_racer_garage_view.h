// VisitRacerGarageView: the overlay in which the player looks at another racer's cars. It offers
// the racer's cars in a thumbnail picker with an information block, and builds, on first use, a
// garage of its own beside the current scene: the friend-garage environment, a car object with
// its sprite, ground shadow and two headlight flares, and a camera rig with a touch orbit on the
// garage layer, while the scene behind (its camera, environment or race track, its cars' flares)
// is hidden. Each selected car loads through the engine bridge; only the car-loaded (or failed)
// notification of the latest request completes the caller's action, and a load the bridge
// refuses completes it at once, as a failed one. Destroying the view removes everything it made
// and restores what it hid. It posts RacerDetailsBeingDisplayedNotification when it wakes and
// RacerDetailsDoneBeingDisplayedNotification when it is destroyed, once each.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/render.h"
#include "foundation/notification_center.h"
#include "scene/tracks/race_track_services.h"
#include "ui/screens/juv_base_overlay_view.h"

class Car;
class CarSprite;
class CameraEffects;
class HeadlightFlareVisibilityControl;
class IThumbCar;
class RaceTrack;
class SSUserAI;
class SSUserCar;
class SceneCameraTouchOrbit;
class ThumbCarPickerScroller;
class UILabel;
class UIPanel;
class UIScrollTabs;
class User;
class UserCar;

// The fixed texts of the view (docs/protocol.md).
namespace VisitGarageTexts {
inline constexpr std::string_view RacerDetailsBeingDisplayedNotification =
    "RacerDetailsBeingDisplayedNotification";
inline constexpr std::string_view RacerDetailsDoneBeingDisplayedNotification =
    "RacerDetailsDoneBeingDisplayedNotification";
inline constexpr std::string_view ClassName = "VisitRacerGarageView";
inline constexpr std::string_view GarageLayerName = "FriendGarage";
inline constexpr std::string_view EnvironmentRootName = "FriendGarageEnvironment";
inline constexpr std::string_view CarObjectName = "VisitGarageCar";
inline constexpr std::string_view GroundShadowPrefabPath = "Prefabs/VisitGarageGroundShadow";
inline constexpr std::string_view GroundShadowObjectName = "VisitGarageGroundShadow";
inline constexpr std::string_view FlarePrefabPath = "Prefabs/VisitGarageHeadlightFlare";
inline constexpr std::string_view FirstFlareObjectName = "VisitGarageFlareA";
inline constexpr std::string_view SecondFlareObjectName = "VisitGarageFlareB";
inline constexpr std::string_view CameraObjectName = "VisitGarageCamera";
inline constexpr std::string_view CameraTag = "MainCamera";
inline constexpr std::string_view CameraExtraComponentName = "FlareLayer";
inline constexpr std::string_view CameraPivotName = "VisitGarageCameraPivot";
inline constexpr std::string_view CarMaterialName = "car_materials";
inline constexpr std::string_view CubeMapMode = "none";
// The figures: whole numbers.
inline constexpr const char* FigureFormat = "%.0f";
}  // namespace VisitGarageTexts

// Marks a camera that draws lens flares (the headlight flares of the view's car).
class FlareLayer : public Component {
 public:
  COMPONENT_CLONE(FlareLayer)
};

class VisitRacerGarageView : public JUVBaseOverlayView, public NotificationObserver {
 public:
  COMPONENT_CLONE(VisitRacerGarageView)
  using Completion = std::function<void()>;

  static constexpr Vector3 kEnvironmentPosition{0.0f, 0.0f, 3.5f};
  static constexpr Vector3 kCarPosition{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 kCameraPosition{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 kCameraEuler{0.0f, -180.0f, 0.0f};
  static constexpr Vector3 kCameraPivotPosition{0.0f, 0.4f, 0.0f};
  static constexpr float kFieldOfView = 35.0f;
  static constexpr float kFrontWheelAngle = -30.0f;

  // Set in the prefab.
  Handle<UILabel> makeLabel, modelLabel, firstFigureLabel, secondFigureLabel;
  Handle<GameObject> infoRoot;
  Handle<ThumbCarPickerScroller> carPicker;
  Handle<UIScrollTabs> scrollTabs;
  Handle<UIPanel> pickerPanel;

  // What the view made and hid (read by tests).
  Handle<GameObject> cameraObject, cameraPivotObject, carObject, environmentRoot;
  Handle<Camera> camera, previousCamera;
  Handle<CarSprite> carSprite;
  Handle<SceneCameraTouchOrbit> touchOrbit;
  Handle<CameraEffects> cameraEffects;
  Handle<HeadlightFlareVisibilityControl> firstFlare, secondFlare;
  std::shared_ptr<RaceTrack> hiddenRaceTrack;
  Handle<GameObject> hiddenEnvironment;
  std::vector<std::shared_ptr<const IThumbCar>> thumbCars;
  int32_t loadRequestId() const { return loadRequestId_; }

  void Awake() override;
  void GetUIComponents() override;
  void ViewDidLoad() override;
  void CleanUp() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SetupViewForUser(const std::shared_ptr<User>& user);
  void SetupViewForSSUserAI(const std::shared_ptr<SSUserAI>& racer);
  void SetupViewWithThumbCars(
      const std::optional<std::vector<std::shared_ptr<const IThumbCar>>>& cars);
  void ShowAsWaitingForCarToLoad() { SetCarInfoActive(false); }
  void LoadUserCar(const std::shared_ptr<UserCar>& car, Completion completion);
  void LoadSSUserCar(const std::shared_ptr<SSUserCar>& car, Completion completion);
  void ShowInfoForCar(const Car& car, double firstFigure, double secondValue, double thirdValue,
                      int32_t position);
  // The info of a player's loaded car: its catalogue car with its total torque, its engine's
  // horsepower and its total weight. False, with nothing shown, when the catalogue lacks the car.
  bool ShowInfoForUserCar(const UserCar& car, int32_t position);
  void Load();
  void CreateCamera();
  void SetCarInfoActive(bool active);
  void SetCar1Car2FlareGameObjectIsActive(bool active);

  void environmentLoaded();
  void CarLoaded(const NSNotification& notification);
  void CarLoadFailedNotification(const NSNotification& notification);

 private:
  void FinishSetup();
  void AwaitLoad(int32_t requestId, Completion completion);
  // The notification's definition carries this view's request id; stops listening then.
  bool TakeOwnLoad(const NSNotification& notification);
  static SpriteCarLoad LoadSettings();

  std::shared_ptr<User> user_;
  std::shared_ptr<SSUserAI> computerRacer_;
  Completion completion_;
  std::optional<std::vector<LightmapData>> savedLightmaps_;
  bool previousCameraHadListener_ = false;
  bool cameraCreated_ = false;
  bool carObjectsCreated_ = false;
  bool environmentRequested_ = false;
  int32_t loadRequestId_ = 0;
};

// The view's registry row and prefab, and the prefabs of its ground shadow and flares (once;
// later calls do nothing).
void RegisterVisitRacerGarageView();
