/*
 * Runs a misconduct report from the choice of a reason to the result popup. A choice goes through
 * Report, which either sends it to the server or, for a computer racer, starts a timer; both paths
 * show a spinner first and take it down before the result. Callbacks hold the helper weakly, so
 * one that arrives after the helper is gone does nothing. This needs the helper to be owned by a
 * shared_ptr: otherwise weak_from_this gives an empty pointer and no callback would act.
 */
#include "lobby/room/misconduct_reporting_helper.h"

#include <functional>
#include <utility>

#include "api/vc_web_requests.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_panel_texts.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/common_texts.h"
#include "ui/navigation_commander.h"

namespace {

// The avatar popup made by class name; null (logged) when none is registered or it takes no
// lobby set-up.
LobbyAvatarAlert* MakeAvatarPopup() {
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(LobbyAvatarAlert::kClassName));
  if (!view) return nullptr;
  // The registry hands out a plain UIView, so the type is checked at run time. A view of another
  // class is destroyed here, because nobody else holds it and it would stay in the scene.
  auto* popup = dynamic_cast<LobbyAvatarAlert*>(view);
  if (!popup) {
    JUVLog::Error("MisconductReportingHelper: the avatar popup takes no report");
    GameObject::Destroy(view->gameObject());
  }
  return popup;
}

}  // namespace

JUVActivityView* MisconductReportingHelper::activityView() const {
  return activityView_.Get();
}

// By now the weak pointers held by callbacks have expired, so only the spinner and the timer are
// left to remove.
MisconductReportingHelper::~MisconductReportingHelper() {
  CleanUp();
}

void MisconductReportingHelper::ShowMisconductPopupForUserID(const std::string& userId, bool isAI) {
  LobbyAvatarAlert* popup = MakeAvatarPopup();
  if (!popup) return;
  const std::weak_ptr<MisconductReportingHelper> weak = weak_from_this();
  // Makes the callback for one reason. The outer lambda runs at once, twice below; the inner one
  // runs when the player picks that reason, and keeps its own copy of the user id, since the
  // caller's string may be gone by then.
  const auto choice = [weak, userId, isAI](MisconductReportType type) {
    return [weak, userId, isAI, type] {
      if (const auto helper = weak.lock()) helper->Report(userId, type, isAI);
    };
  };
  popup->InitMisconductReport(choice(MisconductReportType::InappropriateName),
                              choice(MisconductReportType::Other));
  popup->ShowWithAnimation(true);
}

void MisconductReportingHelper::Report(const std::string& userId, MisconductReportType type, bool isAI) {
  if (!isAI) {
    SendReportToServerForUserID(userId, type);
    return;
  }
  ShowSendingActivityView();
  AiReportTimer = UnityTimer::StartTimer(
      [weak = weak_from_this()] {
        if (const auto helper = weak.lock()) helper->AiReportingTimerFired();
      },
      RaceLobbyPanelTexts::kSimulatedReportMs);
}

void MisconductReportingHelper::ShowSendingActivityView() {
  // activityView_ remembers a single spinner. Without this, a second one would overwrite the
  // handle of the first, which could then no longer be hidden.
  HideActivityView();
  auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
      RaceLobbyPanelTexts::kActivityViewClassName);
  // A spinner that can't be made does not stop the report: the caller carries on, and
  // HideActivityView later finds nothing to hide.
  if (!spinner) return;
  spinner->InitWithTitle("", "", Localization::Get(RaceLobbyPanelTexts::kReportSendingKey), true, false, nullptr);
  activityView_ = ObjectMap::HandleOf(spinner);
  spinner->ShowWithAnimation(true);
}

void MisconductReportingHelper::HideActivityView() {
  if (JUVActivityView* spinner = activityView_.Get()) spinner->HideWithAnimation(false);
  activityView_ = {};
}

void MisconductReportingHelper::SendReportToServerForUserID(const std::string& userId,
                                                            MisconductReportType type) {
  // The spinner goes up before the request, so that an answer, however early, finds it there to
  // hide.
  ShowSendingActivityView();
  const std::weak_ptr<MisconductReportingHelper> weak = weak_from_this();
  VCWebRequests::ReportMisconductByUserID(
      userId, static_cast<int32_t>(type),
      [weak](const auto&...) {
        const auto helper = weak.lock();
        if (!helper) return;
        helper->HideActivityView();
        helper->ShowMisconductReportSuccessful();
      },
      [weak, userId, type](const auto&...) {
        const auto helper = weak.lock();
        if (!helper) return;
        helper->HideActivityView();
        helper->ShowMisconductReportFailureForUserID(userId, type);
      });
}

void MisconductReportingHelper::ShowMisconductReportSuccessful() {
  LobbyAvatarAlert* popup = MakeAvatarPopup();
  if (!popup) return;
  popup->InitReportResult(RaceLobbyPanelTexts::kReportHintType, Localization::Get(RaceLobbyPanelTexts::kReportSentKey),
                          Localization::Get(CommonTexts::kOkKey), "", RaceLobbyPanelTexts::kReportResultPopupMode, nullptr);
  popup->ShowWithAnimation(true);
}

// The retry goes straight to SendReportToServerForUserID without asking for the reason again. It
// needs no check for a computer racer, because only a report really sent can fail. A new failure
// ends up here again, with no limit on the rounds.
void MisconductReportingHelper::ShowMisconductReportFailureForUserID(const std::string& userId,
                                                                     MisconductReportType type) {
  LobbyAvatarAlert* popup = MakeAvatarPopup();
  if (!popup) return;
  popup->InitReportResult(RaceLobbyPanelTexts::kReportHintType, Localization::Get(RaceLobbyPanelTexts::kReportFailedKey),
                          Localization::Get(RaceLobbyPanelTexts::kReportRetryKey), Localization::Get(RaceLobbyPanelTexts::kReportCloseKey),
                          RaceLobbyPanelTexts::kReportResultPopupMode,
                          [weak = weak_from_this(), userId, type] {
                            if (const auto helper = weak.lock()) helper->SendReportToServerForUserID(userId, type);
                          });
  popup->ShowWithAnimation(true);
}

// Ends the simulated report the way a successful answer ends a real one. The timer token is
// deleted as well, so HasAiReportTimer is false once the popup shows.
void MisconductReportingHelper::AiReportingTimerFired() {
  HideActivityView();
  if (AiReportTimer) AiReportTimer.Delete();
  ShowMisconductReportSuccessful();
}

// Can be called repeatedly, as each step skips what is already gone; the destructor relies on this
// after an earlier call by the owner. Deleting the timer also keeps the simulated result from
// popping up later.
void MisconductReportingHelper::CleanUp() {
  HideActivityView();
  if (AiReportTimer) AiReportTimer.Delete();
}
