// The fixed strings of the first-run tutorial: its notifications, the step names it reports to
// the game server, the sync keys, the opponent's identity, the scene's texture swap and the
// localisation keys of its messages, popups and alert. Wording and values are listed in
// docs/protocol.md.
#pragma once

#include <string_view>

namespace TutorialTexts {
// ---- Notifications ----
inline constexpr std::string_view TutorialAdvanceNotification = "TutorialAdvanceNotification";
// Notifications are matched by their text, so the poster and the observer should both use the
// constant and not a literal.
inline constexpr std::string_view TutorialFirstRaceDoneNotification =
    "TutorialFirstRaceDoneNotification";

// ---- Class names ----
inline constexpr std::string_view TutorialRaceOverlayViewClass = "TutorialRaceOverlayView";
inline constexpr std::string_view TutorialRaceOverlayViewPath = "Campaign/TutorialRaceOverlayView";
// OpenAlert asks the navigation commander for the alert by this string. Renaming the C++ class
// does not change it, so the two have to be kept in step by hand.
inline constexpr std::string_view TutorialAlertViewClass = "TutorialAlertView";
inline constexpr std::string_view TutorialAlertViewPath = "Campaign/TutorialAlertView";
inline constexpr std::string_view RaceControlsViewClass = "RaceControlsView";
// The intro's fourth step creates its loading view from this name and handles it as a plain
// JUVBaseOverlayView. It is a different view name from LoadingOverlayClass, so the two cannot be
// swapped.
inline constexpr std::string_view TutorialLoadingOverlayClass = "TutorialLoadingUnityOverlayView";
inline constexpr std::string_view LoadingOverlayClass = "LoadingUnityOverlayView";
inline constexpr std::string_view DealershipViewClass = "DealershipView";

// ---- Tracked steps ----
inline constexpr std::string_view StepSceneReady = "scene_ready";
// Step names are reported to the game server as text, so rewording one changes what the server
// receives.
inline constexpr std::string_view StepWelcomeAccepted = "welcome_accepted";
inline constexpr std::string_view StepCameraTourDone = "camera_tour_done";
inline constexpr std::string_view StepFirstRaceStarted = "first_race_started";
inline constexpr std::string_view StepFirstRaceConfigured = "first_race_configured";
inline constexpr std::string_view StepFirstRaceFinished = "first_race_finished";
inline constexpr std::string_view StepFirstResultsAccepted = "first_results_accepted";
inline constexpr std::string_view StepSecondRaceConfigured = "second_race_configured";
// Only the beginning of a step name; the closing underscore separates it from what is appended.
inline constexpr std::string_view StepRestartPrefix = "restart_";
inline constexpr std::string_view StepTutorialRaceWon = "tutorial_race_won";
inline constexpr std::string_view StepTutorialFinished = "tutorial_finished";

// ---- The tutorial-step sync action and the install tracker ----
inline constexpr std::string_view TutorialStepAction = "TrackTutorialStep";
inline constexpr std::string_view StepKey = "step";
inline constexpr std::string_view CheckpointKey = "checkpoint";
inline constexpr std::string_view AttributionValue = "tutorial_checkpoint";
// Ends in a colon and a space so that a step name can follow directly, as in "Tutorial step:
// scene_ready".
inline constexpr std::string_view BreadcrumbPrefix = "Tutorial step: ";

// ---- The computer opponent ----
inline constexpr std::string_view OpponentUserID = "tutorial-opponent";
inline constexpr std::string_view OpponentNickName = "Rook";
inline constexpr std::string_view OpponentIdAndAvatar = "tutorial-ai";

// ---- The texture swap of the scene load ----
inline constexpr std::string_view BillboardObjectName = "TutorialBillboard";
inline constexpr std::string_view BillboardTextureName = "Textures/TutorialBillboard";
inline constexpr std::string_view BillboardMaterialName = "billboard";

// ---- Localisation keys ----
inline constexpr std::string_view MessageOneKey = "TUTORIAL_MESSAGE_1";
// A key, not the text itself. DisplayTutorialMessageProcess writes its message as given, so a key
// must be localised before it is handed to that step.
inline constexpr std::string_view MessageTwoKey = "TUTORIAL_MESSAGE_2";
// ShowRaceLaunchMessage passes this key on unresolved, since ShowAvatarText does the localising;
// the shift message works the same way.
inline constexpr std::string_view LaunchMessageKey = "TUTORIAL_MESSAGE_LAUNCH";
inline constexpr std::string_view ShiftMessageKey = "TUTORIAL_MESSAGE_SHIFT";
inline constexpr std::string_view WelcomeKey = "TUTORIAL_WELCOME";
inline constexpr std::string_view FirstResultsKey = "TUTORIAL_FIRST_RESULTS";
inline constexpr std::string_view FinishKey = "TUTORIAL_FINISHED";
inline constexpr std::string_view AcceptKey = "TUTORIAL_ACCEPT";
// Replaces the prefab's own button title when GetUIComponents runs.
inline constexpr std::string_view GoButtonKey = "TUTORIAL_GO";
inline constexpr std::string_view LoadingKey = "TUTORIAL_LOADING_SHOWROOM";
// The alert.
inline constexpr std::string_view FoulHeadingKey = "TUTORIAL_ALERT_FOUL_HEADING";
inline constexpr std::string_view FoulTextKey = "TUTORIAL_ALERT_FOUL_TEXT";
inline constexpr std::string_view CommonCaptionKey = "TUTORIAL_ALERT_CAPTION";
inline constexpr std::string_view HintCaptionKey = "TUTORIAL_ALERT_HINT_CAPTION";
inline constexpr std::string_view HintHeadingKey = "TUTORIAL_ALERT_HINT_HEADING";
inline constexpr std::string_view SlowStartTextKey = "TUTORIAL_ALERT_SLOW_START";
inline constexpr std::string_view ShiftHeadingKey = "TUTORIAL_ALERT_SHIFT_HEADING";
inline constexpr std::string_view LostRaceTextKey = "TUTORIAL_ALERT_LOST";

// ---- The alert's backgrounds ----
inline constexpr std::string_view AlertBackgroundOne = "Textures/tutorial_alert_foul";
inline constexpr std::string_view AlertBackgroundTwo = "Textures/tutorial_alert_hint";
inline constexpr std::string_view AlertBackgroundThree = "Textures/tutorial_alert_shift";
// Goes on the end of a texture path: "Textures/tutorial_alert_foul" becomes
// "Textures/tutorial_alert_foul_hd".
inline constexpr std::string_view HighResolutionSuffix = "_hd";

// ---- Child names of the overlay's prefab ----
inline constexpr std::string_view ViewName = "View";
inline constexpr std::string_view KeysViewName = "Keys";
inline constexpr std::string_view CreditsViewName = "Credits";
inline constexpr std::string_view JuvImageName = "JuvImage";
inline constexpr std::string_view SponsorImageName = "SponsorImage";
inline constexpr std::string_view LogoImageName = "LogoImage";
// The overlay's lookups by name begin with this one. The handles for the keys, credits and intro
// images are set on the prefab and travel with the copied component.
inline constexpr std::string_view AvatarViewName = "AvatarView";
// Relative to the avatar box, as is AvatarLabel: from the overlay's root the image is at
// AvatarView/AvatarImage. Moving either out of the box in the prefab breaks its lookup.
inline constexpr std::string_view AvatarImageName = "AvatarImage";
inline constexpr std::string_view AvatarLabelName = "AvatarLabel";
// Looked up from the overlay's root, like the three names after it, so nesting one of these
// objects deeper in the prefab means changing its string to the new path.
inline constexpr std::string_view ArrowLaunchName = "ArrowLaunch";
inline constexpr std::string_view ArrowShiftName = "ArrowShift";
inline constexpr std::string_view RaceButtonName = "RaceButton";
// Found from the root and not below RaceButton, which is why Show and AdjustAvatarViewForRace
// switch the button and its arrow separately.
inline constexpr std::string_view RaceButtonArrowName = "RaceButtonArrow";
// ---- Child names of the alert's prefab ----
inline constexpr std::string_view AlertLabelNames[] = {"Label1", "Label2", "Label3", "Label4"};
inline constexpr std::string_view AlertSecondPanelName = "SecondPanel";
inline constexpr std::string_view AlertHighlightName = "Highlight";
inline constexpr std::string_view AlertBackgroundName = "Background";
inline constexpr std::string_view AlertOKGroupName = "OKGroup";
inline constexpr std::string_view AlertOKButtonName = "OKButton";
inline constexpr std::string_view AlertPointerName = "Pointer";
// Four entries, as many as AlertLabelNames. Indexes start at 0 while the names start at 1, so
// AlertAnchorNames[0] is "Anchor1" and index 3 is the last.
inline constexpr std::string_view AlertAnchorNames[] = {"Anchor1", "Anchor2", "Anchor3", "Anchor4"};
}  // namespace TutorialTexts
