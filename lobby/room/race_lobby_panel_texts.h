// The race lobby's texts: the overlay's (RaceLobbyTexts) and the racer panel's, the racer cells'
// and the misconduct report's own (RaceLobbyPanelTexts): class names, child names of their
// prefabs, localisation keys, sprite names, the integer format and the busy text's suffix (listed
// in docs/protocol.md). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "model/chat_conversation.h"

class TurfWarEventLeg;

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

// The fixed texts of the race lobby overlay (docs/protocol.md).
namespace RaceLobbyTexts {
inline constexpr std::string_view ClassName = "RaceLobbyView";
inline constexpr std::string_view TurfWarExpiredViewClassName = "TurfWarExpiredView";
inline constexpr std::string_view ChatViewControllerClassName = "ChatViewController";
// Posted the first time the idle room is shown by one overlay (a hint trigger).
inline constexpr std::string_view RaceLobbyEnteredNotification = "RaceLobbyEnteredNotification";
inline constexpr std::string_view OfflineModeDetectedNotification =
    "OfflineModeDetectedNotification";
inline constexpr std::string_view OnlineModeDetectedNotification = "OnlineModeDetectedNotification";
inline constexpr std::string_view TurfWarLegChangedNotification = "TurfWarLegChangedNotification";
inline constexpr std::string_view TurfWarEventEndedNotification = "TurfWarEventEndedNotification";
// The hints window's own names for the hint shown and closed.
inline constexpr std::string_view HintShownNotification = "HintsWindowShownNotification";
inline constexpr std::string_view HintClosedNotification = "HintsWindowClosedNotification";
// The leg the leg-changed and event-ended notifications carry: the turf-war race state puts it
// in the notification's ExtraInfo, a map of this type, under this key.
inline constexpr const char* kTurfWarLegKey = "turfWarLeg";
using TurfWarLegEntries = std::map<std::string, std::shared_ptr<TurfWarEventLeg>>;
// The navigation entry key of the screens that read where they were opened from, and the value
// the lobby gives it.
inline constexpr const char* kNavigationEntryKey = "NavigationEntryPoint";
inline constexpr int32_t kNavigationEntryValue = 2;
// The chat screen's data keys and the race room's conversation id.
inline constexpr const char* kChatTitleKey = "ChatTitle";
// The conversation key is the one every opener of the chat screen uses (the top bar's).
inline constexpr const char* kChatConversationIdKey = "conversation";
inline constexpr const char* kRaceRoomConversationId = ChatConversationIDs::RaceRoom;
// The chat line: prefix, sender, separator, message.
inline constexpr std::string_view kChatLinePrefix = "";
inline constexpr std::string_view kChatLineSeparator = ": ";
// The cell template when the prefab has none.
inline constexpr std::string_view kFriendCellPrefabPath = "Prefabs/RaceLobbyFriendCell";
// The slow-connection metrics event and its two pairs.
inline constexpr std::string_view kOfflineMetricsEvent = "race_lobby_offline";
inline constexpr std::string_view kOfflineMetricsKey1 = "screen";
inline constexpr std::string_view kOfflineMetricsValue1 = "race_lobby";
inline constexpr std::string_view kOfflineMetricsKey2 = "reason";
inline constexpr std::string_view kOfflineMetricsValue2 = "bad_latency";
// Localisation keys.
inline constexpr const char* kLegTextKey = "TURF_WAR_LEG";
inline constexpr const char* kFinalLegTextKey = "TURF_WAR_FINAL_LEG";
inline constexpr const char* kLegEndedTitleKey = "TURF_WAR_LEG_ENDED_TITLE";
inline constexpr const char* kLegEndedMessageKey = "TURF_WAR_LEG_ENDED_MESSAGE";
inline constexpr const char* kEventEndedTitleKey = "TURF_WAR_EVENT_ENDED_TITLE";
inline constexpr const char* kEventEndedMessageKey = "TURF_WAR_EVENT_ENDED_MESSAGE";
// Names of the prefab's children.
inline constexpr const char* kChatPanelName = "ChatPanel";
inline constexpr const char* kChatButtonName = "ChatButton";
inline constexpr const char* kChatLineName = "ChatLine";  // + 1..5, newest first
inline constexpr const char* kEventTimerName = "EventTimer";
inline constexpr const char* kEventTimerLabelName = "TimeLabel";
inline constexpr const char* kEventTimerGlowName = "Glow";
inline constexpr const char* kLegLabelName = "LegLabel";
inline constexpr const char* kSlowConnectionName = "SlowConnectionIndicator";
inline constexpr const char* kBannedName = "BannedIndicator";
inline constexpr const char* kUserListName = "UserList";
inline constexpr const char* kScrollTabsName = "ScrollTabs";
inline constexpr const char* kTitleLabelName = "TitleLabel";
inline constexpr const char* kMessageLabelName = "MessageLabel";
}  // namespace RaceLobbyTexts
