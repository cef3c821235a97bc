/*
 * Runs the server requests of an installation and reports their outcome. The public calls choose a
 * request and pass it to SendForCar, directly or through RunPurchase, RunStart or Complete.
 * SendForCar keeps the installer alive, puts the reply into the player store and only then runs
 * the step that tells the delegate and queues missions or shows a banner. Shortening the time is
 * local until nothing remains, when it turns into a finish request. The concrete kinds differ in
 * the mission values they supply, and wheels also in their buy and start requests.
 */
#include "garage/install/part_installer.h"

#include <any>

#include "api/vc_web_user_car_requests.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "model/car.h"
#include "model/kit.h"
#include "model/owned_object_lookups.h"
#include "model/part.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/notification_scheduler.h"
#include "player/part_installation_manager.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_prompts.h"
#include "player/user_data_manager.h"

namespace {

// The installer kept alive while its request runs; null (logged) for one not owned by a
// shared pointer, which then sends nothing.
std::shared_ptr<IInstaller> Keep(IInstaller& installer) {
  // The lock gives null for an installer that no shared pointer owns, such as one on the stack;
  // the reply could then arrive after its destruction.
  auto self = installer.weak_from_this().lock();
  if (!self) JUVLog::Error("An installer must be shared to send its requests; nothing is sent");
  return self;
}

}  // namespace

bool PartInstaller::SendForCar(IInstallationDelegate& delegate, const Send& send, Then then,
                              Failed failed) {
  const std::shared_ptr<IInstaller> kept = Keep(*this);
  if (!kept || !Car()) return false;
  const auto self = std::static_pointer_cast<PartInstaller>(kept);
  // The success callback owns everything it needs: a strong pointer to the installer, the held
  // delegate and the car id read at sending time. The reply is therefore checked against the car
  // the request was made for.
  send(
      [self, held = HeldInstallationDelegate(delegate), then = std::move(then),
       carId = CarID()](const Json& reply) {
        // The store must take the reply before `then` runs, so that delegates and missions see the
        // new car and balances. When the reply is refused, neither `then` nor `failed` is called.
        if (!Update(reply, carId, static_cast<BaseInstaller&>(*self))) return;
        then(*self, held.get());
      },
      [self, failed = std::move(failed)](const Error&) {
        if (failed) failed(*self);
      });
  return true;
}

void PartInstaller::RunPurchase(IInstallationDelegate& delegate, const Send& send) {
  // The missions are queued even when the delegate has gone, because the purchase itself
  // succeeded.
  const bool sent = SendForCar(delegate, send, [](PartInstaller& self, IInstallationDelegate* d) {
    if (d) d->PurchasedInstallable(self);
    self.FinalizePurchase();
  });
  // Announced only when a request really went out, so an installer without a car never reports a
  // purchase under way.
  if (sent) delegate.PurchasingInstallable(*this);
}

void PartInstaller::RunStart(IInstallationDelegate& delegate, const Send& send) {
  SendForCar(delegate, send, [](PartInstaller& self, IInstallationDelegate* d) {
    // Push permission is asked for whether or not the delegate still exists, with the item's
    // remaining time as argument.
    if (const auto owned = self.UserInstallableObject())
      InstallerPlatform::Get().RequestRegisterForRemoteNotifications(owned->RemainingInstallTime());
    if (d) d->StartedInstallation(self);
  });
}

void PartInstaller::Purchase(IInstallationDelegate& delegate) {
  const IIdentifiableObject* item = ItemIdentity();
  if (!item || !Car()) return;
  // Capturing by reference works here because SendForCar calls this lambda before it returns; only
  // the `done` and `failed` callbacks live on until the reply.
  RunPurchase(delegate, [&](JUVJSONRequestSuccessBlock done, JUVJSONRequestFailedBlock failed) {
    VCWebUserCarRequests::BuyPart(*Car(), *item, std::move(done), std::move(failed));
  });
}

void PartInstaller::StartInstall(IInstallationDelegate& delegate) {
  const IIdentifiableObject* item = ItemIdentity();
  if (!item || !Car()) return;
  RunStart(delegate, [&](JUVJSONRequestSuccessBlock done, JUVJSONRequestFailedBlock failed) {
    VCWebUserCarRequests::StartPartInstall(*Car(), *item, std::move(done), std::move(failed));
  });
}

void PartInstaller::ReduceInstallationTime(IInstallationDelegate& delegate, int32_t seconds) {
  const auto owned = UserInstallableObject();
  if (!owned) return;
  // Moving the start back shortens the remaining time: with 300 seconds left, a reduction of 120
  // leaves 180 and the delegate just hears of the running installation, while a reduction of 300
  // goes on to the finish request. Widening before the negation keeps even the smallest int32_t
  // from overflowing.
  owned->AdjustStartDate(-static_cast<int64_t>(seconds));
  if (owned->RemainingInstallTime() <= 0) {
    FinishInstall(delegate);
  } else {
    delegate.StartedInstallation(*this);
  }
}

void PartInstaller::FinishInstall(IInstallationDelegate& delegate) {
  Complete(delegate, false);
}

void PartInstaller::RushInstall(IInstallationDelegate& delegate) {
  Complete(delegate, true);
}

// Finish and rush differ in three points: the request function, the restart after a failed rush,
// and the banner, which a rush never shows.
void PartInstaller::Complete(IInstallationDelegate& delegate, bool rush) {
  const IIdentifiableObject* item = ItemIdentity();
  if (!item || !Car()) return;
  const auto request =
      rush ? &VCWebUserCarRequests::RushPartInstall : &VCWebUserCarRequests::FinishPartInstall;
  // Stays empty for a finish; SendForCar tests it before calling.
  Failed failed;
  // The manager took the timer off before the rush: without this the installation would never
  // finish in this session.
  if (rush) {
    failed = [](PartInstaller& self) {
      PartInstallationManager::SharedInstance().RestartInstallation(self.shared_from_this());
    };
  }
  SendForCar(
      delegate,
      [&](JUVJSONRequestSuccessBlock done, JUVJSONRequestFailedBlock fail) {
        request(*Car(), *item, std::move(done), std::move(fail));
      },
      [rush](PartInstaller& self, IInstallationDelegate* d) {
        if (d) d->FinishedInstallation(self);
        // The banner also depends on the player's setting for completed parts, but not on the
        // delegate still being there.
        if (!rush && UserDataManager::SharedInstance().userSettings().NotiPartsCompleted)
          self.ShowFinishedBanner();
      },
      std::move(failed));
}

// Scales the remaining seconds to milliseconds, so 90 seconds give 90000; without an owned item
// the result is 0.
double PartInstaller::CalculateInstallTime() const {
  const auto owned = UserInstallableObject();
  return owned ? owned->RemainingInstallTime() * 1000.0 : 0.0;
}

void PartInstaller::ScheduleNotification(GameTimer::DateTime date) {
  if (!Car()) return;
  NotificationScheduler::SharedInstance().ScheduleOfflineNotification(
      ObjectID(), ItemListingName() + std::string(GarageInstallerTexts::PartNotificationJoin) + MakeAndModelOfCar(),
      date);
}

// Queues two events and starts the queue once, after both are in. The first carries the category
// as a float property, the second the coin price under the class id of the car's model, or 0 when
// the model is unknown.
void PartInstaller::QueuePurchaseMissions(int32_t categoryId, int32_t coinPrice) const {
  PlayerMissionQueueService& missions = PlayerMissionQueue::Get();
  missions.QueueMissionNotification(std::string(GarageInstallerTexts::PartPurchasedMission), 0,
                                    std::string(GarageInstallerTexts::PartCategoryProperty),
                                    static_cast<float>(categoryId), 1);
  const auto model = Car() ? BusinessExtension::UserCarBusinessExtension::Car(*Car()) : nullptr;
  missions.QueueMissionNotification(std::string(GarageInstallerTexts::CoinsSpentMission),
                                    model ? model->CarClassID() : 0, "", 0.0f, 1, coinPrice);
  missions.StartMissionQueue();
}

const IInstallableObject* PartInstaller::CatalogueItem() const {
  const auto owned = UserInstallableObject();
  if (!owned) return nullptr;
  // A part row the server sent holds no catalogue part until it is looked up.
  if (const auto* row = dynamic_cast<const UserPart*>(owned.get())) row->Part();
  return owned->InstallableObject();
}

std::string PartInstaller::ItemListingName() const {
  // A dynamic_cast of null gives null, so a missing catalogue item falls through to the wheel row
  // just as an item without a listing name does. The last resort is an empty name.
  const auto* listing = dynamic_cast<const IListable*>(CatalogueItem());
  if (listing) return listing->ListingName();
  if (const auto wheel = Wheel(); wheel && wheel->WheelToCar())
    return wheel->WheelToCar()->ListingName();
  return "";
}

// Follows the same path as the listing name: catalogue item, then wheel row, then 0.
int32_t PartInstaller::ItemCategoryID() const {
  const auto* categorized = dynamic_cast<const IPartCategorizedObject*>(CatalogueItem());
  if (categorized) return categorized->PartCategoryID();
  if (const auto wheel = Wheel(); wheel && wheel->WheelToCar())
    return static_cast<int32_t>(wheel->WheelToCar()->PartCategoryID());
  return 0;
}

// Null for an item of another kind, which is what limits the fallbacks above to wheels.
std::shared_ptr<UserWheel> PartInstaller::Wheel() const {
  return std::dynamic_pointer_cast<UserWheel>(UserInstallableObject());
}

void PartInstaller::ShowFinishedBanner() const {
  if (!Car()) return;
  const std::string message =
      FormatPlaceholders(Localization::Get(std::string(GarageInstallerTexts::PartFinishedMessageKey)),
                         {ItemListingName(), MakeAndModelOfCar()});
  // Category 7 gives the image "part_category_7_icon", and a car with UserCarID 42 the identifier
  // "usercar_42". The identifier names only the car, so it is the same for all parts finished on
  // that car.
  const std::string image = std::string(GarageInstallerTexts::PartBannerImagePrefix) +
                            std::to_string(ItemCategoryID()) +
                            std::string(GarageInstallerTexts::PartBannerImageSuffix);
  const std::string identifier =
      FormatPlaceholders(GarageInstallerTexts::PartBannerIdentifierFormat, {std::to_string(Car()->UserCarID)});
  RepairBanner::Get().ShowWithTitle(Localization::Get(std::string(GarageInstallerTexts::PartFinishedTitleKey)),
                                    message, identifier, image);
}

int32_t CarEnginePartInstaller::GetVideoPayoutType() const {
  return std::dynamic_pointer_cast<UserEnginePart>(UserInstallableObject()) ? 3 : 2;
}

void CarEnginePartInstaller::FinalizePurchase() {
  // Body and engine parts are both handled through UserPart. If the catalogue part cannot be
  // found, the events are still queued, with category and price 0.
  const auto row = std::dynamic_pointer_cast<UserPart>(UserInstallableObject());
  const auto part = row ? row->Part() : nullptr;
  QueuePurchaseMissions(part ? part->PartCategoryID() : 0, part ? part->CoinPrice() : 0);
}

void KitInstaller::FinalizePurchase() {
  const auto owned = std::dynamic_pointer_cast<UserKit>(UserInstallableObject());
  const auto kit = owned ? BusinessExtension::UserKitBusinessExtension::Kit(*owned) : nullptr;
  QueuePurchaseMissions(kit ? kit->PartCategoryID() : 0, kit ? kit->CoinPrice() : 0);
}

void TireInstaller::FinalizePurchase() {
  const auto owned = std::dynamic_pointer_cast<UserTire>(UserInstallableObject());
  const auto& row = owned ? owned->TireToCar() : nullptr;
  // The category is a constant for tyres, so it is right even when the catalogue row is missing;
  // only the price then falls to 0.
  QueuePurchaseMissions(TireToCar::TireCategoryID, row ? row->CoinPrice() : 0);
  // The cast fixes the type stored in the std::any: a receiver has to any_cast to
  // std::shared_ptr<IInstaller> exactly, as std::any does not convert between pointer types.
  NSNotificationCenter::DefaultCenter().PostNotification(
      GarageInstallerTexts::PartInstallationFinishedNotification, nullptr,
      std::any(std::static_pointer_cast<IInstaller>(weak_from_this().lock())));
}

void WheelInstaller::FinalizePurchase() {
  const auto wheel = Wheel();
  const auto row = wheel ? wheel->WheelToCar() : nullptr;
  QueuePurchaseMissions(row ? static_cast<int32_t>(row->PartCategoryID()) : 0,
                        row ? row->CoinPrice() : 0);
}

// Wheels replace the buy and start requests because these take the wheel itself instead of the
// item identity. Finish, rush and reduction are inherited unchanged.
void WheelInstaller::Purchase(IInstallationDelegate& delegate) {
  const auto wheel = Wheel();
  if (!wheel || !Car()) {
    JUVLog::Error("A wheel installer needs a wheel and a car; nothing is bought");
    return;
  }
  RunPurchase(delegate, [&](JUVJSONRequestSuccessBlock done, JUVJSONRequestFailedBlock failed) {
    VCWebUserCarRequests::BuyWheel(*Car(), *wheel, std::move(done), std::move(failed));
  });
}

void WheelInstaller::StartInstall(IInstallationDelegate& delegate) {
  const auto wheel = Wheel();
  if (!wheel || !Car()) return;
  RunStart(delegate, [&](JUVJSONRequestSuccessBlock done, JUVJSONRequestFailedBlock failed) {
    VCWebUserCarRequests::StartWheelInstall(*Car(), *wheel, std::move(done), std::move(failed));
  });
}
