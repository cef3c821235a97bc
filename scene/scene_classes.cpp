// The scene layer's own rows of the class-name registry: every concrete camera operator and scene
// direction a bridge step may make by name, the scene layouts a scene may name, and the component
// types scene code adds by name.
#include "engine/animation.h"
#include "scene/camera/abstract_animation_cam_operator.h"
#include "scene/camera/aerial_crane_cam_operator.h"
#include "scene/camera/black_screen_cam_operator.h"
#include "scene/camera/campaign_race_intro_operators.h"
#include "scene/camera/car_sexy_sequence_cam_operator.h"
#include "scene/camera/challenge_cam_operators.h"
#include "scene/camera/cinematics_after_finish_cam_operator.h"
#include "scene/camera/cinematics_finish_cam_operator1.h"
#include "scene/camera/cinematics_finish_replay_cam_operators.h"
#include "scene/camera/cinematics_fly_over_cam_operators.h"
#include "scene/camera/cinematics_race_track_results_cam_operators.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/camera/empty_timed_cam_operator.h"
#include "scene/camera/race_lobby_cam_operators.h"
#include "scene/camera/race_side_fulcrum_operator.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "scene/camera/showroom_cam_operators.h"
#include "scene/camera/tutorial_cam_operators.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/layout/scene_layouts.h"
#include "scene/props/race_scene_props.h"
#include "scene/scene_class_registry.h"

// Runs inside the registry's constructor, so it must work on the reference passed in and not ask
// for the shared instance. The results of the calls are ignored: a refused row shows up only as a
// logged error, and the rows after it are still entered.
void RegisterSceneClasses(SceneClassRegistry& registry) {
  // The type name is taken from the operator's own constant, so changing that constant renames
  // this row as well. The explicit std::string matches the parameter type of RegisterComponent().
  registry.RegisterComponent<Animation>(std::string(AbstractAnimationCamOperator::kClipNameSuffix));
  // The orbit touch cameras of the garage and showroom scenes.
  registry.RegisterComponent<SceneCameraTouchOrbit>(SceneCameraTouchOrbit::kClassName);
  // Component rows get their name as an argument, unlike the rows below, which read kClassName
  // from the type themselves.
  registry.RegisterComponent<ShowroomTouchOrbit>(ShowroomTouchOrbit::kClassName);
  registry.RegisterComponent<ShowroomCameraOrbit>(ShowroomCameraOrbit::kClassName);

  // Each row stores a factory and makes no operator yet. The class must have a kClassName and a
  // constructor without arguments, or the line does not compile. The order of the rows has no
  // effect, since the map sorts them by name.
  registry.RegisterCamOperator<EmptyCamOperator>();
  registry.RegisterCamOperator<EmptyTimedCamOperator>();
  registry.RegisterCamOperator<BlackScreenCamOperator>();
  registry.RegisterCamOperator<AerialCraneCamOperator>();
  registry.RegisterCamOperator<CarSexySequenceCamOperator>();
  registry.RegisterCamOperator<CampaignRaceIntroOperator1>();
  registry.RegisterCamOperator<CampaignRaceIntroOperator2>();
  registry.RegisterCamOperator<CampaignRaceIntroOperator3>();
  registry.RegisterCamOperator<ChallengeStartedCamOperator>();
  registry.RegisterCamOperator<SideCamOperator>();
  registry.RegisterCamOperator<TrunkCamOperator>();
  registry.RegisterCamOperator<FrontCornerPushCamOperator>();
  registry.RegisterCamOperator<FrontCornerCamOperator>();
  registry.RegisterCamOperator<QuarterPanelCamOperator>();
  registry.RegisterCamOperator<GrillCamOperator>();
  registry.RegisterCamOperator<CinematicsFinishCamOperator1>();
  registry.RegisterCamOperator<CinematicsAfterFinishCamOperator>();
  registry.RegisterCamOperator<CinematicsFinishReplayCamOperator1>();
  registry.RegisterCamOperator<CinematicsFinishReplayCamOperator2>();
  registry.RegisterCamOperator<CinematicsFinishReplayCamOperator3>();
  registry.RegisterCamOperator<CinematicsFlyOverCamOperator>();
  registry.RegisterCamOperator<CinematicsHandHeldCamOperator>();
  registry.RegisterCamOperator<CinematicsPinkSlipResultsCamOperator>();

  registry.RegisterCamOperator<RaceSideFulcrumOperator>();
  registry.RegisterCamOperator<CinematicsRaceTrackResultsCamOperator>();
  registry.RegisterCamOperator<CinematicsRaceTrackPinkSlipResultsCamOperator>();
  registry.RegisterCamOperator<CinematicsWaitingAtFinishLineRaceCamOperator>();
  registry.RegisterCamOperator<RaceLobbyNotRacingCamOperator>();
  registry.RegisterCamOperator<RaceLobbyInspectCarCamOperator>();
  registry.RegisterCamOperator<TutorialCameraZeroCamOperator>();
  registry.RegisterCamOperator<TutorialCameraOneCamOperator>();
  registry.RegisterCamOperator<TutorialCameraTwoCamOperator>();
  registry.RegisterCamOperator<TutorialCameraThreeCamOperator>();

  // Directions go into a map of their own, so they cannot clash with an operator's name. They
  // follow the same pattern: a kClassName and a default constructor.
  registry.RegisterSceneDirection<CampaignRacingRaceSceneDirection>();
  registry.RegisterSceneDirection<PlayerFinishLineRaceSceneDirection>();
  registry.RegisterSceneDirection<DriversChallengeCarPreviewSceneDirection>();
  registry.RegisterSceneDirection<ResetRaceSceneDirection>();
  registry.RegisterSceneDirection<MPIdleNoReplaySceneDirection>();
  registry.RegisterSceneDirection<PlayerRacingRaceSceneDirection>();
  registry.RegisterSceneDirection<ResultsRaceSceneDirection>();
  registry.RegisterSceneDirection<PinkSlipResultsRaceSceneDirection>();
  registry.RegisterSceneDirection<CinematicsWaitingAtFinishLineRaceSceneDirection>();

  // The props come from the list that also feeds the bundle registry, so a new prop is added there
  // and not here.
  RegisterScenePropComponents(registry);

  // A layout's factory passes on the two cars, so the class needs a constructor taking both.
  // SCENE_LAYOUT_CLASS turns the class name itself into the registered name, so renaming
  // RaceStartSceneLayout also changes the name a scene must give.
  registry.RegisterSceneLayout<RaceStartSceneLayout>();
  registry.RegisterSceneLayout<RaceTrackSceneLayout>();
}
