// The fixed texts of the engine bridge's scenery, camera and scene-load steps: the names they
// give the objects they load (and later find), the named objects of a race track's bundle, the
// friend garage's layer, the notifications they post and the texts of their logs. The track
// names must agree with the race-track bundles the content pipeline publishes; docs/protocol.md
// lists them.
#pragma once

#include <string_view>

#include "scene/tracks/race_track_texts.h"

namespace SceneStepTexts {

// Objects the steps name when they place a bundle.
inline constexpr std::string_view EnvironmentObjectName = "Environment";
inline constexpr std::string_view FriendGarageObjectName = "FriendGarageEnvironment";
inline constexpr std::string_view MysteryBoxObjectName = "MysteryBox";
inline constexpr std::string_view TrackRootName = RaceTrackTexts::TrackRootName;
inline constexpr std::string_view OpeningObjectName = "RaceTrackOpening";
// The layer of the friend garage (and of the friend's car it shows).
inline constexpr std::string_view FriendGarageLayerName = "FriendGarage";

// Inside the track root: direct children, paths, and the trailer inside the intro-outro mesh.
inline constexpr std::string_view TrackMeshName = "TrackMesh";
inline constexpr std::string_view IntroOutroMeshName = "IntroOutroMesh";
inline constexpr std::string_view IntroCarName = "IntroCar";
inline constexpr std::string_view OutroCarName = "OutroCar";
inline constexpr std::string_view IntroCameraPath = "Cameras/IntroCamera";
inline constexpr std::string_view OutroCameraPath = "Cameras/OutroCamera";
inline constexpr std::string_view CarTrailerName = "CarTrailer";
// The extras bundle's root and its two children.
inline constexpr std::string_view ExtrasRootName = RaceTrackTexts::ExtrasRootName;
inline constexpr std::string_view TrackMeshExtraName = "TrackMeshExtra";
inline constexpr std::string_view IntroOutroMeshExtraName = "IntroOutroMeshExtra";

// The opening plays this long (seconds of game time) before its script calls back with the text.
inline constexpr double OpeningSeconds = 4.0;
inline constexpr std::string_view OpeningDoneText = "RaceTrackOpeningDone";

// Notifications: no payload, except the splash image's (the texture, a
// std::shared_ptr<Texture2D>, null when it did not load).
inline constexpr std::string_view UnityOverlayDismissedNotification =
    "UnityOverlayDismissedNotification";
inline constexpr std::string_view MysteryBoxSplashImageLoadedNotification =
    "MysteryBoxSplashImageLoadedNotification";

// Logs (each followed by the details named).
inline constexpr std::string_view MysteryBoxNotLoadedLog =
    "Mystery box bundle finished without loading: ";  // url
inline constexpr std::string_view TrackNotLoadedLog =
    "Race track bundle finished without loading: ";  // url
inline constexpr std::string_view NoTrackLog = "Race track step without a track bundle";
inline constexpr std::string_view NoDirectorLog =
    ": no scene director; nothing done";  // step first
inline constexpr std::string_view NoCameraEffectsLog =
    ": the scene director's camera has no CameraEffects; nothing done";
inline constexpr std::string_view NoCamOperatorLog = ": no camera operator; nothing done";
inline constexpr std::string_view NoSceneDirectionLog = ": no scene direction; nothing done";
inline constexpr std::string_view NoAssetLog = ": no bundle to load; nothing done";
inline constexpr std::string_view NoAssetManagerLog = ": no asset manager; nothing done";

// The car-load restart alert: localisation keys of its title, message and only button.
inline constexpr std::string_view ErrorTitleKey = "ERROR_TITLE";
inline constexpr std::string_view CarLoadFailedMessageKey = "CAR_LOAD_FAILED_MESSAGE";
inline constexpr std::string_view RestartButtonKey = "RESTART_BUTTON";
inline constexpr std::string_view NoAlertLog = "Car-load restart alert: no alert view to show";

}  // namespace SceneStepTexts
