// VCWebRequests: the game server operations of start-up and log-in, account, device, profile and
// player look-up, engine repair, store, sales and rewards. Each operation builds one request to
// one endpoint, queues it and returns at once; its result arrives later on the main thread,
// through the callbacks given (a null callback is never called) or through notifications. The
// family holds no state besides the count of server-address moves in a row. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "net/juv_json_request.h"

class OrderPackage;
class Texture2D;
class ThumbUserCar;
class User;
class UserCar;

// Which log-in service names the player (other values: Facebook or the plain user id).
enum class ThirdPartyLoginType : int32_t {
  None = 0,
  GameCenter = 1,
  GooglePlayGames = 2,
  AmazonGameCircle = 4,
};

// The player at a game service.
struct GameServicesPlayerInfo {
  std::string PlayerIdentifier;
  std::string PlayerAlias;
  // Play Games only: the avatar image's address and the further text of its player record.
  std::string AvatarAddress;
  std::string OtherProfileText;
};

// A rewarded video that was watched, and what it pays.
struct VideoAdInfo {
  std::string Biller;
  std::string TransactionID;
  int32_t VideoPayoutType = 0;
  int32_t UserCarID = 0;
  int32_t PartID = 0;
};

class VCWebRequests {
 public:
  using Json = nlohmann::ordered_json;
  using AnyAction = std::function<void(const Json&)>;
  using ErrorAction = std::function<void(const Error&)>;
  using Action = std::function<void()>;
  using UserCarAction = std::function<void(const std::shared_ptr<UserCar>&)>;
  using TextAction = std::function<void(const std::string&)>;

  // --- Start-up and log-in ---------------------------------------------------------------------
  // Makes GameTimer's server-time requests go through GetServerTime.
  static void InstallServerTimeRequester();
  // The server time and configuration: NetworkConnectedSuccessNotification, or a move of the base
  // address (at most three in a row, http(s) only, plain http only to loopback) and one more call.
  static void GetServerTime();
  static void GetFullUserDataForUserID(const std::optional<std::string>& userId,
                                       const std::optional<std::string>& serviceId,
                                       int32_t loginType, const std::optional<std::string>& referral,
                                       const std::optional<std::string>& facebookId,
                                       const std::optional<std::string>& facebookSecond,
                                       const GameServicesPlayerInfo* playerInfo);
  static void LoadUserCarAdditionalPage();
  static void RequestRestore(const std::optional<std::string>& userId);
  // Unpacks the static data archive into the data folder by store-file name.
  static void DownloadStaticData(const std::string& url);
  // Unpacks every entry of the localisation archive into the one language file (last wins).
  static void DownloadLatestLocFile(const std::string& url);
  static void GetSocketServerAddresses();
  static void RequestGameStaticVersionCheck();
  // The device culture as language and country: split at "_", "-" and " " (empty parts dropped);
  // anything but two parts gives the default language and country.
  static std::pair<std::string, std::string> SetCurrentLocale(const std::string& cultureName);
  // The progress label of a car page.
  static std::string CarPageProgressText(int32_t carCount, int32_t totalCars, int32_t pageSize);

  // --- Account, device, profile and player look-up --------------------------------------------
  static void UpdateUserAPNToken();
  // Sends nothing.
  static void SendAPNToUserID(const std::string& userId, int32_t number, const Json& dictionary);
  static void SendRaceInviteAPNToUserID(const std::string& invitedUserId, Action success,
                                        ErrorAction failure);
  static void UpdateUserLicenseInfo(AnyAction success, ErrorAction failure);
  static void SendMetrics(const Json& data, const std::string& name);
  static void UpdateUserInfo(const std::string& userId, const std::string& statusMessage,
                             int32_t imageVersion, JUVJSONRequestSuccessBlock success,
                             JUVJSONRequestFailedBlock failure);
  static void MarkFBAppInstall(const std::string& text, JUVJSONRequestSuccessBlock success,
                               JUVJSONRequestFailedBlock failure);
  static void AssociateFacebookIDWithAccount(const std::string& userId,
                                             const std::string& facebookId,
                                             const std::optional<std::string>& facebookSecond,
                                             const Json& extra);
  static void AssociateGameServicesIDWithAccount(const GameServicesPlayerInfo& playerInfo,
                                                 int32_t loginType, Action success,
                                                 Action failure);
  static void DisassociateGooglePlayIDFromAccount(Action success, Action failure);
  // A team's picture; the success gets the address of its new version.
  static void UploadImage(const Texture2D& picture, const std::string& ownerId, int32_t imageType,
                          const std::string& graphicId, int32_t version, TextAction success,
                          ErrorAction failure);
  // The player's own picture; the success gets its address.
  static void UploadImage(const Texture2D& picture, int32_t imageType, const std::string& graphicId,
                          int32_t version, TextAction success, ErrorAction failure);
  static void ReportMisconductByUserID(const std::string& userId, int32_t reportType,
                                       JUVJSONRequestSuccessBlock success,
                                       JUVJSONRequestFailedBlock failure);
  static void RegisterGCM(const std::string& userId, const std::string& registrationId);
  static void RegisterADM(const std::string& userId, const std::string& registrationId);
  static void GetUserAndCarsWithUserID(const std::string& userId, bool retry,
                                       std::function<void(const std::shared_ptr<User>&)> success,
                                       ErrorAction failure);
  static void GetThumbUserCarsForUser(
      const std::string& userId, bool retry,
      std::function<void(const std::vector<std::shared_ptr<ThumbUserCar>>&)> success,
      ErrorAction failure);
  static void GetUserCarForUser(const std::string& userId, int32_t userCarId, bool retry,
                                UserCarAction success, ErrorAction failure);
  // The image upload body of a picture: PNG, then Base64; none when it cannot be encoded.
  static std::optional<Json> ImageUploadBody(const Texture2D& picture);

  // --- Engine repair, store, sales and rewards -------------------------------------------------
  // Starts the repair in the store, then lets frames run for 5000 ms before the success (true).
  static void BuyRepairEngine(std::shared_ptr<UserCar> car, AnyAction success, ErrorAction failure);
  static void BuyRushEngine(std::shared_ptr<UserCar> car, UserCarAction success,
                            ErrorAction failure);
  static void BuyRushRepairEngine(std::shared_ptr<UserCar> car, UserCarAction success,
                                  ErrorAction failure);
  static void RepairEngineComplete(const std::shared_ptr<UserCar>& car);
  static void RedeemCoupon(const std::string& code, JUVJSONRequestSuccessBlock success,
                           JUVJSONRequestFailedBlock failure);
  static void ViewSplashScreensWithSuccessBlock(const std::vector<std::string>& splashIds,
                                                JUVJSONRequestSuccessBlock success,
                                                JUVJSONRequestFailedBlock failure);
  static void MarkHintAsReadWithSuccessBlock(int32_t hintId, JUVJSONRequestSuccessBlock success,
                                             JUVJSONRequestFailedBlock failure);
  static void ClaimDailyLoginBonus(int32_t day, JUVJSONRequestSuccessBlock success,
                                   JUVJSONRequestFailedBlock failure);
  // The bought car; a reply without one fails with code 149.
  static void BuyStarterPack(int32_t starterPackId, UserCarAction success,
                             JUVJSONRequestFailedBlock failure);
  static void ClaimOfflineNotification(const std::string& notificationId,
                                       JUVJSONRequestSuccessBlock success,
                                       JUVJSONRequestFailedBlock failure);
  static void CheckSales(JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure);
  static void checkIAPsalesForOrderPackageID(int32_t orderPackageId,
                                             JUVJSONRequestSuccessBlock success,
                                             JUVJSONRequestFailedBlock failure);
  static void ClaimVideoReward(const VideoAdInfo& info, AnyAction success, ErrorAction failure);
  static void ClaimOfferwallPayments(AnyAction success, ErrorAction failure);
  static void SendIAPUserID(const Json& dictionary, AnyAction success, ErrorAction failure);
  static void SyncInAppPurchase(const OrderPackage& orderPackage, const Json& transaction,
                                AnyAction success, ErrorAction failure);
  // Hands a non-empty sales list of the reply to the sales manager.
  static void CheckInAppSales(int32_t orderPackageId, ErrorAction failure);
  static void CheckStarterPack(AnyAction success, ErrorAction failure);

  // The local error codes: no signed-in player, a purchase reply without the expected car.
  static constexpr int32_t NoPlayerErrorCode = 999;
  static constexpr int32_t MissingCarErrorCode = 149;
  // Milliseconds the repair purchase waits before its success.
  static constexpr int RepairPauseMs = 5000;

 private:
  static void FinishCarPaging();
  static void ContinueCarPaging();
  static void RushRepairs(std::string_view path, std::string_view operation,
                          std::shared_ptr<UserCar> car, UserCarAction success, ErrorAction failure);
};
