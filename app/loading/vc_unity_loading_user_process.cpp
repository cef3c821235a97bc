/*
 * Logs the player in and waits for the user data. Process picks the identity to send: a choice
 * from the first-time popup when no device record exists, the identity held for a reload, or no
 * identity on an ordinary start. Each request is answered by one of two notifications, for which
 * the observers are registered beforehand. Success completes the step only when a signed-in user
 * with an ID results; otherwise an alert is shown.
 */
#include "app/loading/vc_unity_loading_user_process.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "app/app_delegate.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_slots.h"
#include "app/loading/loading_step_alert.h"
#include "app/loading/loading_texts.h"
#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "model/user.h"
#include "platform/adx_tracking.h"
#include "player/user_data_manager.h"

namespace {
// Gives the optional arguments defaults, so that each call names only the identity it has; the
// rest goes out as absent.
void Login(const std::optional<std::string>& userId, const std::optional<std::string>& serviceId, int32_t type,
           const std::string& lref, const std::optional<std::string>& facebookId = std::nullopt,
           const std::optional<std::string>& facebookSecond = std::nullopt,
           const GameServicesPlayerInfo* playerInfo = nullptr) {
  VCWebRequests::GetFullUserDataForUserID(userId, serviceId, type, lref, facebookId, facebookSecond, playerInfo);
}
// Turns an empty text into an absent value, so that the request can tell "no ID" from an ID.
std::optional<std::string> NonEmpty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}
}  // namespace

void VCUnityLoadingUserProcess::Process() {
  LoadingSlots& slots = LoadingSlotsOf();
  BreadCrumb(LoadingTexts::UserStart);
  StepLabel(LoadingTexts::UserStepKey);
  if (slots.CreatePurchaseManager) slots.CreatePurchaseManager();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCUnityLoadingUserProcess::UserDataReceivedSuccess>(
      this, VCWebNotifications::UserDataReceivedSuccess);
  center.AddObserver<&VCUnityLoadingUserProcess::UserDataReceivedFailure>(
      this, VCWebNotifications::UserDataReceivedFailure);
  UserDataManager& store = UserDataManager::SharedInstance();
  // The record in memory comes first, then the stored one. If both are null, the device is treated
  // as one that has not logged in before.
  std::shared_ptr<DeviceInfo> device = store.DeviceInfo;
  if (!device) device = store.GetStoredDeviceInfo();
  AdXTracking::GetReferral();
  AdXTracking::SendAdXEvent(std::string(LoadingTexts::LoginEventName), std::string(LoadingTexts::LoginEventData), "",
                            "");
  // Held before any branch runs, because both the player's choice and the server's reply may come
  // after Process returns.
  HoldForCompletion();
  JUVLoadingManager& manager = Manager();
  if (!device) {
    if (slots.ShowFirstTimeLoginPopup) {
      // The step may be dropped (a reload) before the player chooses.
      std::weak_ptr<AbstractProcess> weak = weak_from_this();
      slots.ShowFirstTimeLoginPopup([weak](int32_t type, const std::string& id1, const std::string& id2) {
        // The lock fails if the step is gone. A step that is still referenced but already aborted
        // is caught by the IsAborted test, so neither sends a log-in.
        if (auto self = std::dynamic_pointer_cast<VCUnityLoadingUserProcess>(weak.lock())) {
          if (!self->IsAborted()) self->OnLoginChosen(type, id1, id2);
        }
      });
    } else {
      // Without a popup the log-in continues as choice 0, which sends no ID.
      OnLoginChosen(0, "", "");
    }
  } else if (manager.IsReloading) {
    // One of the two IDs is enough; the empty one is sent as absent. With neither, the signed-in
    // user's own ID is used, and without such a user the request carries none.
    if (!manager.ReloadingUserID.empty() || !manager.ReloadingGameServicesID.empty()) {
      Login(NonEmpty(manager.ReloadingUserID), NonEmpty(manager.ReloadingGameServicesID), static_cast<int32_t>(manager.ReloadingIDType),
            manager.Lref);
    } else {
      const auto user = store.SignedInUser();
      Login(user ? NonEmpty(user->UserID) : std::nullopt, std::nullopt, 0, manager.Lref);
    }
  } else {
    // Only a start that is not a reload resets this value here; the reload branch sends what the
    // manager already holds.
    manager.Lref = std::string(LoadingTexts::DefaultLref);
    Login(std::nullopt, std::nullopt, 0, manager.Lref);
  }
}

// Maps the choice to request fields. Type 0 sends no ID, types 1, 2 and 4 send id1 as the service
// ID and ignore id2, and type 3 sends id1 and id2 in the two Facebook fields.
void VCUnityLoadingUserProcess::OnLoginChosen(int32_t type, const std::string& id1, const std::string& id2) {
  JUVLoadingManager& manager = Manager();
  manager.Lref = std::string(LoadingTexts::DefaultLref);
  switch (type) {
    case 0:
      Login(std::nullopt, std::nullopt, 0, manager.Lref);
      break;
    case 1:
    case 2:
    case 4: {
      const auto& source = LoadingSlotsOf().GameCenterPlayerInfo;
      // The slot may be unset or may return nothing; in both cases the request gets a null player
      // info.
      const std::optional<GameServicesPlayerInfo> info = source ? source() : std::nullopt;
      // The pointer refers to a local value, so it is valid only during this call.
      Login(std::nullopt, id1, type, manager.Lref, std::nullopt, std::nullopt, info ? &*info : nullptr);
      break;
    }
    case 3:
      Login(std::nullopt, std::nullopt, 3, manager.Lref, id1, id2);
      break;
    // An unknown type is logged and sends no request.
    default:
      JUVLog::Warning("Loading: unknown log-in choice " + std::to_string(type));
      break;
  }
}

void VCUnityLoadingUserProcess::UserDataReceivedSuccess() {
  LoadingSlots& slots = LoadingSlotsOf();
  BreadCrumb(LoadingTexts::UserReceived);
  // Removed before the checks below, so that further user-data notifications do not run this
  // handler again.
  RemoveObservations();
  if (slots.SetNavBarBaseState) slots.SetNavBarBaseState(0);
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // A success notification does not prove that there is a user. Without one, or with an empty ID,
  // the step shows the alert and returns without completing.
  if (!user || user->UserID.empty()) {
    BreadCrumb(LoadingTexts::UserWithoutId);
    const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(LoadingTexts::NoUserErrorCode);
    LoadingStepAlert::ShowReloadAlert(message.Title, message.Message,
                                      Localization::Get(std::string(LoadingTexts::NoUserButtonKey)), true,
                                      std::string(LoadingTexts::NoUserReloadKey),
                                      std::string(LoadingTexts::NoUserReloadValue));
    return;
  }
  // Runs only once a user with an ID is known, and before Complete lets the chain go on.
  if (slots.ConfigureAfterLogin) slots.ConfigureAfterLogin();
  VCWebRequests::GetSocketServerAddresses();
  // Attaches the user name to the error reports' custom data; user was checked for null above.
  ErrorPlatform::SharedInstance().AddCustomData(std::string(AppDelegateDelegate::kUsernameCustomDataKey),
                                                user->Username());
  BreadCrumb(LoadingTexts::UserDone);
  Complete();
}

// Shows the failure alert and does not call Complete, so this handler does not advance the chain.
void VCUnityLoadingUserProcess::UserDataReceivedFailure() {
  JUVLog::Warning("Loading: the log-in failed");
  RemoveObservations();
  LoadingStepAlert::ShowStepFailure(LoadingTexts::LoginFailureKey);
}
