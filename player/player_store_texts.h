// The fixed texts of the player store: its preference keys, the placeholder user id of a new
// identity, the entry keys of its change report, the names it hands to the crash reporter and
// the mission engine, and the keys of the log-in, restore and car-page replies it reads.
#pragma once

#include <string_view>

namespace PlayerStoreTexts {
// Preference keys. The device identity's key is DeviceInfo::kPreferenceKey.
inline constexpr std::string_view SettingsKey = "VelocareUserSettings";
inline constexpr std::string_view PlaySessionsKey = "VelocarePlaySessionsCount";
// The user id of a new identity until the log-in reply names the player.
inline constexpr std::string_view PlaceholderUserID = "new-player";

// UserDataChangedNotification and its three entries.
inline constexpr std::string_view UserDataChangedNotification = "UserDataChangedNotification";
inline constexpr std::string_view ChangedKeyEntry = "key";
inline constexpr std::string_view OldValueEntry = "oldValue";
inline constexpr std::string_view NewValueEntry = "newValue";

// The crash reporter's entry for the player's name.
inline constexpr std::string_view UsernameReportKey = "Username";
// The licence reply's date of the last name change.
inline constexpr std::string_view LastEditDateKey = "dateLastEditedUsername";
// The mission event and value of a street-credit change.
inline constexpr std::string_view StreetCreditsEventName = "StreetCreditsChanged";
inline constexpr std::string_view StreetCreditsValueName = "StreetCredits";
inline constexpr int StreetCreditsPostDelayMs = 2000;

// Notifications the store observes (and the log-in's VCWebNotifications::UserContentLoadingFinished).
inline constexpr std::string_view UpdateUserInfoNotification = "UpdateUserInfoNotification";
inline constexpr std::string_view UserImageUpdatedNotification = "UserImageUpdatedNotification";
}  // namespace PlayerStoreTexts

// Keys of the log-in and restore replies and of their extra log-in information.
namespace LoginReplyKeys {
inline constexpr std::string_view UserList = "users";
inline constexpr std::string_view User = "user";
inline constexpr std::string_view ExtraInfo = "extraLoginInfo";
inline constexpr std::string_view ServerTime = "serverTime";
// The car page's list when the page comes as a dictionary.
inline constexpr std::string_view Cars = "cars";

inline constexpr std::string_view SessionKey = "sessionKey";
inline constexpr std::string_view DpLosses = "dpLosses";
inline constexpr std::string_view DpWins = "dpWins";
inline constexpr std::string_view CarPageSize = "loginUserCarPageSize";
inline constexpr std::string_view TotalCars = "totalCarsAtLogin";
inline constexpr std::string_view Sales = "sales";
inline constexpr std::string_view SplashScreens = "splashScreens";
inline constexpr std::string_view TurfWarEvents = "currentTurfWarEvents";
inline constexpr std::string_view TurfWarStatuses = "turfWarStatuses";
inline constexpr std::string_view VideoAdRewards = "videoAdRewards";
inline constexpr std::string_view OfferPayments = "userOfferPayments";
inline constexpr std::string_view FeaturedCar = "dcFeaturedCarID";
inline constexpr std::string_view DailyCounters = "dailyCounter";
inline constexpr std::string_view GiftsSent = "userGiftsSent";
inline constexpr std::string_view GiftsReceived = "userGiftsReceived";
inline constexpr std::string_view MysteryBoxesOpened = "mysteryBoxesOpened";
inline constexpr std::string_view MysteryBoxTokens = "mysteryBoxTokens";
inline constexpr std::string_view MysteryBoxes = "mysteryBoxes";
// Elements of the two mystery-box lists.
inline constexpr std::string_view MysteryBoxID = "mysteryBoxID";
inline constexpr std::string_view NumberOpened = "numberOpened";
inline constexpr std::string_view Quantity = "quantity";

// A splash-screen element. Its kind names a member of the splash kinds below.
inline constexpr std::string_view Kind = "type";
inline constexpr std::string_view Viewed = "hasBeenViewed";
inline constexpr std::string_view ViewedID = "viewedID";
inline constexpr std::string_view Image = "image";
inline constexpr std::string_view Link = "link";
inline constexpr std::string_view ImageVersion = "imgVersion";
inline constexpr std::string_view EndDate = "endDate";
inline constexpr std::string_view NewsKind = "News";
inline constexpr std::string_view MysteryBoxLoadingKind = "MysteryBoxLoading";

// A turf-war event (its type under Kind), its legs and statuses.
inline constexpr std::string_view Cities = "turfWarCities";
inline constexpr std::string_view Legs = "turfWarEventLegs";
inline constexpr std::string_view EligibleCarIDs = "eligibleCarIDs";
inline constexpr std::string_view CarModels = "carModels";
inline constexpr std::string_view CarMakes = "carMakes";
inline constexpr std::string_view CarOrigins = "carOrigins";
inline constexpr std::string_view CarClasses = "carClasses";
inline constexpr std::string_view CarYears = "carYears";
inline constexpr std::string_view CarIDs = "carIDs";
inline constexpr std::string_view Rewards = "rewards";
}  // namespace LoginReplyKeys
