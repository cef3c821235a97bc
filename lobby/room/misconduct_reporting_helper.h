// MisconductReportingHelper: reports another racer of the race room for misconduct (an
// inappropriate name or another reason). It shows the report popup, sends the chosen report to
// the game server under a spinner, and shows the report-sent popup, or the report-failed popup
// whose retry sends the same report again, as often as the player asks. A computer racer's
// report is only simulated: one second of spinner, then the report-sent popup, nothing sent.
// The racer panel owns one and cleans it up when it goes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/unity_timer.h"

class JUVActivityView;

enum class MisconductReportType : int32_t {
  Other = 0,
  InappropriateName = 1,
};

class MisconductReportingHelper : public std::enable_shared_from_this<MisconductReportingHelper> {
 public:
  MisconductReportingHelper() = default;
  ~MisconductReportingHelper();
  MisconductReportingHelper(const MisconductReportingHelper&) = delete;
  MisconductReportingHelper& operator=(const MisconductReportingHelper&) = delete;

  // The report popup, whose two choices report the racer with their reason.
  void ShowMisconductPopupForUserID(const std::string& userId, bool isAI);
  void SendReportToServerForUserID(const std::string& userId, MisconductReportType type);
  void ShowMisconductReportSuccessful();
  void ShowMisconductReportFailureForUserID(const std::string& userId, MisconductReportType type);
  void AiReportingTimerFired();
  // No spinner and no timer afterwards.
  void CleanUp();

  JUVActivityView* activityView() const;
  bool HasAiReportTimer() const { return static_cast<bool>(AiReportTimer); }

 private:
  void Report(const std::string& userId, MisconductReportType type, bool isAI);
  void ShowSendingActivityView();
  void HideActivityView();

  Handle<JUVActivityView> activityView_;
  UnityTimerToken AiReportTimer;
};
