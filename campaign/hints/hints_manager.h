// HintsManager: the process-wide hints engine. It owns the ordered rule list, observes the
// notifications that can trigger a rule, picks at most one rule per notification by priority,
// keeps two minutes between hints of a run, holds a chosen hint back while a race result is in
// progress, and asks the screen on top whether it can show the hint now. Created on first use,
// dropped by ResetHintsManager. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "campaign/hints/hints_action.h"
#include "foundation/notification_center.h"

class HintsManager : public NotificationObserver {
 public:
  using RuleList = std::vector<std::unique_ptr<HintsAction>>;
  static constexpr int32_t kGapSeconds = 120;

  static HintsManager& SharedInstance();
  // Drops the shared instance (when there is one) after its Dealloc.
  static void ResetHintsManager();
  static bool HasSharedInstance();
  // Makes the shared instance with these rules instead of the game's list (tests).
  static HintsManager& SharedInstanceWithRules(RuleList rules);

  // The game's rule list, observed as the game's instance is.
  HintsManager();
  explicit HintsManager(RuleList rules);
  ~HintsManager() override;
  HintsManager(const HintsManager&) = delete;
  HintsManager& operator=(const HintsManager&) = delete;

  void CheckHints(const NSNotification& notification);
  void FlagResultInProgress(const NSNotification& notification);
  void SupressHints() { suppressed_ = true; }
  void ResumeHints() { suppressed_ = false; }
  bool Suppressed() const { return suppressed_; }
  void HintsShown() { HintsWindowShowing = true; }
  void HintsClosed() { HintsWindowShowing = false; }
  void FlagIAPMoneyIncrease() { storePurchase_ = true; }
  bool FirstTimeEnteredChatRoom() const;
  void ExecuteAction(HintsAction& action);
  void ForceHint();
  // Removes every observer and clears the rule list.
  void Dealloc();

  const RuleList& Rules() const { return rules_; }
  HintsAction* Pending() const { return pending_; }
  int32_t LastHintTime() const { return lastHintTime_; }
  bool ResultInProgress() const { return resultInProgress_; }
  bool ResultPopupShown() const { return resultPopup_; }

  bool HintsWindowShowing = false;

 private:
  void Observe();
  // Turns the player store's coin changes and installed car and engine parts into the engine's
  // own triggers.
  void OnUserDataChanged(const NSNotification& notification);
  void OnPartInstallationFinished(const NSNotification& notification);

  RuleList rules_;
  HintsAction* pending_ = nullptr;
  int32_t lastHintTime_ = 0;
  bool resultInProgress_ = false;
  bool storePurchase_ = false;
  bool suppressed_ = false;
  bool resultPopup_ = false;
};

// Installs the engine behind the user interface's hints interface and the loading chain's reset
// entry, registers the popup's and the hint views' rows, and makes the engine so that it
// observes from the start. Once per process; main thread only.
void InstallHints();
