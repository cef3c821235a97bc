// The betting view's and the challenge alerts' own texts and values: class names and prefab
// paths, child names of their prefabs, localisation keys, the offered cash amounts, the sprite
// of a pink slip, the car label's separator and the cell colours (listed in docs/protocol.md).
#pragma once

#include <array>
#include <cstdint>

#include "engine/color.h"
#include "ui/common_texts.h"

namespace ChallengeBettingTexts {

// Class names in the screen registry, and their prefabs.
inline constexpr const char* kBettingViewClassName = "ChallengeBettingView";
inline constexpr const char* kBettingViewPrefabPath = "Lobby/ChallengeBettingView";
inline constexpr const char* kStartedAlertClassName = "ChallengeStartedAlertView";
inline constexpr const char* kStartedAlertPrefabPath = "Lobby/ChallengeStartedAlertView";
inline constexpr const char* kRaceStartedAlertClassName = "ChallengeRaceStartedAlertView";
inline constexpr const char* kRaceStartedAlertPrefabPath = "Lobby/ChallengeRaceStartedAlertView";
inline constexpr const char* kChickenOutViewClassName = "ChallengeChickenOutView";
inline constexpr const char* kChickenOutViewPrefabPath = "Lobby/ChallengeChickenOutView";
inline constexpr const char* kAlertViewClassName = "JUVAlertView";

// Child names of the betting view's prefab.
inline constexpr const char* kChallengePanelName = "ChallengePanel";
inline constexpr const char* kChallengerNameLabelName = "ChallengerName";
inline constexpr const char* kChallengerCarLabelName = "ChallengerCar";
inline constexpr const char* kChallengeStakeLabelName = "Stake";
inline constexpr const char* kChallengerAvatarName = "Avatar";
inline constexpr const char* kAcceptButtonName = "AcceptButton";
inline constexpr const char* kDeclineButtonName = "DeclineButton";
inline constexpr const char* kAcceptWaitingGroupName = "AcceptWaitingGroup";
inline constexpr const char* kBettingPanelName = "BettingPanel";
inline constexpr const char* kPotGroupName = "PotGroup";
inline constexpr const char* kPotLabelName = "PotLabel";
inline constexpr const char* kBetMessageLabelName = "BetMessage";
inline constexpr const char* kCashBetBadgeName = "CashBetBadge";
inline constexpr const char* kCashBetLabelName = "CashBetLabel";
inline constexpr const char* kPinkSlipBetBadgeName = "PinkSlipBetBadge";
inline constexpr const char* kPinkSlipBetLabelName = "PinkSlipBetLabel";
inline constexpr const char* kPinkSlipMarkerName = "PinkSlipMarker";
inline constexpr const char* kCashBetRowName = "CashBetRow";
inline constexpr const char* kWaitingMarkerName = "WaitingMarker";
inline constexpr const char* kStatusLabelName = "StatusLabel";
inline constexpr const char* kCountdownLabelName = "CountdownLabel";
inline constexpr const char* kCallButtonName = "CallButton";
inline constexpr const char* kRaiseButtonName = "RaiseButton";
inline constexpr const char* kBackOutButtonName = "BackOutButton";
inline constexpr const char* kBetPickerName = "BetPicker";
inline constexpr const char* kBetScrollName = "BetScroll";
inline constexpr const char* kBetCellsName = "Cells";
inline constexpr const char* kCellSpriteName = "Sprite";
inline constexpr const char* kCellAmountLabelName = "Amount";
inline constexpr const char* kCellZeroLabelName = "ZeroAmount";
inline constexpr const char* kUpTabGroupName = "UpTabGroup";
inline constexpr const char* kUpTabName = "UpTab";
inline constexpr const char* kDownTabGroupName = "DownTabGroup";
inline constexpr const char* kDownTabName = "DownTab";
inline constexpr const char* kPickerOkButtonName = "OkButton";
inline constexpr const char* kPickerCancelButtonName = "CancelButton";
// Of the alerts' prefabs.
inline constexpr const char* kBannerName = "Banner";
inline constexpr const char* kPictureName = "Picture";
inline constexpr const char* kChickenOutAmountLabelName = "AmountLabel";

// Localisation keys. "{0}" of the bet texts: the opponent's nickname.
inline constexpr const char* kBetReceivedKey = "CHALLENGE_BET_RECEIVED";
inline constexpr const char* kBetSentKey = "CHALLENGE_BET_SENT";
inline constexpr const char* kOpponentAllInKey = "CHALLENGE_OPPONENT_ALL_IN";
inline constexpr const char* kSendingBetKey = "CHALLENGE_SENDING_BET";
inline constexpr const char* kPinkSlipKey = "CHALLENGE_PINK_SLIP";
inline constexpr const char* kNotEnoughCashTitleKey = "CHALLENGE_NOT_ENOUGH_CASH_TITLE";
inline constexpr const char* kNotEnoughCashMessageKey = "CHALLENGE_NOT_ENOUGH_CASH_MESSAGE";
inline constexpr const char* kBackOutConfirmKey = "CHALLENGE_BACK_OUT_CONFIRM";
inline constexpr const char* kBackOutCancelKey = CommonTexts::kCancelKey;
inline constexpr const char* kRaceStartKey = "CHALLENGE_RACE_START";
// The buttons' titles: accept and decline the challenge; call, raise and back out; the picker's
// tabs (a higher and a lower amount), OK and Cancel.
inline constexpr const char* kAcceptTitleKey = "CHALLENGE_ACCEPT";
inline constexpr const char* kDeclineTitleKey = "CHALLENGE_DECLINE";
inline constexpr const char* kCallTitleKey = "CHALLENGE_CALL";
inline constexpr const char* kRaiseTitleKey = "CHALLENGE_RAISE";
inline constexpr const char* kBackOutTitleKey = "CHALLENGE_BACK_OUT";
inline constexpr const char* kUpTabTitleKey = "CHALLENGE_BET_MORE";
inline constexpr const char* kDownTabTitleKey = "CHALLENGE_BET_LESS";
// The user-data-changed key under which a challenge state would reach the view.
inline constexpr const char* kRaceChallengeStateKey = "RaceChallengeState";

// The cash amounts the picker offers before the pool limit is applied.
inline constexpr std::array<int32_t, 10> kBetAmounts = {0,    100,  250,   500,   1000,
                                                       2500, 5000, 10000, 25000, 50000};
// The amount that stands for a pink slip, and the picker's cells (every amount and a pink slip).
inline constexpr int32_t kPinkSlipAmount = -1;
inline constexpr int kBetCellCount = static_cast<int>(kBetAmounts.size()) + 1;
inline constexpr const char* kPinkSlipSpriteName = "challenge_bet_pink_slip";
inline constexpr const char* kCarLabelSeparator = " ";
inline constexpr Color kPinkSlipColor{0.8196f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kAffordableColor{0.4f, 0.6f, 0.2f, 1.0f};
inline constexpr Color kUnaffordableColor{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr float kDimmedAlpha = 0.25f;

}  // namespace ChallengeBettingTexts
