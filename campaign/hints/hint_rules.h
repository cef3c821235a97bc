// The rule kinds of the hints engine and the game's list of eighteen rules in its order (the
// order breaks priority ties). Each kind decides from its notification, the race result or the
// player's state whether its hint is called for and, when it is, sets its callback to its popup.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/hints/hints_action.h"
#include "model/juv_sale.h"

// Forward declarations are enough because both classes appear here as references or pointers. Code
// that reads their members needs the full headers.
class RaceResults;
class UserCar;

// One class covers seven kinds of hint, told apart by MonetizeType.
class HintsActionMonetization : public HintsAction {
 public:
  // The numbers are fixed by hand, with gaps at 2 and 7. ScreenQuestion hands them out raw, so
  // renumbering an entry changes what its callers receive.
  enum class MonetizationType : int32_t {
    UpgradePart = 0,
    BuyCar = 1,
    StockWheels = 3,
    NoNitrous = 4,
    NoForcedInduction = 5,
    CarSale = 6,
    ValueMessage = 8,
  };
  static std::string TypeName(MonetizationType type);

  HintsActionMonetization(MonetizationType type, const std::string& message,
                          std::string notificationName, int32_t priority, int32_t frequency,
                          bool overrideCooldown);
  bool IsConditionMatchingNotification(const NSNotification& notification) override;
  // Gives the enumerator's number, not its place in the list: ValueMessage is seventh and gives 8.
  int ScreenQuestion() const override { return static_cast<int>(MonetizeType); }
  std::string DebugDescription() const;

  MonetizationType MonetizeType;
  bool DisplayLeaderboardHint = false;

 private:
  // Shares its name with an enumerator without a clash, because the enum class keeps its names in
  // its own scope.
  bool UpgradePart(bool matched, const UserCar& car);
  bool BuyCar(bool matched);
  bool StockWheels(const NSNotification& notification);
  bool CarSale(const NSNotification& notification);
  void OnPartPurchased(const NSNotification& notification);
  void OnCarPurchased();
};

class HintsActionSkill : public HintsAction {
 public:
  // Values 5 and 6 are unused, so a cast from a plain integer must not assume a continuous range.
  enum class SkillType : int32_t {
    CleanLoss = 0,
    Wheelspin = 1,
    Bog = 2,
    LateLaunch = 3,
    Foul = 4,
    FirstLobbyVisits = 7,
    LosingStreak = 8,
  };
  static std::string TypeName(SkillType type);

  // Takes a list of messages, where the other rule kinds take a single one.
  HintsActionSkill(SkillType type, std::vector<std::string> messages,
                   std::string notificationName, int32_t priority, int32_t frequency,
                   bool overrideCooldown);
  bool IsConditionMatchingNotification(const NSNotification& notification) override;

  SkillType Type;

 private:
  bool LobbyVisit();
  bool Streak(const RaceResults& results);
};

class HintsActionCampaign : public HintsAction {
 public:
  // Separate from SkillType: LosingStreak is 0 here and 8 there, so the raw numbers must not be
  // mixed.
  enum class CampaignHintsType : int32_t { LosingStreak = 0 };

  HintsActionCampaign(CampaignHintsType type, std::vector<int32_t> lossCounts,
                      const std::string& message, std::string notificationName, int32_t priority,
                      int32_t frequency, bool overrideCooldown);
  bool IsConditionMatchingNotification(const NSNotification& notification) override;
  // A constant answer: the frequency and overrideCooldown given to the constructor have no effect
  // on it.
  bool ShouldCoolDown() override { return false; }

  CampaignHintsType Type;
  std::vector<int32_t> lossCounts;
};

class HintsActionRateMyApp : public HintsAction {
 public:
  HintsActionRateMyApp(const std::string& message, std::string notificationName,
                       int32_t priority, int32_t frequency, bool overrideCooldown);
  bool IsConditionMatchingNotification(const NSNotification& notification) override;

  // Held in the object and not static, so two rules of this kind would count separately.
  int32_t notificationCounter = 0;
  bool AleryAlreadyShown = false;

 private:
  void CountNotification() { ++notificationCounter; }
  void ShowPopup();
};

// Declares no condition of its own, so the matching inherited from HintsAction decides.
class NetworkSlowConnectionHintsAction : public HintsAction {
 public:
  NetworkSlowConnectionHintsAction(const std::string& message, std::string notificationName,
                                   int32_t priority, int32_t frequency, bool overrideCooldown);
  // Reports the limit as not reached, however often the hint has been shown.
  bool ExceededLimit() override { return false; }
};

class HintActionCarTradeWarning : public HintsAction {
 public:
  HintActionCarTradeWarning(const std::string& message, std::string notificationName,
                            int32_t priority, int32_t frequency, bool overrideCooldown);
  bool IsConditionMatchingNotification(const NSNotification& notification) override;
  // Together with ShouldCoolDown below, this answers no whatever the constructor was given, so
  // neither check holds the warning back.
  bool ExceededLimit() override { return false; }
  bool ShouldCoolDown() override { return false; }

  // Public to read, but CountLobby is the private step that raises it, by one per call.
  int32_t lobbyCounter = 0;

 private:
  void CountLobby() { ++lobbyCounter; }
};

// The game's rules, in order.
std::vector<std::unique_ptr<HintsAction>> BuildHintRules();

// The race result a race notification carries, or null.
const RaceResults* RaceResultsOf(const NSNotification& notification);
