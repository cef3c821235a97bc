/*
 * Routes game notifications to the hint rules and runs the one that wins. CheckHints asks the
 * rules, takes the best match and either runs it through ExecuteAction or parks it in pending_
 * while a race result is in progress; FlagResultInProgress releases it once both result flags are
 * down. Two further handlers translate coin changes and finished part installations into the
 * notifications the rules listen for, so these come back in through CheckHints. pending_ points
 * into rules_, so the list must not change while a hint is held.
 */
#include "campaign/hints/hints_manager.h"

#include <climits>
#include <utility>

#include "campaign/hints/hint_rules.h"
#include "campaign/hints/hints_texts.h"
#include "foundation/dictionary_extension.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "model/catalogue_interfaces.h"
#include "model/installer_interfaces.h"
#include "model/user.h"
#include "model/user_part.h"
#include "player/part_installation_manager.h"
#include "player/player_store_texts.h"
#include "race/race_notifications.h"
#include "ui/navigation_commander.h"

namespace {

std::unique_ptr<HintsManager>& Instance() {
  static std::unique_ptr<HintsManager> instance;
  return instance;
}

}  // namespace

HintsManager& HintsManager::SharedInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<HintsManager>();
  return *instance;
}

// The old instance leaves the notification centre before the new one registers, so the two do not
// observe side by side.
HintsManager& HintsManager::SharedInstanceWithRules(RuleList rules) {
  ResetHintsManager();
  Instance() = std::make_unique<HintsManager>(std::move(rules));
  return *Instance();
}

bool HintsManager::HasSharedInstance() { return Instance() != nullptr; }

// Does nothing without an instance, so it can be called repeatedly. A later SharedInstance call
// builds a fresh engine with the game's rules.
void HintsManager::ResetHintsManager() {
  auto& instance = Instance();
  if (!instance) return;
  instance->Dealloc();
  instance.reset();
}

// rules_ has to be filled before Observe runs, since Observe also registers for the names the
// rules carry.
HintsManager::HintsManager() : rules_(BuildHintRules()) { Observe(); }

HintsManager::HintsManager(RuleList rules) : rules_(std::move(rules)) { Observe(); }

// Each observer (the manager and its rules) leaves the notification centre as it is destroyed,
// also at the process's end, when the centre may already be gone.
HintsManager::~HintsManager() = default;

void HintsManager::Observe() {
  auto& center = NSNotificationCenter::DefaultCenter();
  for (const std::string_view name :
       {HintsTexts::CurrencyIncreasedNotification, HintsTexts::UserPartHintNotification,
        RaceResultsShownNotification, RaceLostNotification, RaceWonNotification,
        RaceLobbyTexts::RaceLobbyEnteredNotification, HintsTexts::CarSaleAddedNotification,
        RaceLobbyTexts::OfflineModeDetectedNotification, HintsTexts::ValueHintNotification}) {
    center.AddObserver<&HintsManager::CheckHints>(this, name);
  }
  // And whatever other trigger a rule of the list names.
  for (const auto& rule : rules_) {
    if (rule) center.AddObserver<&HintsManager::CheckHints>(this, rule->NotificationName());
  }
  for (const std::string_view name :
       {RaceLobbyManager::ResultInProgressNotification,
        RaceChallengeManager::ResultFinishedNotification, HintsTexts::ResultPopupShownNotification,
        HintsTexts::ResultPopupHiddenNotification}) {
    center.AddObserver<&HintsManager::FlagResultInProgress>(this, name);
  }
  center.AddObserver<&HintsManager::FlagIAPMoneyIncrease>(this,
                                                          HintsTexts::ConfirmPurchaseNotification);
  center.AddObserver<&HintsManager::HintsShown>(this, HintsTexts::HintsWindowShownNotification);
  center.AddObserver<&HintsManager::HintsClosed>(this, HintsTexts::HintsWindowClosedNotification);
  center.AddObserver<&HintsManager::OnUserDataChanged>(this,
                                                       PlayerStoreTexts::UserDataChangedNotification);
  center.AddObserver<&HintsManager::OnPartInstallationFinished>(
      this, PartInstallationManager::PartInstallationFinishedNotification);
}

void HintsManager::Dealloc() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // Cleared before the rules, because it points at one of them.
  pending_ = nullptr;
  for (auto& rule : rules_) {
    if (rule) rule->Dealloc();
  }
  rules_.clear();
}

void HintsManager::CheckHints(const NSNotification& notification) {
  // A store purchase sets storePurchase_, and the next cash rise uses it up without a hint. This
  // comes before the suppression test, so the flag is consumed even while hints are suppressed.
  if (storePurchase_ && notification.Name == HintsTexts::CurrencyIncreasedNotification) {
    storePurchase_ = false;
    return;
  }
  if (suppressed_) return;
  // A held hint sets the bar: with one of priority 3 pending, a new match needs 2 or lower to
  // replace it.
  int32_t best = pending_ ? pending_->Priority() : INT32_MAX;
  HintsAction* candidate = nullptr;
  // Every rule is asked, so that each keeps its own counters.
  for (auto& rule : rules_) {
    if (!rule) continue;
    // The rule is asked before priorities are compared, as the test may advance its counter. Since
    // the comparison is strict, matches with priorities 5, 2 and 2 yield the first of the two 2s.
    if (rule->IsConditionMatchingNotification(notification) && rule->Priority() < best) {
      candidate = rule.get();
      best = rule->Priority();
    }
  }
  if (!candidate) return;
  // After a hint at 1000, one at 1120 is still refused and one at 1121 may show. A lastHintTime_
  // of 0 means none has shown in this run.
  if (!candidate->OverrideCooldownPeriod() && lastHintTime_ > 0 &&
      static_cast<int64_t>(HintsAction::Now()) - lastHintTime_ <= kGapSeconds) {
    return;
  }
  if (resultInProgress_) {
    pending_ = candidate;
    return;
  }
  ExecuteAction(*candidate);
}

void HintsManager::ExecuteAction(HintsAction& action) {
  // If the screen refuses, the hint is dropped with nothing stored: neither its display count nor
  // the two-minute gap is used up.
  if (!NavigationCommander::SharedInstance().ViewCanHandleHint(action.ScreenQuestion())) return;
  action.ExecuteHintsAction();
  lastHintTime_ = HintsAction::Now();
}

void HintsManager::FlagResultInProgress(const NSNotification& notification) {
  const std::string& name = notification.Name;
  if (name == RaceLobbyManager::ResultInProgressNotification) resultInProgress_ = true;
  if (name == RaceChallengeManager::ResultFinishedNotification) resultInProgress_ = false;
  if (name == HintsTexts::ResultPopupShownNotification) resultPopup_ = true;
  if (name == HintsTexts::ResultPopupHiddenNotification) resultPopup_ = false;
  // Both flags must be down. If the result finishes while its popup is still open, the held hint
  // waits until the popup is hidden.
  if (resultInProgress_ || resultPopup_ || !pending_) return;
  HintsAction* pending = pending_;
  // Cleared before running, so that a notification raised by the callback does not find the same
  // hint still pending.
  pending_ = nullptr;
  ExecuteAction(*pending);
}

// A missing count, one that is not an int, and 0 all mean a first visit; 1 or more does not.
bool HintsManager::FirstTimeEnteredChatRoom() const {
  const auto joins = HintsAction::StoredInt(std::string(HintsTexts::kChatRoomJoinCountKey));
  return !joins || *joins <= 0;
}

void HintsManager::ForceHint() {
  if (rules_.empty() || !rules_.front()) return;
  const NSNotification notification{std::string(HintsTexts::CurrencyIncreasedNotification),
                                    nullptr, {}};
  // The answer is ignored: the first rule sees a cash rise and then runs whatever its cool-down,
  // limit or the screen says. lastHintTime_ stays as it was.
  rules_.front()->IsConditionMatchingNotification(notification);
  rules_.front()->ExecuteHintsAction();
}

void HintsManager::OnUserDataChanged(const NSNotification& notification) {
  const auto& info = notification.UserInfo;
  if (!info.is_object()) return;
  const auto key = info.find(std::string(PlayerStoreTexts::ChangedKeyEntry));
  if (key == info.end() || !key->is_string() || key->get<std::string>() != User::CoinsPropertyKey) {
    return;
  }
  const auto oldValue = info.find(std::string(PlayerStoreTexts::OldValueEntry));
  const auto newValue = info.find(std::string(PlayerStoreTexts::NewValueEntry));
  if (oldValue == info.end() || newValue == info.end() || !oldValue->is_number() ||
      !newValue->is_number()) {
    return;
  }
  // Coins going from 500 to 750 post the trigger; an unchanged or lower balance does not.
  // Comparing as double accepts both integer and fractional JSON numbers.
  if (newValue->get<double>() <= oldValue->get<double>()) return;
  NSNotificationCenter::DefaultCenter().PostNotification(HintsTexts::CurrencyIncreasedNotification);
}

void HintsManager::OnPartInstallationFinished(const NSNotification& notification) {
  // The pointer form of any_cast yields null for another payload type instead of throwing.
  const auto* installer = std::any_cast<std::shared_ptr<IInstaller>>(&notification.ExtraInfo);
  if (!installer || !*installer) return;
  const auto owned = std::dynamic_pointer_cast<UserPart>((*installer)->UserInstallableObject());
  if (!owned) return;
  // Parts of other kinds raise no hint. What is passed on has the static type
  // shared_ptr<UserPart>, whichever of the two kinds it is.
  if (!std::dynamic_pointer_cast<UserCarPart>(owned) &&
      !std::dynamic_pointer_cast<UserEnginePart>(owned)) {
    return;
  }
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      HintsTexts::UserPartHintNotification, owned);
}
