// The texts, prefab names and layout figures of the start, search, join-request and join-message
// screens.
#pragma once

#include <cstddef>

namespace TeamStartTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
// Start screen.
inline constexpr const char* kNoInvitationsKey = "TEAM_START_NO_INVITATIONS";
inline constexpr const char* kHasInvitationsKey = "TEAM_START_HAS_INVITATIONS";
inline constexpr const char* kInvitationCountKey = "TEAM_START_INVITATION_COUNT";  // {0} {1}
inline constexpr const char* kInvitationSingularKey = "TEAM_START_INVITATION_ONE";
inline constexpr const char* kInvitationPluralKey = "TEAM_START_INVITATION_MANY";
// Search.
inline constexpr const char* kSearchTitleKey = "TEAM_SEARCH_TITLE";
inline constexpr const char* kSearchTooShortKey = "TEAM_SEARCH_TOO_SHORT";
inline constexpr const char* kSearchingKey = "TEAM_SEARCHING";
inline constexpr const char* kTeamGoneTitleKey = "TEAM_SEARCH_GONE_TITLE";
inline constexpr const char* kTeamGoneMessageKey = "TEAM_SEARCH_GONE_MESSAGE";
inline constexpr const char* kMemberLimitKey = "TEAM_MEMBER_LIMIT";  // {0}
// Join requests.
inline constexpr const char* kRequestCountOneKey = "TEAM_REQUESTS_COUNT_ONE";    // {0}
inline constexpr const char* kRequestCountManyKey = "TEAM_REQUESTS_COUNT_MANY";  // {0}
inline constexpr const char* kNoRequestsHeaderKey = "TEAM_REQUESTS_NONE";
inline constexpr const char* kDenyAllMessageKey = "TEAM_REQUESTS_DENY_ALL_MESSAGE";
inline constexpr const char* kDenyAllConfirmKey = "TEAM_REQUESTS_DENY_ALL_CONFIRM";
inline constexpr const char* kNoTeamPlaceholder = "-";
// Join message.
inline constexpr const char* kDefaultJoinMessageKey = "TEAM_JOIN_DEFAULT_MESSAGE";
// Button titles: a found team's Join, the join message's Send and Cancel.
inline constexpr const char* kJoinButtonKey = "TEAM_JOIN";
inline constexpr const char* kSendRequestKey = "TEAM_JOIN_SEND";
inline constexpr const char* kCancelRequestKey = "TEAM_JOIN_CANCEL";
// The start screen's Create and Find.
inline constexpr const char* kCreateButtonKey = "TEAM_START_CREATE";
inline constexpr const char* kFindButtonKey = "TEAM_START_FIND";

// Prefabs of the rows.
inline constexpr const char* kTeamCellPrefab = "Teams/TeamCell";

// Search texts of 1 to this many code points are refused.
inline constexpr size_t kShortestRefusedSearch = 1;
inline constexpr size_t kLongestRefusedSearch = 2;
// The application fetch's "no applications" answer.
inline constexpr int kNoApplicationsCode = 84;
inline constexpr float kDenyAllFadeSeconds = 0.35f;
inline constexpr float kListHeightShare = 0.546875f;
inline constexpr float kStartContainerInset = 295.0f;
inline constexpr float kContainerInset = 290.0f;

// The notification the join message posts once an application went out.
inline constexpr const char* kTeamSearchReloadNotification = "TeamSearchReloadNotification";
}  // namespace TeamStartTexts
