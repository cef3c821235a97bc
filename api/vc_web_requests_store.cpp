// Engine repair, store, sales and reward operations. Where a reply changes the player's store,
// the store changes only once the reply has arrived and checked.
#include <memory>

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/unity_timer.h"
#include "model/extra_login_info.h"
#include "model/store_catalogue_records.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_records.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
using namespace VCWebRequestSupport;

namespace {

// A null car is posted as id 0. Of the callers here only RepairEngineComplete can pass one, since
// BuyRepairEngine and RushRepairs return before they build the post.
Json CarPost(const std::shared_ptr<UserCar>& car) {
  Json post = WithUserID();
  post[Keys::UserCarID] = car ? car->UserCarID : 0;
  return post;
}


}  // namespace

// Two steps follow the reply: the store starts the repair at once, and the caller hears of it only
// after RepairPauseMs. When success runs, the repair has therefore already begun. It receives the
// literal true, not the server's reply. With a null car neither callback runs, so a caller must
// not wait for one.
void VCWebRequests::BuyRepairEngine(std::shared_ptr<UserCar> car, AnyAction success,
                                    ErrorAction failure) {
  if (!car) {
    JUVLog::Error("VCWebRequests: BuyRepairEngine without a car; nothing is sent");
    return;
  }
  Json post = CarPost(car);
  QueuePlain(Paths::RepairEngine, std::move(post), false,
        [car, success = std::move(success)](const Json&) {
          PlayerStore().StartUserCarEngineRepair(car);
          // The frames go on during the pause; the timer's callback owns all it needs.
          UnityTimerToken timer = UnityTimer::StartTimer(
              [success] {
                // This callback holds its own copy of success, because the reply handler still
                // needs its copy for the branch below when no timer starts.
                if (success) success(Json(true));
              },
              RepairPauseMs);
          // Without a timer nothing would ever call success, although the store has already
          // started the repair. It is called here instead, and the return keeps the empty token
          // from being detached.
          if (!timer) {
            JUVLog::Warning("VCWebRequests: no frame timer runs; the repair succeeds at once");
            if (success) success(Json(true));
            return;
          }
          // The token is a local of this handler. Detaching it lets the timer outlive the handler
          // and fire after the pause.
          timer.Detach();
        },
        std::move(failure));
}

// Shared body of BuyRushEngine and BuyRushRepairEngine, which differ only in the path and in the
// name used for logs and reply checks. With a null car nothing is queued and neither callback
// runs.
void VCWebRequests::RushRepairs(std::string_view path, std::string_view operation,
                                std::shared_ptr<UserCar> car, UserCarAction success,
                                ErrorAction failure) {
  if (!car) {
    JUVLog::Error("VCWebRequests: " + std::string(operation) + " without a car; nothing is sent");
    return;
  }
  Json post = CarPost(car);
  // The handler runs after this call has returned, so it owns a string made from the operation
  // view and shares ownership of the car.
  QueuePlain(path, std::move(post), false,
        [car, operation = std::string(operation), success = std::move(success)](const Json& reply) {
          // The reply is read before the store is touched, so the balance and the repairs change
          // only after these reads.
          const Json& dictionary = Strict(reply, operation);
          const std::optional<int32_t> points = StrictInt(dictionary, Keys::PointsBalance, operation);
          // The balance is optional: without it the player's points stay as they are, and the
          // repairs are still finished. The number is handed over as the new total, not as a
          // difference, so a reply of 40 calls SetPoints(40) whatever the player had before.
          if (points) {
            if (const std::shared_ptr<User> user = PlayerStore().SignedInUser()) {
              user->SetPoints(*points);
            } else {
              JUVLog::Warning("VCWebRequests: " + operation + ": no player for the points balance");
            }
          }
          // The repairs are finished before success runs, so the callback sees the car in its new
          // state. This also happens when no player was there to take the points.
          PlayerStore().RushRepairsForUserCar(car);
          if (success) success(car);
        },
        std::move(failure));
}

void VCWebRequests::BuyRushEngine(std::shared_ptr<UserCar> car, UserCarAction success,
                                  ErrorAction failure) {
  RushRepairs(Paths::RushEngine, "BuyRushEngine", std::move(car), std::move(success),
              std::move(failure));
}

void VCWebRequests::BuyRushRepairEngine(std::shared_ptr<UserCar> car, UserCarAction success,
                                        ErrorAction failure) {
  RushRepairs(Paths::RushRepairAfterRace, "BuyRushRepairEngine", std::move(car),
              std::move(success), std::move(failure));
}

// Passes no callbacks, so the caller learns neither of success nor of failure.
void VCWebRequests::RepairEngineComplete(const std::shared_ptr<UserCar>& car) {
  QueuePlain(Paths::RepairComplete, CarPost(car), true, nullptr, nullptr);
}

void VCWebRequests::RedeemCoupon(const std::string& code, JUVJSONRequestSuccessBlock success,
                                 JUVJSONRequestFailedBlock failure) {
  Json post = Json::object();
  post[Keys::CouponCode] = code;
  QueuePlain(Paths::Coupon, WithUserID(std::move(post)), true, std::move(success), std::move(failure),
        {std::begin(VCWebBypassCodes::Coupon), std::end(VCWebBypassCodes::Coupon)});
}

void VCWebRequests::ViewSplashScreensWithSuccessBlock(const std::vector<std::string>& splashIds,
                                                      JUVJSONRequestSuccessBlock success,
                                                      JUVJSONRequestFailedBlock failure) {
  Json post = WithUserID();
  // An empty list becomes an empty JSON array, and the request is still sent.
  post[Keys::IDList] = splashIds;
  QueuePlain(Paths::SplashScreensViewed, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebRequests::MarkHintAsReadWithSuccessBlock(int32_t hintId,
                                                   JUVJSONRequestSuccessBlock success,
                                                   JUVJSONRequestFailedBlock failure) {
  Json post = WithUserID();
  post[Keys::HintID] = hintId;
  QueuePlain(Paths::HintRead, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebRequests::ClaimDailyLoginBonus(int32_t day, JUVJSONRequestSuccessBlock success,
                                         JUVJSONRequestFailedBlock failure) {
  Json post = WithUserID();
  post[Keys::BonusDay] = day;
  QueuePlain(Paths::DailyBonus, std::move(post), false, std::move(success), std::move(failure));
}

// The car from the reply goes to success only; this method does not put it in the store. A reply
// without the car key fails with MissingCarErrorCode and an empty message.
void VCWebRequests::BuyStarterPack(int32_t starterPackId, UserCarAction success,
                                   JUVJSONRequestFailedBlock failure) {
  Json post = WithUserID();
  post[Keys::StarterPackID] = starterPackId;
  // Two places need the failure callback: the reply handler, for a reply without a car, and the
  // request itself. The copy is taken first because the handler's capture moves the original away.
  JUVJSONRequestFailedBlock passFailure = failure;
  QueuePlain(Paths::StarterPackPurchase, std::move(post), false,
        [success = std::move(success), failure = std::move(failure)](const Json& reply) {
          const Json& dictionary = Strict(reply, "BuyStarterPack");
          const auto it = dictionary.find(Keys::UserCar);
          if (it == dictionary.end()) {
            if (failure) failure(Error("", MissingCarErrorCode));
            return;
          }
          const ModelPtr object = NetworkUtility::DictionaryToManagedObject(Soft(*it));
          // The cast gives null when the entry does not describe a UserCar. Success is called all
          // the same, so it must be ready for a null car.
          const auto car = std::dynamic_pointer_cast<UserCar>(object);
          if (success) success(car);
        },
        std::move(passFailure));
}

void VCWebRequests::ClaimOfflineNotification(const std::string& notificationId,
                                             JUVJSONRequestSuccessBlock success,
                                             JUVJSONRequestFailedBlock failure) {
  Json post = WithUserID();
  post[Keys::OfflineNotificationID] = notificationId;
  QueuePlain(Paths::OfflineNotification, std::move(post), false, std::move(success),
        std::move(failure));
}

void VCWebRequests::CheckSales(JUVJSONRequestSuccessBlock success,
                               JUVJSONRequestFailedBlock failure) {
  QueuePlain(Paths::Sales, WithUserID(), false, std::move(success), std::move(failure));
}

// Uses the same path as CheckSales but names one order package, and hands the raw reply to the
// caller. CheckInAppSales posts the same id to another path and feeds the sales manager instead.
void VCWebRequests::checkIAPsalesForOrderPackageID(int32_t orderPackageId,
                                                   JUVJSONRequestSuccessBlock success,
                                                   JUVJSONRequestFailedBlock failure) {
  Json post = WithUserID();
  post[Keys::OrderPackageID] = orderPackageId;
  QueuePlain(Paths::Sales, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebRequests::ClaimVideoReward(const VideoAdInfo& info, AnyAction success,
                                     ErrorAction failure) {
  Json post = WithUserID();
  post[Keys::Biller] = info.Biller;
  post[Keys::TransactionID] = info.TransactionID;
  post[Keys::PayoutType] = info.VideoPayoutType;
  post[Keys::UserCarID] = info.UserCarID;
  post[Keys::PartID] = info.PartID;
  QueuePlain(Paths::VideoReward, std::move(post), true, std::move(success), std::move(failure),
             {std::begin(VCWebBypassCodes::VideoReward), std::end(VCWebBypassCodes::VideoReward)});
}

void VCWebRequests::ClaimOfferwallPayments(AnyAction success, ErrorAction failure) {
  // Starting from an array rather than a default Json matters when there is nothing to add: the
  // post then carries [] and not null.
  Json ids = Json::array();
  if (const std::shared_ptr<ExtraLoginInfo> info = PlayerStore().LoginInfo()) {
    for (const auto& payment : info->UserOfferPayments) {
      // Null entries are skipped: payments with ids 7 and 9 around a null one give a list of two
      // ids. The stored payments are left as they are, so another call sends them again unless
      // something else has removed them.
      if (payment) ids.push_back(payment->Id);
    }
  }
  Json post = WithUserID();
  post[Keys::IDList] = std::move(ids);
  QueuePlain(Paths::OfferwallPayments, std::move(post), true, std::move(success), std::move(failure));
}

// The caller's dictionary is the whole post: unlike the other operations, no user id is added
// here. Anything but a JSON object is replaced by an empty one.
void VCWebRequests::SendIAPUserID(const Json& dictionary, AnyAction success, ErrorAction failure) {
  QueuePlain(Paths::StoreUser, dictionary.is_object() ? dictionary : Json::object(), false,
        std::move(success), std::move(failure));
}

void VCWebRequests::SyncInAppPurchase(const OrderPackage& orderPackage, const Json& transaction,
                                      AnyAction success, ErrorAction failure) {
  // Works on a copy of the transaction, so the caller's stays unchanged. An order package id
  // already in it is overwritten below, and the user id is not added here.
  Json post = transaction.is_object() ? transaction : Json::object();
  post[Keys::OrderPackageID] = orderPackage.OrderPackageID();
  const std::shared_ptr<User> user = PlayerStore().SignedInUser();
  // Without a signed-in player the purchase is still sent, with level 0.
  post[Keys::PlayerLevel] = user ? BusinessExtension::UserBusinessExtension::Level(*user) : 0;
  QueuePlain(Paths::PurchaseSync, std::move(post), false, std::move(success), std::move(failure));
}

// There is no success callback because the result goes straight to the sales manager. A reply with
// no sales, an empty list or something other than a list ends quietly, and the manager is not
// called.
void VCWebRequests::CheckInAppSales(int32_t orderPackageId, ErrorAction failure) {
  Json post = WithUserID();
  post[Keys::OrderPackageID] = orderPackageId;
  QueuePlain(Paths::StoreSales, std::move(post), true,
        [](const Json& reply) {
          const Json& dictionary = Soft(reply);
          const auto it = dictionary.find(Keys::Sales);
          if (it == dictionary.end() || !it->is_array() || it->empty()) return;
          // The whole list is checked before any of it is used, since ProcessSales expects
          // dictionaries only. One bad entry drops all: with three sales of which the second is a
          // string, none is processed.
          for (const Json& sale : *it) {
            if (!sale.is_object()) {
              JUVLog::Warning("VCWebRequests: CheckInAppSales: a sale that is no dictionary");
              return;
            }
          }
          ServiceSlot<VCSalesService>::Get().ProcessSales(*it);
        },
        std::move(failure));
}

void VCWebRequests::CheckStarterPack(AnyAction success, ErrorAction failure) {
  QueuePlain(Paths::StarterPackCheck, WithUserID(), true, std::move(success), std::move(failure));
}
