// Every operation of the start-up, account, profile, look-up, repair, store, reward, friend, gift,
// inventory, user-car and team families against the game-server double, signed in as its player:
// the path with its encoded segments, the method and POST keys in order as the double recorded
// them, the queue, and what a scripted server error does (the retry alert, or the failure straight
// to the caller, bypass codes included). Holding replies, and a base address of the test's choice,
// need a loopback server of the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "api/vc_web_constants.h"
#include "api/vc_web_friends_requests.h"
#include "api/vc_web_inventory_requests.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_team_requests.h"
#include "model/team.h"
#include "model/team_application.h"
#include "api/vc_web_user_car_requests.h"
#include "model/car.h"
#include "model/wheel_and_tire_configuration.h"
#include "model/friend.h"
#include "engine/texture.h"
#include "model/store_catalogue_records.h"
#include "model/user_records.h"
#include "tests/api/api_test_support.h"
#include "tests/support/test_images.h"

namespace {

using apitest::Json;
using apitest::NotificationLog;
using Keys = std::vector<std::string>;
namespace N = VCWebNotifications;

enum class Q { Default, Parallel };

struct Row {
  const char* name;
  // Calls the operation; sets `failed` when its failure reaches the caller (callback or
  // notification).
  std::function<void(bool& failed)> call;
  std::string path;
  Keys keys;
  Q queue = Q::Default;
  bool retry = false;
  // Whether a failure is visible to the caller at all (a callback or a notification).
  bool reportsFailure = true;
  // A server code that must skip the retry alert.
  int bypass = 0;
  const char* method = "POST";
};

Texture2D& Picture() {
  static Texture2D picture = [] {
    Texture2D t(1, 1);
    t.LoadImage(testsupport::MakePng(2, 2, 1, 2, 3));
    return t;
  }();
  return picture;
}

// An installable as the operations see it: its type text and id.
class Installable : public IIdentifiableObject {
 public:
  Installable(std::string type, int32_t id) : type_(std::move(type)), id_(id) {}
  std::string ObjectID() const override { return type_ + "_" + std::to_string(id_); }
  std::string Type() const override { return type_; }
  int32_t ID() const override { return id_; }
  int32_t EnumID() const override { return id_; }

 private:
  std::string type_;
  int32_t id_;
};

// What the double sells (data/sample): an engine part for 5200 coins and paint 2 for 500.
const Installable kEnginePart("EngineUpgradePart", 2001);
const Installable kPaint("CarColor", 2);

const Car& CatalogueCar() {
  static const Car car = [] {
    MiniDataTypes::MiniCar record;
    record.set_car_id(5);  // 180 points
    return Car(record);
  }();
  return car;
}

const UserWheel& AWheel() {
  static const UserWheel wheel = [] {
    UserWheel w;
    w.WheelID = 4002;  // 1500 coins on car 1
    w.Diameter = 17;
    return w;
  }();
  return wheel;
}

Team& ATeam() {
  static Team team;
  team.TeamName = "Aces";
  return team;
}

std::shared_ptr<Friend> AFriend() {
  auto record = std::make_shared<Friend>();
  record->FriendID = "friend-3";
  record->Username = "Three";
  return record;
}

// The rows for the signed-in player `uid` and the car the double gave them.
// `reported`: the racer the misconduct report names (the double takes a report about a player
// it knows, for reason 0 or 1).
std::vector<Row> Rows(const std::shared_ptr<UserCar>& car, const std::string& uid,
                      const std::string& reported = "bad-1") {
  using W = VCWebRequests;
  using F = VCWebFriendsRequests;
  using G = VCWebGiftingRequests;
  using I = VCWebInventoryItems;
  using B = VCWebMysteryBoxRequests;
  using UC = VCWebUserCarRequests;
  using T = VCWebTeamRequests;
  auto fail = [](bool& failed) { return [&failed](const Error&) { failed = true; }; };
  auto failAny = [](bool& failed) { return [&failed]() { failed = true; }; };
  const std::vector<std::string> device = {"unityDeviceID", "deviceID", "advertisingID", "userID",
                                           "deviceName", "platform", "deviceModel", "deviceVersion",
                                           "udid", "jailbroken", "encODIN", "reachability",
                                           "referral"};
  Keys login = device;
  for (const char* key : {"timeZone", "locale", "country", "languageCode"}) login.push_back(key);
  return {
      // Start-up and log-in.
      {"GetServerTime", [](bool&) { W::GetServerTime(); }, "/server/time",
       {"clientVersion", "staticDataVersion", "serverLanguage", "deviceModel", "platform"},
       Q::Default, true, false},
      {"GetFullUserDataForUserID",
       [](bool&) { W::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                               std::nullopt, std::nullopt, nullptr); },
       "/user/login", login, Q::Default, true},
      {"RequestRestore", [=](bool&) { W::RequestRestore(uid); }, "/user/restore",
       {"userID"}, Q::Default, true, false},
      {"GetSocketServerAddresses", [](bool&) { W::GetSocketServerAddresses(); },
       "/socket/addresses", {"userID"}},
      {"RequestGameStaticVersionCheck", [](bool&) { W::RequestGameStaticVersionCheck(); },
       "/static/version", {"staticDataVersion"}, Q::Default, false, false},
      // Account, device, profile and look-up.
      {"UpdateUserAPNToken", [](bool&) { W::UpdateUserAPNToken(); }, "/user/push_token",
       {"objectData", "userID"}, Q::Default, true, false},
      {"SendRaceInviteAPNToUserID",
       [=](bool& f) { W::SendRaceInviteAPNToUserID("friend-2", nullptr, fail(f)); },
       "/user/race_invite", {"objectData", "userID"}},
      {"UpdateUserLicenseInfo", [=](bool& f) { W::UpdateUserLicenseInfo(nullptr, fail(f)); },
       "/user/licence", {"username", "dob", "gender", "userID", "t"}, Q::Default, false, true,
       255},
      {"SendMetrics", [](bool&) { W::SendMetrics(Json{{"k", 1}}, "opened"); }, "/metrics",
       {"userID", "actions"}, Q::Parallel, false, false},
      {"UpdateUserInfo", [=](bool& f) { W::UpdateUserInfo(uid, "hi", 3, nullptr, fail(f)); },
       "/user/profile", {"userID", "imageVersion", "statusMessage"}, Q::Default, true},
      {"MarkFBAppInstall", [=](bool& f) { W::MarkFBAppInstall("yes", nullptr, fail(f)); },
       "/user/facebook_install", {"userID", "facebookInstall", "t"}},
      {"AssociateFacebookIDWithAccount",
       [=](bool&) { W::AssociateFacebookIDWithAccount(uid, "fb-1", "tok", Json{{"src", 1}}); },
       "/link/facebook", {"userID", "facebookID", "facebookToken", "src"}, Q::Default, true},
      {"AssociateGameServicesIDWithAccount/GameCenter",
       [=](bool& f) { W::AssociateGameServicesIDWithAccount({"gc-1", "Ace", "", ""}, 1, nullptr, failAny(f)); },
       "/link/game_center",
       {"unityDeviceID", "deviceID", "userID", "gameCenterID", "gameCenterAlias"}, Q::Default,
       true, true, 6},
      {"AssociateGameServicesIDWithAccount/GooglePlay",
       [=](bool& f) { W::AssociateGameServicesIDWithAccount({"gp-1", "Ace", "", ""}, 2, nullptr, failAny(f)); },
       "/link/google_play",
       {"unityDeviceID", "deviceID", "userID", "googlePlayAlias", "googlePlayID"}, Q::Default,
       true, true, 63},
      {"AssociateGameServicesIDWithAccount/GameCircle",
       [=](bool& f) { W::AssociateGameServicesIDWithAccount({"ac-1", "Ace", "", ""}, 4, nullptr, failAny(f)); },
       "/link/game_circle",
       {"unityDeviceID", "deviceID", "userID", "gameCircleAlias", "gameCircleID"}, Q::Default,
       true, true, 69},
      {"DisassociateGooglePlayIDFromAccount",
       [=](bool& f) { W::DisassociateGooglePlayIDFromAccount(nullptr, failAny(f)); },
       "/unlink/google_play", {"userID"}},
      {"UploadImage/team",
       [=](bool& f) { W::UploadImage(Picture(), "team 9", 2, "team/9", 4, nullptr, fail(f)); },
       "/image/upload/2/team%2F9/4", {"images", "contentType", "teamID", "userID"}, Q::Default,
       true},
      {"UploadImage/player",
       [=](bool& f) { W::UploadImage(Picture(), 0, "a?b", 1, nullptr, fail(f)); },
       "/image/upload/0/a%3Fb/1", {"images", "contentType", "userID"}, Q::Default, true},
      {"ReportMisconductByUserID",
       [=](bool& f) { W::ReportMisconductByUserID(reported, 1, nullptr, fail(f)); }, "/user/report",
       {"reportedUserID", "type", "userID"}, Q::Default, true},
      {"RegisterGCM", [=](bool&) { W::RegisterGCM(uid, "reg"); }, "/push/gcm",
       {"userID", "gcmRegistrationID"}, Q::Default, false, false},
      {"RegisterADM", [=](bool&) { W::RegisterADM(uid, "reg"); }, "/push/adm",
       {"userID", "admRegistrationID"}, Q::Default, false, false},
      {"GetUserAndCarsWithUserID",
       [=](bool& f) { W::GetUserAndCarsWithUserID("a/b?c d", true, nullptr, fail(f)); },
       "/user/with_cars/a%2Fb%3Fc%20d", {"userID"}, Q::Default, true},
      {"GetThumbUserCarsForUser",
       [=](bool& f) { W::GetThumbUserCarsForUser("..", false, nullptr, fail(f)); },
       "/user/thumb_cars/%2E%2E", {"userID"}},
      {"GetUserCarForUser",
       [=](bool& f) { W::GetUserCarForUser("user 1", 7, false, nullptr, fail(f)); },
       "/user/car/user%201/7", {"userID"}},
      // Engine repair, store, sales and rewards.
      {"BuyRepairEngine", [=](bool& f) { W::BuyRepairEngine(car, nullptr, fail(f)); },
       "/engine/repair", {"userID", "userCarID"}},
      {"BuyRushEngine", [=](bool& f) { W::BuyRushEngine(car, nullptr, fail(f)); }, "/engine/rush",
       {"userID", "userCarID"}},
      {"BuyRushRepairEngine", [=](bool& f) { W::BuyRushRepairEngine(car, nullptr, fail(f)); },
       "/engine/rush_after_race", {"userID", "userCarID"}},
      {"RepairEngineComplete", [=](bool&) { W::RepairEngineComplete(car); },
       "/engine/repair_complete", {"userID", "userCarID"}, Q::Default, true, false},
      {"RedeemCoupon", [=](bool& f) { W::RedeemCoupon("FREE", nullptr, fail(f)); },
       "/store/coupon", {"coupon", "userID"}, Q::Default, true, true, 301},
      {"ViewSplashScreensWithSuccessBlock",
       [=](bool& f) { W::ViewSplashScreensWithSuccessBlock({"s1", "s2"}, nullptr, fail(f)); },
       "/store/splash_viewed", {"userID", "ids"}},
      {"MarkHintAsReadWithSuccessBlock",
       [=](bool& f) { W::MarkHintAsReadWithSuccessBlock(5, nullptr, fail(f)); },
       "/user/hint_read", {"userID", "hintID"}},
      {"ClaimDailyLoginBonus", [=](bool& f) { W::ClaimDailyLoginBonus(3, nullptr, fail(f)); },
       "/store/daily_bonus", {"userID", "day"}},
      {"BuyStarterPack", [=](bool& f) { W::BuyStarterPack(11, nullptr, fail(f)); },
       "/store/starter_pack", {"userID", "starterPackID"}},
      {"ClaimOfflineNotification",
       [=](bool& f) { W::ClaimOfflineNotification("n-1", nullptr, fail(f)); },
       "/user/offline_notification", {"userID", "offlineNotificationID"}},
      {"CheckSales", [=](bool& f) { W::CheckSales(nullptr, fail(f)); }, "/store/sales",
       {"userID"}},
      {"checkIAPsalesForOrderPackageID",
       [=](bool& f) { W::checkIAPsalesForOrderPackageID(8, nullptr, fail(f)); }, "/store/sales",
       {"userID", "orderPackageID"}},
      {"ClaimVideoReward",
       [=](bool& f) { W::ClaimVideoReward({"ads", "tx-1", 2, 7, 40}, nullptr, fail(f)); },
       "/store/video_reward",
       {"userID", "biller", "transactionID", "payoutType", "userCarID", "partID"}, Q::Default,
       true, true, 662},
      {"ClaimOfferwallPayments", [=](bool& f) { W::ClaimOfferwallPayments(nullptr, fail(f)); },
       "/store/offerwall", {"userID", "ids"}, Q::Default, true},
      {"SendIAPUserID",
       [=](bool& f) { W::SendIAPUserID(Json{{"storeUser", "s"}, {"store", 1}}, nullptr, fail(f)); },
       "/store/iap_user", {"storeUser", "store"}},
      {"SyncInAppPurchase",
       [=](bool& f) { W::SyncInAppPurchase(OrderPackage(), Json{{"receipt", "r"}}, nullptr, fail(f)); },
       "/store/iap_sync", {"receipt", "orderPackageID", "level"}},
      {"CheckInAppSales", [=](bool& f) { W::CheckInAppSales(8, fail(f)); }, "/store/iap_sales",
       {"userID", "orderPackageID"}, Q::Default, true},
      {"CheckStarterPack", [=](bool& f) { W::CheckStarterPack(nullptr, fail(f)); },
       "/store/starter_pack_check", {"userID"}, Q::Default, true},
      // Friends and gifts.
      {"GetFriendsListForUserID",
       [=](bool& f) { F::GetFriendsListForUserID(uid, nullptr, fail(f)); }, "/friends/list",
       {"userID"}},
      {"GetIgnoreListForUserID",
       [=](bool& f) { F::GetIgnoreListForUserID(uid, nullptr, fail(f)); },
       "/friends/ignore_list", {"userID"}},
      {"SearchFriendForUserID",
       [=](bool& f) { F::SearchFriendForUserID(uid, "ace", nullptr, fail(f)); },
       "/friends/search", {"userID", "search"}, Q::Default, true},
      {"IgnoreUserID", [=](bool& f) { F::IgnoreUserID("other-2", nullptr, fail(f)); },
       "/friends/ignore", {"friend", "userID"}},
      {"UnIgnoreUserID", [=](bool& f) { F::UnIgnoreUserID("other-2", nullptr, fail(f)); },
       "/friends/unignore", {"friend", "userID"}},
      {"AddFriendWithUserID", [=](bool& f) { F::AddFriendWithUserID("other-2", nullptr, fail(f)); },
       "/friends/add", {"friend", "userID"}},
      {"SyncFriendAdded",
       [=](bool& f) { F::SyncFriendAdded(AFriend(), uid, nullptr, fail(f)); },
       "/friends/add", {"userID", "friend"}},
      {"SyncFriendRemoved",
       [=](bool& f) { F::SyncFriendRemoved(AFriend(), uid, nullptr, fail(f)); },
       "/friends/remove", {"userID", "friend"}, Q::Default, true},
      {"AddFriendsWithSocialNetworkIDs",
       [=](bool& f) {
         F::AddFriendsWithSocialNetworkIDs({"a", "b"}, uid, SocialNetworkType::Facebook,
                                           nullptr, fail(f));
       },
       "/friends/social", {"userID", "type", "socialIDs"}},
      {"SyncViralReward", [=](bool& f) { F::SyncViralReward(3, nullptr, fail(f)); },
       "/friends/viral_reward", {"userID", "viralReward"}, Q::Default, true},
      {"SendGifts", [=](bool& f) { G::SendGifts(uid, 1, {"x"}, nullptr, fail(f)); },
       "/gifts/send", {"userID", "giftID", "recipientIDs"}},
      {"AcceptGifts", [=](bool& f) { G::AcceptGifts(uid, {"g1"}, nullptr, fail(f)); },
       "/gifts/accept", {"userID", "giftIDs"}},
      {"AcceptGiftsAndThank",
       [=](bool& f) { G::AcceptGiftsAndThank(uid, {"g1"}, nullptr, fail(f)); },
       "/gifts/accept_thank", {"userID", "thankGiftIDs"}},
      {"AcceptAllGifts", [=](bool& f) { G::AcceptAllGifts(uid, nullptr, fail(f)); },
       "/gifts/accept_all", {"userID"}},
      {"GetGifts", [=](bool& f) { G::GetGifts(uid, nullptr, fail(f)); }, "/gifts/list",
       {"userID"}},
      {"BuyBoostPackage", [=](bool& f) { G::BuyBoostPackage(uid, 2, nullptr, fail(f)); },
       "/gifts/boost_package", {"userID", "boostPackageID"}},
      // Inventory, mystery boxes and broadcasts.
      {"IncreaseInventoryLimit", [=](bool& f) { I::IncreaseInventoryLimit(nullptr, fail(f)); },
       "/inventory/slot", {"userID"}, Q::Default, true},
      {"ClaimCarPart", [=](bool& f) { I::ClaimCarPart("it-1", car, nullptr, fail(f)); },
       "/inventory/claim_car_part", {"userID", "itemID", "userCarID"}, Q::Default, true},
      {"ClaimEnginePart", [=](bool& f) { I::ClaimEnginePart("it-1", car, nullptr, fail(f)); },
       "/inventory/claim_engine_part", {"userID", "itemID", "userCarID"}, Q::Default, true},
      {"ClaimEngineKit", [=](bool& f) { I::ClaimEngineKit("it-1", car, nullptr, fail(f)); },
       "/inventory/claim_engine_kit", {"userID", "itemID", "userCarID"}, Q::Default, true},
      {"ClaimPartPackage", [=](bool& f) { I::ClaimPartPackage("it-1", car, nullptr, fail(f)); },
       "/inventory/claim_part_package", {"userID", "itemID", "userCarID"}, Q::Default, true},
      {"ClaimCarWheel", [=](bool& f) { I::ClaimCarWheel("it-1", car, 18, nullptr, fail(f)); },
       "/inventory/claim_wheel", {"userID", "itemID", "userCarID", "diameter"}, Q::Default, true},
      {"ClaimCarPiece", [=](bool& f) { I::ClaimCarPiece("it-1", nullptr, fail(f)); },
       "/inventory/claim_car_piece", {"userID", "itemID"}, Q::Default, true},
      {"ClaimPaint", [=](bool& f) { I::ClaimPaint("it-1", car, nullptr, fail(f)); },
       "/inventory/claim_paint", {"userID", "itemID", "userCarID"}, Q::Default, true},
      {"SellItem", [=](bool& f) { I::SellItem("it-1", nullptr, fail(f)); }, "/inventory/sell",
       {"userID", "itemID"}, Q::Default, true},
      {"GetMysteryBoxes", [=](bool& f) { B::GetMysteryBoxes(nullptr, fail(f)); },
       "/mystery_box/list", {}, Q::Default, false, true, 0, "GET"},
      {"BuyMysteryBox",
       [=](bool& f) { B::BuyMysteryBox(12, 3, CurrencyType::Gems, nullptr, fail(f)); },
       "/mystery_box/buy/12", {"userID", "currency", "count"}},
      // The player's cars.
      {"BuyCar/inventory",
       [=](bool& f) {
         UC::BuyCar(CatalogueCar(), 3, CurrencyType::Gems, TorvikConstants::Locations::Inventory,
                    nullptr, fail(f));
       },
       "/car/buy", {"userID", "carID", "bodyColorID", "currency", "purchaseLocation"}},
      {"BuyCar/dealership",
       [=](bool& f) {
         UC::BuyCar(CatalogueCar(), 3, CurrencyType::Gems, TorvikConstants::Locations::Dealership,
                    nullptr, fail(f));
       },
       "/car/buy", {"userID", "carID", "bodyColorID", "currency"}},
      {"BuyBackPinkSlipCar", [=](bool& f) { UC::BuyBackPinkSlipCar(*car, nullptr, fail(f)); },
       "/car/buy_back", {"userID", "userCarID"}},
      {"RegisterCar", [=](bool& f) { UC::RegisterCar(*car, nullptr, fail(f)); }, "/car/register",
       {"userID", "userCarID"}},
      {"SellCar", [=](bool& f) { UC::SellCar(*car, nullptr, fail(f)); }, "/car/sell",
       {"userID", "userCarID"}},
      {"SetCurrentCar", [=](bool& f) { UC::SetCurrentCar(*car, nullptr, fail(f)); },
       "/car/current", {"userID", "userCarID"}},
      {"PaintUserCar", [=](bool& f) { UC::PaintUserCar(*car, kPaint, nullptr, fail(f)); },
       "/car/paint", {"userID", "userCarID", "colorID"}},
      {"BuyPart", [=](bool& f) { UC::BuyPart(*car, kEnginePart, nullptr, fail(f)); },
       "/part/buy", {"userID", "userCarID", "type", "id"}},
      {"BuyWheel", [=](bool& f) { UC::BuyWheel(*car, AWheel(), nullptr, fail(f)); }, "/part/buy",
       {"userID", "userCarID", "type", "id", "diameter"}},
      {"RushPartInstall", [=](bool& f) { UC::RushPartInstall(*car, kEnginePart, nullptr, fail(f)); },
       "/part/rush", {"userID", "userCarID", "type", "id"}},
      {"StartPartInstall",
       [=](bool& f) { UC::StartPartInstall(*car, kEnginePart, nullptr, fail(f)); },
       "/part/install", {"userID", "userCarID", "type", "id"}},
      {"StartWheelInstall", [=](bool& f) { UC::StartWheelInstall(*car, AWheel(), nullptr, fail(f)); },
       "/part/install", {"userID", "userCarID", "type", "id", "diameter"}},
      {"FinishPartInstall",
       [=](bool& f) { UC::FinishPartInstall(*car, kEnginePart, nullptr, fail(f)); },
       "/part/finish", {"userID", "userCarID", "type", "id"}},
      {"PartUninstall", [=](bool& f) { UC::PartUninstall(*car, kEnginePart, nullptr, fail(f)); },
       "/part/uninstall", {"userID", "userCarID", "type", "id"}},
      // Teams.
      {"CreateTeam", [=](bool& f) { T::CreateTeam(ATeam(), nullptr, fail(f)); }, "/team/create",
       {"userID", "team"}, Q::Default, true, true, 94},
      {"UpdateTeamStatusMessage",
       [=](bool& f) { T::UpdateTeamStatusMessage("go", nullptr, fail(f)); },
       "/team/status_message", {"statusMessage", "userID"}, Q::Default, true},
      {"CheckTeamName", [=](bool& f) { T::CheckTeamName("Untaken", nullptr, fail(f)); },
       "/team/check_name", {"name", "userID"}},
      {"FindTeamWithName", [=](bool& f) { T::FindTeamWithName("Aces", nullptr, fail(f)); },
       "/team/find", {"name", "userID"}, Q::Default, true},
      {"DropTeam", [=](bool& f) { T::DropTeam("t/1", nullptr, fail(f)); }, "/team/drop/t%2F1",
       {"userID"}, Q::Default, true},
      // The double answers team reads: the team the row above created.
      {"GetTeam", [=](bool& f) { T::GetTeam("t-1", nullptr, fail(f)); }, "/team/get/t-1",
       {"userID"}, Q::Default, true, true, 84},
      {"CreateTeamApplication",
       [=](bool& f) { T::CreateTeamApplication(TeamApplication(), nullptr, fail(f)); },
       "/team/application/create", {"application", "userID"}, Q::Default, true},
      {"GetApplications", [=](bool& f) { T::GetApplications("t1", nullptr, fail(f)); },
       "/team/applications/t1", {"userID"}, Q::Default, true},
      {"GetUserApplications", [=](bool& f) { T::GetUserApplications(nullptr, fail(f)); },
       "/team/user_applications/" + uid, {"userID"}, Q::Default, true},
      {"UpdateTeamApplication",
       [=](bool& f) { T::UpdateTeamApplication(TeamApplication(), nullptr, fail(f)); },
       "/team/application/update", {"application", "userID"}, Q::Default, true, true, 94},
      {"UpdateAllTeamApplications",
       [=](bool& f) { T::UpdateAllTeamApplications(2, nullptr, fail(f)); },
       "/team/application/update_all", {"status", "userID"}, Q::Default, true},
      {"CreateTeamRecruitRequest",
       [=](bool& f) { T::CreateTeamRecruitRequest(TeamRecruitRequest(), nullptr, fail(f)); },
       "/team/recruit/create", {"recruitRequest", "userID"}, Q::Default, true},
      {"GetRecruitRequestWithTeamID",
       [=](bool& f) { T::GetRecruitRequestWithTeamID("t1", nullptr, fail(f)); },
       "/team/recruits/t1", {"userID"}, Q::Default, true},
      {"GetTeamInvitations", [=](bool& f) { T::GetTeamInvitations(nullptr, fail(f)); },
       "/team/invitations/" + uid, {"userID"}, Q::Default, true},
      {"FindTeamRecruitsWithTeamID",
       [=](bool& f) { T::FindTeamRecruitsWithTeamID("t1", "ace", nullptr, fail(f)); },
       "/team/recruit/find", {"searchText", "teamID", "offset", "userID"}, Q::Default, true},
      {"UpdateTeamRecruitRequest",
       [=](bool& f) { T::UpdateTeamRecruitRequest(TeamRecruitRequest(), nullptr, fail(f)); },
       "/team/recruit/update", {"recruitRequest", "userID"}, Q::Default, true},
      {"DepositWithTeamBankTransaction",
       [=](bool& f) { T::DepositWithTeamBankTransaction(TeamBankTransaction(), nullptr, fail(f)); },
       "/team/bank/deposit", {"bankTransaction", "userID"}, Q::Default, true},
      {"RequestTeamBankTransaction",
       [=](bool& f) { T::RequestTeamBankTransaction(TeamBankTransaction(), nullptr, fail(f)); },
       "/team/bank/request", {"bankTransaction", "userID"}, Q::Default, true},
      {"UpdateTeamBankTransaction/deny",
       [=](bool& f) {
         T::UpdateTeamBankTransaction(TeamBankTransaction(), false, nullptr, fail(f));
       },
       "/team/bank/answer", {"bankTransaction", "answer", "userID"}, Q::Default, true},
      {"UpdateTeamBankTransaction/approve",
       [=](bool& f) { T::UpdateTeamBankTransaction(TeamBankTransaction(), true, nullptr, fail(f)); },
       "/team/bank/answer", {"bankTransaction", "userID"}, Q::Default, true},
      {"ClaimTeamBankTransaction",
       [=](bool& f) { T::ClaimTeamBankTransaction(TeamBankTransaction(), nullptr, fail(f)); },
       "/team/bank/claim", {"bankTransaction", "userID"}, Q::Default, true},
      {"GetBankTransactions", [=](bool& f) { T::GetBankTransactions("t1", nullptr, fail(f)); },
       "/team/bank/transactions", {"userID"}, Q::Default, true},
      {"LeaveTeam", [=](bool& f) { T::LeaveTeam(nullptr, fail(f)); }, "/team/leave", {"userID"},
       Q::Default, true},
      {"UpdateTeamMemberID", [=](bool& f) { T::UpdateTeamMemberID("m-1", 2, nullptr, fail(f)); },
       "/team/member/rank", {"memberID", "rank", "userID"}, Q::Default, true},
      {"RemoveTeamMember", [=](bool& f) { T::RemoveTeamMember("m-1", nullptr, fail(f)); },
       "/team/member/remove", {"memberID", "userID"}, Q::Default, true},
      {"GetTeamChat", [=](bool& f) { T::GetTeamChat("t1", nullptr, fail(f)); }, "/team/chat/t1",
       {"userID"}, Q::Default, true},
      {"GetSimpleBroadcastMessages",
       [=](bool& f) {
         VCWebSimpleBroadcastMessages::GetSimpleBroadcastMessages(uid, int64_t{1} << 40,
                                                                  nullptr, fail(f));
       },
       "/broadcast/messages", {"userID", "since"}},
  };
}

// Signed in as the double's player, who can afford every purchase of the table.
class OperationsTableTest : public apitest::DoubleApiTest {
 protected:
  void SetUp() override {
    StartDouble();
    SignIn(1'000'000, 10'000);
    store.user->Dob = 19900101;
    // What the double has no rules for but the reply handlers need: the starter pack's reply
    // holds the bought car.
    server->Script("store/starter_pack",
                   {.payload = Json{{"UserCar", Json{{"__type", "UserCar"}, {"userCarID", 12}}}}});
    // The table's friend and item ids are made up.
    PlainAnswersForFriendAndInventoryPaths();
    // The car's engine is a little worn, so the double sells its repair and then the rush of
    // that repair; the rush after a race and the completion, which then find no wear and no
    // repair, get plain answers.
    server->WithState([&](devserver::StateStore& state) { state.SetEngineWear(car->UserCarID, 1.0, 0); });
    server->Script("engine/rush_after_race", {.payload = Json::object()});
    server->Script("engine/repair_complete", {.payload = Json::object()});
  }
  std::pair<int64_t, int64_t> DoubleBalances() {
    std::pair<int64_t, int64_t> balances{-1, -1};
    server->WithState([&](devserver::StateStore& state) {
      const auto player = state.Player(store.user->UserID);
      if (player) balances = {player->coins, player->points};
    });
    return balances;
  }
};

TEST_F(OperationsTableTest, EachOperationSendsItsPathAndKeysInOrderOnItsQueue) {
  auto& manager = JUVNetworkProcessManager::Instance();
  int64_t repairCoins = 0, rushPoints = 0, bonusCoins = 0;
  // The table's arguments are its own: pictures under path words and graphic ids, racers, a box,
  // teams, a video reward and offer payments that the double's rules refuse or do not hold (those
  // rules are tested with the screens that use them): answered plainly here, since the table
  // checks what each operation sends.
  for (const std::string& path :
       {std::string("image/upload/2/team%2F9/4"), std::string("image/upload/0/a%3Fb/1"),
        std::string("user/with_cars/a%2Fb%3Fc%20d"), std::string("user/car/user%201/7"),
        std::string("store/video_reward"), std::string("store/offerwall"), std::string("mystery_box/buy/12"),
        std::string("team/status_message"), std::string("team/drop/t%2F1"), std::string("team/get/t-1"),
        "team/invitations/" + store.user->UserID, std::string("team/applications/t1"),
        std::string("team/application/update_all")}) {
    Reply(path, Json::object());
  }
  std::string reported;
  server->WithState([&](devserver::StateStore& state) { reported = state.CreatePlayer("device-reported", 0, 0).userId; });
  for (const Row& row : Rows(car, store.user->UserID, reported)) {
    SCOPED_TRACE(row.name);
    const auto balancesBefore = DoubleBalances();
    auto* parallel = manager.GetQueue(std::string(JUVNetworkConstants::ParallelRequestQueueName));
    const size_t defaultBefore = manager.DefaultQueue()->OperationCount();
    const size_t parallelBefore = parallel ? parallel->OperationCount() : 0;
    const size_t before = server->Requests().size();
    bool failed = false;
    row.call(failed);
    parallel = manager.GetQueue(std::string(JUVNetworkConstants::ParallelRequestQueueName));
    if (row.queue == Q::Parallel) {
      ASSERT_NE(parallel, nullptr);
      EXPECT_EQ(parallel->OperationCount(), parallelBefore + 1);
    } else {
      EXPECT_EQ(manager.DefaultQueue()->OperationCount(), defaultBefore + 1);
    }
    ASSERT_TRUE(Settle(before));
    // The operation's own request comes first; a log-in asks for the ignore list after it.
    const devserver::RecordedRequest request = server->Requests()[before];
    EXPECT_EQ(request.method, row.method);
    EXPECT_EQ("/" + request.path, row.path);
    EXPECT_EQ(request.payloadKeys, row.keys);
    if (std::string_view(row.method) == "GET") {
      EXPECT_TRUE(request.payload.is_null());
    }
    // The double's own rules refuse these for the table's car, which is neither lost in a pink
    // slip nor installing a part, the table's purchase, whose receipt no store signed, the
    // table's coupon, which the double does not know, and the gift accepts, which name a gift the
    // player does not hold, the licence update without a player, which sends an empty name, and
    // the cars of the racer "..", whom the double does not know: the request still goes out as above.
    static const std::set<std::string_view> refusedByTheDouble = {
        "BuyBackPinkSlipCar", "RushPartInstall", "FinishPartInstall", "SyncInAppPurchase", "RedeemCoupon",
        "AcceptGifts", "AcceptGiftsAndThank", "UpdateUserLicenseInfo", "GetThumbUserCarsForUser"};
    EXPECT_EQ(failed, refusedByTheDouble.contains(row.name));
    const auto balancesAfter = DoubleBalances();
    if (std::string_view(row.name) == "BuyRepairEngine") repairCoins = balancesBefore.first - balancesAfter.first;
    if (std::string_view(row.name) == "ClaimDailyLoginBonus") bonusCoins = balancesAfter.first - balancesBefore.first;
    if (std::string_view(row.name) == "BuyRushEngine") rushPoints = balancesBefore.second - balancesAfter.second;
  }
  EXPECT_GT(repairCoins, 0);
  EXPECT_EQ(bonusCoins, 750) << "the sample's third day pays 750 cash";
  EXPECT_GE(rushPoints, 0);
  EXPECT_TRUE(services.alerts.empty());
  // The double's own rules took the purchases: two cars, a paint, a part, a wheel, a repair, its
  // rush, a team and a boost package (20 gems), each charged once; the third day's bonus and the
  // invite reward (the sample's 500 coins for invite type 3) paid once.
  server->WithState([&](devserver::StateStore& state) {
    const auto player = state.Player(store.user->UserID);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->coins, 1'000'000 - 500 - 5200 - 1500 - repairCoins - 1'000 + 500 + bonusCoins);
    EXPECT_EQ(player->points, 10'000 - 180 - 180 - 20 - rushPoints);
    EXPECT_EQ(state.CarCount(player->userId), 3);
    EXPECT_FALSE(player->teamId.empty());
  });
}

TEST_F(OperationsTableTest, AServerErrorShowsTheRetryAlertOrReachesTheCallerAsTheRetryFlagSays) {
  for (const Row& row : Rows(car, store.user->UserID)) {
    for (const int code : {612, row.bypass}) {
      if (code == 0) continue;
      SCOPED_TRACE(std::string(row.name) + " code " + std::to_string(code));
      services.alerts.clear();
      devserver::ScriptedReply refusal;
      refusal.errorCode = code;
      refusal.once = true;
      server->Script(row.path.substr(1), refusal);
      NotificationLog notes({N::UserDataReceivedFailure, N::SocketServerAddressesFailed,
                             N::FacebookAssociationUnsuccessful});
      bool failed = false;
      const size_t before = server->Requests().size();
      row.call(failed);
      ASSERT_TRUE(Settle(before));
      EXPECT_EQ("/" + server->Requests()[before].path, row.path);
      const bool alert = row.retry && code != row.bypass;
      EXPECT_EQ(!services.alerts.empty(), alert);
      const bool reported = failed || !notes.order.empty();
      EXPECT_EQ(reported, !alert && row.reportsFailure);
      // Leave the alert without pressing it: the request is dropped with its queue.
      JUVNetworkProcessManager::Instance().CancellAllQueues();
      engine.RunFrames(2);
    }
  }
}

// The double's own refusal of a second team reaches the caller with its code, without the alert.
TEST_F(OperationsTableTest, ASecondTeamIsRefusedByTheDoubleAndTheCodeBypassesTheAlert) {
  std::vector<int> codes;
  const auto failure = [&](const Error& error) { codes.push_back(error.IntValue()); };
  const size_t before = server->Requests().size();
  VCWebTeamRequests::CreateTeam(ATeam(), nullptr, failure);
  ASSERT_TRUE(Settle(before));
  EXPECT_TRUE(codes.empty());
  VCWebTeamRequests::CreateTeam(ATeam(), nullptr, failure);
  ASSERT_TRUE(Settle(before + 1));
  engine.RunFrames(5);
  EXPECT_EQ(codes, std::vector<int>{113});
  EXPECT_TRUE(services.alerts.empty());
  server->WithState([&](devserver::StateStore& state) {
    EXPECT_EQ(state.Player(store.user->UserID)->coins, 1'000'000 - 1'000);
  });
}

TEST_F(OperationsTableTest, ACallWithoutACarOrWithAnUnknownServiceSendsNothing) {
  const size_t before = server->Requests().size();
  VCWebRequests::BuyRepairEngine(nullptr, nullptr, nullptr);
  VCWebRequests::BuyRushEngine(nullptr, nullptr, nullptr);
  VCWebRequests::AssociateGameServicesIDWithAccount({"x", "y", "", ""}, 3, nullptr, nullptr);
  VCWebRequests::AssociateFacebookIDWithAccount(store.user->UserID, "fb", std::nullopt,
                                                Json{{"facebookID", "again"}});
  VCWebRequests::SendAPNToUserID("u", 1, Json::object());
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 0u);
  engine.RunFrames(20);
  EXPECT_EQ(server->Requests().size(), before);
}

// Holding replies until released, and a base address of the test's choosing, are the loopback
// server's.
class LoopbackOperationsTest : public apitest::LoopbackApiTest {};

TEST_F(LoopbackOperationsTest, DefaultQueueCallsRunOneAfterAnotherAndParallelOnesOverlap) {
  server.SetReply({200, nettest::SignedBody({.payload = "{}"}), {}, false, true});
  VCWebRequests::SendMetrics(Json::object(), "a");
  VCWebRequests::SendMetrics(Json::object(), "b");
  ASSERT_TRUE(engine.RunUntil([&] { return server.heldCount() == 2; }, 200'000));

  VCWebRequests::CheckSales(nullptr, nullptr);
  VCWebRequests::CheckStarterPack(nullptr, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return server.heldCount() == 3; }, 200'000));
  engine.RunFrames(50);
  // The second default-queue call waits for the first.
  EXPECT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->ProcessingCount(), 1u);
  server.ReleaseHeld();
  ASSERT_TRUE(engine.RunUntil([&] { return server.requestCount() == 4; }, 200'000));
  EXPECT_EQ(server.requests()[3].target, "/store/starter_pack_check");
  server.ReleaseHeld();
}

TEST_F(LoopbackOperationsTest, AfterTheBaseAddressChangesEveryLaterCallUsesTheNewOne) {
  Reply("{}");
  PointAt(server.Url("/second/"));
  VCWebRequests::CheckSales(nullptr, nullptr);
  Settle(1);
  EXPECT_EQ(server.requests()[0].target, "/second/store/sales");
}

}  // namespace
