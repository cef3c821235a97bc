// AIManager: invents the computer opponents raced outside live races (campaign rounds, drivers'
// challenges, race rooms): a name from fixed lists, a purchasable car whose ET range covers a
// target ET, displayed power and weight that look plausible for that ET, and experience and
// street cred near the player's. Its random source is seedable, so one seed (or one shared key
// through AINameHash) gives the same opponents on every client. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"
#include "race/ai_records.h"
#include "race/ai_world.h"

// A fixed 32-bit hash of a text (FNV-1a over its UTF-8 bytes), the same on every machine; used to
// seed the opponents' random source from a key that clients share.
uint32_t AINameHash(std::string_view text);

// A campaign round's opponent with its car and the ET it must look like.
struct AIInfo {
  AIUserRecord SsUser;
  std::optional<AICarRecord> UserCar;
  double TargetET = 0;
};

class SSUserAI;

// A race room's computer opponent; the room helper sets its ET (the larger of a room value and
// the car's speed rating) and a reaction time of 0.01 to 0.50 s.
struct AIRaceInfo {
  AIUserRecord SsUser;
  // The room's computer user the figures are for.
  std::shared_ptr<SSUserAI> aiUser;
  double ElapsedTime = 0;
  double ReactionTime = 0;
};

// Two computer racers for a spectator race, with the times they will run.
struct AISpectatorRace {
  AIUserRecord ChallengeUser;
  AIUserRecord BeingChallengedUser;
  double ElapsedTime1 = 0, ReactionTime1 = 0;
  double ElapsedTime2 = 0, ReactionTime2 = 0;
  std::optional<std::string> WinnerUserID;
};

class SSRace;
class SSUser;
class SSUserAI;
class SSUserCar;
class SSUserCarAI;
class UserCar;

class AIManager {
 public:
  AIManager();
  explicit AIManager(std::shared_ptr<AIWorld> world, uint32_t seed);

  // The process-wide manager, created on first use with a clock seed and no world.
  static AIManager& SharedInstance();

  void SetWorld(std::shared_ptr<AIWorld> world) { world_ = std::move(world); }
  // The world the manager builds cars in (null before one is set).
  const std::shared_ptr<AIWorld>& World() const { return world_; }
  RandomSource& Random() { return random_; }
  void SeedRandom(uint32_t seed) { random_.Seed(seed); }
  void SeedRandomFromText(std::string_view key) { random_.Seed(AINameHash(key)); }

  // A uniform integer from 0 to k - 1 (0 when k <= 0).
  int32_t RandomInt(int32_t k);
  // A uniform integer from 0 to 2147483646 divided by 2147483647.
  double RandomUnit();

  const std::string AiUserIDPrefix;
  // The local AI user that owns the cars built for display; created on first use.
  const std::string& AiUser();
  // Forgets the AI user, so the next AiUser creates a new one.
  void Cleanup() { aiUserCreated_ = false; }
  bool HasAiUser() const { return aiUserCreated_; }

  const std::vector<std::string>& AiNameListCampaign();
  const std::vector<std::string>& AINameListMultiplayerRoom();

  // Builds a car for the user with a random one of the car's stock colours.
  std::optional<AICarRecord> PurchaseCarForUser(const AIWorld::CatalogueCar& car,
                                                const std::optional<std::string>& userID);
  std::optional<AICarRecord> PurchaseCarForAIUser(const AIWorld::CatalogueCar& car);
  // The catalogue car bought for the AI user as an owned car (OwnedObjectFactory.CreateUserCar
  // with the record's car and colour, and its speed rating); null (logged) when the catalogue
  // lacks the car or either step fails.
  std::shared_ptr<UserCar> PurchaseUserCarForAIUser(int32_t carID);
  std::optional<AICarRecord> PurchaseRandomCarFromArrayForUser(
      const std::vector<AIWorld::CatalogueCar>& cars, const std::optional<std::string>& userID);
  void DeleteUserCarFromAIUser(int64_t userCarID);

  // Purchasable cars whose ET range holds targetET, moving the target towards 10 s in 0.1 s steps
  // while none does. Empty (with an error logged) when no car covers the way to 10 s.
  std::vector<AIWorld::CatalogueCar> GetCarsWithinTargetETSafe(double targetET);

  AIUserRecord CreateSSUserForAIUsername(const std::string& name, bool withCar, double targetET);
  AIUserRecord GetSSUserForAIUsername(const std::string& name, bool withCar, double targetET) {
    return CreateSSUserForAIUsername(name, withCar, targetET);
  }
  // n opponents without cars, no name twice; at most as many as the campaign names.
  std::vector<AIUserRecord> GetRandomCampaignAIUsers(int32_t n);
  // Makes a car rated ratedET look like its SpeedRating (the target) and draws the user's
  // experience and street cred near the player's.
  void FillInFakeUserAndUserCarStuff(double ratedET, AIUserRecord& user, AICarRecord& car);

  // The opponent of the player's current campaign round (empty without one): the round's racer
  // and car, made to look like targetET.
  AIInfo GetCampaignAIWithTargetET(double targetET);
  // The car of the current round's racer with its parts and wheel, or none. The car stays built
  // for the computer user until DeleteUserCarFromAIUser removes it.
  std::optional<AICarRecord> CurrentCampaignAIUserCar();
  // The race record of that car, the built car removed again: null without one.
  std::shared_ptr<SSUserCarAI> CurrentCampaignAISSUserCar();
  // Two campaign racers on cars whose times lie near each other; the race resolution decides the
  // winner from the finished race (its rule returns the winner's user id). The built cars are
  // removed afterwards.
  using SpectatorWinnerRule = std::function<std::optional<std::string>(const AISpectatorRace&)>;
  std::optional<AISpectatorRace> CreateRandomAISpectatorRace(const SpectatorWinnerRule& winnerRule);

  // --- Race records. -------------------------------------------------------------------------
  // A race of challenger u1 in c1 against u2 in c2, each user's SsUserCar set to its car.
  static std::shared_ptr<SSRace> CreateRaceForSSUser(const std::shared_ptr<SSUser>& u1,
                                                     const std::shared_ptr<SSUserCar>& c1,
                                                     const std::shared_ptr<SSUser>& u2,
                                                     const std::shared_ptr<SSUserCar>& c2);
  // The player in the current car against the current campaign round's racer; null (logged)
  // without a player, a current car, a round or the round's car. The racer's built car is
  // removed once the record holds its values.
  std::shared_ptr<SSRace> CreateCampaignAIRaceWithTargetET(double targetET);
  // The player in playerCar against a random campaign racer in aiCar; null (logged) without a
  // player.
  std::shared_ptr<SSRace> CreateDriversChallengeAIRaceWithUserSSUserCar(
      const std::shared_ptr<SSUserCar>& playerCar, const std::shared_ptr<SSUserCar>& aiCar);
  // The spectator race as a race record: the two racers and their cars, car 1's times as the
  // challenger's simulated times and car 2's as the challenged side's, and the winner; null
  // (logged) when no spectator race can be made.
  std::shared_ptr<SSRace> CreateRandomAISpectatorSSRace(const SpectatorWinnerRule& winnerRule);

  // The live-race records of a computer racer and of its car (the car's race physics from the
  // world when it built the car).
  static std::shared_ptr<SSUserAI> SSUserAIForRecord(const AIUserRecord& user);
  std::shared_ptr<SSUserCarAI> SSUserCarAIForRecord(const AICarRecord& car) const;

 private:
  // The round's configured car built for the AI user, or none when it names no catalogue car.
  std::optional<AICarRecord> BuildRoundCar(const AIWorld::MissionAIRacer& racer);

  std::shared_ptr<AIWorld> world_;
  RandomSource random_;
  bool aiUserCreated_ = false;
  std::vector<std::string> campaignNames_;
  std::vector<std::string> roomNames_;
};
