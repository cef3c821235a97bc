/*
 * Gives Localization an English wording for the keys of purchases, loading steps, hints, the world
 * map, turf war and the account screens. The wording sits in one constant table of key and text
 * views, built on first use and shared from then on. Registration first lets ErrorMessageManager
 * add its own texts, then walks the table from top to bottom and hands over each pair as strings.
 * Nothing here formats a text: placeholders such as {0} pass through as written. Registration has
 * to run before the first lookup of these rows, among them the message for a failed language load.
 */
#include "tools/velocare/builtin_texts.h"

#include <string>

#include "app/lifecycle/lifecycle_texts.h"
#include "app/loading/loading_finish_texts.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_texts.h"
#include "app/unity/steps/scene_step_texts.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hints_texts.h"
#include "campaign/licence/racer_license_texts.h"
#include "social/account/account_texts.h"
#include "campaign/missions/mission_texts.h"
#include "campaign/worldmap/world_map_texts.h"
#include "car/assets/asset_texts.h"
#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "net/juv_network_socket_constants.h"
#include "race/race_resolver_live_race.h"
#include "social/settings_texts.h"
#include "store/ads/ad_texts.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/screens/currency_screens.h"
#include "store/store_texts.h"
#include "teams/turf_war/turf_war_claim_texts.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"
#include "ui/alerts/juv_alert_view.h"

// The pairs hold views, not strings, so what a row points at must live as long as the table is
// read. String literals and constants with static storage do. A key put together on the spot, say
// from "TURF_WAR_ERROR_" and std::to_string(420), would still compile, but its std::string dies
// once the table is built and the view dangles. AvatarAlertView is a class, so its short name is a
// type alias; a namespace alias can only stand for a namespace. W is WorldMapTexts itself, so the
// rows that spell out the long name draw on the same set of keys.
const std::vector<std::pair<std::string_view, std::string_view>>& BuiltInTexts() {
  namespace C = JUVNetworkSocketConstants;
  namespace L = LoadingTexts;
  namespace S = LoadingScreenTexts;
  namespace H = HintsTexts;
  using A = AvatarAlertView;
  namespace W = WorldMapTexts;
  // A function-local static is filled on the first call only; a second thread calling meanwhile
  // waits until it is complete. Three groups of rows are tied to numbers. WORLD_MAP_CITY_0 to
  // WORLD_MAP_CITY_5 match the six city pictures, 0 to 5, that builtin_resources.cpp registers, so
  // a seventh city needs a row here and a higher kWorldMapCities there. The turf-war error keys
  // run from 400 to 419, then 431 and 432; 420 to 430 have no row. The coupon rows go by position
  // in CouponCodeMessages, so reordering that array would put the "expired" text under another key
  // without a compile error.
  static const std::vector<std::pair<std::string_view, std::string_view>> texts = {
      // Real-money purchases.
      {StoreTexts::FailedTitleKey, "Purchase Failed"},
      {StoreTexts::FailedMessageKey, "Your purchase could not be completed. You have not been charged."},
      {StoreTexts::PendingTitleKey, "Purchase Pending"},
      {StoreTexts::PendingMessageKey,
       "Your purchase is being processed. Your currency will arrive as soon as it is confirmed."},
      {StoreTexts::CompleteKey, "Purchase complete! You received"},
      {CurrencyScreenTexts::StoreTitleKey, "Store"},
      {CurrencyScreenTexts::CashTitleKey, "Buy Cash"},
      {CurrencyScreenTexts::GemTitleKey, "Buy Gems"},
      {CurrencyScreenTexts::SaleBadgeKey, "+{0}%"},
      {CurrencyScreenTexts::DefaultPriceKey, "Buy"},
      {CurrencyScreenTexts::NoFreeOffersKey, "There are no free offers right now. Please check back later."},
      {CurrencyScreenTexts::NoVideoKey, "There are no videos to watch right now. Please check back later."},
      // Rewarded videos and the offer wall.
      {AdTexts::VideoScreenTitle, "Watch Videos"},
      {AdTexts::VideoScreenStatusText, "Looking for a video..."},
      {AdTexts::VideoScreenNoMoreVideos, "You have watched all the videos for today. Please check back later."},
      {AdTexts::VideoScreenNoVideo, "There are no videos to watch right now. Please check back later."},
      {AdTexts::VideoScreenRewardFormat, "Watch a video to take {0} {1} off"},
      {AdTexts::VideoScreenMinute, "minute"},
      {AdTexts::VideoScreenMinutes, "minutes"},
      {AdTexts::VideoScreenSecond, "second"},
      {AdTexts::VideoScreenSeconds, "seconds"},
      {AdTexts::VideoOkButton, "OK"},
      {AdTexts::VideoCouldNotPlayMessage, "The video could not be played."},
      {AdTexts::VideoYouEarnedText, "You earned"},
      {AdTexts::VideoTimeReducedTitle, "Time reduced"},
      {AdTexts::VideoDeliveryTitle, "Delivery time reduced"},
      {AdTexts::VideoInstalledTitle, "Installed!"},
      {AdTexts::VideoRepairedTitle, "Repaired!"},
      {AdTexts::VideoFinishedMessage, "Finished"},
      {AdTexts::VideoMinuteReducedMessage, "{0} minute less"},
      {AdTexts::VideoMinutesReducedMessage, "{0} minutes less"},
      {AdTexts::VideoSecondReducedMessage, "{0} second less"},
      {AdTexts::VideoSecondsReducedMessage, "{0} seconds less"},
      {AdTexts::VideoClaimFailedTitle, "Reward Failed"},
      {AdTexts::VideoClaimFailedMessage, "Your reward could not be claimed. Please try again later."},
      // Alert buttons.
      {JUVAlertView::kConfirmCaptionKey, "OK"},
      {JUVAlertView::kCancelCaptionKey, "Cancel"},
      {JUVAlertView::kBragCancelCaptionKey, "No Thanks"},
      {C::RetryButtonKey, "Retry"},
      {C::RestartButtonKey, "Restart"},
      // The socket's give-up alert ({0}: the server's name).
      {C::GiveUpMessageKey, "The connection to {0} was lost and could not be made again."},
      {C::ServerNameKey, "the game server"},
      {C::GiveUpRetryKey, "Try Again"},
      {C::GiveUpHelpKey, "Get Help"},
      // The loading chain's steps and failures.
      {L::DownloadingKey, "Downloading"},
      {L::InitStepKey, "Connecting"},
      {L::StaticDataStepKey, "Loading game data"},
      {L::UserStepKey, "Loading your player"},
      {L::LocalizationStepKey, "Loading language"},
      {L::StepFailureTitleKey, "Loading Failed"},
      {L::StepFailureButtonKey, "Reload"},
      {L::StaticDataFailureKey, "The game data could not be loaded."},
      {L::LoginFailureKey, "You could not be signed in."},
      {L::LocalizationFailureKey, "The language could not be loaded."},
      {L::ContentFailureKey, "The game content could not be loaded."},
      // The loading screens ({0}: the screen, the event class; the car's make, model and year).
      {S::DefaultTitleKey, "Loading"},
      {S::TitleFormatKey, "Loading {0}"},
      {S::SpecialEventKey, "Special Event"},
      {S::EventClassFormatKey, "Class {0}"},
      {S::CarDownloadFormatKey, "Downloading {0} {1} {2}"},
      {S::PartDownloadFormatKey, "Downloading parts"},
      {LoadingFinishTexts::HomeScreenNameKey, "Home"},
      // The engine bridge's failures.
      {SceneStepTexts::ErrorTitleKey, "Error"},
      {SceneStepTexts::CarLoadFailedMessageKey, "The car could not be loaded."},
      // The static data's reload.
      {LifecycleTexts::OutdatedMessageKey,
       "New game data is available. The game reloads to use it."},
      {LifecycleTexts::OutdatedButtonKey, "Reload"},
      // A live race whose result was lost.
      {RaceResolverLiveRace::kReloadAlertTitleKey, "Race Result Lost"},
      {RaceResolverLiveRace::kReloadAlertMessageKey,
       "The result of the race could not be read. The game reloads."},
      {RaceResolverLiveRace::kReloadAlertButtonKey, "Reload"},
      // The disk-space gate ({0}: the megabytes needed).
      {AssetTexts::DiskSpaceTitleKey, "Not Enough Space"},
      {AssetTexts::DiskSpaceMessageKey,
       "The game needs {0} MB of free space to download its content."},
      {AssetTexts::DiskSpaceButtonKey, "OK"},
      // The hints ({0}, {1}: a part's or car's name, a sale's discount, a value).
      {H::kUpgradePartMessageKey, "You can afford an upgrade: {0}."},
      {H::kBuyCarMessageKey, "You have the cash for a new car: the {0}."},
      {H::kCarSaleMessageKey, "The {0} is on sale: {1}% off!"},
      {H::kValueMessageKey, "{0}"},
      {H::kStockWheelsMessageKey, "Your car still runs its stock wheels. Lighter wheels help."},
      {H::kNoNitrousMessageKey, "A nitrous bottle gives you a burst when you need it."},
      {H::kNoForcedInductionMessageKey, "A turbocharger or supercharger adds a lot of power."},
      {H::kCleanLossMessageKey, "A clean race, but not enough power. Upgrade your engine."},
      {H::kWheelspinMessageKey, "Your wheels spun at the start. Launch with fewer revs."},
      {H::kBogMessageKey, "Your engine bogged at the start. Launch with more revs."},
      {H::kLateLaunchMessageKey, "You launched late. Go as soon as the light turns green."},
      {H::kFoulMessageKey, "You jumped the start. Wait for the green light."},
      {H::kFirstLobbyMessageKey, "Welcome to the race room! Challenge a racer to a race."},
      {H::kSecondLobbyMessageKey, "Win races here to earn street credit."},
      {H::kLosingStreakMessageKey, "Three losses in a row. An engine upgrade may help."},
      {H::kCampaignLossMessageKey, "This round is tough. Upgrade your car and try again."},
      {H::kRateMessageKey, "Enjoying the game? Please rate it."},
      {H::kSlowConnectionMessageKey, "Your connection is slow. Races may be affected."},
      {H::kCarTradeMessageKey, "Never trade your car for anything outside the game."},
      {H::kUpgradeAcceptKey, "Show Me"},
      {H::kUpgradeDeclineKey, "Later"},
      {H::kSaleAcceptKey, "See It"},
      {H::kSaleDeclineKey, "No Thanks"},
      {H::kStreakDeclineKey, "Later"},
      {H::kRateNeverKey, "Never"},
      {A::kFirstCharacterNameKey, "Mo"},
      {A::kSecondCharacterNameKey, "Vex"},
      {A::kMisconductTitleKey, "Report Player"},
      {A::kMisconductMessageKey, "What do you want to report?"},
      {A::kMisconductOtherKey, "Other"},
      {A::kMisconductNameKey, "Inappropriate Name"},
      {A::kCloseKey, "Close"},
      {A::kDeclineKey, "No Thanks"},
      {A::kBoostTextKey, "Boost"},
      {A::kGemButtonKey, "Boost for"},
      {A::kRegisterGemButtonKey, "Register for"},
      {A::kFreeKey, "Free"},
      // The goals screen and the goal-complete popup ({0}: the experience).
      {GoalsTexts::ExperienceFormatKey, "{0} XP"},
      {MissionTexts::CollectTitleKey, "Goal Complete!"},
      {MissionTexts::CollectButtonKey, "Collect"},
      // The world map: the page captions ({0} of {1}), the first-visit explanation, the cities.
      {W::RoundCaptionKey, "ROUND {0} OF {1}"},
      {W::StageCaptionKey, "STAGE {0} OF {1}"},
      {W::FirstVisitFirstCityKey,
       "Welcome to the world map! Win the rounds of the Harbor Cup to open the next city. Swipe to look around."},
      {W::FirstVisitOtherCityKey, "Welcome to the world map! Swipe between the cities and pick a mode on each."},
      {"WORLD_MAP_CITY_0", "Harbor"},
      {"WORLD_MAP_CITY_1", "Downtown"},
      {"WORLD_MAP_CITY_2", "Industrial"},
      {"WORLD_MAP_CITY_3", "Canyon"},
      {"WORLD_MAP_CITY_4", "Airfield"},
      {"WORLD_MAP_CITY_5", "Speedway"},
      // The side bars ({0}, {1}: see world_map_texts.h), the race starts and the registration.
      {W::UnlockMessageKey, "Win the {0} Cup to open {1}."},
      {W::WrongCarKey, "Your car can't race in {0}."},
      {W::OneClassKey, "Bring a {0} car."},
      {W::MultiClassKey, "Bring a {0}, {1}, {2} or {3} car."},
      {W::BonusPlaceholderKey, "MAX BONUS"},
      {W::MaxBonusExplanationKey, "You have reached today's win bonus limit. Win bonuses return tomorrow."},
      {W::OneTokenKey, "1 free token"},
      {W::TokensKey, "{0} free tokens"},
      {W::OneSaleKey, "{0}% off {1}"},
      {W::SeveralSalesKey, "Mystery box sales on now"},
      {W::DamageWarningTitleKey, "Engine Damaged"},
      {W::DamageWarningMessageKey, "Your engine is damaged and has lost power. Repair it before you race?"},
      {W::DamageWarningRaceKey, "Race Anyway"},
      {W::DamageWarningRepairKey, "Repair"},
      {W::CampaignLoadingKey, "Loading Campaign"},
      {W::DriversChallengeLoadingKey, "Loading Drivers' Challenge"},
      {W::RegisterCarKey, "Register your car to race in this city."},
      {W::RegisterSuccessKey, "Your car is registered. Good luck!"},
      {W::RegisterFailedKey, "Your car could not be registered. Please try again."},
      {W::NotEnoughGemsKey, "You don't have enough gems to register this car."},
      {W::NoShowdownTitleKey, "No Racer Showdown"},
      {W::NoShowdownMessageKey, "There is no racer showdown right now. Check back soon."},
      // The racer licence.
      {RacerLicenseTexts::TitleKey, "Racer License"},
      {RacerLicenseTexts::TooShortKey, "Your racer name needs at least 3 characters."},
      {RacerLicenseTexts::InvalidNameKey, "That name can't be used. Please type another."},
      {RacerLicenseTexts::EmptyTitleKey, "No Name"},
      {RacerLicenseTexts::EmptyMessageKey, "Type a racer name first."},
      {RacerLicenseTexts::SavingKey, "Saving"},
      {RacerLicenseTexts::SuggestionCaptionKey, "Try"},
      {RacerLicenseTexts::DefaultNameKey, "RACER"},
      // The turf-war countdowns, alerts and loading texts.
      {TurfWarTexts::TimeFormatKey, "{0:00}:{1:00}:{2:00}"},
      {TurfWarTexts::LegEndedKey, "Ended"},
      {TurfWarTexts::TimeLeftHeadingKey, "Time Left"},
      {TurfWarTexts::NextEventHeadingKey, "Next Event In"},
      {TurfWarTexts::CalculatingTitleKey, "Calculating Results"},
      {TurfWarTexts::CalculatingMessageKey,
       "The event has ended. Results are being calculated; prizes can be claimed once they are final."},
      {TurfWarTexts::LegOverMessageKey, "This leg of the event is over."},
      {TurfWarTexts::LoadingGarageKey, "Loading Garage"},
      {TurfWarTexts::LoadingDealershipKey, "Loading Dealership"},
      // Prize claims: the automatic claim's notice and popup, the team notices, the claim panel.
      {TurfWarClaimTexts::AutoClaimSenderKey, "Turf War"},
      {TurfWarClaimTexts::AutoClaimNoticeKey, "Your turf-war prize for {0} was claimed for you. Check your garage and inventory!"},
      {TurfWarClaimTexts::TeamCityKeptTitleKey, "Your team held its city in the turf war!"},
      {TurfWarClaimTexts::TeamCityTakenTitleKey, "Your team took a new city in the turf war!"},
      {TurfWarClaimTexts::ClaimingPrizesTitleKey, "Claiming Prizes"},
      {TurfWarClaimTexts::PrizesClaimedMessageKey, "Your turf-war prizes have been claimed."},
      {TurfWarClaimTexts::ClaimOkKey, "OK"},
      {TurfWarClaimTexts::AmountFormatKey, "{0}"},
      {TurfWarLeaderboardTexts::SingleShowdownTitleKey, "Place"},
      {TurfWarLeaderboardTexts::RangeShowdownTitleKey, "Places"},
      {TurfWarLeaderboardTexts::SingleTeamTitleKey, "Team Place"},
      {TurfWarLeaderboardTexts::RangeTeamTitleKey, "Team Places"},
      {TurfWarLeaderboardTexts::PerkLineKey, "Perk: {0}"},
      {TurfWarLeaderboardTexts::CityLineKey, "Control of {0}"},
      {TurfWarLeaderboardTexts::PrizesTabKey, "Prizes"},
      {TurfWarLeaderboardTexts::RankingTabKey, "Ranking"},
      {TurfWarLeaderboardTexts::NoOwnerKey, "Unclaimed"},
      {TurfWarLeaderboardTexts::LoadingPrizeCarKey, "Loading Prize Car"},
      // The turf-war error texts.
      {TurfWarSelectorTexts::kStartsFormatKey, "Starts {0} {1}"},
      {TurfWarSelectorTexts::kShowdownLegKey, "Leg"},
      {TurfWarInfoTexts::kTurfWarTitleKey, "Turf War"},
      {TurfWarInfoTexts::kRacerShowdownTitleKey, "Racer Showdown"},
      {TurfWarInfoTexts::kNoRankKey, "--"},
      {TurfWarInfoTexts::kToBeAnnouncedKey, "To be announced"},
      {TurfWarInfoTexts::kDatesFormatKey, "{0} {1} - {2} {3}"},
      {WorldMapTurfWarScreenTexts::NoOwnerKey, "Unclaimed"},
      {WorldMapTurfWarScreenTexts::LoadingPrizeCarKey, "Loading Prize Car"},
      {WorldMapTurfWarScreenTexts::TurfWarHowToPlayTitleKey, "How to Play Turf War"},
      {WorldMapTurfWarScreenTexts::RacerShowdownHowToPlayTitleKey, "How to Play Racer Showdown"},
      {WorldMapTurfWarScreenTexts::TurfWarPrizeCountKey, "The top {0} teams win prizes"},
      {WorldMapTurfWarScreenTexts::RacerShowdownPrizeCountKey, "The top {0} racers win prizes"},
      {PrizeCarOverlayTexts::TeamRankKey, "The top {0} teams win this car"},
      {PrizeCarOverlayTexts::SoloRankKey, "The top {0} racers win this car"},
      {WorldMapTexts::NoTurfWarEventTitleKey, "No Rankings Yet"},
      {WorldMapTexts::NoTurfWarEventMessageKey, "There is no turf war to rank yet. Check back soon."},
      {"TURF_WAR_ERROR_400", "You have no result in this event."},
      {"TURF_WAR_ERROR_401", "This car is not allowed in this leg."},
      {"TURF_WAR_ERROR_402", "This car's class is not allowed in this leg."},
      {"TURF_WAR_ERROR_403", "This car's make is not allowed in this leg."},
      {"TURF_WAR_ERROR_404", "This car's drivetrain is not allowed in this leg."},
      {"TURF_WAR_ERROR_405", "This car has too much power for this leg."},
      {"TURF_WAR_ERROR_406", "This car is too light for this leg."},
      {"TURF_WAR_ERROR_407", "This car has upgrades this leg does not allow."},
      {"TURF_WAR_ERROR_408", "This car has a power adder this leg does not allow."},
      {"TURF_WAR_ERROR_409", "This car's tires are not allowed in this leg."},
      {"TURF_WAR_ERROR_410", "This car is too old for this leg."},
      {"TURF_WAR_ERROR_411", "This car is too new for this leg."},
      {"TURF_WAR_ERROR_412", "This car may not race in this event."},
      {"TURF_WAR_ERROR_413", "This car is being repaired."},
      {"TURF_WAR_ERROR_414", "This car has already raced in this leg."},
      {"TURF_WAR_ERROR_415", "There is no prize for you in this city."},
      {"TURF_WAR_ERROR_416", "This prize has already been claimed."},
      {"TURF_WAR_ERROR_417", "The results are not final yet. Try again later."},
      {"TURF_WAR_ERROR_418", "This event or city is not known."},
      {"TURF_WAR_ERROR_419", "You need a team to claim this prize."},
      {"TURF_WAR_ERROR_431", "The event has not started yet."},
      {"TURF_WAR_ERROR_432", "The event is over."},
      {TurfWarClaimTexts::GenericErrorKey, "Something went wrong with the turf war. Try again later."},
      // The settings rows: coupons and the footer.
      {SettingsTexts::CouponErrorTitle, "Coupon"},
      {SettingsTexts::CouponEmptyMessage, "Enter a coupon code first."},
      {SettingsTexts::CouponRedeeming, "Redeeming coupon"},
      {SettingsTexts::CouponCodeMessages[0], "This coupon code is not known."},
      {SettingsTexts::CouponCodeMessages[1], "This coupon has expired."},
      {SettingsTexts::CouponCodeMessages[2], "You have already redeemed this coupon."},
      {SettingsTexts::CouponCodeMessages[3], "This coupon is not meant for you."},
      {SettingsTexts::GeneralErrorTitle, "Error"},
      {SettingsTexts::CouponFailedMessage, "The coupon could not be redeemed. Please try again later."},
      {SettingsTexts::CouponSuccessTitle, "Coupon Redeemed"},
      {SettingsTexts::CouponSuccessMessage, "You received"},
      {SettingsTexts::FooterFormat, "Version {0} - {1}"},
      // The account card and screen.
      {AccountTexts::LevelFormatKey, "Level {0}"},
      {AccountTexts::ExperienceFormatKey, "{0} / {1} XP"},
      {AccountTexts::NamePlaceholderKey, "TAP TO NAME YOUR RACER"},
      {AccountTexts::NeedSignInFormatKey, "Please sign in to {0} first."},
      {AccountTexts::PlayGamesNameKey, "Google Play Games"},
      {AccountTexts::NotEnoughGemsFormatKey, "Changing your racer name costs {0} gems."},
      {AccountTexts::TryAgainKey, "Try Again"},
      {AccountTexts::WaitFormatKey, "You can change your racer name again in {0}."},
      {AccountTexts::DaySingularKey, "day"},
      {AccountTexts::DayPluralKey, "days"},
      {AccountTexts::HourSingularKey, "hour"},
      {AccountTexts::HourPluralKey, "hours"},
      {AccountTexts::MinuteSingularKey, "minute"},
      {AccountTexts::MinutePluralKey, "minutes"},
      {AccountTexts::ConfirmTitleKey, "Change your racer name?"},
      {AccountTexts::InvalidNameKey, "Racer names have 3 to 30 characters."},
      {AccountTexts::SameNameKey, "That is your racer name already."},
      {AccountTexts::EmptyTitleKey, "No Name"},
      {AccountTexts::EmptyMessageKey, "Please type a racer name."},
      {AccountTexts::SavingKey, "Saving"},
      {AccountTexts::SuggestionCaptionKey, "Available:"},
      {AccountScreenTexts::TitleKey, "My Account"},
      {AccountScreenTexts::ClassTitleFormatKey, "{0} CLASS"},
  };
  // Callers get a reference to the one table, not a copy, and it stays valid until statics are
  // destroyed at exit. The limits and names inside the texts are plain words that follow no
  // constant, so they have to be edited by hand when the game changes. Examples are the 3 to 30
  // characters of a racer name, the three losses of the losing-streak hint, and the "Harbor Cup"
  // of the first-visit text, which repeats the name in the WORLD_MAP_CITY_0 row: renaming that
  // city means changing both rows.
  return texts;
}

// A further call does not build the table again; it sends the same pairs in the same order once
// more. No language setting is consulted here, so the English texts are handed over whatever
// language the player uses. A key constant that has no row in the table gets no text from this
// loop, and nothing reports the gap, so a new key needs its row added by hand.
void RegisterBuiltInTexts() {
  // The class name in front matters: without it, this line would call the function it stands in
  // and recurse without end. The manager's texts go first, so for a key that both sources hold,
  // the call with the table's text comes later.
  ErrorMessageManager::RegisterBuiltInTexts();
  // The bindings refer to the pairs inside the static table, so the loop copies no views. The
  // vector neither sorts nor merges its rows: a key that stands in two rows is passed on twice,
  // the lower row last. NoOwnerKey and LoadingPrizeCarKey each come from two different holders,
  // TurfWarLeaderboardTexts and WorldMapTurfWarScreenTexts, but with equal wording ("Unclaimed",
  // "Loading Prize Car"), so their order makes no difference even if the key strings are the same.
  // Rows that share a key but differ in wording would make the order count.
  for (const auto& [key, text] : BuiltInTexts()) {
    // The conversions are written out because std::string does not convert implicitly from a
    // string_view; each makes a temporary copy that lives until the call returns. Placeholders are
    // still unfilled at this point, so the text must keep the numbering its user fills in. With 30
    // for {0} and the separate "minutes" row for {1}, "Watch a video to take {0} {1} off" reads
    // "Watch a video to take 30 minutes off". With Harbor and Downtown, the unlock text reads "Win
    // the Harbor Cup to open Downtown." Swapping {0} and {1} in a row would swap the two words on
    // screen.
    Localization::SetBuiltIn(std::string(key), std::string(text));
  }
}
