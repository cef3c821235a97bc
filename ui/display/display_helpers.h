// Small stateless helpers the screens share: a countdown checked on the one-second tick, the
// server-clock date window, the shown speed rating, finding a racer's car, users made from team
// records and the currency accessory views. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/notification_center.h"

class Error;
class GameObject;
class TeamApplication;
class TeamMember;
class Transform;
class User;
class UserCar;

// Runs an action once a time getter reports that no time is left, asking it on every
// OneSecondTickNotification (never at start). Owners end it before starting again and when they
// go away; destroying it ends it too.
class CountdownHelper : public NotificationObserver {
 public:
  // The time left; above 0 means not yet.
  using GetTime = std::function<int32_t()>;

  CountdownHelper() = default;
  ~CountdownHelper() override;
  CountdownHelper(const CountdownHelper&) = delete;
  CountdownHelper& operator=(const CountdownHelper&) = delete;

  void StartCountdown(GetTime getTime, std::function<void()> onFinished);
  // Stops observing and forgets both delegates.
  void EndCountdown();
  // The tick handler.
  void CheckTime();
  bool IsCounting() const { return static_cast<bool>(getTime_); }

 private:
  GetTime getTime_;
  std::function<void()> onFinished_;
};

class DateHelper {
 public:
  // Whether the server clock lies strictly between the two times (whole seconds; 0 = no bound).
  static bool IsBetweenDates(int32_t start, int32_t end);
  // The same against a given clock reading.
  static bool IsBetweenDates(int32_t start, int32_t end, int32_t now);
};

class CarHelper {
 public:
  // ceil((175 − rating) × 10): a lower speed rating shows as a higher number. NaN gives 0.
  static double DisplaySpeedRatingFromSpeedRating(double rating);
};

class UserCarHelper {
 public:
  using CarAction = std::function<void(const std::shared_ptr<UserCar>&)>;
  using ErrorAction = std::function<void(const Error&)>;
  // The signed-in player's own car when the id is theirs, else the server's answer (through the
  // callbacks). Local finds call onSuccess at once.
  static void GetUserCarForUser(const std::string& userId, int32_t userCarId, bool flag,
                                CarAction onSuccess, ErrorAction onFailure);
  // The user's first car with that user car id, or none.
  static std::shared_ptr<UserCar> GetUserCarFromUser(const User* user, int32_t userCarId);
};

class UserHelper {
 public:
  // XP above the 32-bit range is clamped to the 32-bit maximum (and below it to the minimum).
  static std::shared_ptr<User> UserFromTeamMember(const TeamMember& member);
  static std::shared_ptr<User> UserFromTeamApplication(const TeamApplication& application);
  static int32_t ClampXp(int64_t xp);
};

class JUVViewHelper {
 public:
  static constexpr std::string_view GemsAccessoryPrefabPath = "UI/Accessories/GemsAccessory";
  static constexpr std::string_view PointsAccessoryPrefabPath = "UI/Accessories/PointsAccessory";
  static constexpr std::string_view AccessoryAmountLabelName = "AmountLabel";

  // A copy of the accessory prefab (under no parent) with its amount set; none when the prefab
  // is missing (logged).
  static Transform* BuildAccessoryViewWithGems(int32_t amount, int32_t fontSize);
  static Transform* BuildAccessoryViewWithPoints(int32_t amount, int32_t fontSize);
  // Sets the font size and the amount (digits grouped by thousands with ",") of the view's
  // amount label; a view without one is left alone.
  static void SetCurrencyAccessoryValues(Transform* view, int32_t amount, int32_t fontSize);
  static std::string FormatAmount(int64_t amount);
};
