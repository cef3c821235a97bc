/*
 * Builds socket requests, puts them on the process manager's queues and deals with races whose
 * claim is still pending. A request gets the domain's socket settings first, then its socket,
 * action, payload and callbacks, then a queue name, and is handed over last. Replies can update
 * the sequence number shared through the process manager. A claim ends either with the challenge
 * service taking the race or with an alert whose button asks for a reload.
 */
#include "api/socket/vc_socket_request_support.h"

#include <cmath>
#include <limits>

#include "api/socket/vc_socket_constants.h"
#include "api/vc_web_race_requests.h"
#include "engine/localization.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/player_services.h"
#include "model/race_car_data.h"
#include "model/ss_race.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_services.h"
#include "net/juv_socket_request_error_handler.h"
#include "net/vc_network_domain_request_helper.h"
#include "race/live_race_services.h"

namespace VCSocketRequestSupport {

std::shared_ptr<JUVSocketRequest> CreateSocketRequest() {
  auto request = std::make_shared<JUVSocketRequest>();
  VCNetworkDomainRequestHelper::ApplySocketSettings(*request);
  return request;
}

std::shared_ptr<JUVSocketRPCRequest> CreateSocketRPCRequest() {
  auto request = std::make_shared<JUVSocketRPCRequest>();
  VCNetworkDomainRequestHelper::ApplySocketSettings(*request);
  return request;
}

// Logs the missing player under the operation's name but still returns null, so callers must test
// the result and leave.
std::shared_ptr<User> SignedInPlayer(std::string_view operation) {
  auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!user) JUVLog::Error(std::string(operation) + ": no player is signed in; nothing sent");
  return user;
}

// The message arguments travel as an array, here with the dictionary as its one element: {"a":1}
// becomes [{"a":1}].
Json Payload(Json dictionary) {
  return Json::array({std::move(dictionary)});
}

JUVNetworkSocketManager& Sockets() {
  return JUVNetworkSocketManager::Instance();
}

std::string MainSocket() {
  return std::string(JUVNetworkSocketConstants::MainSocketName);
}
std::string RaceSocket() {
  return std::string(JUVNetworkSocketConstants::RaceSocketName);
}
std::string ParallelQueue() {
  return std::string(JUVNetworkConstants::ParallelRequestQueueName);
}
std::string DefaultQueue() {
  return std::string(JUVNetworkConstants::DefaultRequestQueueName);
}

void QueueMessage(const std::shared_ptr<JUVSocketRequest>& request, const std::string& socketName,
                  SocketServerAction action, Json payload, JUVSocketRequestSuccessBlock success,
                  JUVSocketRequestFailedBlock failure, bool retryOrRestartOnFail,
                  const std::string& queueName, std::optional<std::string> signature) {
  // Payload, signature and callbacks are moved into the request, which must be fully set up before
  // QueueRequest receives it.
  request->PrepareRequest(socketName, action, std::move(payload), std::move(signature),
                          std::move(success), std::move(failure), retryOrRestartOnFail);
  request->SetQueueName(queueName);
  JUVNetworkProcessManager::Instance().QueueRequest(request);
}

// Takes the bare dictionary and wraps it itself; a caller that wraps it first would send an array
// inside an array.
void QueueMainMessage(SocketServerAction action, Json dictionary,
                      JUVSocketRequestSuccessBlock success, JUVSocketRequestFailedBlock failure) {
  QueueMessage(CreateSocketRequest(), MainSocket(), action, Payload(std::move(dictionary)),
               std::move(success), std::move(failure), false, ParallelQueue());
}

void QueueRPC(const std::shared_ptr<JUVSocketRPCRequest>& request, const std::string& socketName,
              SocketServerAction action, SocketServerAction replyAction, Json payload,
              JUVSocketRPCRequestSuccessBlock success, JUVSocketRPCRequestFailedBlock failure,
              bool retryOrRestartOnFail, const std::string& queueName) {
  request->SocketNameValue = socketName;
  request->Action = action;
  request->SetSocketServerRPCAction(replyAction);
  request->SetPayload(std::move(payload));
  // RPCs queued here go out unsigned; race data and completed races pass their signature through
  // the message queue functions.
  request->Signature = std::nullopt;
  request->Success = std::move(success);
  request->Failure = std::move(failure);
  request->SetRetryOrRestartOnFail(retryOrRestartOnFail);
  request->SetQueueName(queueName);
  // The request owns its handler and the handler gets only a raw pointer back. A shared pointer
  // there would keep the request alive through itself.
  request->ErrorHandler = std::make_unique<JUVSocketRequestErrorHandler>(request.get());
  JUVNetworkProcessManager::Instance().QueueRequest(request);
}

// Turns a decimal into whole thousandths, rounding to the nearest: 1.2346 gives 1234.6 and then
// 1235.
int64_t Thousandths(double value) {
  const double scaled = value * 1000.0;
  // Tests the scaled value, so a finite input that overflows in the multiplication, such as 1e306,
  // is also sent as 0.
  if (!std::isfinite(scaled)) {
    JUVLog::Warning(VCSocketTexts::NotFiniteCarValue);
    return 0;
  }
  // Lies just under the 64-bit limit of about 9.223e18. Larger values are clamped, because casting
  // a double outside the range is undefined.
  constexpr double kLimit = 9.2e18;
  if (scaled >= kLimit) return std::numeric_limits<int64_t>::max();
  if (scaled <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::round(scaled));
}

void AddRaceCarValues(Json& carRecord, const RaceCarData& data) {
  // Adds stock weight and increase before scaling, so rounding happens once: 1000.5 and -20.25
  // give 980250.
  carRecord[VCSocketKeys::CarWeight] = Thousandths(data.StockWeight + data.WeightIncrease);
  carRecord[VCSocketKeys::CarHpIncrease] = Thousandths(data.HpIncrease);
  carRecord[VCSocketKeys::CarBoostHpIncrease] = Thousandths(data.BoostHPIncrease);
}

void StoreSyncSequence(const Json& replyData) {
  // Only the last element of the reply array is examined. Any other shape, or a number that is not
  // an integer, leaves the stored sequence as it was.
  if (!replyData.is_array() || replyData.empty() || !replyData.back().is_object()) return;
  const Json& last = replyData.back();
  if (const auto it = last.find(JUVNetworkSocketConstants::SyncSequenceKey);
      it != last.end() && it->is_number_integer()) {
    JUVNetworkProcessManager::Instance().LastSyncSeq = it->get<int64_t>();
  }
}

void Refuse(std::string_view operation, std::string_view what,
            const std::function<void(const Error&)>& failure) {
  JUVLog::Error(std::string(operation) + ": " + std::string(what) + "; nothing sent");
  // The failure block is optional and gets a default Error; the reason itself appears only in the
  // log.
  if (failure) failure(Error());
}

void ShowPendingRaceClaimAlert(int32_t code) {
  namespace T = VCSocketTexts;
  std::vector<JUVNetworkSocketServices::AlertButton> buttons;
  buttons.push_back({Localization::Get(T::ClaimAlertButtonKey), [] {
                       // The reload is requested when the button is used, not when the alert
                       // appears.
                       NSNotificationCenter::DefaultCenter().PostNotification(
                           JUVNetworkSocketConstants::ReloadAppNotification);
                     }});
  JUVNetworkSocketServices::Get().ShowAlert(
      Localization::Get(T::ClaimAlertTitleKey),
      Localization::Get(T::ClaimAlertMessageKey) + " " + std::to_string(code), std::move(buttons));
}

void ClaimPendingRace(const std::string& raceID,
                      std::function<void(const std::shared_ptr<SSRace>&)> applied) {
  namespace T = VCSocketTexts;
  // If the claim fails, the alert shows the error's number, or 0 when there is none, and the
  // applied block does not run.
  VCWebRaceRequests::RaceClaim(
      raceID, false,
      [applied = std::move(applied)](std::shared_ptr<SSRace> race, std::shared_ptr<UserCar> car) {
        ErrorPlatform::SharedInstance().AddBreadCrumb(T::PendingRaceClaimedBreadcrumb);
        // A reply can succeed without a race; there is nothing to apply, so the alert appears with
        // code 0.
        if (!race) return ShowPendingRaceClaimAlert(0);
        // Such a race is not applied here: the alert with code 266 leads to a reload, and the
        // applied block is skipped.
        if (race->PinkSlipCount == 2) {
          ErrorPlatform::SharedInstance().AddBreadCrumb(T::PendingRacePinkSlipBreadcrumb);
          return ShowPendingRaceClaimAlert(T::PendingRaceErrorCode);
        }
        ErrorPlatform::SharedInstance().AddBreadCrumb(T::PendingRaceAppliedBreadcrumb);
        // The challenge service handles the race and car before the applied block is told, so that
        // block can build on the result.
        ServiceSlot<LiveRaceChallengeService>::Get().HandleClaim(race, car);
        if (applied) applied(race);
      },
      [](std::optional<Error> error) { ShowPendingRaceClaimAlert(error ? error->IntValue() : 0); });
}

}  // namespace VCSocketRequestSupport
