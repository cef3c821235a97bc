// GameSettings: the server-tuned numbers and switches of the game (time-outs, retries, limits,
// prices, intervals), one plain field per setting, every number 0 and every switch false at first.
// GameConstants: the four named texts that come with the static data, all absent at first.
// One instance of each per run, owned by its library; the static data and the per-player override
// write them by name through the fixed tables below, never through anything else. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Every setting as (type, name), in declaration order. The name is the setting's name for the
// static data rows and for the per-player override.
#define VELOCARE_GAME_SETTINGS(X)                         \
  X(int32_t, BatchedServerCallInterval)                   \
  X(int32_t, ConnectionRetries)                           \
  X(int32_t, ConnectionTimeout)                           \
  X(int32_t, ConnectionRetriesSocket)                     \
  X(int32_t, ConnectionTimeoutSocket)                     \
  X(int32_t, DcRacePerDay)                                \
  X(int32_t, EngineStressActivateDamage)                  \
  X(int32_t, EngineStressMaxHPLossPct)                    \
  X(int32_t, EngineStressMinHPLossPct)                    \
  X(int32_t, GameCenterForRacingEnabled)                  \
  X(int32_t, GameCenterForRacingTimeout)                  \
  X(int32_t, LicenseCompletePoints)                       \
  X(int32_t, NumberOfTeamMembersLimit)                    \
  X(int32_t, RaceWonTimeout)                              \
  X(int32_t, ReconnectAttemptInterval)                    \
  X(int32_t, ReconnectMaxAttempts)                        \
  X(int32_t, RepairCostDivisor)                           \
  X(int32_t, RushCostPerHour)                             \
  X(int32_t, TeamCreationCost)                            \
  X(int32_t, UserLevelLimit)                              \
  X(int32_t, VideoAdsMask)                                \
  X(int32_t, DcResetHourInUTC)                            \
  X(int32_t, MinDurationForFreeOfCharge)                  \
  X(double, CarBoostPercent)                              \
  X(int32_t, CarBoostCost)                                \
  X(int32_t, CarBoostsPerPackage)                         \
  X(int32_t, MaxNumberOfFriends)                          \
  X(float, TurfWarEventResultValidatingDurationInMinutes) \
  X(int32_t, VideoAdLimits)                               \
  X(int32_t, VideoAdLimitsFb)                             \
  X(int32_t, NumPlayersAILeaves)                          \
  X(int32_t, DailyWinLimit)                               \
  X(int32_t, DailyLoseLimit)                              \
  X(bool, AllowBetting)                                   \
  X(bool, DebugRaceLog)                                   \
  X(bool, DebugClientExceptionLog)                        \
  X(bool, DisableMultiPlayerRacingBots)                   \
  X(double, FriendRaceInviteDuration)                     \
  X(int32_t, ChatAnnouncementCooldownSecs)                \
  X(double, PinkslipBuyBackDuration)                      \
  X(int32_t, MaxNumberOfTeamChatMessages)                 \
  X(bool, InstallTrackingOptions)                         \
  X(bool, DisablePinkslip)                                \
  X(int32_t, MaxBettingPoolAmount)                        \
  X(double, StaticVersionCheckInSeconds)                  \
  X(bool, HideMPSpeedRating)                              \
  X(bool, ConvertCarDamageToPtsPct)                       \
  X(int32_t, TeamCreationUserLevelRequirement)            \
  X(float, LeaderboardScoreValidationDurationInMinutes)   \
  X(float, EventLegNearExpirationInSeconds)               \
  X(bool, DisableTeamLogoUpdate)                          \
  X(float, TurfWarEventGracePeriodInMinutes)              \
  X(float, TurfWarEventMeltingPinkSlipCarEPMultiplier)    \
  X(int32_t, AdCheckInterval)                             \
  X(int32_t, AdFormatFailureThreshold)                    \
  X(int32_t, AdRequestCooldown)                           \
  X(int32_t, AdRequestFailureThreshold)                   \
  X(int32_t, InterstitialLimitPerSession)                 \
  X(int32_t, RacesToShowInterstitial)                     \
  X(int32_t, MinRaceFinishTime)                           \
  X(double, CurrencySaleExpiryTimeBufferInMinute)         \
  X(int32_t, MaxGiftReceivePerInterval)                   \
  X(int32_t, GiftReceiveIntervalInHour)                   \
  X(int32_t, GiftSentTimeRestrictionInHour)               \
  X(int32_t, GiftExpiryInHour)                            \
  X(int32_t, InventoryItemExpirationInMinutes)            \
  X(int32_t, SellValuePercentForCars)                     \
  X(int32_t, SellValuePercentForInventoryItems)           \
  X(float, RestoreIntervalInHours)                        \
  X(int32_t, CurrencyConvertorDivisor)                    \
  X(int32_t, SimpleBroadcastInterval)                     \
  X(int32_t, EditUsernameCostPoints)                      \
  X(int32_t, EditUsernameIntervalInDays)

class GameSettings {
 public:
#define VELOCARE_GAME_SETTING_FIELD(type, name) type name = 0;
  VELOCARE_GAME_SETTINGS(VELOCARE_GAME_SETTING_FIELD)
#undef VELOCARE_GAME_SETTING_FIELD
};

// One row of the settings table: the setting's name and the member it writes.
struct GameSettingField {
  using Member = std::variant<int32_t GameSettings::*, bool GameSettings::*, float GameSettings::*,
                              double GameSettings::*>;
  using Value = std::variant<int32_t, bool, float, double>;

  std::string_view name;
  Member member;

  Value Get(const GameSettings& settings) const;
  // A static data row's value: a bool is true for any value other than 0, a float or double
  // takes the same number.
  void StoreRowValue(GameSettings& settings, int32_t value) const;
};

// The 73 settings in declaration order.
std::span<const GameSettingField> GameSettingFields();
// The setting with exactly this name (case-sensitive), or null.
const GameSettingField* FindGameSettingField(std::string_view name);
// The setting whose name equals this one without regard to ASCII letter case, or null.
const GameSettingField* FindGameSettingFieldIgnoringCase(std::string_view name);

// The value as text: numbers in their shortest exact form, switches as true or false.
std::string FormatGameSettingValue(const GameSettingField::Value& value);

class GameConstants {
 public:
  std::optional<std::string> AppUrl;
  std::optional<std::string> RedirectUrl;
  std::optional<std::string> StoredStaticDataVersion;
  std::optional<std::string> BoostFBObjectID;
};

struct GameConstantField {
  std::string_view name;
  std::optional<std::string> GameConstants::*member;
};

// The four constants in declaration order.
std::span<const GameConstantField> GameConstantFields();
// The constant with exactly this name (case-sensitive), or null.
const GameConstantField* FindGameConstantField(std::string_view name);
