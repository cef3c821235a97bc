// The racer panel's, the racer cells' and the misconduct report's own texts: class names, child
// names of their prefabs, localisation keys, sprite names, the integer format and the busy
// text's suffix (listed in docs/protocol.md). Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

namespace RaceLobbyPanelTexts {

// Class names in the screen registry.
inline constexpr const char* kMultiplayerViewClassName = "RaceLobbyMultiplayerView";
inline constexpr const char* kMultiplayerViewPrefabPath = "Lobby/RaceLobbyMultiplayerView";
inline constexpr const char* kActivityViewClassName = "JUVActivityView";
inline constexpr const char* kChatViewControllerClassName = "ChatViewController";

// Child names of the panel's prefab.
inline constexpr const char* kContentRootName = "ContentRoot";
inline constexpr const char* kCarClassViewName = "CarClassView";
inline constexpr const char* kCarMakeLabelName = "CarMakeLabel";
inline constexpr const char* kCarModelLabelName = "CarModelLabel";
inline constexpr const char* kNicknameLabelName = "NicknameLabel";
inline constexpr const char* kScoreLabelName = "ScoreLabel";
inline constexpr const char* kScoreIconName = "ScoreIcon";
inline constexpr const char* kRaceButtonName = "RaceButton";
inline constexpr const char* kRaceButtonBackdropName = "RaceButtonBackdrop";
inline constexpr const char* kAddFriendButtonName = "AddFriendButton";
inline constexpr const char* kFriendButtonIconName = "FriendIcon";
inline constexpr const char* kFriendSpinnerName = "FriendSpinner";
inline constexpr const char* kReportGroupName = "ReportGroup";
inline constexpr const char* kReportButtonName = "ReportButton";
// The panel's button titles (localisation keys).
inline constexpr const char* kRaceTitleKey = "LOBBY_RACER_RACE";
inline constexpr const char* kReportTitleKey = "LOBBY_RACER_REPORT";
inline constexpr const char* kCloseTitleKey = "LOBBY_RACER_CLOSE";
inline constexpr const char* kCloseButtonName = "CloseButton";
inline constexpr const char* kAvatarName = "Avatar";
inline constexpr const char* kTeamImageName = "TeamImage";
inline constexpr const char* kTeamNameLabelName = "TeamNameLabel";
// Child names of a racer cell.
inline constexpr const char* kCellButtonName = "CellButton";
inline constexpr const char* kCellStateMarkerName = "StateMarker";  // + 0..3
inline constexpr const char* kSelectionHighlightName = "SelectionHighlight";
inline constexpr const char* kBusyMarkerName = "BusyMarker";
inline constexpr const char* kCellCarImageName = "CarImage";
inline constexpr const char* kCellAvatarName = "Avatar";

// Localisation keys.
inline constexpr const char* kScreenNameKey = "LOBBY_RACER_PANEL_SCREEN_NAME";
inline constexpr const char* kFriendKey = "LOBBY_RACER_FRIEND";
inline constexpr const char* kAddFriendKey = "LOBBY_RACER_ADD_FRIEND";
inline constexpr const char* kAddingFriendKey = "LOBBY_RACER_ADDING_FRIEND";
inline constexpr const char* kFriendAddedKey = "LOBBY_RACER_FRIEND_ADDED";
inline constexpr const char* kAddFriendFailedKey = "LOBBY_RACER_ADD_FRIEND_FAILED";
inline constexpr const char* kCannotChallengeTitleKey = "LOBBY_RACER_CANNOT_CHALLENGE_TITLE";
inline constexpr const char* kCannotChallengeMessageKey = "LOBBY_RACER_CANNOT_CHALLENGE_MESSAGE";
inline constexpr const char* kConnectingKey = "LOBBY_RACER_CONNECTING";
inline constexpr const char* kTapToCancelKey = "LOBBY_RACER_TAP_TO_CANCEL";
inline constexpr const char* kPlayerBusyKey = "LOBBY_RACER_PLAYER_BUSY";
// "{0}": the integer the refusal carries.
inline constexpr const char* kCarLockedKey = "LOBBY_RACER_CAR_LOCKED";
// The misconduct report: the spinner, the sent popup and the failed popup with its retry.
inline constexpr const char* kReportSendingKey = "LOBBY_REPORT_SENDING";
inline constexpr const char* kReportSentKey = "LOBBY_REPORT_SENT";
inline constexpr const char* kReportFailedKey = "LOBBY_REPORT_FAILED";
inline constexpr const char* kReportRetryKey = "LOBBY_REPORT_RETRY";
inline constexpr const char* kReportCloseKey = "LOBBY_REPORT_CLOSE";

// The busy text's fixed suffix.
inline constexpr std::string_view kBusySuffix = "...";

// Sprites.
inline constexpr const char* kFriendSprite = "lobby_icon_friend";
inline constexpr const char* kAddFriendSprite = "lobby_icon_add_friend";
inline constexpr const char* kAddingFriendSprite = "lobby_icon_adding_friend";
inline constexpr const char* kTurfWarRaceSprite = "lobby_button_race_turf_war";
inline constexpr const char* kEventPointsSprite = "lobby_icon_event_points";

// The report popups' hint type and the result popups' mode.
inline constexpr int32_t kReportHintType = 0;
inline constexpr int32_t kReportResultPopupMode = 4;

// The model label's fit: screen width - make width - kModelLabelMargin, less the team label's
// width + kTeamLabelAllowance when it shows, less kModelLabelEndGap.
inline constexpr float kModelLabelMargin = 88.0f;
inline constexpr float kTeamLabelAllowance = 92.0f;
inline constexpr float kModelLabelEndGap = 20.0f;

// The challenge connection's wait, and a computer racer's simulated report.
inline constexpr int kConnectingTimeoutMs = 35000;
inline constexpr int kSimulatedReportMs = 1000;

}  // namespace RaceLobbyPanelTexts
